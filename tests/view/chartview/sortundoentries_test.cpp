// Undoing a sort puts the rows back in their old order with the table entries they have now:
// a row written anew after the sort (a new column grew its cells) lives at a new place, and
// the entry of the time of the sort would point at a stale copy of it.

#include "chartviewfixture.h"

#include "view/sort/sortdialogseam.h"
#include "view/sort/sortorder.h"

#include <set>

namespace {

// The user sorts by the first available column, descending.
class DescendingSort : public SortDialogSeam {
public:
    bool RunSortDialog(SortOrder& order) override
    {
        order.Add({0});
        order.ToggleDirection(0);
        return true;
    }
};

class SortUndoEntriesTest : public ChartViewTest {
protected:
    std::set<std::int32_t> RowEntries()
    {
        std::set<std::int32_t> entries;
        const StreamTable* table = doc_->GetChartFile()->Table(kRowTable);
        for (int r = 0; r < doc_->GetRows().Count(); ++r)
            entries.insert(table->Get(r));
        return entries;
    }
};

TEST_F(SortUndoEntriesTest, UndoneSortKeepsTheEntriesOfRowsWrittenAnewSince)
{
    OpenChart({4, 3, -1});
    // Keys that a descending sort puts in another order.
    const char* const keys[] = {"z", "a", "b", "c"};
    for (int r = 0; r < 4; ++r)
        ASSERT_TRUE(view_->SetCellText(r, 0, keys[r], ChartView::kNewAction));
    view_->ClearUndo();
    const auto start = ModelFingerprint();
    DescendingSort sort;
    ASSERT_TRUE(view_->CmSortRows(sort));
    ASSERT_NE(ModelFingerprint(), start) << "the sort changed the order";
    const std::set<std::int32_t> sorted = RowEntries();
    ASSERT_TRUE(view_->AddColumn(doc_->GetColumns().Count(), false, ChartView::kNewAction));
    view_->PerformUndo(ChartView::kUndoing); // the new column
    const std::set<std::int32_t> rewritten = RowEntries();
    ASSERT_NE(rewritten, sorted) << "the new column wrote the rows anew";

    view_->PerformUndo(ChartView::kUndoing); // the sort
    EXPECT_EQ(ModelFingerprint(), start);
    EXPECT_EQ(WorkingCopyFingerprint(), start);
    EXPECT_EQ(RowEntries(), rewritten) << "every row keeps the place it is stored at";

    // Headers written alone over the rows where the table has them reach the working copy.
    ASSERT_TRUE(view_->HideRows(0, 1, nullptr, ChartView::kNewAction));
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(WorkingCopyFingerprint(), start);
}

} // namespace
