// The folder the Import file dialog starts in, and the folder remembered after an import.
#include "chart/import/importfolder.h"

#include "platform/profile.h"
#include "storedbytes.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Each test gets its own ini file and two existing folders. The chosen file set1.txt is never
// created, as only its parent folder matters to what is remembered.
class ImportFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ini_ = folder_.File("grallix.ini");
        remembered_ = (folder_.Path() / "remembered").string();
        chosen_ = folder_.Path() / "answers" / "set1.txt";
        std::filesystem::create_directories(remembered_);
        std::filesystem::create_directories(chosen_.parent_path());
    }
    std::string Value(const char* key) const
    {
        // A missing key reads as "(none)", so a test can tell it from a key that is present with
        // an empty value.
        return ReadProfileValue("Paths", key, ini_).value_or("(none)");
    }

    TestFolder folder_;
    std::string ini_;
    std::string remembered_;
    std::filesystem::path chosen_;
};

// One ini setting with the two results expected from it: where the dialog starts, and whether an
// import replaces the stored folder.
struct StartCase {
    const char* name;
    const char* how; // null: no key
    // When false, ImportPath names the folder "gone", which is never created.
    bool pathExists;
    bool startsInPath;
    bool rewritten; // after an import, the chosen file's folder is remembered
};

class ImportFolderCases : public ImportFolderTest, public testing::WithParamInterface<StartCase> {};

TEST_P(ImportFolderCases, StartFolderAndRemembering)
{
    const StartCase& c = GetParam();
    const std::string path = c.pathExists ? remembered_ : (folder_.Path() / "gone").string();
    // A null how leaves the ImportPathHow line out altogether, which keeps the missing key apart
    // from an explicit "0".
    WriteFileBytes(ini_, "[Paths]\nImportPath=" + path + "\n" +
                             (c.how ? std::string("ImportPathHow=") + c.how + "\n" : ""));
    // The start folder has to be checked before RememberImportFolder, which may rewrite the ini
    // file it is read from. An empty path means the current folder.
    EXPECT_EQ(ImportStartFolder(ini_), c.startsInPath ? std::filesystem::path(path) : std::filesystem::path());
    RememberImportFolder(ini_, chosen_);
    if (c.rewritten) {
        EXPECT_EQ(Value("ImportPath"), chosen_.parent_path().string());
        EXPECT_EQ(Value("ImportPathHow"), "1");
    } else {
        EXPECT_EQ(Value("ImportPath"), path);
        // The stored mode must survive as written: "5" stays "5" and is not turned into "2".
        EXPECT_EQ(Value("ImportPathHow"), c.how ? c.how : "(none)");
    }
}

// Mode "1" with a missing folder starts in the current folder, yet the import still stores the
// "answers" folder. Mode "2" with a missing folder also starts in the current folder but keeps its
// path, because a fixed folder is never replaced.
INSTANTIATE_TEST_SUITE_P(
    Settings, ImportFolderCases,
    testing::Values(StartCase{"NoSetting", nullptr, true, false, true},
                    StartCase{"CurrentFolder", "0", true, false, true},
                    StartCase{"RememberedFolder", "1", true, true, true},
                    StartCase{"RememberedFolderGone", "1", false, false, true},
                    StartCase{"FixedFolder", "2", true, true, false},
                    StartCase{"FixedFolderAbove2", "5", true, true, false},
                    StartCase{"FixedFolderGoneStaysFixed", "2", false, false, false}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(ImportFolderTest, AnEmptyPathStartsInTheCurrentFolder)
{
    WriteFileBytes(ini_, "[Paths]\nImportPathHow=1\nImportPath=\n");
    EXPECT_EQ(ImportStartFolder(ini_), std::filesystem::path());
}

TEST_F(ImportFolderTest, ARelativeChoiceIsRememberedAsAnAbsoluteFolder)
{
    WriteFileBytes(ini_, "");
    // A bare file name has an empty parent path, so the stored folder must come from resolving it
    // against the current folder.
    RememberImportFolder(ini_, "set1.txt");
    EXPECT_EQ(Value("ImportPath"), std::filesystem::current_path().string());
    EXPECT_EQ(ImportStartFolder(ini_), std::filesystem::current_path());
}

// A folder longer than ImportPath is read back would come back cut: it is not written.
TEST_F(ImportFolderTest, AFolderTooLongToReadBackIsNotRemembered)
{
    WriteFileBytes(ini_, "[Paths]\nImportPathHow=1\nImportPath=" + remembered_ + "\n");
    // The folder part is 301 characters long, the slash and 300 letters. It need not exist, and
    // the earlier ImportPath must remain.
    const std::filesystem::path deep = std::filesystem::path("/") / std::string(300, 'd') / "set.txt";
    RememberImportFolder(ini_, deep);
    EXPECT_EQ(Value("ImportPath"), remembered_);
    EXPECT_EQ(ImportStartFolder(ini_), std::filesystem::path(remembered_));
}

} // namespace
