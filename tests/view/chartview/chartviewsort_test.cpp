/*
 * Runs the Sort command on a three-row chart with a scripted dialog in place of the user, then
 * compares cell texts in the model and the working copy. A scripted callback edits the SortOrder
 * it is given, and the flag after it says whether the dialog ends with OK or Cancel. Keys kept by
 * an earlier sort are offered again by the next dialog, so several tests sort twice on one chart.
 */
#include "view/sort/sortdialogseam.h"
#include "view/sort/sortkeys.h"
#include "view/sort/sortorder.h"
#include "scriptedseams.h"
#include "viewopstest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Cells = std::vector<std::vector<std::string>>;

class ChartViewSortTest : public ViewOpsTest {
protected:
    // Number holds 10, 9 and -1, which a text sort would order differently from a numeric one, and
    // Date mixes two spellings with one value that is no date.
    OpenView& Chart()
    {
        return Show(OpenChart({{"NM", "Name"}, {"NO", "Number", SortType::kNumeric}, {"PD", "Date", SortType::kDate}},
                              {{"b", "10", "March 5, 1999"}, {"a", "9", "n/a"}, {"c", "-1", "1999-03-04"}}));
    }
    static std::vector<std::string> Column(const Cells& cells, int c)
    {
        std::vector<std::string> out;
        for (const auto& row : cells)
            out.push_back(row[static_cast<std::size_t>(c)]);
        return out;
    }
};

TEST_F(ChartViewSortTest, SortIsOneUndoStepOfModelAndWorkingCopy)
{
    OpenView& open = Chart();
    // Add takes a position in the dialog's list of available columns, which runs by title (Date,
    // Name, Number), so 2 is Number although its chart column is 1.
    ScriptedSortDialog dialog([](SortOrder& order) { order.Add({2}); }, true); // "Number"
    const Cells before = TextsOf(open.doc);
    ASSERT_TRUE(open.view.CmSortRows(dialog));
    EXPECT_EQ(Column(TextsOf(open.doc), 1), (std::vector<std::string>{"-1", "9", "10"}));
    EXPECT_EQ(Column(StoredCells(open.doc), 1), (std::vector<std::string>{"-1", "9", "10"}));
    EXPECT_EQ(open.view.UndoMenuText(false), "&Undo Sort\tAlt+BkSp");
    EXPECT_EQ(open.doc.GetColumns().GetColumn(1)->GetSortRank(), 1);
    ExpectUndoRedo(open, before);
    open.view.PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(open.doc.GetColumns().GetColumn(1)->GetSortRank(), 0);
    EXPECT_EQ(open.host.Grid().VisibleRowCount(), 3);
}

TEST_F(ChartViewSortTest, UnparsableDateSortsFirstAndDescendingLast)
{
    OpenView& open = Chart();
    ScriptedSortDialog ascending([](SortOrder& order) { order.Add({0}); }, true); // "Date" by title
    ASSERT_TRUE(open.view.CmSortRows(ascending));
    EXPECT_EQ(Column(TextsOf(open.doc), 2), (std::vector<std::string>{"n/a", "1999-03-04", "March 5, 1999"}));
    // No key is added here: position 0 is the Date key left from the first sort, and only its
    // direction turns.
    ScriptedSortDialog descending([](SortOrder& order) { order.ToggleDirection(0); }, true);
    ASSERT_TRUE(open.view.CmSortRows(descending));
    EXPECT_EQ(Column(TextsOf(open.doc), 2), (std::vector<std::string>{"March 5, 1999", "1999-03-04", "n/a"}));
}

TEST_F(ChartViewSortTest, CancelChangesNothingAndRecordsNothing)
{
    OpenView& open = Chart();
    ScriptedSortDialog cancelled([](SortOrder& order) {
        order.Add({1});
        order.ToggleDirection(0);
    }, false);
    const Cells before = TextsOf(open.doc);
    EXPECT_FALSE(open.view.CmSortRows(cancelled));
    EXPECT_EQ(cancelled.runs, 1);
    EXPECT_EQ(TextsOf(open.doc), before);
    EXPECT_EQ(open.doc.GetColumns().GetColumn(1)->GetSortType(), SortType::kNumeric);
    EXPECT_EQ(open.doc.GetColumns().GetColumn(1)->GetSortRank(), 0);
    EXPECT_FALSE(open.view.CanUndo(false));
}

TEST_F(ChartViewSortTest, SortThatChangesNothingRecordsNothing)
{
    OpenView& open = Chart();
    ScriptedSortDialog untouched([](SortOrder&) {}, true);
    EXPECT_FALSE(open.view.CmSortRows(untouched));
    EXPECT_FALSE(open.view.CanUndo(false));
}

TEST_F(ChartViewSortTest, SortAfterACellEditUsesTheNewText)
{
    OpenView& open = Chart();
    ScriptedSortDialog byName([](SortOrder& order) { order.Add({1}); }, true); // "Name"
    ASSERT_TRUE(open.view.CmSortRows(byName));
    EXPECT_EQ(Column(TextsOf(open.doc), 0), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(open.view.SetCellText(0, 0, "z", ChartView::kNewAction));
    // The Name key is still set, so OK alone sorts again: the row that was "a" now reads "z" and
    // moves from first to last.
    ScriptedSortDialog again([](SortOrder&) {}, true);
    ASSERT_TRUE(open.view.CmSortRows(again));
    EXPECT_EQ(Column(TextsOf(open.doc), 0), (std::vector<std::string>{"b", "c", "z"}));
}

} // namespace
