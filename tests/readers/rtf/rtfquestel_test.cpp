// Questel-Orbit transcripts saved as RTF read as their plain forms: chosen by the QWEB
// generator's author line without the reader's own recognition, or by their content.

#include "readers/rtf/rtfhostreader.h"

#include "platform/headlessui.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "rtfimporthelpers.h"
#include "rtftesthelpers.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(RtfQuestel, RtfTranscriptsGiveTheRawRecordsOfTheirPlainForms)
{
    ScopedUiServices scope(std::make_unique<HeadlessUi>());
    ReaderRegistry registry;
    RegisterReaders(registry);
    const std::filesystem::path questel = std::filesystem::path(GX_FIXTURES_DIR) / "questel";
    const struct {
        const char* rtf;
        const char* plain;
    } cases[] = {
        {"questel_dwpi.rtf", "dwpi.txt"},       // QWEB author: taken without recognition
        {"questel_fampat.rtf", "fampat.txt"},   // recognised by its content
        {"questel_pluspat.rtf", "pluspat.txt"}, // with image lines
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        // Both paths in the plain form's folder, so that image lines name the same files.
        std::istringstream rtf(rtftest::ReadFixture(c.rtf));
        const std::string rtfPath = (questel / c.rtf).string();
        std::unique_ptr<Reader> host = registry.CreateReaderForFile(&rtf, rtfPath.c_str(), 0);
        ASSERT_NE(host, nullptr);
        ASSERT_NE(dynamic_cast<RTFHostReader*>(host.get()), nullptr);
        EXPECT_STREQ(host->GetName(), "Questel");

        std::ifstream plain(questel / c.plain, std::ios::binary);
        const std::string plainPath = (questel / c.plain).string();
        std::unique_ptr<Reader> reader = registry.CreateReaderForFile(&plain, plainPath.c_str(), 0);
        ASSERT_NE(reader, nullptr);
        EXPECT_STREQ(reader->GetName(), "Questel");

        const rtftest::ImportView fromRtf = rtftest::ImportWith(*host);
        const rtftest::ImportView fromPlain = rtftest::ImportWith(*reader);
        EXPECT_GT(fromPlain.locators.size(), 0u);
        rtftest::ExpectSameImport(fromRtf, fromPlain);
    }
}
