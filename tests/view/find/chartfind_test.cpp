/*
 * Walks a pattern through a small in-memory table of cell texts and checks find, replace and
 * replace all. One FindState carries the position from call to call: a find leaves it at the
 * match, the replacing calls work from there, and running off the end puts it back to the first
 * cell. The table stands behind the cell interface and counts reads, so the tests can also see
 * when no cell was touched.
 */
#include "view/find/chartfind.h"

#include "view/cellsearch/cellfind.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Shown cells as a table of texts; nothing stands for an image cell.
class TableCells : public FindCells {
public:
    explicit TableCells(std::vector<std::vector<std::optional<std::string>>> cells) : cells_(std::move(cells)) {}
    std::optional<std::string> CellText(int row, int column) override
    {
        ++reads;
        return cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
    }
    // Returns true only if the text changed; an image cell differs from any text and would take
    // it.
    bool ReplaceCellText(int row, int column, const std::string& text) override
    {
        auto& cell = cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
        if (cell == text)
            return false;
        cell = text;
        return true;
    }
    // Dereferences without a check, so it must not be asked for an image cell.
    const std::string& At(int row, int column) const { return *cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
    int Rows() const { return static_cast<int>(cells_.size()); }
    // Takes the width from the first row, so the table needs at least one.
    int Columns() const { return static_cast<int>(cells_[0].size()); }
    int reads = 0;

private:
    std::vector<std::vector<std::optional<std::string>>> cells_;
};

TableCells Sample()
{
    return TableCells({{"cat and Cat", "dog"}, {std::nullopt, "category"}, {"the cat", "none"}});
}

std::vector<std::pair<int, int>> WalkAll(TableCells& cells, const std::string& pattern, int flags)
{
    FindState state = FindState::At(cells.Rows(), cells.Columns(), 0, 0);
    std::vector<std::pair<int, int>> found;
    // Ends on the first empty result. A cell is listed once per occurrence, so it can appear
    // several times.
    while (const auto match = FindNextMatch(state, pattern, flags, cells))
        found.emplace_back(match->row, match->column);
    return found;
}

TEST(ChartFind, FindNextWalksOccurrencesInReadingOrderThenRestarts)
{
    TableCells cells = Sample();
    FindState state = FindState::At(cells.Rows(), cells.Columns(), 0, 0);
    std::vector<std::pair<int, std::size_t>> found;
    for (int i = 0; i < 4; ++i) {
        const auto match = FindNextMatch(state, "cat", 0, cells);
        ASSERT_TRUE(match) << i;
        // Packs the cell into one number: row 1, column 1 becomes 11.
        found.emplace_back(match->row * 10 + match->column, match->start);
    }
    // Flags of 0 ignore case, so Cat at offset 8 counts; the image cell at row 1, column 0 is
    // passed over.
    EXPECT_EQ(found, (std::vector<std::pair<int, std::size_t>>{{0, 0}, {0, 8}, {11, 0}, {20, 4}}));
    EXPECT_FALSE(FindNextMatch(state, "cat", 0, cells)); // the end: restart from the top
    EXPECT_EQ(state.row, 0);
    EXPECT_EQ(state.column, 0);
    const auto again = FindNextMatch(state, "cat", 0, cells);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->row, 0);
    EXPECT_EQ(again->start, 0u);
}

TEST(ChartFind, MatchCaseAndWholeWords)
{
    TableCells cells = Sample();
    EXPECT_EQ(WalkAll(cells, "Cat", CellFindFlags::kMatchCase), (std::vector<std::pair<int, int>>{{0, 0}}));
    // The cell with category drops out as a longer word, while Cat stays because case is still
    // ignored.
    EXPECT_EQ(WalkAll(cells, "cat", CellFindFlags::kWholeWords),
              (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {2, 0}}));
}

TEST(ChartFind, EmptyPatternFindsNothingAtOnce)
{
    TableCells cells = Sample();
    FindState state = FindState::At(cells.Rows(), cells.Columns(), 1, 1);
    EXPECT_FALSE(FindNextMatch(state, "", 0, cells));
    // The empty pattern is refused before the walk begins, so not even the current cell is read.
    EXPECT_EQ(cells.reads, 0);
    EXPECT_EQ(ReplaceAllMatches(state, "", "x", 0, cells).cells, 0);
    EXPECT_EQ(cells.reads, 0);
}

TEST(ChartFind, ReplaceAllFromTheCurrentCellWithCountsOfThisRunOnly)
{
    TableCells cells = Sample();
    FindState state = FindState::At(cells.Rows(), cells.Columns(), 0, 1);
    const ReplaceCounts first = ReplaceAllMatches(state, "cat", "bird", 0, cells);
    EXPECT_EQ(first.cells, 2);
    EXPECT_EQ(first.occurrences, 2);
    EXPECT_EQ(cells.At(0, 0), "cat and Cat"); // before the current cell
    EXPECT_EQ(cells.At(1, 1), "birdegory");
    EXPECT_EQ(cells.At(2, 0), "the bird");
    EXPECT_EQ(state.row, 0); // restarted
    // The next run counts only itself: the first cell's two occurrences.
    const ReplaceCounts second = ReplaceAllMatches(state, "cat", "bird", 0, cells);
    EXPECT_EQ(second.cells, 1);
    EXPECT_EQ(second.occurrences, 2);
    const ReplaceCounts third = ReplaceAllMatches(state, "cat", "bird", 0, cells);
    EXPECT_EQ(third.cells, 0);
    EXPECT_EQ(third.occurrences, 0);
}

TEST(ChartFind, ReplacementContainingThePatternDoesNotLoop)
{
    // Each a is replaced once, 3 becoming 6. A search that went on inside the inserted text would
    // find a new a each time and never end.
    TableCells cells({{"aaa"}});
    FindState state = FindState::At(1, 1, 0, 0);
    const ReplaceCounts counts = ReplaceAllMatches(state, "a", "aa", 0, cells);
    EXPECT_EQ(counts.occurrences, 3);
    EXPECT_EQ(cells.At(0, 0), "aaaaaa");
}

TEST(ChartFind, ReplaceCurrentMatchOnlyWhereTheMatchStillIs)
{
    TableCells cells = Sample();
    FindState state = FindState::At(cells.Rows(), cells.Columns(), 0, 0);
    ASSERT_TRUE(FindNextMatch(state, "cat", 0, cells));
    EXPECT_TRUE(ReplaceCurrentMatch(state, "cat", "dog", 0, cells));
    EXPECT_EQ(cells.At(0, 0), "dog and Cat");
    // The match now ends behind the inserted dog, at 0 + 3, and the search below goes on to Cat at
    // 8.
    EXPECT_EQ(state.matchEnd, 3u);
    EXPECT_FALSE(ReplaceCurrentMatch(state, "cat", "dog", 0, cells)); // the match is gone
    const auto next = FindNextMatch(state, "cat", 0, cells);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->start, 8u);
}

TEST(ChartFind, MessageTextsCountInSingularAndPlural)
{
    // The first value counts cells and the second occurrences, and each gets its own singular or
    // plural.
    EXPECT_EQ(ReplacedText({1, 1}), "Reached end of chart.\n\nReplaced 1 occurance in 1 cell.");
    EXPECT_EQ(ReplacedText({2, 5}), "Reached end of chart.\n\nReplaced 5 occurances in 2 cells.");
    EXPECT_EQ(ReplaceGroupName(1), "Replace 1 item");
    EXPECT_EQ(ReplaceGroupName(3), "Replace 3 items");
}

} // namespace
