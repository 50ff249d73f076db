/*
 * Exercises the editing state behind a choice of sort columns. SortOrder splits a ColumnList's
 * sortable columns into ranked Keys and the Available rest, and holds changes until Commit writes
 * them to the columns. Both lists contain column indices, whereas Add takes positions in Available
 * and MoveKey takes positions in Keys, so the two kinds of number must be kept apart.
 */
#include "view/sort/sortorder.h"

#include "chart/columns/column.h"
#include "view/sort/sortkeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Spec {
    const char* title;
    int sortType;
    int sortRank;
};

std::unique_ptr<ColumnList> MakeColumns(const std::vector<Spec>& specs)
{
    auto columns = std::make_unique<ColumnList>();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        ColumnSpec spec;
        spec.title = specs[i].title;
        spec.tag = "T" + std::to_string(i);
        spec.sortType = specs[i].sortType;
        spec.sortRank = specs[i].sortRank;
        auto column = std::make_unique<Column>(spec, static_cast<int>(i), 0);
        // Clears the flag after building, so that a modified column later on can only be the work
        // of the code under test.
        column->SetModified(false);
        columns->AddColumn(std::move(column));
    }
    return columns;
}

TEST(SortOrder, KeysInRankOrderAndTheRestOfferedByTitle)
{
    // Only "mango" (rank 1) and "Apple" (rank 2) become keys. "none" has rank 1 too, but its sort
    // type 0 keeps it out of both lists, and "Kiwi" is merely offered despite its rank 9.
    auto columnsOwned = MakeColumns({{"zebra", 1, 0}, {"Apple", 2, 2}, {"none", 0, 1}, {"mango", 1, 1}, {"Kiwi", 5, 9}});
    ColumnList& columns = *columnsOwned;
    SortOrder order(columns);
    EXPECT_EQ(order.Keys(), (std::vector<int>{3, 1}));
    EXPECT_EQ(order.Available(), (std::vector<int>{4, 0})); // "Kiwi", "zebra"; "none" is not sortable
}

TEST(SortOrder, SameRankGoesToTheFirstColumnInChartOrder)
{
    auto columnsOwned = MakeColumns({{"a", 1, 1}, {"b", 1, 1}, {"c", 1, 2}});
    ColumnList& columns = *columnsOwned;
    SortOrder order(columns);
    EXPECT_EQ(order.Keys(), (std::vector<int>{0, 2}));
    EXPECT_EQ(order.Available(), (std::vector<int>{1}));
}

TEST(SortOrder, EveryColumnRankedShowsAllKeys)
{
    auto columnsOwned = MakeColumns({{"a", 1, 3}, {"b", 1, 1}, {"c", 1, 2}});
    ColumnList& columns = *columnsOwned;
    SortOrder order(columns);
    EXPECT_EQ(order.Keys(), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(order.Available().empty());
}

TEST(SortOrder, AddMakesDescendingKeysAscending)
{
    auto columnsOwned = MakeColumns({{"a", -2, 0}, {"b", 1, 0}});
    ColumnList& columns = *columnsOwned;
    SortOrder order(columns);
    // Position 0 of Available is column "a", whose stored -2 becomes a pending 2.
    order.Add({0});
    EXPECT_EQ(order.Keys(), (std::vector<int>{0}));
    EXPECT_EQ(order.PendingSortType(0), 2);
    EXPECT_EQ(order.Available(), (std::vector<int>{1}));
    order.Add({5, -1}); // nothing there
    EXPECT_EQ(order.Keys().size(), 1u);
}

TEST(SortOrder, CancelledDirectionChangesNeverReachTheColumns)
{
    auto columnsOwned = MakeColumns({{"a", 2, 1}, {"b", -1, 0}});
    ColumnList& columns = *columnsOwned;
    {
        SortOrder order(columns);
        order.ToggleDirection(0);
        // "b" is the only column on offer here, so position 0 means column 1.
        order.Add({0});
        order.Remove(0);
        // The argument is a column index: column 0 keeps its toggled type even after it has left
        // the keys.
        EXPECT_EQ(order.PendingSortType(0), -2);
    } // cancelled: never committed
    EXPECT_EQ(columns.GetColumn(0)->GetSortType(), 2);
    EXPECT_EQ(columns.GetColumn(1)->GetSortType(), -1);
    EXPECT_EQ(columns.GetColumn(0)->GetSortRank(), 1);
    EXPECT_FALSE(columns.GetColumn(0)->IsModified());
    EXPECT_FALSE(columns.GetColumn(1)->IsModified());
}

TEST(SortOrder, CommitWritesDirectionsAndRanks)
{
    auto columnsOwned = MakeColumns({{"a", 2, 1}, {"b", 1, 2}, {"c", 1, 0}});
    ColumnList& columns = *columnsOwned;
    SortOrder order(columns);
    order.ToggleDirection(0);
    order.Remove(1);
    // Available is now "b", "c" by title. "b" goes back to the end of the keys, so Commit gives it
    // rank 2, its position plus one.
    order.Add({0}); // "b" back, ascending
    EXPECT_TRUE(order.Commit());
    EXPECT_EQ(columns.GetColumn(0)->GetSortType(), -2);
    EXPECT_EQ(columns.GetColumn(0)->GetSortRank(), 1);
    EXPECT_EQ(columns.GetColumn(1)->GetSortRank(), 2);
    EXPECT_EQ(columns.GetColumn(2)->GetSortRank(), 0);
}

TEST(SortOrder, CommitWithNothingToDo)
{
    auto columnsOwned = MakeColumns({{"a", 2, 0}});
    ColumnList& columns = *columnsOwned;
    SortOrder nothing(columns);
    // No column is a key and none was one, so there is nothing to write. Removing the last key
    // below does count as a change, because its rank has to go back to 0.
    EXPECT_FALSE(nothing.Commit());
    auto rankedOwned = MakeColumns({{"a", 2, 1}});
    ColumnList& ranked = *rankedOwned;
    SortOrder cleared(ranked);
    cleared.Remove(0);
    EXPECT_TRUE(cleared.Commit());
    EXPECT_EQ(ranked.GetColumn(0)->GetSortRank(), 0);
}

TEST(SortOrder, MoveKeyLikeADrop)
{
    auto columnsOwned = MakeColumns({{"a", 1, 1}, {"b", 1, 2}, {"c", 1, 3}});
    ColumnList& columns = *columnsOwned;
    SortOrder order(columns);
    // The target is a gap between keys, counted before the key is taken out. Gaps 0 and 1 both
    // touch key 0 and leave it in place; gap 3 lies after the last key, and the key lands at 2
    // once its old place has closed.
    EXPECT_EQ(order.MoveKey(0, 0), 0);
    EXPECT_EQ(order.MoveKey(0, 1), 0);
    EXPECT_EQ(order.Keys(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(order.MoveKey(0, 3), 2);
    EXPECT_EQ(order.Keys(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(order.MoveKey(2, 0), 0);
    EXPECT_EQ(order.Keys(), (std::vector<int>{0, 1, 2}));
    // There is no key at position 3, hence -1.
    EXPECT_EQ(order.MoveKey(3, 0), -1);
}

} // namespace
