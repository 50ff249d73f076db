/*
 * Checks sorting a chart's rows by its ranked key columns, and taking and restoring the state
 * before a sort. The keys are not passed in: SortChartRows reads rank and sort type from the
 * columns, reorders the rows, sets the group start flags and notifies the attached views.
 * WriteSortResult then brings the result into the working copy, so it has to run before ReadBack
 * can show it. It is needed again after RestoreSortState.
 */
#include "view/sort/chartsort.h"

#include "chart/document/chartdocview.h"
#include "view/sort/sortkeys.h"
#include "view/sort/sortorder.h"
#include "viewcharttest.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Counts the rebuild notifications a document sends.
class CountingView : public ChartDocView {
public:
    void DocumentNotify(int event, long) override
    {
        if (event == kEventRowsColumns)
            ++rebuilds;
    }
    int rebuilds = 0;
};

class ChartSortTest : public ViewChartTest {
protected:
    ChartDoc& NameNumberChart()
    {
        return OpenChart({{"NM", "Name", SortType::kAlphabetic}, {"NO", "Number", SortType::kNumeric}},
                         {{"B", "1"}, {"A", "2"}, {"A", "1"}, {"C", "10"}, {"C", "9"}});
    }
    // Only the columns named here are touched, so a key from an earlier call stays until it is
    // given rank 0.
    static void SetKeys(ChartDoc& doc, std::vector<std::pair<int, int>> columnRank)
    {
        for (auto [column, rank] : columnRank)
            doc.GetColumns().GetColumn(column)->SetSortRank(rank);
    }
    static std::vector<bool> GroupStarts(ChartDoc& doc)
    {
        std::vector<bool> flags;
        for (int r = 0; r < doc.GetRows().Count(); ++r)
            flags.push_back(doc.GetRows().GetRow(r)->IsGroupStart());
        return flags;
    }
    PhaseRankList phases_{false};
};

TEST_F(ChartSortTest, SortsByRankedKeysAndMarksGroupStartsOfTheFirstKey)
{
    ChartDoc& doc = NameNumberChart();
    CountingView view;
    doc.AttachView(&view);
    SetKeys(doc, {{0, 1}, {1, 2}});
    ASSERT_TRUE(SortChartRows(doc, phases_));
    EXPECT_EQ(ColumnTexts(doc, 0), (Texts{"A", "A", "B", "C", "C"}));
    EXPECT_EQ(ColumnTexts(doc, 1), (Texts{"1", "2", "1", "9", "10"}));
    // Group starts follow the first key alone: B and C open new groups at rows 2 and 3, while the
    // differing numbers within A and C do not. Row 0 is never marked, having no group before it.
    EXPECT_EQ(GroupStarts(doc), (std::vector<bool>{false, false, true, true, false}));
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(view.rebuilds, 1);
    // The view is a local object and the chart outlives it, so it must be detached before it goes
    // out of scope.
    doc.DetachView(&view);
}

