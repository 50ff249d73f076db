// RTF transcripts go to the RTF host reader whatever their body opens with, and never to a
// plain-text reader, which would read the RTF control words as the host's lines.

#include "readers/rtf/rtfhostreader.h"

#include "platform/headlessui.h"
#include "readers/dialog/dialogtagreader.h"
#include "readers/questel/questelreader.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "readers/stn/stnreader.h"
#include "rtfimporthelpers.h"
#include "rtftesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

// An empty paragraph and a logo picture before the host's first line: the transcript is read
// through the host reader as it is without them.
TEST(RtfBodyStart, EmptyParagraphAndPictureBeforeTheTranscript)
{
    ScopedUiServices scope(std::make_unique<HeadlessUi>());
    ReaderRegistry registry;
    RegisterReaders(registry);
    const struct {
        const char* leading;
        const char* plain;
        const char* name;
    } cases[] = {
        {"questel_fampat_leading.rtf", "questel_fampat.rtf", "Questel"},
        {"stn_caplus_leading.rtf", "stn_caplus.rtf", "STN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leading);
        std::istringstream leading(rtftest::ReadFixture(c.leading));
        std::unique_ptr<Reader> host = registry.CreateReaderForFile(&leading, c.leading, 0);
        ASSERT_NE(host, nullptr);
        EXPECT_NE(dynamic_cast<RTFHostReader*>(host.get()), nullptr);
        EXPECT_STREQ(host->GetName(), c.name);

        std::istringstream plain(rtftest::ReadFixture(c.plain));
        std::unique_ptr<Reader> reference = registry.CreateReaderForFile(&plain, c.plain, 0);
        ASSERT_NE(reference, nullptr);
        const rtftest::ImportView fromLeading = rtftest::ImportWith(*host);
        const rtftest::ImportView fromPlain = rtftest::ImportWith(*reference);
        EXPECT_GT(fromPlain.locators.size(), 0u);
        ASSERT_EQ(fromLeading.records.size(), fromPlain.records.size());
        for (std::size_t i = 0; i < fromPlain.records.size(); ++i)
            EXPECT_EQ(fromLeading.records[i], fromPlain.records[i]) << "record " << i;
    }
}

// Each transcript reader, reading plain text of its own, declines every RTF transcript of
// the fixtures, its own host's included.
TEST(RtfBodyStart, NoPlainTextReaderTakesAnRtfFile)
{
    ScopedUiServices scope(std::make_unique<HeadlessUi>());
    const std::filesystem::path folder = std::filesystem::path(GX_FIXTURES_DIR) / "rtf";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".rtf")
            continue;
        const std::string bytes = rtftest::ReadFixture(entry.path().filename().string());
        if (!bytes.starts_with("{\\rtf"))
            continue;
        ++files;
        const std::string path = entry.path().string();
        std::istringstream a(bytes), b(bytes), c(bytes);
        STNReader stn(&a, path.c_str());
        QuestelReader questel(&b, path.c_str());
        DialogTAGReader dialog(&c, path.c_str());
        EXPECT_FALSE(stn.Recognize()) << path;
        EXPECT_FALSE(questel.Recognize()) << path;
        EXPECT_FALSE(dialog.Recognize()) << path;
    }
    EXPECT_GT(files, 10);
}
