/*
 * Checks the tab-separated clipboard text in both directions: WriteClipText against exact strings,
 * ReadClipText against expected grids, and the two together in a round trip. Line ends separate
 * rows, and quotes protect a cell that holds a separator.
 */
#include "view/clipboard/cliptext.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipText, SingleCellIsItsTextUnchanged)
{
    EXPECT_EQ(WriteClipText({{"plain text"}}), "plain text");
    EXPECT_EQ(WriteClipText({{"say \"hi\""}}), "say \"hi\"");
}

TEST(ClipText, TabsLineEndsAndLeadingQuotesAreQuoted)
{
    // A quote inside a quoted cell is doubled, an empty cell leaves nothing between separators,
    // and no line end follows the last row.
    const TextGrid grid = {{"a\tb", "two\nlines", "\"quoted\" start"}, {"", "x\r\ny", "plain"}};
    EXPECT_EQ(WriteClipText(grid),
              "\"a\tb\"\t\"two\nlines\"\t\"\"\"quoted\"\" start\"\n\t\"x\r\ny\"\tplain");
}

TEST(ClipText, RoundTripKeepsEveryCell)
{
    // Line ends in these cells are plain LF, since the reader turns CR LF inside quotes into LF.
    const TextGrid grid = {{"a\tb", "two\nlines", "\"q\""}, {"", "tab\tand \"quote\"\nline", "end"}};
    EXPECT_EQ(ReadClipText(WriteClipText(grid)), grid);
}

TEST(ClipText, SpreadsheetTextLandsCellByCell)
{
    // As a spreadsheet puts it on the clipboard: CR LF rows, a quoted cell with its own line
    // end and doubled quotes, a final line end.
    const std::string text = "Name\tNote\r\nAspirin\t\"first line\r\nsecond \"\"line\"\"\"\r\n\tonly second\r\n";
    const TextGrid expected = {{"Name", "Note"}, {"Aspirin", "first line\nsecond \"line\""}, {"", "only second"}};
    EXPECT_EQ(ReadClipText(text), expected);
}

TEST(ClipText, EdgeCases)
{
    EXPECT_TRUE(ReadClipText("").empty());
    EXPECT_EQ(ReadClipText("one"), (TextGrid{{"one"}}));
    EXPECT_EQ(ReadClipText("one\n"), (TextGrid{{"one"}}));
    // A lone line end is one row with one empty cell, while empty text has no rows. An unclosed
    // quote takes in the rest, tabs included.
    EXPECT_EQ(ReadClipText("\n"), (TextGrid{{""}}));
    EXPECT_EQ(ReadClipText("a\t\tb"), (TextGrid{{"a", "", "b"}}));
    EXPECT_EQ(ReadClipText("\"unclosed\tquote"), (TextGrid{{"unclosed\tquote"}}));
    EXPECT_EQ(ReadClipText("in\"side\tx"), (TextGrid{{"in\"side", "x"}}));
    EXPECT_EQ(ReadClipText("a\rb"), (TextGrid{{"a"}, {"b"}}));
    EXPECT_EQ(GridColumns({{"a"}, {"b", "c", "d"}, {}}), 3);
}

} // namespace
