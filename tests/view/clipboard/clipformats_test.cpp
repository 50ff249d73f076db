/*
 * Round-trips one sample block through the native and the cells clipboard formats, then feeds
 * their readers foreign, cut and altered bytes. A reader returns an empty optional for bytes it
 * refuses, so the tests assert the result before using it. SampleBlock is shared by nearly all
 * tests, and one of them depends on the byte layout it produces.
 */
#include "view/clipboard/cellsclipformat.h"
#include "view/clipboard/nativeclipformat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LOGFONT Font(const char* face, int height)
{
    LOGFONT font;
    SetFaceName(font, face);
    font.lfHeight = height;
    font.lfWeight = 700;
    font.lfItalic = 1;
    return font;
}

CellBlock SampleBlock()
{
    CellBlock block;
    block.dbCode = "WPIDS";
    block.selectionType = 3;
    // The second value needs 48 bits and the third is negative, so a stamp cut to 32 bits or read
    // back without its sign would not compare equal.
    block.stamp = {1234, 0xDEADBEEFCAFEull, -77};
    block.rows = 2;
    block.columns = 2;
    ClipCell text;
    text.tag = "TI";
    text.text = "tab\there\nand \"quotes\"";
    text.font = Font("Arial", -12);
    ClipCell picture;
    picture.tag = "IM";
    picture.image = true;
    picture.text = "[Image]";
    picture.imageNumber = 3;
    // The length is given because the text holds a zero byte: 8 letters, two control bytes and 5
    // letters make 15, where the plain constructor would stop after 8.
    picture.imageBlock = std::string("ImageRef\0\1bytes", 15);
    ClipCell noPicture = picture;
    // Still flagged as an image cell with its "[Image]" text, but without picture data, which must
    // survive as such.
    noPicture.imageBlock.clear();
    noPicture.imageNumber = 0;
    ClipCell missing;
    missing.tag = "F2";
    missing.columnVisible = false;
    // The count has to equal rows times columns, here 2 x 2. The hidden column's cell stays last,
    // as the cells format test looks for it at index 3.
    block.cells = {text, picture, noPicture, missing};
    return block;
}

// The native flag picks the fields to compare: picture data for the native format, column
// visibility for the cells format. The sizes are asserted first because the loop indexes b by the
// size of a.
void ExpectSameCells(const CellBlock& a, const CellBlock& b, bool native)
{
    ASSERT_EQ(a.cells.size(), b.cells.size());
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const ClipCell& x = a.cells[i];
        const ClipCell& y = b.cells[i];
        EXPECT_EQ(x.tag, y.tag) << i;
        EXPECT_EQ(x.text, y.text) << i;
        EXPECT_EQ(FaceName(x.font), FaceName(y.font)) << i;
        EXPECT_EQ(x.font.lfHeight, y.font.lfHeight) << i;
        EXPECT_EQ(x.font.lfItalic, y.font.lfItalic) << i;
        if (native) {
            EXPECT_EQ(x.image, y.image) << i;
            EXPECT_EQ(x.imageNumber, y.imageNumber) << i;
            EXPECT_EQ(x.imageBlock, y.imageBlock) << i;
        } else {
            EXPECT_EQ(x.columnVisible, y.columnVisible) << i;
        }
    }
}

TEST(NativeClipFormat, RoundTripWithPicturesAndAnImageCellWithoutOne)
{
    const CellBlock block = SampleBlock();
    const auto back = ReadNativeBlock(WriteNativeBlock(block));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dbCode, block.dbCode);
    EXPECT_EQ(back->selectionType, 3);
    EXPECT_EQ(back->stamp, block.stamp);
    EXPECT_EQ(back->rows, 2);
    EXPECT_EQ(back->columns, 2);
    ExpectSameCells(block, *back, true);
}

TEST(CellsClipFormat, RoundTripKeepsHiddenColumnsAndTags)
{
    CellBlock block = SampleBlock();
    // Without a database code the block must read back with none, not with an empty one.
    block.dbCode.reset();
    const auto back = ReadCellsBlock(WriteCellsBlock(block));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->dbCode);
    ExpectSameCells(block, *back, false);
    EXPECT_FALSE(back->cells[3].columnVisible);
}

TEST(ClipFormats, EmptyBlockRoundTrips)
{
    // No rows but five columns: this is a valid block without cells, not a refusal.
    CellBlock block;
    block.rows = 0;
    block.columns = 5;
    const auto native = ReadNativeBlock(WriteNativeBlock(block));
    ASSERT_TRUE(native);
    EXPECT_TRUE(native->IsEmpty());
    EXPECT_TRUE(native->cells.empty());
}

TEST(ClipFormats, EachReaderRefusesTheOthersBlock)
{
    const CellBlock block = SampleBlock();
    EXPECT_FALSE(ReadCellsBlock(WriteNativeBlock(block)));
    EXPECT_FALSE(ReadNativeBlock(WriteCellsBlock(block)));
    EXPECT_FALSE(ReadNativeBlock("plain text"));
}

TEST(ClipFormats, CountsLargerThanTheDataAreRefusedWithoutAllocating)
{
    // The offset is 38 and counts the 5 letters of "WPIDS", so another code in SampleBlock would
    // move the row count and the loop below would patch other bytes.
    std::string bytes = WriteNativeBlock(SampleBlock());
    // The row count's word follows marker, version, code, type and stamp.
    const std::size_t rowsAt = 4 + 2 + (2 + 5) + 1 + 24;
    // The smallest wrong count matters too: 3 rows of 2 columns ask for 6 cells where the data
    // holds 4. The count is patched low byte first, so 3 becomes 03 00 00 00.
    for (const std::uint32_t rows : {0xFFFFFFFFu, 0x7FFFFFFFu, 3u}) {
        std::string changed = bytes;
        for (int i = 0; i < 4; ++i)
            changed[rowsAt + static_cast<std::size_t>(i)] = static_cast<char>((rows >> (8 * i)) & 0xFF);
        EXPECT_FALSE(ReadNativeBlock(changed)) << rows;
    }
}

TEST(ClipFormats, HostileBytesNeverCrash)
{
    using Reader = std::optional<CellBlock> (*)(std::string_view);
    const std::pair<std::string, Reader> formats[] = {{WriteNativeBlock(SampleBlock()), &ReadNativeBlock},
                                                      {WriteCellsBlock(SampleBlock()), &ReadCellsBlock}};
    for (const auto& [bytes, read] : formats) {
        // Every proper prefix must be refused, from no bytes up to all but the last one.
        for (std::size_t len = 0; len < bytes.size(); ++len)
            EXPECT_FALSE(read(bytes.substr(0, len))) << "cut at " << len;
        int whole = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            for (const unsigned char value : {0x00, 0xFF, 0x80}) {
                std::string changed = bytes;
                changed[i] = static_cast<char>(value);
                if (const auto block = read(changed)) {
                    ++whole;
                    // An altered block may still be read, but its cell count must then fit its
                    // dimensions. The factors are widened first so that large counts do not
                    // overflow int.
                    EXPECT_EQ(block->cells.size(), std::size_t(block->rows) * std::size_t(block->columns)) << i;
                }
            }
        }
        EXPECT_GT(whole, 0); // bytes inside texts may change and still give a block
    }
}

} // namespace
