// Pictures and image references as an RTF transcript's texter presents them: embedded
// pictures, image-file fields, hyperlinks and text in several runs per paragraph. A scripted
// texter stands in for the RTF texter.

#include "readers/questelreader.h"

#include "readers/questeltestsupport.h"
#include "readers/rtfpicture.h"
#include "readers/texter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Entries are built from brace lists in the order kind, text, picture, so the order of these
// members matters.
struct ScriptItem {
    int kind = Texter::kText;
    std::string text;       // a text run, or the path of an image reference
    RTFPicture picture;     // of a picture item; kind kNone fails to read
};

// Items at offsets 10 apart; a paragraph end after each line's runs.
class ScriptTexter : public Texter {
public:
    // Each run becomes an item of its own and the paragraph end one more, so three runs take up
    // four items, or 40 offsets. No blank is put between runs.
    void Line(std::vector<std::string> runs)
    {
        for (auto& run : runs)
            items_.push_back({kText, std::move(run), {}});
        items_.push_back({kParagraphEnd, "", {}});
    }
    void Picture(int kind, std::vector<unsigned char> data)
    {
        ScriptItem item{kPicture, "", {}};
        item.picture.kind = kind;
        item.picture.data = std::move(data);
        // Counted from the stored bytes, because data has already been moved from.
        item.picture.size = static_cast<int>(item.picture.data.size());
        item.picture.picw = 320;
        item.picture.pich = 200;
        item.picture.format = kind == RTFPicture::kJpeg ? "JPG" : "";
        items_.push_back(std::move(item));
    }
    void ImageReference(std::string path) { items_.push_back({kImageReference, path, {}}); }
    void Hyperlink() { items_.push_back({kHyperlink, "", {}}); }

    long Size() override { return static_cast<long>(items_.size()) * 10; }
    long ItemStart() override { return static_cast<long>(index_) * 10; }
    long ItemEnd() override { return static_cast<long>(index_) * 10 + 10; }
    // The division rounds down: offset 25 lands on item 2, which starts at 20. At or past Size(),
    // Kind() reports kEnd.
    void Seek(long offset) override { index_ = static_cast<std::size_t>(offset / 10); }
    int Kind() override { return index_ < items_.size() ? items_[index_].kind : kEnd; }
    void Next() override
    {
        if (index_ < items_.size())
            ++index_;
    }
    bool GetText(std::string& out) override
    {
        if (Kind() != kText)
            return false;
        out = items_[index_].text;
        return true;
    }
    // Hands out the script's own string, so a change made through the reference is still there
    // when the item is read again.
    std::string& Text() override { return Kind() == kText ? items_[index_].text : empty_; }
    // Joins the text runs up to the paragraph end and steps past it. A picture, image reference or
    // hyperlink on the way is skipped silently, so a caller that wants it must look at Kind()
    // first. The result holds until the next call.
    std::string& ReadParagraph() override
    {
        paragraph_.clear();
        while (Kind() != kParagraphEnd && Kind() != kEnd) {
            if (Kind() == kText)
                paragraph_ += Text();
            Next();
        }
        Next();
        return paragraph_;
    }
    bool GetImageReference(std::string& path) override
    {
        if (Kind() != kImageReference)
            return false;
        path = items_[index_].text;
        return true;
    }
    void GetHyperlink(std::string& url, std::string& text) override
    {
        url = "http://example.org/";
        text = "Full text";
    }
    // Copies the picture, so it can be read again after a Seek back.
    bool ReadPict(RTFPicture& out) override
    {
        if (Kind() != kPicture || items_[index_].picture.kind == RTFPicture::kNone)
            return false;
        out = items_[index_].picture;
        return true;
    }
    const char* Name() override { return "RTFTexter"; }

private:
    std::vector<ScriptItem> items_;
    std::size_t index_ = 0;
    std::string empty_;
    std::string paragraph_;
};

// Takes the reader the whole way: attach the texter, recognise, scan for locators, extract a
// record for each. The path supplies the folder that image lines are resolved in. Tests check an
// entry for null before they use it.
std::vector<std::unique_ptr<RawRecord>> ReadRecords(ScriptTexter& texter)
{
    QuestelReader reader(nullptr, "/data/session/transcript.rtf");
    EXPECT_TRUE(reader.SetTexter(&texter));
    EXPECT_TRUE(reader.Recognize());
    RecordInfoList list;
    reader.Scan(list, nullptr);
    std::vector<std::unique_ptr<RawRecord>> records;
    // Each locator is given up to Extract, so the list is of no use after this loop.
    for (auto& info : list)
        records.push_back(reader.Extract(std::move(info)));
    return records;
}

