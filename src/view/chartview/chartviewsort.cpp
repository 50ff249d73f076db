/*
 * Sorts the chart's rows, either by keys chosen in the sort dialog or by putting back a stored
 * state for undo and redo. Both ways take the state beforehand, change the document and write the
 * result. Comparing the states before and after then decides whether the prior one is pushed as an
 * undo record, on the list that the direction selects.
 */
#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "view/sort/chartsort.h"
#include "view/sort/phaseranklist.h"
#include "view/sort/sortdialogseam.h"
#include "view/sort/sortorder.h"
#include "view/undo/unsort.h"

namespace {

bool SameState(const SortState& a, const SortState& b)
{
    // The sizes must agree first, because the loops index b by a's length. Entries are compared by
    // position, so the same rows in another order count as a change.
    if (a.columns.size() != b.columns.size() || a.rows.size() != b.rows.size())
        return false;
    for (std::size_t i = 0; i < a.columns.size(); ++i) {
        if (a.columns[i].sortType != b.columns[i].sortType || a.columns[i].sortRank != b.columns[i].sortRank)
            return false;
    }
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        if (a.rows[i].row != b.rows[i].row || a.rows[i].entry != b.rows[i].entry ||
            a.rows[i].groupStart != b.rows[i].groupStart)
            return false;
    }
    return true;
}

} // namespace

// Passing the direction on lets SortRows push the inverse record, so an undone sort can be redone.
int unSort::Undo(ChartView& view, int direction) { return view.SortRows(&state_, direction) ? 1 : 0; }

bool ChartView::CmSortRows(SortDialogSeam& dialog)
{
    EndPaletteEdit();
    return SortRows(nullptr, kNewAction, &dialog);
}

bool ChartView::SortRows(const SortState* state, int direction, SortDialogSeam* dialog)
{
    SortState prior = TakeSortState(document_);
    if (state) {
        if (!RestoreSortState(document_, *state))
            return false;
        RebuildDisplay();
    } else {
        if (!dialog)
            return false;
        SortOrder order(document_.GetColumns());
        if (!dialog->RunSortDialog(order))
            return false;
        // When Commit returns false the sort is skipped, but the write and the comparison below
        // still run.
        if (order.Commit()) {
            PhaseRankList phases(PhaseRankList::CeasedSortHighSetting());
            SortChartRows(document_, phases); // the views rebuild on its notification
        }
    }
    WriteSortResult(document_);
    // "&Sort" that changed neither keys nor order leaves no undo step behind.
    if (SameState(prior, TakeSortState(document_)))
        return false;
    PushUndo(std::make_unique<unSort>(std::move(prior)), direction);
    return true;
}
