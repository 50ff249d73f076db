/*
 * Runs find and replace over the texts of the cells the grid shows. Opening either dialog puts a
 * fresh search state at the grid's current cell, and the find, replace and replace-all steps then
 * work from that shared state. Dialog messages come in through one dispatcher; a single replace
 * works on the match the state stands on and then goes on to the next find. An adapter turns shown
 * indices into model ones for the search. A debug setting sends find-next to an older search
 * instead, which starts from the grid's current cell and keeps its own wrap flag.
 */
#include "view/chartview/chartview.h"

#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "platform/gxapp.h"
#include "platform/profile.h"
#include "platform/uiservices.h"
#include "view/cellsearch/cellfind.h"
#include "view/cellsearch/gridsearch.h"
#include "view/chartview/chartviewhost.h"
#include "view/find/chartfind.h"
#include "view/find/findreplacedata.h"
#include "view/find/findseam.h"
#include "view/grid/gridlayout.h"

namespace {

// Part of the option words for find next, replace all and the old search; the single replace
// passes its case and word bits without it.
constexpr int kAlwaysSet = 0x01;

int DebugSetting(const char* key)
{
    const gxApp* app = gxApp::Instance();
    return app ? GetPrivateProfileInt("Debug", key, 0, app->IniPath()) : 0;
}

int CaseAndWordOptions(const FindReplaceData& data)
{
    return (data.Has(FindReplaceData::kMatchCase) ? CellFindFlags::kMatchCase : 0) |
           (data.Has(FindReplaceData::kWholeWord) ? CellFindFlags::kWholeWords : 0);
}

// The shown cells as the find walk reads them: the model texts of the cells behind the grid's
// shown rows and columns; a replaced text goes through the recording cell operation.
class ViewCells : public FindCells {
public:
    explicit ViewCells(ChartView& view) : view_(view), grid_(view.Host().Grid()) {}

    std::optional<std::string> CellText(int row, int column) override
    {
        const int modelRow = grid_.ModelRow(row);
        const Column* col = view_.Document().GetColumns().GetColumn(grid_.ModelColumn(column));
        if (modelRow < 0 || !col)
            return std::nullopt;
        const ChartCell* cell = view_.Document().GetRows().GetCell(modelRow, col->GetColumnId());
        // A missing cell and an image cell give no text at all, while a cell whose first entry
        // holds no text gives an empty string, so the caller can tell the two apart.
        if (!cell || cell->IsImageCell())
            return std::nullopt;
        const CellEntry* entry = cell->GetEntry(0);
        return std::string(entry && entry->GetText() ? entry->GetText() : "");
    }
    bool ReplaceCellText(int row, int column, const std::string& text) override
    {
        // Every replaced cell is a new action of its own here; ReplaceAll afterwards gathers these
        // steps into one group.
        return view_.SetCellText(grid_.ModelRow(row), grid_.ModelColumn(column), text.c_str(), ChartView::kNewAction);
    }

private:
    ChartView& view_;
    // Taken once at construction although the host can replace its grid, so an object of this
    // class should live no longer than one find or replace step.
    GridLayout& grid_;
};

// A new search over the shown cells from the grid's current cell.
std::shared_ptr<FindState> StateAtCurrentCell(const GridLayout& grid)
{
    return std::make_shared<FindState>(
        FindState::At(grid.VisibleRowCount(), grid.VisibleColumnCount(), grid.CurrentRow(), grid.CurrentColumn()));
}

} // namespace

int ChartView::FindNextOptions(const FindReplaceData& data)
{
    return kAlwaysSet | CellFindFlags::kGoToAndSelect | CaseAndWordOptions(data);
}

int ChartView::ReplaceAllOptions(const FindReplaceData& data)
{
    // The go-to-only bit is what sets this apart from find next: FindNext's own test for selecting
    // a match fails when it is set.
    return kAlwaysSet | CellFindFlags::kGoToAndSelect | CellFindFlags::kGoToOnly | CaseAndWordOptions(data);
}

void ChartView::StartFind(FindSeam& seam)
{
    EndPaletteEdit();
    seam.OpenFindDialog(false);
    // Made anew at each opening, so the search begins at the cell that is current now and not
    // where an earlier search stopped.
    findState_ = StateAtCurrentCell(host_.Grid());
}

void ChartView::StartReplace(FindSeam& seam)
{
    EndPaletteEdit();
    seam.OpenFindDialog(true);
    findState_ = StateAtCurrentCell(host_.Grid());
}

void ChartView::EvFindReplace(FindSeam& seam, FindReplaceData& data)
{
    // Tested before the command flags, so a closing dialog starts no search even if one of them is
    // still set.
    if (data.Has(FindReplaceData::kDialogTerm))
        return;
    if (data.Has(FindReplaceData::kFindNext))
        CmFindNext(seam, data);
    else if (data.Has(FindReplaceData::kReplace) || data.Has(FindReplaceData::kReplaceAll))
        CmReplaceStep(seam, data);
}

