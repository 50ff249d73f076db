/*
 * Checks which permission bits a file has after an atomic write. New files must follow the umask,
 * while replaced files must keep their own mode, even when reached through a symbolic link. Each
 * test works in its own folder and sets the umask through a scoped object, since the umask belongs
 * to the whole process.
 */
#include "platform/atomicfile.h"

#include "scopedumask.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// stat follows links, so a link reports its target's mode. The mask drops the file type bits:
// 0100644 becomes 0644.
mode_t ModeOf(const fs::path& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The expected mode is 0666 without the umask's bits: 027 leaves 0640.
struct UmaskCase {
    mode_t umask;
    mode_t expected;
};

class AtomicFileModeTest : public testing::TestWithParam<UmaskCase> {};

// A file written beside and renamed is made by mkstemp for its owner only; the user's file
// gets the mode of any new file under the umask in force.
TEST_P(AtomicFileModeTest, ANewFileGetsTheModeOfAnyNewFileUnderTheUmask)
{
    TestFolder folder;
    ScopedUmask mask(GetParam().umask);
    EXPECT_EQ(NewFileMode(), GetParam().expected);
    const fs::path written = folder / "export.txt";
    ASSERT_TRUE(WriteFileAtomically(written, "text"));
    EXPECT_EQ(ModeOf(written), GetParam().expected);
    const fs::path copied = folder / "copy.chp";
    ASSERT_TRUE(ReplaceFileAtomically(copied, [](int fd) { return WriteAllBytes(fd, "bytes"); }));
    EXPECT_EQ(ModeOf(copied), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Umasks, AtomicFileModeTest,
                         testing::Values(UmaskCase{022, 0644}, UmaskCase{002, 0664},
                                         UmaskCase{077, 0600}, UmaskCase{027, 0640},
                                         UmaskCase{0, 0666}));

TEST(AtomicFile, AReplacedFileKeepsItsModeWhateverTheUmask)
{
    TestFolder folder;
    ScopedUmask mask(022);
    // Under umask 022 a new file would get 0644, which is not in this list, so a lost mode shows.
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0755}}) {
        const std::string path = folder.Write("chart.chp", "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileAtomically(path, "new"));
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(folder.Read("chart.chp"), "new");
    }
}

TEST(AtomicFile, ALinkedFileIsReplacedWithItsModeAndTheLinkStays)
{
    TestFolder folder;
    ScopedUmask mask(022);
    const std::string real = folder.Write("real.txt", "old");
    ASSERT_EQ(::chmod(real.c_str(), 0660), 0);
    fs::create_symlink(real, folder / "link.txt");
    // Renaming onto the link's own path would replace the link with a plain file.
    ASSERT_TRUE(WriteFileAtomically(folder / "link.txt", "new"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.txt")));
    EXPECT_EQ(ModeOf(real), 0660u);
    EXPECT_EQ(folder.Read("real.txt"), "new");
}

} // namespace
