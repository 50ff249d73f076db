// The chart view's row operations: adding a user row, hiding rows, and the order and
// visibility of all rows (Display Rows and its undo).

#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "platform/uiservices.h"
#include "view/chartview/chartviewhost.h"
#include "view/grid/gridlayout.h"
#include "view/layout/displayfailure.h"
#include "view/layout/layoutdialogs.h"
#include "view/layout/listorder.h"
#include "view/layout/ordersnapshot.h"
#include "view/undo/unhidemultrowopt.h"
#include "view/undo/unrowadd.h"
#include "view/undo/unrowhide.h"
#include "view/undo/unrowopt.h"

#include <unordered_map>

namespace {

StreamTable* RowTable(ChartDoc& document)
{
    return document.GetChartFile() ? document.GetChartFile()->Table(kRowTable) : nullptr;
}

// Puts the snapshot's order and visibility into the chart, each row taking its entry of the row
// table along; false (nothing changed) when the snapshot does not hold exactly the chart's rows.
// The entries come from the table as it is now, not from the snapshot: a row written anew
// since the snapshot was taken (its cells grew with a new column) lives at a new place.
bool RestoreRows(ChartDoc& document, const OrderSnapshot& snapshot)
{
    RowList& rows = document.GetRows();
    if (!snapshot.HoldsSameRows(rows))
        return false;
    StreamTable* table = RowTable(document);
    std::unordered_map<const Row*, std::int32_t> entryOf;
    for (int i = 0; i < rows.Count(); ++i)
        entryOf.emplace(rows.GetRow(i), table ? table->Get(i) : 0);
    std::vector<Row*> order;
    std::vector<std::int32_t> entries;
    for (const OrderEntry& entry : snapshot.Entries()) {
        order.push_back(entry.row);
        entries.push_back(entryOf[entry.row]);
    }
    if (!ReorderRows(rows, order))
        return false;
    StoreTableEntries(table, entries);
    for (const OrderEntry& entry : snapshot.Entries()) {
        entry.row->SetVisible(entry.visible);
        if (entry.row->IsGroupStart() != entry.groupStart) {
            entry.row->SetGroupStart(entry.groupStart);
            entry.row->SetModified(true);
        }
    }
    return true;
}

// A row came or went: the tables are written and every view rebuilds, keeping its place.
void FinishRowCountChange(ChartView& view, ChartDoc& document)
{
    document.FlushChart();
    view.SetColumnsChanged(true);
    view.SetRowsKeep(true);
    view.SetRowsToEnd(false);
    document.NotifyViews(kEventRowsColumns);
}

bool Ask(const char* caption, const char* text)
{
    MessageBoxRequest box;
    box.caption = caption;
    box.text = text;
    box.buttons = MessageButtons::YesNo;
    box.icon = MessageIcon::Question;
    return UserInterface().ShowMessageBox(box) == MessageAnswer::Yes;
}

} // namespace

bool ChartView::AddRow(int modelRow, bool remove, int direction)
{
    RowList& rows = document_.GetRows();
    if (!remove) {
        auto row = std::make_unique<Row>();
        row->CreateCells(nullptr, &document_.GetColumns());
        row->SetDatabaseIndex(Row::kNoDatabase);
        return ReinsertRow(modelRow, std::move(row), direction);
    }
    Row* row = rows.GetRow(modelRow);
    if (!row)
        return false;
    rows.NumberRows();
    if (ChartDocHeader* file = document_.GetChartFile())
        file->RemoveTableEntry(kRowTable, modelRow);
    std::unique_ptr<Row> taken = rows.RemoveRow(row, 0);
    host_.Grid().DeleteRow(modelRow);
    document_.SetDocumentModified();
    // The row lives on in the record, so that redoing puts this very row back after the row
    // that preceded it, and records made while it was in the chart still find it.
    PushUndo(std::make_unique<unRowAdd>(modelRow - 1, false, std::move(taken)), direction);
    FinishRowCountChange(*this, document_);
    return true;
}

bool ChartView::ReinsertRow(int modelRow, std::unique_ptr<Row> row, int direction)
{
    RowList& rows = document_.GetRows();
    // modelRow -1 puts the row at the top: a chart without current row still gets its row
    // at a real position, never at index -1.
    if (!row || modelRow < -1 || modelRow >= rows.Count())
        return false;
    const int at = modelRow + 1;
    if (ChartDocHeader* file = document_.GetChartFile())
        file->InsertTableEntry(kRowTable, at);
    Row* placed = rows.InsertRow(at, std::move(row));
    placed->SetGrowth(Row::kGrowthAppendAnew);
    placed->SetModified(true);
    host_.Grid().InsertRow(at);
    LoadRow(*placed, at);
    document_.SetDocumentModified();
    document_.WriteRow(placed, at);
    PushUndo(std::make_unique<unRowAdd>(at, true), direction);
    FinishRowCountChange(*this, document_);
    return true;
}

