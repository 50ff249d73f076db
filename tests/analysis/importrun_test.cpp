#include "analysis/importrun.h"

#include "endtoendrun.h"
#include "platform/headlessui.h"
#include "records/statusdialog.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct ImportRunTest : ::testing::Test {
    void SetUp() override
    {
        endtoend::RegisterOnce();
        auto services = std::make_unique<HeadlessUi>();
        ui = services.get();
        scope = std::make_unique<ScopedUiServices>(std::move(services));
    }

    HeadlessUi* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scope;
    DBDefinitionMap index {endtoend::ShippedDefinitions()};
};

} // namespace

TEST_F(ImportRunTest, ConfirmedStopEndsTheExtractionKeepingTheRecordsHandedOver)
{
    ImportRun run(index);
    ASSERT_EQ(run.Open(endtoend::Fixture("stn/wpids.txt")), ImportRun::OpenResult::Opened);
    StatusDialog status(nullptr, nullptr, true, "Progress", "Reading", nullptr, "Stop?");
    status.Create();
    ui->ConfirmStopAfterPumps(1);

    int handed = 0;
    EXPECT_FALSE(run.Analyze([&](std::unique_ptr<TagDoc>, const ImportGroup&) { ++handed; },
                             &status));
    EXPECT_TRUE(run.Stopped());
    EXPECT_TRUE(status.cancelled);
    EXPECT_EQ(handed, 1); // the first record, analysed before the first pump
}

TEST_F(ImportRunTest, WithoutStopEveryRecordIsHandedOverAndTheGaugeRuns)
{
    ImportRun run(index);
    ASSERT_EQ(run.Open(endtoend::Fixture("stn/wpids.txt")), ImportRun::OpenResult::Opened);
    StatusDialog status(nullptr, nullptr, true, "Progress", "Reading", nullptr, "Stop?");
    status.Create();

    int handed = 0;
    EXPECT_TRUE(run.Analyze([&](std::unique_ptr<TagDoc>, const ImportGroup&) { ++handed; },
                            &status));
    EXPECT_FALSE(run.Stopped());
    EXPECT_EQ(handed, run.Analyzed());
    EXPECT_GT(handed, 1);
    EXPECT_GT(status.GetProgress(), 0);
}

// A picture named in a record's own text is found beside the input, and only there.
TEST_F(ImportRunTest, PictureNamedInRecordTextIsResolvedInTheInputsFolder)
{
    TestFolder folder;
    folder.Write("transcript.txt", " 5/5/1     (Item 1 from file: 654)\r\n"
                                   "FN- DIALOG(R)File 654:US Pat.Full.|\r\n"
                                   "TI- Hinge|\r\n"
                                   "IM- fig9.gif|\r\n"
                                   "IM- ../outside.gif|\r\n"
                                   "IM- \\\\server\\share\\net.gif|\r\n");
    folder.Write("fig9.gif", "GIF89a");

    ImportRun run(index);
    ASSERT_EQ(run.Open(folder / "transcript.txt"), ImportRun::OpenResult::Opened);
    std::vector<std::string> images;
    ASSERT_TRUE(run.Analyze([&](std::unique_ptr<TagDoc> record, const ImportGroup&) {
        for (const auto& item : record->Items())
            if (item->GetTag() && std::string(item->GetTag()).starts_with("IMG") &&
                item->GetString())
                images.push_back(std::string(item->GetTag()) + " " +
                                 std::to_string(item->GetType()) + " " + item->GetString());
    }));
    // The file beside the input becomes an image item to load; the name leading out of the
    // folder is looked for inside it; the network path is never opened, and the note of the
    // lost picture keeps it (no text in the image's column).
    EXPECT_EQ(images, (std::vector<std::string> {"IMG 2 " + (folder / "fig9.gif").string(),
                                                  "IMG 2 " + (folder / "outside.gif").string(),
                                                  "IMGNOTE 0 The picture could not be read.\n"
                                                  "\\\\server\\share\\net.gif"}));
}
