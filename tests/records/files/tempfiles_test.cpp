/*
 * Checks where temporary files are created, how they are named and when creation is refused. The
 * fixture redirects TMPDIR, so the private folder and its files land inside a scratch folder.
 * Creation comes in two forms, into a string and into a fixed buffer, and both really create the
 * file rather than only choosing a name.
 */
#include "records/files/tempfiles.h"

#include "scopedenv.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Points TMPDIR at a scratch folder of this test's own for its duration.
class TempFilesTest : public ::testing::Test {
protected:
    // Must stay declared before the variable below, whose initializer uses its path. Members are
    // destroyed in reverse order, so the folder also outlives the redirection.
    TestFolder folder_;
    ScopedEnv tmpDir_{"TMPDIR", folder_.Path().string()};
};

} // namespace

TEST_F(TempFilesTest, TempDirectoryIsTheUsersPrivateFolderWithTrailingSlash)
{
    std::string dir;
    ASSERT_TRUE(GetTempDirectory(dir));
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // The first parent_path only drops the trailing slash, the second goes up one level: "/t/x/"
    // becomes "/t/x", then "/t".
    EXPECT_EQ(fs::path(dir).parent_path().parent_path(), folder_.Path());
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    // Permission bits must be exactly owner-only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TempFilesTest, CreateTempFileNameMakesEmptyUniqueFiles)
{
    std::string dir;
    ASSERT_TRUE(GetTempDirectory(dir));
    std::string first, second;
    ASSERT_TRUE(CreateTempFileName("GXP", first));
    ASSERT_TRUE(CreateTempFileName("GXP", second));
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        SCOPED_TRACE(path);
        fs::path p(path);
        EXPECT_EQ(p.parent_path().string() + "/", dir);
        EXPECT_TRUE(p.filename().string().starts_with("GXP"));
        EXPECT_EQ(p.extension(), ".TMP");
        EXPECT_TRUE(fs::is_regular_file(p));
        EXPECT_EQ(fs::file_size(p), 0u);
    }
}

TEST_F(TempFilesTest, CreateTempFileNameIntoBuffer)
{
    char buffer[kTempPathBufferSize] = {};
    ASSERT_TRUE(CreateTempFileName("GXD", buffer));
    EXPECT_TRUE(fs::is_regular_file(buffer));
    EXPECT_TRUE(fs::path(buffer).filename().string().starts_with("GXD"));
    EXPECT_FALSE(CreateTempFileName("GXD", static_cast<char*>(nullptr)));
}

TEST_F(TempFilesTest, PathTooLongForTheBufferIsRefusedAndLeavesNoFile)
{
    // A deep TMPDIR makes the full path longer than the buffer can hold.
    fs::path deep = folder_.Path();
    // The directory alone reaches the buffer size, so no file name can fit, whatever its length.
    while (deep.string().size() < kTempPathBufferSize)
        deep /= std::string(40, 'd');
    fs::create_directories(deep);
    ::setenv("TMPDIR", deep.c_str(), 1);
    char buffer[kTempPathBufferSize] = {};
    EXPECT_FALSE(CreateTempFileName("GXP", buffer));
    std::string dir;
    // Asked again after TMPDIR has changed, so this is the folder the refused call would have
    // used; it must hold no leftover file.
    ASSERT_TRUE(GetTempDirectory(dir));
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(TempFilesTest, PrefixNamingAnotherFolderIsRefused)
{
    std::string path = "unchanged";
    // The prefix becomes part of the file name, so one with a path in it must fail and leave the
    // caller's string as it was.
    EXPECT_FALSE(CreateTempFileName("../GXP", path));
    EXPECT_EQ(path, "unchanged");
}
