// Pictures and image references as an RTF transcript's texter presents them: embedded
// pictures, image-file fields, hyperlinks and text in several runs per paragraph. A scripted
// texter stands in for the RTF texter.

#include "readers/questel/questelreader.h"

#include "readers/questeltestsupport.h"
#include "readers/rtf/rtfpicture.h"
#include "readers/scriptedtexter.h"
#include "readers/texter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The reader gets a path but no stream, so SetTexter has to come before Recognize and Scan. The
// checks are EXPECT because ASSERT may only stand in a function that returns void. A failed
// Extract stays in the result as a null pointer, so callers test the pointer before they use it.
std::vector<std::unique_ptr<RawRecord>> ReadRecords(ScriptedTexter& texter)
{
    QuestelReader reader(nullptr, "/data/session/transcript.rtf");
    EXPECT_TRUE(reader.SetTexter(&texter));
    EXPECT_TRUE(reader.Recognize());
    RecordInfoList list;
    reader.Scan(list, nullptr);
    std::vector<std::unique_ptr<RawRecord>> records;
    // Scan has finished before the first Extract, and each locator is handed over once. The
    // records are used by the caller after the reader itself is gone.
    for (auto& info : list)
        records.push_back(reader.Extract(std::move(info)));
    return records;
}

// Header and accession number each come in several runs, which the reader has to join into one
// paragraph. The header gives no item, so this start accounts for one item, AN, in the counts
// below.
void RecordStart(ScriptedTexter& texter)
{
    texter.Runs({"  1/2 WPIL - ", "\xA9", "Thomson Derwent"});
    texter.Runs({"  AN  - ", "2004-123456 [12]"});
}

} // namespace

TEST(QuestelPictures, AnEmbeddedPictureAndAnImageLineKeepOnlyTheFirst)
{
    ScriptedTexter texter;
    RecordStart(texter);
    texter.Picture(ScriptedPicture(RTFPicture::kDib, {1, 2, 3, 4}, 320, 200));
    texter.Line("  TI  - Title");
    // The picture has already taken the record's single image place, so this line adds nothing:
    // AN, the picture and TI make three.
    texter.Line("Processing image fig.gif");

    auto records = ReadRecords(texter);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_NE(records[0], nullptr);
    const auto& items = records[0]->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->name, "AN");
    EXPECT_EQ(items[0]->text, "2004-123456 [12]");
    EXPECT_EQ(items[1]->name, "%IMAGE");
    EXPECT_EQ(items[1]->kind, RawRecordItem::kDib);
    EXPECT_EQ(items[1]->memory, (std::vector<unsigned char>{1, 2, 3, 4}));
    EXPECT_EQ(items[2]->name, "TI");
    EXPECT_EQ(records[0]->accessionNumber, "2004-123456 [12]");
}

TEST(QuestelPictures, PictureKindsBecomeRawItemKinds)
{
    // Only the metafile item carries the picture's width of 320; the other two leave it at 0. Only
    // JPEG bytes need a format name.
    const struct {
        int pictureKind;
        int itemKind;
        const char* format;
        int width;
    } cases[] = {
        {RTFPicture::kDib, RawRecordItem::kDib, "", 0},
        {RTFPicture::kMetafile, RawRecordItem::kMetafile, "", 320},
        {RTFPicture::kJpeg, RawRecordItem::kPictureBytes, "JPG", 0},
    };
    for (const auto& c : cases) {
        ScriptedTexter texter;
        RecordStart(texter);
        texter.Picture(ScriptedPicture(c.pictureKind, {9, 8, 7}, 320, 200));
        auto records = ReadRecords(texter);
        ASSERT_EQ(records.size(), 1u);
        ASSERT_NE(records[0], nullptr);
        const RawRecordItem& picture = *records[0]->Items().back();
        EXPECT_EQ(picture.name, "%IMAGE");
        EXPECT_EQ(picture.kind, c.itemKind);
        EXPECT_EQ(picture.size, 3);
        EXPECT_EQ(picture.format, c.format);
        EXPECT_EQ(picture.width, c.width);
    }
}

TEST(QuestelPictures, APictureThatFailsLeavesRoomForTheImageReference)
{
    ScriptedTexter texter;
    RecordStart(texter);
    // A picture without bytes gives no item and does not use up the image place. The hyperlink
    // gives none either, so the image reference becomes the second item, after AN.
    texter.Picture(ScriptedPicture(RTFPicture::kNone, {}, 320, 200));
    texter.Hyperlink("http://example.org/", "Full text");
    texter.ImageReference("/data/session/fig.gif");
    auto records = ReadRecords(texter);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_NE(records[0], nullptr);
    const auto& items = records[0]->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->kind, RawRecordItem::kImageFile);
    EXPECT_EQ(items[1]->text, "/data/session/fig.gif");
}

TEST(QuestelPictures, AnImageReferenceClosesTheRecordAndTheNextOneStartsClean)
{
    ScriptedTexter texter;
    RecordStart(texter);
    // The image is the record's last item, so AN and the image make two and the command line after
    // it belongs to neither record.
    texter.ImageReference("/data/session/a.gif");
    texter.Line("?..pri 2");
    texter.Runs({"  2/2 WPIL - ", "\xA9", "Thomson Derwent"});
    texter.Runs({"  AN  - 2004-", "123457 [12]"});
    texter.Line("Processing image //server/b.gif"); // an image line as text, a network path

    auto records = ReadRecords(texter);
    ASSERT_EQ(records.size(), 2u);
    ASSERT_NE(records[0], nullptr);
    ASSERT_NE(records[1], nullptr);
    EXPECT_EQ(records[0]->ItemCount(), 2);
    // The network path names no image, which leaves only AN, joined from "2004-" and "123457
    // [12]".
    ASSERT_EQ(records[1]->ItemCount(), 1);
    EXPECT_EQ(records[1]->Items()[0]->text, "2004-123457 [12]");
    EXPECT_EQ(records[1]->accessionNumber, "2004-123457 [12]");
}

TEST(QuestelPictures, AnImageLineAsTextIsResolvedInTheTranscriptsFolder)
{
    ScriptedTexter texter;
    RecordStart(texter);
    // The runs are joined before the line is taken as an image line. The backslash then becomes a
    // slash, and the name is appended to the folder of the path given to the reader.
    texter.Runs({"Processing image ", "sub\\fig.gif"});
    auto records = ReadRecords(texter);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_NE(records[0], nullptr);
    const RawRecordItem& image = *records[0]->Items().back();
    EXPECT_EQ(image.kind, RawRecordItem::kImageFile);
    EXPECT_EQ(image.text, "/data/session/sub/fig.gif");
}
