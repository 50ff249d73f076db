/*
 * Checks searching and replacing at three levels: within one string, across the cells of a grid,
 * and in a single field of a sub-table text. CellFind holds pattern and flags and is given a start
 * offset, while GridSearch remembers where it stopped in a cell, so repeating the same call moves
 * on to the next occurrence.
 */
#include "fixedmeasurer.h"
#include "gridfixture.h"

#include "view/cellsearch/cellfind.h"
#include "view/cellsearch/gridsearch.h"
#include "view/cellsearch/subtablefield.h"

#include <gtest/gtest.h>

namespace {

using namespace CellFindFlags;

// One search in a string; found is the offset of the match, or no value when there is none.
struct FindCase {
    const char* text;
    const char* pattern;
    int flags;
    std::size_t start;
    std::optional<std::size_t> found;
};

TEST(CellFind, FindsByCaseAndWholeWordRules)
{
    // In "cat concat cat" the search starts inside the first word, passes the cat at 7 because it
    // ends a longer word, and stops at 11. A start equal to the text's length is allowed and finds
    // nothing.
    const FindCase cases[] = {
        {"Abc abc", "abc", 0, 0, 0},
        {"Abc abc", "abc", kMatchCase, 0, 4},
        {"concatenate", "cat", kWholeWords, 0, std::nullopt},
        {"a cat.", "cat", kWholeWords, 0, 2},
        {"cat concat cat", "cat", kWholeWords, 1, 11},
        {"short", "longer pattern", 0, 0, std::nullopt},
        {"abc", "c", 0, 3, std::nullopt},
        {"abc", "", 0, 0, std::nullopt},
        {"", "", 0, 0, std::nullopt},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(CellFind(c.pattern, c.flags).Find(c.text, c.start), c.found) << c.text << " / " << c.pattern;
}

TEST(CellFind, ReplaceResumesAfterTheInsertedText)
{
    // Putting "b" for the "ab" at 1 leaves "ab", which matches again. Going on at 2, behind the
    // inserted text, keeps the count at 1 and the loop finite.
    std::string text = "aab";
    std::size_t end = 0;
    EXPECT_EQ(CellFind("ab", 0).Replace(text, "b", 0, end), 1);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(end, 2u);
    std::string words = "cat concatenate cat";
    EXPECT_EQ(CellFind("cat", kWholeWords).Replace(words, "dog", 0, end), 2);
    EXPECT_EQ(words, "dog concatenate dog");
    std::string unchanged = "abc";
    EXPECT_EQ(CellFind("", 0).Replace(unchanged, "x", 0, end), 0);
    EXPECT_EQ(unchanged, "abc");
}

const FixedMeasurer measurer;

TEST(GridSearch, RepeatedSearchWalksOccurrencesThenMovesOn)
{
    GridLayout grid(4, 3, measurer);
    FillGrid(grid, 4, 3);
    grid.GetThingInfo(1, 1).SetText("aaa");
    grid.GetThingInfo(2, 0).SetText("a");
    GridSearch search(grid);
    const CellFind find("aa", 0);
    auto m = search.Search(find, 1, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, 0u);
    m = search.Search(find, 1, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, 1u) << "overlapping occurrences are found";
    EXPECT_FALSE(search.Search(find, 1, 1));
    // Starting to the right of the "aaa" cell, the search runs off the end of row 1 and goes on at
    // column 0 of row 2.
    const auto next = search.Search(CellFind("a", 0), 1, 2);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->row, 2);
    EXPECT_EQ(next->column, 0);
}

TEST(GridSearch, SelectionSearchCoversItsLastColumnAndRow)
{
    GridLayout grid(6, 5, measurer);
    FillGrid(grid, 6, 5);
    grid.GetThingInfo(4, 3).SetText("needle");
    grid.GetThingInfo(5, 4).SetText("needle");
    // The selection spans rows 1 to 4 and columns 1 to 3. One needle lies in its last corner, the
    // other just outside, where a search of the whole grid would find it.
    grid.StartSelection({HitKind::kCell, 1, 1});
    grid.ExtendSelection(4, 3);
    GridSearch search(grid);
    const auto m = search.SearchInSelection(CellFind("needle", 0), 0, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->row, 4);
    EXPECT_EQ(m->column, 3);
    EXPECT_FALSE(search.SearchInSelection(CellFind("needle", 0), 4, 4)) << "past the right end: the next row";
    EXPECT_FALSE(search.SearchInSelection(CellFind("needle", 0), 5, 0)) << "below the selection";
}

TEST(GridSearch, EmptyPatternFindsNothingAndEnds)
{
    GridLayout grid(3, 3, measurer);
    FillGrid(grid, 3, 3);
    GridSearch search(grid);
    EXPECT_FALSE(search.Search(CellFind("", 0), 0, 0));
}

TEST(SubTableField, ReplacesOneFieldAndKeepsTheTable)
{
    struct Case {
        const char* text;
        int line, field;
        const char* value;
        const char* result;
    } cases[] = {
        {"a\tb\nc\td", 1, 0, "x", "a\tb\nx\td"},
        {"a\tb", 0, 1, "new\ttab", "a\tnew tab"},
        {"a", 0, 2, "z", "a\t\tz"},
        {"a", 2, 1, "z", "a\n\n\tz"},
        {"a\r\nb", 0, 0, "q", "q\r\nb"},
        {"", 0, 0, "first", "first"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SubTableField::Replace(c.text, 3, c.line, c.field, c.value), c.result) << c.text;
        EXPECT_EQ(SubTableField::Read(c.result, 3, c.line, c.field), std::string(c.value).find('\t') == std::string::npos ? c.value : "new tab");
    }
}

} // namespace
