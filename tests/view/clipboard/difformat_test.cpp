/*
 * Checks the DIF reader on hand-written text and the writer through a round trip. The reader
 * builds rows from the BOT marks and values after DATA and returns an empty optional when it finds
 * no values. VECTORS is the column count and TUPLES the row count.
 */
#include "view/clipboard/difformat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Replaces line ends inside quoted values too, so the reader must bring those back to LF.
std::string WithLineEnds(std::string text, const std::string& end)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out;
}

// VECTORS 3, TUPLES 2, values row by row; a numeric value and a text over two lines.
const std::string kDif =
    "TABLE\n0,1\n\"\"\nVECTORS\n0,3\n\"\"\nTUPLES\n0,2\n\"\"\nDATA\n0,0\n\"\"\n"
    "-1,0\nBOT\n1,0\n\"a\"\n0,42\nV\n1,0\n\"b\"\n"
    "-1,0\nBOT\n1,0\n\"two\nlines\"\n1,0\n\"say \"\"hi\"\"\"\n1,0\n\"\"\n"
    "-1,0\nEOD\n";

TEST(DifFormat, ReadsRowsOfValuesWithAnyLineEnds)
{
    // The numeric entry 0,42 comes back as the text "42".
    const TextGrid expected = {{"a", "42", "b"}, {"two\nlines", "say \"hi\"", ""}};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        const auto grid = ReadDif(WithLineEnds(kDif, end));
        ASSERT_TRUE(grid) << "line end " << static_cast<int>(end[0]);
        EXPECT_EQ(*grid, expected);
    }
}

TEST(DifFormat, RoundTripWithTabsLineEndsAndQuotes)
{
    const TextGrid grid = {{"tab\there", "two\nlines", "\"quoted\""}, {"", "x", "last \"one\""}};
    const std::string dif = WriteDif(grid);
    EXPECT_NE(dif.find("VECTORS\r\n0,3\r\n"), std::string::npos);
    EXPECT_NE(dif.find("TUPLES\r\n0,2\r\n"), std::string::npos);
    const auto back = ReadDif(dif);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, grid);
}

TEST(DifFormat, HeaderCountsThatDisagreeWithTheDataDoNotDecide)
{
    // A count of 0 and counts larger than the data: the block is what the data holds.
    const std::string zero = "VECTORS\n0,0\n\"\"\nTUPLES\n0,0\n\"\"\nDATA\n0,0\n\"\"\n-1,0\nBOT\n1,0\n\"v\"\n-1,0\nEOD\n";
    EXPECT_EQ(ReadDif(zero), (TextGrid{{"v"}}));
    // This text also lacks the closing EOD, and its row is still kept.
    const std::string huge = "VECTORS\n0,99999999\n\"\"\nTUPLES\n0,-5\n\"\"\nDATA\n0,0\n\"\"\n-1,0\nBOT\n1,0\n\"v\"\n";
    EXPECT_EQ(ReadDif(huge), (TextGrid{{"v"}}));
}

TEST(DifFormat, NothingWithoutDataOrTuples)
{
    EXPECT_FALSE(ReadDif(""));
    EXPECT_FALSE(ReadDif("TABLE\n0,1\n\"\"\n"));
    EXPECT_FALSE(ReadDif("DATA\n0,0\n\"\"\n-1,0\nEOD\n"));
    // A row that opens with BOT but holds no value counts as nothing.
    EXPECT_FALSE(ReadDif("DATA\n0,0\n\"\"\n-1,0\nBOT\n-1,0\nEOD\n"));
}

TEST(DifFormat, CutShortDataKeepsWhatIsWhole)
{
    // The first value is whole; the unclosed one still takes a place in the row, hence two cells.
    const auto grid = ReadDif("DATA\n0,0\n\"\"\n-1,0\nBOT\n1,0\n\"a\"\n1,0\n\"never closed\nmore");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->size(), 1u);
    EXPECT_EQ((*grid)[0][0], "a");
    EXPECT_EQ((*grid)[0].size(), 2u);
}

} // namespace
