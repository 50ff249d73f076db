/*
 * Checks SplitTextBlocks, which fills each block's text from one string by finding the block's
 * heading. The blocks are listed with the last heading first, because a block ends where the found
 * heading listed before it begins, and the first one listed runs to the end of the string. The
 * text comes back without its outer blanks.
 */
#include "records/text/textblocks.h"

#include <gtest/gtest.h>

TEST(TextBlocks, EachBlockRunsToTheNextHeading)
{
    const std::string text =
        "General Terms:  alpha, beta  Fragment Terms: gamma Compound Terms:  delta ";
    // listed in the reverse order of their appearance
    std::vector<BlockInfo> blocks(3);
    blocks[0].heading = "Compound Terms: ";
    blocks[1].heading = "Fragment Terms: ";
    blocks[2].heading = "General Terms: ";
    SplitTextBlocks(text, blocks);
    EXPECT_EQ(blocks[0].text, "delta");
    EXPECT_EQ(blocks[1].text, "gamma");
    EXPECT_EQ(blocks[2].text, "alpha, beta");
}

TEST(TextBlocks, MissingHeadingGivesEmptyText)
{
    const std::string text = "General Terms: a Compound Terms: c";
    std::vector<BlockInfo> blocks(3);
    blocks[0].heading = "Compound Terms: ";
    blocks[1].heading = "Fragment Terms: ";
    blocks[2].heading = "General Terms: ";
    // A missing heading must clear old text, and it must not move the end of the next listed
    // block: General still stops at Compound.
    blocks[1].text = "stale";
    SplitTextBlocks(text, blocks);
    EXPECT_EQ(blocks[0].text, "c");
    EXPECT_EQ(blocks[1].text, "");
    EXPECT_EQ(blocks[2].text, "a");
}

TEST(TextBlocks, EmptyHeadingIsFoundAtTheStart)
{
    std::vector<BlockInfo> blocks(2);
    blocks[0].heading = "Tail: ";
    blocks[1].heading = "";
    SplitTextBlocks("  lead  Tail: end", blocks);
    EXPECT_EQ(blocks[0].text, "end");
    EXPECT_EQ(blocks[1].text, "lead");
}

TEST(TextBlocks, BlocksListedOutOfOrderGiveEmptyTextNotGarbage)
{
    std::vector<BlockInfo> blocks(2);
    blocks[0].heading = "A: ";
    blocks[1].heading = "B: ";
    SplitTextBlocks("A: one B: two", blocks);
    EXPECT_EQ(blocks[0].text, "one B: two");
    EXPECT_EQ(blocks[1].text, ""); // its end (A's heading) lies before it
}
