/*
 * Checks existence tests and deletion for files and folders against real entries in a scratch
 * folder. The existence check also takes wildcard patterns, and a folder never counts as a file,
 * whether named directly or matched by a pattern. Null is answered with false by the existence
 * checks and by deletion.
 */
#include "records/files/filehelpers.h"

#include "testfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A scratch folder of this test's own, removed afterwards.
class FileHelpersTest : public ::testing::Test {
protected:
    std::string Make(const std::string& name) { return folder_.Write(name, "x"); }
    std::string Path(const std::string& name) const { return folder_.File(name); }

    TestFolder folder_;
};

} // namespace

TEST_F(FileHelpersTest, FileExistsForOrdinaryFilesOnly)
{
    std::string file = Make("GXP1A2B.TMP");
    fs::create_directory(folder_ / "sub");
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_FALSE(FileExists(Path("sub").c_str()));
    EXPECT_FALSE(FileExists(Path("missing.CHP").c_str()));
    EXPECT_FALSE(FileExists(nullptr));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(FileHelpersTest, WildcardCountsWhenAnOrdinaryFileMatches)
{
    Make("GXP1A2B.TMP");
    Make(".GXPhidden.TMP");
    fs::create_directory(folder_ / "GXPfolder.TMP");
    struct Case {
        const char* pattern;
        bool exists;
    };
    // Each '?' stands for exactly one character: GXP1A2B has four after GXP, so four marks match
    // and three don't.
    const Case cases[] = {
        {"GXP*.TMP", true}, {"GXP????.TMP", true}, {"GXP???.TMP", false}, {"*.CHP", false},
        {".GXP*", false},  // hidden files do not count
        {"GXPfold*", false}, // nor do folders
        {"*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FileExists(Path(c.pattern).c_str()), c.exists);
    }
    // The wildcard here is in the folder part and would fit the scratch folder itself, but
    // patterns are not expanded there.
    EXPECT_FALSE(FileExists((folder_.Path().string() + "*/GXP1A2B.TMP").c_str()));
}

TEST_F(FileHelpersTest, DirectoryExists)
{
    Make("file");
    EXPECT_TRUE(DirectoryExists(folder_.Path().c_str()));
    EXPECT_FALSE(DirectoryExists(Path("file").c_str()));
    EXPECT_FALSE(DirectoryExists(Path("none").c_str()));
    EXPECT_FALSE(DirectoryExists(nullptr));
}

TEST_F(FileHelpersTest, RemoveFile)
{
    std::string file = Make("old.BAK");
    EXPECT_TRUE(RemoveFile(file.c_str()));
    EXPECT_FALSE(fs::exists(file));
    // Removing a file that is already gone reports failure, so true means that this call deleted
    // something.
    EXPECT_FALSE(RemoveFile(file.c_str()));
    EXPECT_FALSE(RemoveFile(nullptr));
    // A folder must be refused even when empty, and must still be there afterwards.
    fs::create_directory(folder_ / "sub");
    EXPECT_FALSE(RemoveFile(Path("sub").c_str()));
    EXPECT_TRUE(fs::exists(folder_ / "sub"));
}
