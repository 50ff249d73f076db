// An STN transcript saved as RTF reads as its plain form: the RTF host reader hands its texter
// to the STN reader, found through the registry as at start-up.

#include "readers/rtf/rtfhostreader.h"

#include "platform/headlessui.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "rtfimporthelpers.h"
#include "rtftesthelpers.h"
#include "stntesthelpers.h"

#include <gtest/gtest.h>

#include <sstream>


// The plain STNReader is built directly while the RTF side comes from the registry, so this also
// covers the choice of reader for RTF input.
TEST(RtfStn, RtfTranscriptGivesTheRawRecordsOfItsPlainForm)
{
    ScopedUiServices scope(std::make_unique<HeadlessUi>());
    ReaderRegistry registry;
    RegisterReaders(registry);

    std::istringstream rtf(rtftest::ReadFixture("stn_caplus.rtf"));
    std::unique_ptr<Reader> host = registry.CreateReaderForFile(&rtf, "/t/stn_caplus.rtf", 0);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(dynamic_cast<RTFHostReader*>(host.get()), nullptr);
    // The object is the RTF host, as the cast above shows, yet it answers with the name of the
    // transcript's own reader.
    EXPECT_STREQ(host->GetName(), "STN");
    const rtftest::ImportView fromRtf = rtftest::ImportWith(*host);

    std::istringstream plain(stntest::ReadFixture("caplus_tagform.txt"));
    STNReader reader(&plain, "/t/caplus_tagform.txt");
    ASSERT_TRUE(reader.Recognize());
    const rtftest::ImportView fromPlain = rtftest::ImportWith(reader);
    // Two empty imports would compare equal, so the number of records is pinned first.
    ASSERT_EQ(fromPlain.locators.size(), 2u);
    rtftest::ExpectSameImport(fromRtf, fromPlain);
}

TEST(RtfStn, EmbeddedPictureBecomesAPictureItem)
{
    ScopedUiServices scope(std::make_unique<HeadlessUi>());
    ReaderRegistry registry;
    RegisterReaders(registry);
    const rtftest::Bytes jpeg = rtftest::Jpeg();
    // The same picture stands here twice, as RTF writers do it: a JPEG in \shppict, and a metafile
    // in \nonshppict for programs that do not know the first form. One picture item must come out.
    const std::string rtf = rtftest::Document(
        "L1   ANSWER 1 OF 1  CAPLUS  COPYRIGHT 2004 ACS on STN\\par\r\n"
        "AN   2004:345678  CAPLUS\\par\r\n"
        "{\\*\\shppict{\\pict\\jpegblip\\picw10\\pich10 " + rtftest::Hex(jpeg) + "}}"
        "{\\nonshppict{\\pict\\wmetafile8 0100090000030c00000000000000030000000000}}\\par\r\n"
        "TI   A title\\par\r\n\\par\r\n=> \\par\r\n");
    std::istringstream in(rtf);
    std::unique_ptr<Reader> host = registry.CreateReaderForFile(&in, "/t/pict.rtf", 0);
    ASSERT_NE(host, nullptr);
    RecordInfoList list;
    ASSERT_EQ(host->Scan(list, nullptr), 1);
    const auto record = host->Extract(std::move(list[0]));
    ASSERT_NE(record, nullptr);
    int pictures = 0;
    for (const auto& item : record->Items()) {
        if (item->kind != RawRecordItem::kPictureBytes)
            continue;
        ++pictures;
        // The test JPEG has 20 bytes and an inner end marker that closes at byte 11, so equality
        // also proves that reading went on to the last marker.
        EXPECT_EQ(item->memory, jpeg);
        EXPECT_EQ(item->format, "JPG");
    }
    EXPECT_EQ(pictures, 1);
}