bool ChartView::HideRow(int modelRow, bool hide, int direction)
{
    RowList& rows = document_.GetRows();
    Row* row = rows.GetRow(modelRow);
    if (!row)
        return false;
    GridLayout& grid = host_.Grid();
    const int shownBefore = grid.VisibleRowCount();
    int current = grid.CurrentRow();
    const int column = grid.CurrentColumn();
    if (!row->SetVisible(!hide))
        return false;
    if (!hide) {
        rows.NumberRows();
        current = row->GetDisplayNumber() - 1;
    }
    SetColumnsChanged(true);
    if (current < shownBefore - 1) {
        SetRowsKeep(true);
    } else {
        SetRowsToEnd(true);
        --current;
    }
    document_.NotifyViews(kEventRowsColumns);
    // With the last shown row hidden no row is left to be current.
    if (rows.CountVisible() > 0)
        host_.GoToGridCell(std::max(current, 0), column);
    document_.WriteRowHeader(row, modelRow);
    document_.FlushChart();
    document_.SetDocumentModified();
    PushUndo(std::make_unique<unRowHide>(modelRow, !hide), direction);
    return true;
}

bool ChartView::HideRows(int firstRow, int lastRow, const OrderSnapshot* snapshot, int direction)
{
    RowList& rows = document_.GetRows();
    if (snapshot && !snapshot->HoldsSameRows(rows))
        return false;
    OrderSnapshot prior = OrderSnapshot::OfRows(rows, nullptr);
    const int column = host_.Grid().CurrentColumn();
    std::unordered_map<const Row*, bool> wanted;
    if (snapshot) {
        for (const OrderEntry& entry : snapshot->Entries())
            wanted.emplace(entry.row, entry.visible);
    }
    int noted = -1;
    bool follow = false;
    bool changed = false;
    int displayed = 0;
    for (int i = 0; i < rows.Count(); ++i) {
        Row* row = rows.GetRow(i);
        const bool was = row->IsVisible();
        const bool now = snapshot ? wanted[row] : (was && !(i >= firstRow && i <= lastRow));
        if (row->SetVisible(now)) {
            changed = true;
            if (noted < 0)
                noted = displayed;
            // A restored row is shown again: rows follow the first change.
            if (snapshot)
                follow = true;
        } else if (noted >= 0 && now) {
            follow = true;
        }
        if (now && (snapshot || was))
            ++displayed;
    }
    if (!changed)
        return false;
    SetColumnsChanged(true);
    if (follow || noted <= 0) {
        SetRowsKeep(true);
    } else {
        --noted;
        SetRowsToEnd(true);
    }
    document_.NotifyViews(kEventRowsColumns);
    if (noted >= 0 && rows.CountVisible() > 0)
        host_.GoToGridCell(noted, column);
    document_.WriteRowHeaders(false);
    document_.FlushChart();
    document_.SetDocumentModified();
    PushUndo(std::make_unique<unHideMultRowOpt>(std::move(prior)), direction);
    return true;
}

void ChartView::HideSelectedRows()
{
    EndPaletteEdit();
    // Without a selection the current cell's row is the one hidden.
    const GridSelection selection = GetSelection();
    if (selection.top < 0)
        return;
    if (selection.bottom > selection.top && !Ask("Confirm", "Hide selected rows?"))
        return;
    if (selection.bottom > selection.top)
        HideRows(selection.top, selection.bottom, nullptr, kNewAction);
    else
        HideRow(selection.top, true, kNewAction);
}

bool ChartView::SetRowOptions(const OrderSnapshot* snapshot, LayoutDialogs* dialogs, int direction)
{
    RowList& rows = document_.GetRows();
    OrderSnapshot prior = OrderSnapshot::OfRows(rows, RowTable(document_));
    bool applied = false;
    try {
        if (snapshot) {
            applied = RestoreRows(document_, *snapshot);
            if (applied)
                document_.NotifyViews(kEventRowsColumns);
        } else if (dialogs) {
            applied = dialogs->DisplayRows(document_);
        }
    } catch (...) {
        ReportDisplayFailure(DisplayPart::Rows, std::current_exception());
    }
    // Apply without any change (same order, same visibility) is no edit.
    if (!applied || prior.MatchesRows(rows))
        return false;
    document_.WriteRowHeaders(false);
    document_.FlushChart();
    document_.SetDocumentModified();
    PushUndo(std::make_unique<unRowOpt>(std::move(prior)), direction);
    return true;
}
