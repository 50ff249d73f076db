// The chart view's settings of the chart and of single columns and rows: the chart title,
// column internals and properties, a row's publisher URL, and the commands that ask for them.

#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "chart/sections/recordsection.h"
#include "platform/uiservices.h"
#include "records/document/tagdoc.h"
#include "records/text/safecompare.h"
#include "view/chartview/chartviewhost.h"
#include "view/grid/gridlayout.h"
#include "view/layout/columninternals.h"
#include "view/layout/columnpropertychange.h"
#include "view/layout/columnpropertydata.h"
#include "view/layout/layoutdialogs.h"
#include "view/layout/rowpropertydata.h"
#include "view/undo/uncolinternal.h"
#include "view/undo/uncolproperty.h"
#include "view/undo/unrowproperty.h"
#include "view/undo/untitleuser.h"

#include <algorithm>


namespace {

// Limits the accession number as well as the chart title, both in the text offered and in what the
// dialog is told to accept.
constexpr int kChartTitleLength = 254;

// Null becomes an empty string, so lengths can be taken and texts cut without a test at each
// caller.
std::string Copy(const char* text)
{
    return text ? text : "";
}

// The steps both column operations share: each changes one property when it is given, and
// keeps the old value for the undo record.
struct ColumnEdit {
    Column& column;
    GridLayout& grid;
    int modelColumn;
    // Stays false while no setter has accepted a value; the column operations then write nothing
    // and record no undo step.
    bool changed = false;

    void Title(const std::string& title, std::string& saved)
    {
        // An empty title means "not given", so a title cannot be emptied this way.
        if (title.empty())
            return;
        // Copied before the setter runs, so the saved title does not depend on text the column may
        // replace.
        const std::string old = Copy(column.GetTitle());
        if (!column.SetTitle(title.c_str()))
            return;
        // Growth follows the difference in length: "Year" to "Filing Year" adds 11 - 4 = 7, and
        // the way back adds -7.
        column.AddGrowth(static_cast<int>(title.size()) - static_cast<int>(old.size()));
        // The grid keeps its own header text, which would still show the old title without this.
        grid.Column(modelColumn).SetText(title);
        saved = old;
        changed = true;
    }
    // A number given (not -1) through the column's setter; true when it changed.
    bool Number(std::int32_t value, std::int32_t& saved, int (Column::*get)() const, bool (Column::*set)(int))
    {
        const int old = (column.*get)();
        // The saved value is touched only after the setter accepts, so a property that was left
        // out or refused does not enter the undo record.
        if (value == -1 || !(column.*set)(value))
            return false;
        saved = old;
        changed = true;
        return true;
    }
    void Width(std::int32_t width, std::int32_t& saved)
    {
        // The grid's size follows only a width the column accepted; otherwise model and grid would
        // disagree.
        if (Number(width, saved, &Column::GetWidth, &Column::SetWidth))
            grid.Column(modelColumn).SetSize(width);
    }
    void SortType(std::int32_t type, std::int32_t& saved)
    {
        Number(type, saved, &Column::GetSortType, &Column::SetSortType);
    }
    void ExtraWord(std::int32_t word, std::int32_t& saved)
    {
        Number(word, saved, &Column::GetExtraWord, &Column::SetExtraWord);
    }
};

} // namespace

bool ChartView::SetUserTitle(const char* title, int direction)
{
    const char* current = document_.GetChartTitle();
    if (SafeStrcmp(current, title) == 0)
        return false;
    // Copied before the title is set, because current points at text held by the document. No
    // title and an empty title stay distinct, so undo can bring back either.
    std::optional<std::string> old = current ? std::optional<std::string>(current) : std::nullopt;
    document_.SetChartTitle(title);
    PushUndo(std::make_unique<unTitleUser>(std::move(old)), direction);
    return true;
}

