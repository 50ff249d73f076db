/*
 * Copies cell ranges out of small open charts and checks what each clipboard format receives.
 * CopyChartBlock turns a range into a CopiedBlock holding a text grid, a native block and a cells
 * block; MakeClipboardData writes these as format strings, which the format readers turn back for
 * comparison. The forms treat hidden columns differently, so the same indices can name different
 * cells in two of them.
 */
#include "view/clipboard/blockcopy.h"

#include "view/clipboard/cellsclipformat.h"
#include "view/clipboard/difformat.h"
#include "view/clipboard/nativeclipformat.h"
#include "viewcharttest.h"

#include <gtest/gtest.h>

namespace {

class BlockCopyTest : public ViewChartTest {
protected:
    ChartDoc& Chart()
    {
        // The false hides PA, so AB is model column 2 but column 1 wherever hidden columns are
        // dropped.
        return OpenChart({{"TI", "Title"}, {"PA", "Assignee", 1, 0, false}, {"AB", "Abstract"}},
                         {{"one", "hidden a", "tab\there"}, {"two", "hidden b", "two\nlines"}, {"three", "x", "\"q\""}});
    }
};

TEST_F(BlockCopyTest, SingleTextCellIsItsTextWithoutQuotes)
{
    ChartDoc& doc = Chart();
    const CopiedBlock block = CopyChartBlock(doc, 0, 0, 0, 0, 3);
    const ClipboardData data = MakeClipboardData(block);
    EXPECT_EQ(data.formats.at(ClipFormat::kText), "one");
    EXPECT_FALSE(data.picture);
}

TEST_F(BlockCopyTest, HiddenColumnIsInTheCellsFormatOnly)
{
    ChartDoc& doc = Chart();
    const CopiedBlock block = CopyChartBlock(doc, 0, 0, 1, 2, 3);
    EXPECT_EQ(block.cells.columns, 3);
    EXPECT_EQ(block.cells.rows, 2);
    EXPECT_FALSE(block.cells.At(0, 1).columnVisible);
    EXPECT_EQ(block.cells.At(0, 1).tag, "PA");
    EXPECT_EQ(block.native.columns, 2);
    // At(1, 1) is AB here, while in the cells block, which keeps PA, the same indices give "hidden
    // b".
    EXPECT_EQ(block.native.At(1, 1).text, "two\nlines");
    EXPECT_EQ(block.native.dbCode, "WPIDS");
    EXPECT_EQ(block.native.stamp, MakeChartStamp(doc));
    const ClipboardData data = MakeClipboardData(block);
    EXPECT_EQ(data.formats.at(ClipFormat::kText), "one\t\"tab\there\"\ntwo\t\"two\nlines\"");
    EXPECT_EQ(ReadDif(data.formats.at(ClipFormat::kDif)), (TextGrid{{"one", "tab\there"}, {"two", "two\nlines"}}));
    const auto cells = ReadCellsBlock(data.formats.at(ClipFormat::kCells));
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->At(1, 1).text, "hidden b");
    const auto native = ReadNativeBlock(data.formats.at(ClipFormat::kNative));
    ASSERT_TRUE(native);
    EXPECT_EQ(native->At(0, 1).text, "tab\there");
}

TEST_F(BlockCopyTest, HiddenRowsAreLeftOut)
{
    ChartDoc& doc = Chart();
    doc.GetRows().GetRow(1)->SetVisible(false);
    // The last argument comes back as the block's selectionType.
    const CopiedBlock block = CopyChartBlock(doc, 0, 0, 2, 0, 1);
    EXPECT_EQ(block.text, (TextGrid{{"one"}, {"three"}}));
    EXPECT_EQ(block.cells.rows, 2);
    EXPECT_EQ(block.native.selectionType, 1);
}

TEST_F(BlockCopyTest, StampsOfTwoOpenChartsDiffer)
{
    ChartDoc& first = Chart();
    ChartDoc& second = OpenChart({{"TI", "Title"}}, {{"a"}}, "second.chp");
    EXPECT_FALSE(MakeChartStamp(first) == MakeChartStamp(second));
    EXPECT_TRUE(MakeChartStamp(first).Matches(MakeChartStamp(first)));
    // A default stamp stands for no chart, so it does not match even another default one.
    EXPECT_FALSE(ChartStamp{}.Matches(ChartStamp{}));
}

} // namespace
