// The STN reader over a texter handed to it, as the RTF host reader does: items with offsets
// of their own, pictures and hyperlinks; and the scan's progress and Stop.

#include "readers/stn/stnreader.h"

#include "platform/headlessui.h"
#include "readers/readeruitest.h"
#include "records/statusdialog.h"
#include "scriptedtexter.h"
#include "stntesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace stntest;

namespace {

RecordInfoList ScanAll(STNReader& reader)
{
    RecordInfoList list;
    reader.Scan(list, nullptr);
    return list;
}

} // namespace

TEST(StnReaderTexter, SetTexterNeedsATexterAndReadsFromIt)
{
    STNReader reader(nullptr, nullptr);
    EXPECT_FALSE(reader.SetTexter(nullptr));
    ScriptedTexter texter;
    texter.Line("L1   ANSWER 1 OF 1  CAPLUS  COPYRIGHT 2004 ACS on STN");
    texter.Line("AN   2004:1  CAPLUS");
    ASSERT_TRUE(reader.SetTexter(&texter));
    EXPECT_TRUE(reader.Recognize());
    const RecordInfoList list = ScanAll(reader);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->accessionNumber, "2004:1");
}

// A reader made over a stream gives up its own texter for the handed one; the handed one
// stays its owner's (the scripted texter lives on the stack: a delete would be caught).
TEST(StnReaderTexter, AHandedTexterReplacesTheReadersOwn)
{
    std::istringstream in("nothing of STN here\n");
    STNReader reader(&in, "x.txt");
    ScriptedTexter texter;
    texter.Line("=> d l1").Line("L1   ANSWER 1 OF 1  MEDLINE on STN");
    ASSERT_TRUE(reader.SetTexter(&texter));
    EXPECT_TRUE(reader.Recognize());
}

// A record's offset is that of the first text run of its answer line, whatever offsets the
// texter gives its paragraph ends; it extends to the end of its last non-empty line, picture
// or image reference.
TEST(StnReaderTexter, RecordsSpanFromTheAnswerLineToTheirLastItem)
{
    ScriptedTexter texter;
    texter.Line("=> d l1 1-2");
    texter.Text("L1   ANSWER 1 OF 2  ").Text("CAPLUS  COPYRIGHT 2004 ACS on STN").ParagraphEnd();
    texter.Line("AN   2004:1  CAPLUS");
    texter.Picture(ScriptedPicture(RTFPicture::kDib, {1, 2, 3}));
    texter.Line("");
    texter.Line("L1   ANSWER 2 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN");
    texter.Line("AN   2004:2  CAPLUS");
    const auto& items = texter.Items();

    STNReader reader(nullptr, nullptr);
    reader.SetTexter(&texter);
    const RecordInfoList list = ScanAll(reader);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->offset, items[2].start);
    EXPECT_EQ(list[0]->offset + list[0]->length, items[7].end); // the picture
    EXPECT_EQ(list[0]->database, "CAPLUS");
    EXPECT_EQ(list[1]->offset, items[10].start);
    EXPECT_EQ(list[1]->offset + list[1]->length, items.back().end);
}

TEST(StnReaderTexter, TheFirstFullTextLinkOfARecordIsItsUrl)
{
    ScriptedTexter texter;
    texter.Hyperlink("http://example.com/before", "Full text"); // before any record
    texter.Line("L1   ANSWER 1 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN");
    texter.Hyperlink("http://example.com/abstract", "Abstract");
    texter.Hyperlink("http://example.com/one", "FULL TEXT");
    texter.Hyperlink("http://example.com/other", "Full text");
    texter.Line("AN   2004:1  CAPLUS");
    texter.Line("L1   ANSWER 2 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN");
    texter.Hyperlink("http://example.com/two", "full-text options");
    texter.Line("AN   2004:2  CAPLUS");

    STNReader reader(nullptr, nullptr);
    reader.SetTexter(&texter);
    RecordInfoList list = ScanAll(reader);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->url, "http://example.com/one");
    EXPECT_EQ(list[1]->url, "http://example.com/two");
    auto record = reader.Extract(std::move(list[0]));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->url, "http://example.com/one");
}