bool ChartView::SetColumnInternals(int modelColumn, const ColumnInternals& values, int direction)
{
    Column* column = document_.GetColumns().GetColumn(modelColumn);
    if (!column)
        return false;
    // Collects the old value of each property that really changes and then becomes the undo
    // record. With only a width of 120 given over 80, it holds 80 and an empty title, which reads
    // as "not given" when applied.
    ColumnInternals saved;
    ColumnEdit edit{*column, host_.Grid(), modelColumn};
    if (!values.tag.empty()) {
        const std::string old = Copy(column->GetTag());
        if (column->SetTag(values.tag.c_str())) {
            // The tag counts towards the column's growth by its difference in length, just as the
            // title does.
            column->AddGrowth(static_cast<int>(values.tag.size()) - static_cast<int>(old.size()));
            // The user-column counter stays where it is: a user column's tag, once handed out,
            // is never handed out again, even when the column now carries another tag.
            saved.tag = old;
            edit.changed = true;
        }
    }
    edit.Title(values.title, saved.title);
    edit.Width(values.width, saved.width);
    edit.SortType(values.sortType, saved.sortType);
    edit.ExtraWord(values.extraWord, saved.extraWord);
    if (!edit.changed)
        return false;
    document_.WriteColumn(column, modelColumn);
    document_.FlushChart();
    document_.SetDocumentModified();
    // The title and width steps changed the grid's descriptors directly, and no rebuild follows
    // here that would repaint them.
    host_.RefreshGrid();
    PushUndo(std::make_unique<unColInternal>(modelColumn, std::move(saved)), direction);
    return true;
}

// Works like SetColumnInternals, with the full-text link in place of the tag. The old values go
// into a change of the same type, so the undo record has the form of an ordinary edit.
bool ChartView::SetColumnProperties(int modelColumn, const ColumnPropertyChange& change, int direction)
{
    Column* column = document_.GetColumns().GetColumn(modelColumn);
    if (!column)
        return false;
    ColumnPropertyChange saved;
    ColumnEdit edit{*column, host_.Grid(), modelColumn};
    edit.Title(change.title, saved.title);
    edit.Width(change.width, saved.width);
    edit.SortType(change.sortType, saved.sortType);
    edit.ExtraWord(change.extraWord, saved.extraWord);
    // The link has three states, which a bool could not hold: keep as it is, 0 for off, and any
    // other value for on.
    if (change.linkFullText != ColumnPropertyChange::kKeepLink) {
        const bool old = column->GetLinkFullText();
        if (column->SetLinkFullText(change.linkFullText != 0)) {
            // Saved as an explicit 0 or 1, never as "keep": turning the link on from off saves 0,
            // so undo switches it off again.
            saved.linkFullText = old ? 1 : 0;
            edit.changed = true;
        }
    }
    if (!edit.changed)
        return false;
    document_.WriteColumn(column, modelColumn);
    document_.FlushChart();
    document_.SetDocumentModified();
    host_.RefreshGrid();
    PushUndo(std::make_unique<unColProperty>(modelColumn, std::move(saved)), direction);
    return true;
}

bool ChartView::SetRowPublisherUrl(int modelRow, const char* url, int direction)
{
    Row* row = document_.GetRows().GetRow(modelRow);
    if (!row)
        return false;
    // The undo puts back the URL as it was stored: the user's own, or none of the user's.
    const std::string& stored = row->GetStoredUrl();
    // The stored form has one leading character that is not part of the URL, so it is cut off. The
    // test for empty must come first, since substr(1) on an empty string throws. The copy is also
    // needed because stored refers to the row's own string, which the next step changes.
    std::optional<std::string> old = stored.empty() ? std::nullopt : std::optional<std::string>(stored.substr(1));
    // A null url takes the user's URL away, while an empty string still goes through the setter.
    // When the row reports no change, nothing is written or recorded.
    if (!(url ? row->SetPublisherUrl(url) : row->ClearPublisherUrl()))
        return false;
    document_.WriteRow(row, modelRow);
    document_.FlushChart();
    document_.SetDocumentModified();
    PushUndo(std::make_unique<unRowProperty>(modelRow, std::move(old)), direction);
    return true;
}

