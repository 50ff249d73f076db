/*
 * Checks how a copied block is matched to a selection, given the lists of shown rows and columns.
 * A block may repeat over a selection that is a whole multiple of its size, or grow out of a
 * single cell; the other shapes tried are refused with a reason. Counting goes by list entries, so
 * hidden rows and columns take no part.
 */
#include "view/clipboard/pastetarget.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <utility>
#include <vector>

namespace {

std::vector<int> Range(int n)
{
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(PasteTarget, BlockTilesAWholeMultipleSelection)
{
    // The selection is 4 x 6, so the 2 x 2 block goes in twice down and three times across: six
    // places, row by row.
    const PasteTarget target = FindPasteTarget(Range(10), Range(10), 0, 0, 3, 5, 2, 2);
    ASSERT_TRUE(target.Fits());
    std::vector<std::pair<int, int>> places;
    target.ForEachPlace(0, 0, [&](int r, int c) { places.emplace_back(r, c); });
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {0, 4}, {2, 0}, {2, 2}, {2, 4}}));
}

TEST(PasteTarget, RefusedShapes)
{
    struct Case {
        int top, left, bottom, right, rows, columns;
        PasteTarget::Fit fit;
    };
    const Case cases[] = {
        {0, 0, 2, 3, 2, 2, PasteTarget::Fit::kRangeMismatch},  // 3 x 4 for a 2 x 2 block
        {8, 0, 8, 0, 3, 1, PasteTarget::Fit::kNoRoomFromCell}, // two rows left to the end
        {0, 9, 0, 9, 1, 2, PasteTarget::Fit::kNoRoomFromCell},
        {0, 0, 0, 0, 0, 3, PasteTarget::Fit::kEmptyBlock},     // no rows: nothing divides
        {0, 0, 0, 0, 2, 0, PasteTarget::Fit::kEmptyBlock},
        {0, 0, 0, 0, 1, 1, PasteTarget::Fit::kFits},
        {8, 9, 8, 9, 2, 1, PasteTarget::Fit::kFits},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindPasteTarget(Range(10), Range(10), c.top, c.left, c.bottom, c.right, c.rows, c.columns).fit, c.fit)
            << c.top << "," << c.left << " block " << c.rows << "x" << c.columns;
}

TEST(PasteTarget, HiddenRowsAndColumnsAreSkipped)
{
    const std::vector<int> rows = {0, 2, 3, 5};
    const std::vector<int> columns = {0, 1, 4};
    // From the single cell at row 0, column 1 the block takes the next shown entries: rows 0, 2, 3
    // and columns 1, 4.
    const PasteTarget grown = FindPasteTarget(rows, columns, 0, 1, 0, 1, 3, 2);
    ASSERT_TRUE(grown.Fits());
    EXPECT_EQ(grown.rows, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(grown.columns, (std::vector<int>{1, 4}));
    // A selection of rows 1..5 holds three shown rows: a multiple of a 3-row block.
    EXPECT_TRUE(FindPasteTarget(rows, columns, 1, 0, 5, 0, 3, 1).Fits());
    // Three shown rows leave one over for a 2-row block.
    EXPECT_FALSE(FindPasteTarget(rows, columns, 1, 0, 5, 0, 2, 1).Fits());
}

} // namespace
