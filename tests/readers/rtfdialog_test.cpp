// Dialog transcripts saved as RTF by Dialog's own software (info comment "TX_RTF32 ...") read
// as their plain forms, the notice about records typed without TAG included. The plain forms
// belong to the Dialog TAG reader's tests; without that reader the test has nothing to do.

#include "readers/rtfhostreader.h"

#include "platform/headlessui.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "rtfimporthelpers.h"
#include "rtftesthelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
    for (const char* name : {"special_bytes", "untagged_notice", "images"}) {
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