void ChartView::CmFindNext(FindSeam& seam, FindReplaceData& data)
{
    EndPaletteEdit();
    // The replace step also ends up here, with data that need not carry this flag, and OldFind
    // looks at it to decide whether to start again from the top.
    data.flags |= FindReplaceData::kFindNext;
    if (DebugSetting("DoOldFind") == 1)
        OldFind(seam, data);
    else
        FindNext(seam, data, FindNextOptions(data));
}

void ChartView::CmReplaceStep(FindSeam& seam, FindReplaceData& data)
{
    if (!findState_)
        return;
    if (data.Has(FindReplaceData::kReplaceAll)) {
        // The run starts again at the match the dialog stands on.
        findState_->matchEnd = findState_->matchStart;
        ReplaceAll(seam, data, ReplaceAllOptions(data));
        return;
    }
    ViewCells cells(*this);
    if (ReplaceCurrentMatch(*findState_, data.findText, data.replaceText, CaseAndWordOptions(data), cells))
        document_.SetDirty(true);
    // Runs whether or not a text was replaced, so Replace pressed while the state stands on no
    // match simply looks for one.
    CmFindNext(seam, data);
}

bool ChartView::FindNext(FindSeam& seam, const FindReplaceData& data, int options)
{
    if (!findState_ || data.findText.empty())
        return false;
    ViewCells cells(*this);
    if (const auto match = FindNextMatch(*findState_, data.findText, options, cells)) {
        host_.GoToGridCell(match->row, match->column);
        // The cell becomes current in either case; only the marking of the matched text depends on
        // the two bits.
        const bool select = (options & CellFindFlags::kGoToAndSelect) && !(options & CellFindFlags::kGoToOnly);
        seam.ShowMatch(match->row, match->column, match->start, match->length, select);
        return true;
    }
    ShowFindMessage(seam, kFindCaption, kRestartingText);
    return false;
}

int ChartView::ReplaceAll(FindSeam& seam, const FindReplaceData& data, int options)
{
    if (!findState_)
        return 0;
    EndPaletteEdit();
    ViewCells cells(*this);
    BeginUpdate();
    const ReplaceCounts counts = ReplaceAllMatches(*findState_, data.findText, data.replaceText, options, cells);
    EndUpdate();
    if (counts.cells > 0) {
        // The group takes one step for each changed cell, not for each occurrence: 5 occurrences
        // in 3 cells group 3 steps, while the group's name and the returned value use 5.
        PushGroup(counts.cells, ReplaceGroupName(counts.occurrences), kNewAction);
        document_.SetDirty(true);
    }
    ShowFindMessage(seam, kReplaceAllCaption, counts.occurrences == 0 ? std::string(kNothingReplacedText)
                                                                      : ReplacedText(counts));
    return counts.occurrences;
}

bool ChartView::OldFind(FindSeam& seam, const FindReplaceData& data)
{
    if (data.findText.empty())
        return false;
    GridLayout& grid = host_.Grid();
    // The search object belongs to one grid, so it is kept between calls and made again when the
    // host hands out another grid.
    if (!oldSearch_ || oldSearchGrid_ != &grid) {
        oldSearch_ = std::make_shared<GridSearch>(grid);
        oldSearchGrid_ = &grid;
    }
    const int options = kAlwaysSet | CellFindFlags::kGoToAndSelect | CaseAndWordOptions(data);
    // A negative index, as with no current cell, becomes 0.
    int row = std::max(grid.CurrentRow(), 0);
    int column = std::max(grid.CurrentColumn(), 0);
    // After a failed search the next find-next starts at the first cell. A search from row 4 that
    // fails reports the end of the chart and sets the flag; the next one starts at 0, 0, and if
    // that fails too, the text is reported as not found.
    if (data.Has(FindReplaceData::kFindNext) && findWrapped_)
        row = column = 0;
    // Cleared before searching, so one failure moves only one later search to the top.
    findWrapped_ = false;
    const bool fromTop = row == 0 && column == 0;
    const CellFind find(data.findText, options);
    const auto match = DebugSetting("SearchInSelection") != 0 ? oldSearch_->SearchInSelection(find, row, column)
                                                               : oldSearch_->Search(find, row, column);
    if (match) {
        // Also moves the current cell, from which the next call starts.
        host_.GoToGridCell(match->row, match->column);
        seam.ShowMatch(match->row, match->column, match->start, match->length, true);
        return true;
    }
    findWrapped_ = true;
    ShowFindMessage(seam, kFindCaption, fromTop ? "Search string not found in chart." : "Reached end of chart.");
    return false;
}

void ChartView::ShowFindMessage(FindSeam& seam, const char* caption, const std::string& text)
{
    MessageBoxRequest box;
    // Owned by the window the seam names as the dialog's, so the message belongs to the find
    // dialog and not to the main window.
    box.owner = seam.DialogWindow();
    box.caption = caption;
    box.text = text;
    box.buttons = MessageButtons::Ok;
    box.icon = MessageIcon::Exclamation;
    UserInterface().ShowMessageBox(box);
}
