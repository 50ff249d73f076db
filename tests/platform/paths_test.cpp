/*
 * Checks where the program looks for its own folder, its settings and its temporary files. The
 * tests point XDG_CONFIG_HOME, HOME or TMPDIR into a fresh TestFolder before they call the path
 * functions, because the answers depend on the environment at the time of the call. The temporary
 * folder gets the closest look: it must be a real directory with mode 0700 that belongs to the
 * effective user, and the unique files are created inside it.
 */
#include "platform/paths.h"

#include "scopedenv.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// symlink_status does not follow links, so a link would show its own mode and not that of its
// target.
fs::perms Mode(const fs::path& path) { return fs::symlink_status(path).permissions(); }

TEST(Paths, ProgramDirectoryIsTheExecutablesFolder)
{
    const std::string folder = ProgramDirectoryFromExecutable("ignored");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Appending an empty path adds the trailing slash that the returned folder has; without it the
    // two paths would differ.
    EXPECT_EQ(fs::path(folder), fs::read_symlink("/proc/self/exe").parent_path() / "");
}

TEST(Paths, UserConfigFolderFollowsXdgConfigHome)
{
    TestFolder folder;
    {
        // The inner block ends this setting before the same variable is set again below.
        ScopedEnv config("XDG_CONFIG_HOME", folder.File("cfg"));
        EXPECT_EQ(UserConfigFolder(), folder.Path() / "cfg" / "grallix");
        EXPECT_TRUE(fs::is_directory(folder.Path() / "cfg" / "grallix"));
    }
    // A relative XDG_CONFIG_HOME is ignored in favour of the home folder.
    ScopedEnv config("XDG_CONFIG_HOME", "relative");
    // HOME is redirected too, so that the fallback creates its folder inside the test folder and
    // not in the real home.
    ScopedEnv home("HOME", folder.File("home"));
    EXPECT_EQ(UserConfigFolder(), folder.Path() / "home" / ".config" / "grallix");
}

TEST(Paths, UserTempFolderIsPrivate)
{
    TestFolder folder;
    ScopedEnv tmp("TMPDIR", folder.Path().string());
    const fs::path temp = UserTempFolder();
    EXPECT_EQ(temp.parent_path(), folder.Path());
    EXPECT_EQ(Mode(temp), fs::perms::owner_all);
    struct stat st {};
    ASSERT_EQ(::lstat(temp.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(UserTempFolder(), temp) << "the second use finds the same folder";
}

TEST(Paths, UserTempFolderRefusesAnUnsafeFolder)
{
    TestFolder folder;
    ScopedEnv tmp("TMPDIR", folder.Path().string());
    // This must match the name UserTempFolder builds, or the prepared folder would never be met.
    // For user id 1000 it is grallix-1000.
    const fs::path expected = folder.Path() / ("grallix-" + std::to_string(::geteuid()));

    fs::create_directory(expected);
    // Set explicitly, since the mode of a new directory depends on the umask.
    fs::permissions(expected, fs::perms(0755));
    EXPECT_THROW(UserTempFolder(), std::runtime_error) << "open to others";

    fs::remove(expected);
    fs::create_directory(folder.Path() / "elsewhere");
    // The target is private and owned by the user, so the link itself is the one thing left to
    // refuse.
    fs::permissions(folder.Path() / "elsewhere", fs::perms(0700));
    fs::create_directory_symlink(folder.Path() / "elsewhere", expected);
    EXPECT_THROW(UserTempFolder(), std::runtime_error) << "a planted link";
}

TEST(Paths, UserTempFolderRefusesAnotherUsersFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    TestFolder folder;
    ScopedEnv tmp("TMPDIR", folder.Path().string());
    const fs::path expected = folder.Path() / ("grallix-" + std::to_string(::geteuid()));
    ASSERT_EQ(::mkdir(expected.c_str(), 0700), 0);
    // The mode stays 0700, which leaves the foreign owner as the reason for the refusal.
    ASSERT_EQ(::chown(expected.c_str(), 65534, 65534), 0);
    EXPECT_THROW(UserTempFolder(), std::runtime_error);
}

TEST(Paths, UniqueTempFilesAreNewAndPrivate)
{
    TestFolder folder;
    ScopedEnv tmp("TMPDIR", folder.Path().string());
    const fs::path first = MakeUniqueTempFile("GXP", ".CHP");
    const fs::path second = MakeUniqueTempFile("GXP", ".CHP");
    EXPECT_NE(first, second);
    for (const fs::path& file : {first, second}) {
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(fs::file_size(file), 0u);
        EXPECT_EQ(file.parent_path(), UserTempFolder());
        EXPECT_TRUE(file.filename().string().starts_with("GXP")) << file;
        EXPECT_EQ(file.extension(), ".CHP");
        EXPECT_EQ(file.filename().string().size(), std::string("GXPxxxxxx.CHP").size());
        EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write);
    }
    // A slash in the prefix or the extension could lead out of the temporary folder.
    EXPECT_THROW(MakeUniqueTempFile("../GXP"), std::runtime_error);
    EXPECT_THROW(MakeUniqueTempFile("GXP", "/x"), std::runtime_error);
}

} // namespace

TEST(Paths, FolderSettingsAreRelativeToTheProgramWhenTheyBeginWithADot)
{
    const std::filesystem::path program = "/opt/grallix";
    // Paths compare part by part, so "../shared" is expected unresolved. "D:/Templates" has its
    // backslashes turned but is not joined to the program folder, although Linux sees a relative
    // path.
    struct Case {
        const char* value;
        std::filesystem::path folder;
    } cases[] = {
        {".\\template", program / "template"},
        {"./css", program / "css"},
        {".", program},
        {"..\\shared", program / "../shared"},
        {"/srv/templates", "/srv/templates"},
        {"D:\\Templates", "D:/Templates"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveProgramFolderSetting(c.value, program), c.folder) << c.value;
}