TEST_F(ChartSortTest, WorkingCopyHoldsTheSortedOrderAndFlags)
{
    ChartDoc& doc = NameNumberChart();
    SetKeys(doc, {{1, 1}});
    // A negative sort type sorts descending. The two rows with "1" still keep their earlier order,
    // B before A, so ties are not reversed.
    doc.GetColumns().GetColumn(1)->SetSortType(-SortType::kNumeric);
    ASSERT_TRUE(SortChartRows(doc, phases_));
    ASSERT_TRUE(WriteSortResult(doc));
    auto copy = ReadBack(doc);
    EXPECT_EQ(ColumnTexts(*copy, 1), (Texts{"10", "9", "2", "1", "1"}));
    EXPECT_EQ(ColumnTexts(*copy, 0), (Texts{"C", "C", "A", "B", "A"}));
    EXPECT_EQ(GroupStarts(*copy), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(copy->GetColumns().GetColumn(1)->GetSortRank(), 1);
    EXPECT_EQ(copy->GetColumns().GetColumn(1)->GetSortType(), -SortType::kNumeric);
}

TEST_F(ChartSortTest, RestoredStatePutsRowsFlagsAndColumnsBack)
{
    ChartDoc& doc = NameNumberChart();
    const Texts before = ColumnTexts(doc, 1);
    // The state is taken before the key is set, so restoring it also puts the column's rank back
    // to 0.
    const SortState state = TakeSortState(doc);
    SetKeys(doc, {{0, 1}});
    ASSERT_TRUE(SortChartRows(doc, phases_));
    ASSERT_TRUE(WriteSortResult(doc));
    ASSERT_TRUE(RestoreSortState(doc, state));
    ASSERT_TRUE(WriteSortResult(doc));
    EXPECT_EQ(ColumnTexts(doc, 1), before);
    EXPECT_EQ(GroupStarts(doc), std::vector<bool>(5, false));
    EXPECT_EQ(doc.GetColumns().GetColumn(0)->GetSortRank(), 0);
    auto copy = ReadBack(doc);
    EXPECT_EQ(ColumnTexts(*copy, 1), before);
    EXPECT_EQ(GroupStarts(*copy), std::vector<bool>(5, false));
}

TEST_F(ChartSortTest, StateOfAnotherShapeIsRefused)
{
    // A state fits only if it names every row of the chart once. Four rows for a chart of five and
    // a repeated row are both refused before anything moves.
    ChartDoc& doc = NameNumberChart();
    SortState state = TakeSortState(doc);
    state.rows.pop_back();
    EXPECT_FALSE(RestoreSortState(doc, state));
    state = TakeSortState(doc);
    state.rows[1].row = state.rows[0].row; // a row twice
    EXPECT_FALSE(RestoreSortState(doc, state));
    EXPECT_EQ(ColumnTexts(doc, 0), (Texts{"B", "A", "A", "C", "C"}));
}

// With a single row there is nothing to sort: the call returns false, sends no rebuild and leaves
// the chart unmodified.
TEST_F(ChartSortTest, OneRowChartIsLeftAlone)
{
    ChartDoc& doc = OpenChart({{"NM", "Name"}}, {{"only"}});
    CountingView view;
    doc.AttachView(&view);
    doc.SetDirty(false);
    SetKeys(doc, {{0, 1}});
    EXPECT_FALSE(SortChartRows(doc, phases_));
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_EQ(view.rebuilds, 0);
    doc.DetachView(&view);
}

// Sorting without keys still counts as a sort. The order stays as the last one left it, but the
// flags belonged to a key that is gone, so they are cleared and the chart becomes dirty.
TEST_F(ChartSortTest, NoKeysClearsGroupStartsAndKeepsOrder)
{
    ChartDoc& doc = NameNumberChart();
    SetKeys(doc, {{0, 1}});
    ASSERT_TRUE(SortChartRows(doc, phases_));
    const Texts sorted = ColumnTexts(doc, 1);
    SetKeys(doc, {{0, 0}});
    doc.SetDirty(false);
    ASSERT_TRUE(SortChartRows(doc, phases_));
    EXPECT_EQ(ColumnTexts(doc, 1), sorted);
    EXPECT_EQ(GroupStarts(doc), std::vector<bool>(5, false));
    EXPECT_TRUE(doc.IsDirty());
}

TEST_F(ChartSortTest, HiddenRowsAreSortedToo)
{
    ChartDoc& doc = NameNumberChart();
    doc.GetRows().GetRow(3)->SetVisible(false); // "C", "10"
    SetKeys(doc, {{1, 1}});
    ASSERT_TRUE(SortChartRows(doc, phases_));
    EXPECT_EQ(ColumnTexts(doc, 1), (Texts{"1", "1", "2", "9", "10"}));
    // The hidden row with "10" moves to the end and takes its hidden state along.
    EXPECT_FALSE(doc.GetRows().GetRow(4)->IsVisible());
}

TEST_F(ChartSortTest, AnEditedDrugNameCellSortsByItsNewText)
{
    ChartDoc& doc = OpenChart({{"DN", "Drug", SortType::kDrugName, 1}}, {{"beta"}, {"alpha"}, {"gamma"}});
    ASSERT_TRUE(SortChartRows(doc, phases_));
    EXPECT_EQ(ColumnTexts(doc, 0), (Texts{"alpha", "beta", "gamma"}));
    // Row 0 is "alpha" after the first sort. If the second sort reused the key made from that
    // text, "zeta" would stay on top instead of going last.
    doc.GetRows().GetCellEntry(0, 0, 0)->SetText("zeta");
    ASSERT_TRUE(SortChartRows(doc, phases_));
    EXPECT_EQ(ColumnTexts(doc, 0), (Texts{"beta", "gamma", "zeta"}));
}

} // namespace