// Adds seven items, so whatever a test appends next starts at offset 70. The header line is
// recognisable only once its three runs are joined; the AN line puts the label at column 2, the
// dash at 6 and the text at 8.
void RecordStart(ScriptTexter& texter)
{
    texter.Line({"  1/2 WPIL - ", "\xA9", "Thomson Derwent"});
    texter.Line({"  AN  - ", "2004-123456 [12]"});
}

} // namespace

// The picture comes first and takes the record's one %IMAGE place, between AN and TI as in the
// script; fig.gif then adds no fourth item.
TEST(QuestelPictures, AnEmbeddedPictureAndAnImageLineKeepOnlyTheFirst)
{
    ScriptTexter texter;
    RecordStart(texter);
    texter.Picture(RTFPicture::kDib, {1, 2, 3, 4});
    texter.Line({"  TI  - Title"});
    texter.Line({"Processing image fig.gif"});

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

// The script gives each picture a width of 320, yet only the metafile's item carries it; the other
// two kinds keep 0. The size is the byte count, 3.
TEST(QuestelPictures, PictureKindsBecomeRawItemKinds)
{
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
        ScriptTexter texter;
        RecordStart(texter);
        texter.Picture(c.pictureKind, {9, 8, 7});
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

// kNone makes ReadPict return false. If that failure used up the %IMAGE place, the reference would
// be dropped. Two items, AN and the image file, also show that the hyperlink adds none.
TEST(QuestelPictures, APictureThatFailsLeavesRoomForTheImageReference)
{
    ScriptTexter texter;
    RecordStart(texter);
    texter.Picture(RTFPicture::kNone, {});
    texter.Hyperlink();
    texter.ImageReference("/data/session/fig.gif");
    auto records = ReadRecords(texter);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_NE(records[0], nullptr);
    const auto& items = records[0]->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->kind, RawRecordItem::kImageFile);
    EXPECT_EQ(items[1]->text, "/data/session/fig.gif");
}

// The command line after the reference must not join the first record as a continuation, so that
// record keeps two items, AN and the image. In the second, the number cut across two runs has to
// come back in one piece.
TEST(QuestelPictures, AnImageReferenceClosesTheRecordAndTheNextOneStartsClean)
{
    ScriptTexter texter;
    RecordStart(texter);
    texter.ImageReference("/data/session/a.gif");
    texter.Line({"?..pri 2"});
    texter.Line({"  2/2 WPIL - ", "\xA9", "Thomson Derwent"});
    texter.Line({"  AN  - 2004-", "123457 [12]"});
    texter.Line({"Processing image ../b.gif"}); // an image line as text, leading outside

    auto records = ReadRecords(texter);
    ASSERT_EQ(records.size(), 2u);
    ASSERT_NE(records[0], nullptr);
    ASSERT_NE(records[1], nullptr);
    EXPECT_EQ(records[0]->ItemCount(), 2);
    // From /data/session, ../b.gif leads to /data/b.gif, outside the transcript's folder, so AN is
    // the sole item.
    ASSERT_EQ(records[1]->ItemCount(), 1);
    EXPECT_EQ(records[1]->Items()[0]->text, "2004-123457 [12]");
    EXPECT_EQ(records[1]->accessionNumber, "2004-123457 [12]");
}

// The file name arrives in a second run and with a backslash; the item holds the transcript's
// folder joined with sub/fig.gif.
TEST(QuestelPictures, AnImageLineAsTextIsResolvedInTheTranscriptsFolder)
{
    ScriptTexter texter;
    RecordStart(texter);
    texter.Line({"Processing image ", "sub\\fig.gif"});
    auto records = ReadRecords(texter);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_NE(records[0], nullptr);
    const RawRecordItem& image = *records[0]->Items().back();
    EXPECT_EQ(image.kind, RawRecordItem::kImageFile);
    EXPECT_EQ(image.text, "/data/session/sub/fig.gif");
}