// Only a record's first embedded picture is read; a picture that cannot be read leaves its
// number to the next. Pictures end the field before them.
TEST(StnReaderTexter, EmbeddedPicturesBecomePictureItems)
{
    const struct {
        std::vector<RTFPicture> pictures;
        int kind;          // of the one picture item expected
        int reads;         // ReadPict calls
        std::size_t taken; // the picture the item holds
        const char* format;
        int width;
    } cases[] = {
        {{ScriptedPicture(RTFPicture::kDib, {1, 2, 3}), ScriptedPicture(RTFPicture::kJpeg, {9})},
         RawRecordItem::kDib, 1, 0, "", 0},
        {{ScriptedPicture(RTFPicture::kMetafile, {1, 2, 3, 4})}, RawRecordItem::kMetafile, 1, 0,
         "", 2540},
        {{ScriptedPicture(RTFPicture::kJpeg, {0xFF, 0xD8, 0xFF, 0xD9})},
         RawRecordItem::kPictureBytes, 1, 0, "JPG", 0},
        {{ScriptedPicture(RTFPicture::kNone, {}), ScriptedPicture(RTFPicture::kJpeg, {0xFF, 0xD8})},
         RawRecordItem::kPictureBytes, 2, 1, "JPG", 0},
    };
    for (const auto& c : cases) {
        ScriptedTexter texter;
        texter.Line("L1   ANSWER 1 OF 1  REGISTRY  COPYRIGHT 2004 ACS on STN");
        texter.Line("RN   50-78-2  REGISTRY");
        texter.Line("     (continued)");
        for (const RTFPicture& picture : c.pictures)
            texter.Picture(picture);
        texter.Line("     after the picture");
        STNReader reader(nullptr, nullptr);
        reader.SetTexter(&texter);
        RecordInfoList list = ScanAll(reader);
        ASSERT_EQ(list.size(), 1u);
        auto record = reader.Extract(std::move(list[0]));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(texter.PictureReads(), c.reads);
        const auto& items = record->Items();
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[1]->name, "RN");
        EXPECT_EQ(items[1]->text, "50-78-2  REGISTRY\n(continued)");
        const RawRecordItem& picture = *items[2];
        EXPECT_EQ(picture.name, "BIN000");
        EXPECT_EQ(picture.kind, c.kind);
        const RTFPicture& source = c.pictures[c.taken];
        EXPECT_EQ(picture.memory, source.data);
        EXPECT_EQ(picture.size, static_cast<int>(source.data.size()));
        EXPECT_EQ(picture.format, c.format);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.owner, record.get());
        // The line after the picture has no field to continue: it starts one of its own.
        EXPECT_EQ(items[3]->name, "");
        EXPECT_EQ(items[3]->text, "after the picture");
    }
}

TEST(StnReaderTexter, ARecordWithoutFieldsIsNull)
{
    ScriptedTexter texter;
    texter.Line("L1   ANSWER 1 OF 1  CAPLUS  COPYRIGHT 2004 ACS on STN");
    STNReader reader(nullptr, nullptr);
    reader.SetTexter(&texter);
    auto info = std::make_unique<RecordInfo>();
    info->offset = texter.Items().back().end; // nothing there
    info->length = 10;
    EXPECT_EQ(reader.Extract(std::move(info)), nullptr);
    EXPECT_EQ(reader.Extract(nullptr), nullptr);
}

namespace {

class StnReaderProgress : public ReaderUiTest {};

} // namespace

// The gauge takes the rest of the bar from where the import left it, never moving back, and
// reaches its end with the input's.
TEST_F(StnReaderProgress, TheGaugeSharesTheRestOfTheBar)
{
    const std::string content = ReadFixture("cafamily.txt");
    std::istringstream in(content);
    STNReader reader(&in, "cafamily.txt");
    ASSERT_TRUE(reader.Recognize());
    auto dialog = ProgressDialog(40);
    const std::size_t before = ui->LastProgressWindow().gaugeValues.size();
    RecordInfoList list;
    EXPECT_EQ(reader.Scan(list, dialog.get()), 6);
    const std::vector<int>& all = ui->LastProgressWindow().gaugeValues;
    ASSERT_GT(all.size(), before + 10);
    const std::vector<int> gauge(all.begin() + static_cast<long>(before), all.end());
    EXPECT_TRUE(std::is_sorted(gauge.begin(), gauge.end()));
    EXPECT_GT(gauge.front(), 40);
    EXPECT_LT(gauge.front(), 45);
    EXPECT_EQ(gauge.back(), 100);
    EXPECT_GT(ui->Pumps(), 0);
}

// Stop confirmed in the middle of the third record: -1, with the two records made before it
// kept whole; a declined Stop changes nothing.
TEST_F(StnReaderProgress, AConfirmedStopKeepsTheRecordsMadeSoFar)
{
    const std::string content = ReadFixture("cafamily.txt");
    // Every line is a text item and a paragraph end, and the scan pumps after each item.
    const auto lineOf = [&](const char* text) {
        const auto at = static_cast<long>(content.find(text));
        return static_cast<int>(std::count(content.begin(), content.begin() + at, '\n'));
    };
    const int stopAt = 2 * lineOf("TI   Salicylate metabolism") + 1;
    for (const bool confirm : {true, false}) {
        std::istringstream in(content);
        STNReader reader(&in, "cafamily.txt");
        ASSERT_TRUE(reader.Recognize());
        auto dialog = ProgressDialog();
        const int pumpsBefore = ui->Pumps();
        AnswerStopAfterPumps(stopAt, confirm);
        RecordInfoList list;
        const int result = reader.Scan(list, dialog.get());
        if (confirm) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(ui->Pumps() - pumpsBefore, stopAt);
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[0]->database, "HCAPLUS.p");
            EXPECT_EQ(list[1]->database, "CA.p");
            EXPECT_GT(list[1]->length, 0);
        } else {
            EXPECT_EQ(result, 6);
            EXPECT_EQ(list.size(), 6u);
        }
    }
}