void ChartView::EditColumnProperties(int modelColumn, LayoutDialogs& dialogs)
{
    Column* column = document_.GetColumns().GetColumn(modelColumn);
    if (!column)
        return;
    // The dialog edits this copy; the column itself changes only through SetColumnProperties, so a
    // cancelled dialog leaves nothing to put back.
    ColumnPropertyData data = ColumnPropertyData::FromColumn(*column);
    // OK without any change is no edit: nothing is written and no undo step is recorded.
    if (dialogs.EditColumnProperties(data) && data.HasChanges())
        SetColumnProperties(modelColumn, data.ToChange(), kNewAction);
    UserInterface().PumpWaitingMessages();
}

void ChartView::EditRowProperties(int modelRow, LayoutDialogs& dialogs)
{
    Row* row = document_.GetRows().GetRow(modelRow);
    if (!row)
        return;
    RowPropertyData data = RowPropertyData::FromRow(document_, *row);
    // Only a changed URL leads to an edit; other fields of the row data are not carried back from
    // here.
    if (dialogs.EditRowProperties(data) && data.urlChanged)
        SetRowPublisherUrl(modelRow, data.url.c_str(), kNewAction);
    UserInterface().PumpWaitingMessages();
}

void ChartView::EditChartTitle(LayoutDialogs& dialogs)
{
    EndPaletteEdit();
    // Cut to the limit before it is offered, so the dialog never starts with more text than it is
    // told to accept.
    std::string title = Copy(document_.GetChartTitle()).substr(0, kChartTitleLength);
    if (dialogs.AskText(title, kChartTitleLength, "Edit Chart Title", "Enter new chart title"))
        SetUserTitle(title.c_str(), kNewAction);
}

void ChartView::GoToRow(LayoutDialogs& dialogs)
{
    EndPaletteEdit();
    GridLayout& grid = host_.Grid();
    // The dialog counts rows from 1 and the grid from 0.
    int value = grid.CurrentRow() + 1;
    if (!dialogs.AskRowNumber(value) || grid.VisibleRowCount() == 0)
        return;
    // The number is brought into range instead of refused. With 50 shown rows, 7 goes to index 6,
    // 80 to index 49, and 0 or -3 to index 0. The check for an empty grid above keeps the result
    // from becoming -1.
    const int target = value <= 0 ? 0 : std::min(value, grid.VisibleRowCount()) - 1;
    // Keeps the current column, or takes the first one when the index is negative.
    host_.GoToGridCell(target, std::max(grid.CurrentColumn(), 0));
}

void ChartView::SetAccessionNumber(int modelRow, LayoutDialogs& dialogs)
{
    EndPaletteEdit();
    Row* row = document_.GetRows().GetRow(modelRow);
    if (!row)
        return;
    // The record is owned here for the length of the call, so the new number reaches the chart
    // file only through the WriteRecord step below.
    std::unique_ptr<TagDoc> record = document_.GetRowRecord(*row);
    if (!record) {
        MessageBoxRequest box;
        box.caption = "Set Accession Number";
        box.text = "No record for this row";
        UserInterface().ShowMessageBox(box);
        return;
    }
    std::string accession = std::string(record->GetAccession()).substr(0, kChartTitleLength);
    const std::string prompt = "Enter accession number for row " + std::to_string(modelRow + 1);
    if (!dialogs.AskText(accession, kChartTitleLength, "Set Accession Number", prompt))
        return;
    // An unchanged number ends the command before the record is written or the document marked as
    // modified.
    if (SafeStrcmp(accession.c_str(), record->GetAccession()) == 0)
        return;
    record->SetAccession(accession.c_str());
    ChartDocHeader* file = document_.GetChartFile();
    if (file && row->GetRecordKey() > 0) {
        // Record keys count from 1 while the write takes an index from 0, so key 5 is written at
        // 4. The test above keeps a key of 0 or less from giving a negative index.
        WriteRecord(*file, record.get(), row->GetRecordKey() - 1);
        document_.FlushChart();
    }
    document_.SetDocumentModified();
}
