// An STN transcript saved as RTF reads as its plain form: the RTF host reader hands its texter
// to the STN reader, found through the registry as at start-up.

#include "readers/rtfhostreader.h"

#include "platform/headlessui.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "rtftesthelpers.h"
#include "stntesthelpers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The result of one import; locators[i] and records[i] come from the same scanned entry.
struct Views {
    std::vector<stntest::LocatorView> locators;
    std::vector<std::vector<stntest::ItemView>> records;
};

// Scans once, then extracts the entries in list order. An entry whose extraction gives null still
// adds an empty item vector, which keeps both vectors as long as the list.
Views ImportWith(Reader& reader)
{
    Views views;
    RecordInfoList list;
    const int scanned = reader.Scan(list, nullptr);
    EXPECT_EQ(scanned, static_cast<int>(list.size()));
    for (auto& info : list) {
        // The view has to be taken before Extract, since the entry is moved away there.
        views.locators.push_back(stntest::ViewOf(*info));
        std::vector<stntest::ItemView> items;
        if (const auto record = reader.Extract(std::move(info)))
            for (const auto& item : record->Items())
                items.push_back({item->name, item->kind, item->text});
        // The items hold name, kind and text but no picture bytes; the picture test below compares
        // those itself.
        views.records.push_back(std::move(items));
    }
    return views;
}

} // namespace

TEST(RtfStn, RtfTranscriptGivesTheRawRecordsOfItsPlainForm)
{
    // Declared first, so the headless services are in place before the readers are registered and
    // are destroyed after the registry and the host.
    ScopedUiServices scope(std::make_unique<HeadlessUi>());
    ReaderRegistry registry;
    RegisterReaders(registry);

    std::istringstream rtf(rtftest::ReadFixture("stn_caplus.rtf"));
    std::unique_ptr<Reader> host = registry.CreateReaderForFile(&rtf, "/t/stn_caplus.rtf", 0);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(dynamic_cast<RTFHostReader*>(host.get()), nullptr);
    EXPECT_STREQ(host->GetName(), "STN");
    const Views fromRtf = ImportWith(*host);

    std::istringstream plain(stntest::ReadFixture("caplus_tagform.txt"));
    STNReader reader(&plain, "/t/caplus_tagform.txt");
    // The reader is built by hand here, so the test calls Recognize itself before scanning.
    ASSERT_TRUE(reader.Recognize());
    const Views fromPlain = ImportWith(reader);

    // Guards against an empty import on both sides, which would pass as equal.
    ASSERT_EQ(fromPlain.locators.size(), 2u);
    EXPECT_EQ(fromRtf.locators, fromPlain.locators);
    // Must stop the test on a mismatch, because the loop indexes both vectors by the plain form's
    // count.
    ASSERT_EQ(fromRtf.records.size(), fromPlain.records.size());
    for (std::size_t i = 0; i < fromPlain.records.size(); ++i)
        EXPECT_EQ(fromRtf.records[i], fromPlain.records[i]) << "record " << i;
}

TEST(RtfStn, EmbeddedPictureBecomesAPictureItem)
{
    ScopedUiServices scope(std::make_unique<HeadlessUi>());
    ReaderRegistry registry;
    RegisterReaders(registry);
    const rtftest::Bytes jpeg = rtftest::Jpeg();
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
    // Stops the test unless there is exactly one record, so list[0] below exists.
    ASSERT_EQ(host->Scan(list, nullptr), 1);
    const auto record = host->Extract(std::move(list[0]));
    ASSERT_NE(record, nullptr);
    int pictures = 0;
    for (const auto& item : record->Items()) {
        // The text lines of the answer are items too; only those carrying picture data are
        // checked.
        if (item->kind != RawRecordItem::kPictureBytes)
            continue;
        ++pictures;
        EXPECT_EQ(item->memory, jpeg);
        EXPECT_EQ(item->format, "JPG");
    }
    // A second picture would mean that the \nonshppict metafile was imported beside the JPEG; none
    // would mean that both were passed over.
    EXPECT_EQ(pictures, 1);
}
