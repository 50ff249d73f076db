/*
 * Checks that MakePictureItem turns a picture taken from RTF into a raw record item of the
 * matching kind, and that it returns null if there is nothing to turn.
 */
#include "readers/pictureitem.h"

#include "readers/rawrecorditem.h"
#include "readers/rtf/rtfpicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MakePictureItem, EachPictureKindBecomesItsRawItemKind)
{
    const std::vector<unsigned char> bytes{0xFF, 0xD8, 0x01, 0xFF, 0xD9};
    // All pictures get the size 2540 by 1270, but only the metafile's item carries it on; the
    // others report 0. A format given with the picture is kept, and an empty one becomes "JPG" for
    // picture bytes.
    const struct {
        int pictureKind;
        const char* pictureFormat;
        int itemKind;
        const char* itemFormat;
        int width;
        int height;
    } cases[] = {
        {RTFPicture::kDib, "", RawRecordItem::kDib, "", 0, 0},
        {RTFPicture::kMetafile, "", RawRecordItem::kMetafile, "", 2540, 1270},
        {RTFPicture::kJpeg, "PNG", RawRecordItem::kPictureBytes, "PNG", 0, 0},
        {RTFPicture::kJpeg, "", RawRecordItem::kPictureBytes, "JPG", 0, 0},
    };
    for (const auto& c : cases) {
        RTFPicture picture;
        picture.kind = c.pictureKind;
        picture.data = bytes;
        picture.size = static_cast<int>(bytes.size());
        picture.format = c.pictureFormat;
        picture.picw = 2540;
        picture.pich = 1270;
        const auto item = MakePictureItem("BIN000", picture);
        ASSERT_NE(item, nullptr) << c.pictureKind;
        EXPECT_EQ(item->name, "BIN000");
        EXPECT_EQ(item->kind, c.itemKind);
        EXPECT_EQ(item->memory, bytes);
        EXPECT_EQ(item->size, static_cast<int>(bytes.size()));
        EXPECT_EQ(item->format, c.itemFormat);
        EXPECT_EQ(item->width, c.width);
        EXPECT_EQ(item->height, c.height);
        EXPECT_TRUE(picture.data.empty()); // the bytes moved into the item
    }
}

TEST(MakePictureItem, NoPictureOrNoBytesMakeNoItem)
{
    // Each picture lacks one half: the first has bytes but no kind, the second a kind but no
    // bytes. Either lack is enough for null.
    RTFPicture none;
    none.data = {1, 2, 3};
    EXPECT_EQ(MakePictureItem("BIN000", none), nullptr);
    RTFPicture empty;
    empty.kind = RTFPicture::kDib;
    EXPECT_EQ(MakePictureItem("BIN000", empty), nullptr);
}
