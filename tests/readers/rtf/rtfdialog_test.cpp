// Dialog transcripts saved as RTF by Dialog's own software (info comment "TX_RTF32 ...") read
// as their plain forms, the notice about records typed without TAG included. The plain forms
// belong to the Dialog TAG reader's tests; without that reader the test has nothing to do.

#include "readers/rtf/rtfhostreader.h"

#include "platform/headlessui.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "rtfimporthelpers.h"
#include "rtftesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string NoticeOf(Reader& reader)
{
    return reader.HasNotice() && reader.GetNotice() ? reader.GetNotice() : "";
}

} // namespace

TEST(RtfDialog, RtfTranscriptsGiveTheRawRecordsAndNoticeOfTheirPlainForms)
{
    ScopedUiServices scope(std::make_unique<HeadlessUi>());
    ReaderRegistry registry;
    RegisterReaders(registry);
    if (!registry.CreateReaderByName("Dialog", nullptr, "x.txt"))
        GTEST_SKIP() << "no Dialog TAG reader registered";
    const std::filesystem::path dialog = std::filesystem::path(GX_FIXTURES_DIR) / "dialog";
    for (const char* name : {"high_bytes", "untagged_notice", "images"}) {
        SCOPED_TRACE(name);
        const std::string rtfName = std::string("dialog_") + name + ".rtf";
        std::istringstream rtf(rtftest::ReadFixture(rtfName));
        // Named like the plain form: Dialog keeps a transcript's images in "<name>.img".
        const std::string rtfPath = (dialog / (std::string(name) + ".rtf")).string();
        std::unique_ptr<Reader> host = registry.CreateReaderForFile(&rtf, rtfPath.c_str(), 0);
        ASSERT_NE(host, nullptr);
        ASSERT_NE(dynamic_cast<RTFHostReader*>(host.get()), nullptr);
        EXPECT_STREQ(host->GetName(), "DialogTAG");

        const std::string plainPath = (dialog / (std::string(name) + ".txt")).string();
        std::ifstream plain(plainPath, std::ios::binary);
        ASSERT_TRUE(plain);
        std::unique_ptr<Reader> reader = registry.CreateReaderForFile(&plain, plainPath.c_str(), 0);
        ASSERT_NE(reader, nullptr);

        const rtftest::ImportView fromRtf = rtftest::ImportWith(*host);
        const rtftest::ImportView fromPlain = rtftest::ImportWith(*reader);
        EXPECT_GT(fromPlain.locators.size(), 0u);
        rtftest::ExpectSameImport(fromRtf, fromPlain);
        EXPECT_EQ(NoticeOf(*host), NoticeOf(*reader));
    }
}

// An image field of an RTF transcript opened under a relative path names the file in the
// transcript's own folder, as it does under the full path: the folder is not taken twice.
TEST(RtfDialog, ImageFieldUnderARelativePathLiesInTheTranscriptsFolder)
{
    ScopedUiServices scope(std::make_unique<HeadlessUi>());
    ReaderRegistry registry;
    RegisterReaders(registry);
    if (!registry.CreateReaderByName("Dialog", nullptr, "x.txt"))
        GTEST_SKIP() << "no Dialog TAG reader registered";
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}"
        "{\\info{\\comment TX_RTF32 13.0}}\r\n"
        "\\pard\\f0  5/5/1     (Item 1 from file: 654)\\par\r\n"
        "FN- DIALOG(R)File 654:US Pat.Full.|\\par\r\n"
        "TI- Hinge|\\par\r\n"
        "IM- {\\field{\\*\\fldinst INCLUDEPICTURE \"fig1.gif\"}{\\fldrslt }}|\\par\r\n}\r\n";
    const std::filesystem::path folder = std::filesystem::path("searches") / "dialog";
    for (const std::filesystem::path& transcript :
         {folder / "t.rtf", std::filesystem::current_path() / folder / "t.rtf"}) {
        SCOPED_TRACE(transcript.string());
        std::istringstream in(rtf);
        std::unique_ptr<Reader> host =
            registry.CreateReaderForFile(&in, transcript.string().c_str(), 0);
        ASSERT_NE(host, nullptr);
        const rtftest::ImportView view = rtftest::ImportWith(*host);
        ASSERT_EQ(view.records.size(), 1u);
        std::vector<std::string> images;
        for (const rtftest::ItemView& item : view.records[0])
            if (item.name == "IM")
                images.push_back(item.text);
        // The raw text keeps the line's closing bar; the cleaning drops it later.
        EXPECT_EQ(images, std::vector<std::string>{
                              (std::filesystem::current_path() / folder / "fig1.gif").string() +
                              "|"});
    }
}
