/*
 * Checks how working copies are recognised, how backup names are formed, and how chart files are
 * copied and renamed. The name tests compare paths, while the copy test works on real files in its
 * own folder, each step building on the files left by the one before.
 */
#include "chart/file/chartfilenames.h"

#include "chart/file/chartfilecopy.h"
#include "platform/paths.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(ChartFileNames, WorkingCopiesAreOnlyTheProgramsOwn)
{
    TestFolder folder;
    const fs::path temp = UserTempFolder();
    struct Case {
        fs::path path;
        bool workingCopy;
    };
    // Three things must hold together: the file lies directly in the temp folder, its name
    // contains GXP in capitals, not necessarily at the start, and it ends in .TMP in either case.
    const Case cases[] = {
        {temp / "GXPa1B2c3.TMP", true},
        {temp / "GXPa1B2c3.tmp", true},
        {temp / "xGXPx.Tmp", true},
        {temp / "gxpa1.TMP", false},   // the prefix is case-sensitive
        {temp / "GXPa1.TMPX", false},
        {temp / "GXPa1", false},
        {temp / "sub" / "GXPa1.TMP", false},
        {folder / "GXPa1B2c3.TMP", false}, // a user's file named like one
        {fs::path("GXPa1B2c3.TMP"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTempChartName(c.path.string().c_str()), c.workingCopy) << c.path;
    EXPECT_FALSE(IsTempChartName(nullptr));
    EXPECT_FALSE(IsTempChartName(""));
}

TEST(ChartFileNames, BackupName)
{
    EXPECT_EQ(MakeBackupName("/d/charts/study.cht"), "/d/charts/study.BAK");
    EXPECT_EQ(MakeBackupName("/d/charts/study"), "/d/charts/study.BAK");
    // The last extension of the file name is replaced; the dot in the folder name plays no part.
    EXPECT_EQ(MakeBackupName("/d/a.b/study.x.cht"), "/d/a.b/study.x.BAK");
}

TEST(ChartFileCopy, CopiesWholeOrNotAtAll)
{
    TestFolder folder;
    const std::string from = (folder / "a.cht").string();
    WriteFileBytes(from, std::string(3 << 20, 'q') + "end");
    const std::string to = (folder / "b.cht").string();
    EXPECT_TRUE(CopyChartFile(from.c_str(), to.c_str(), true));
    EXPECT_EQ(ReadFileBytes(to), ReadFileBytes(from));
    EXPECT_FALSE(CopyChartFile(from.c_str(), to.c_str(), true)); // exists
    WriteFileBytes(from, "new");
    EXPECT_TRUE(CopyChartFile(from.c_str(), to.c_str(), false));
    // The target held over 3 MiB before, so this also shows that nothing of the longer content
    // remains.
    EXPECT_EQ(ReadFileBytes(to), "new");
    EXPECT_FALSE(CopyChartFile((folder / "none").string().c_str(), to.c_str(), false));

    // A folder that cannot be written: failure, and nothing left behind.
    const fs::path shut = folder / "shut";
    fs::create_directory(shut);
    ::chmod(shut.c_str(), 0500);
    // Root may write despite mode 0500, so the check runs only where the folder really refuses
    // writes.
    if (::access(shut.c_str(), W_OK) != 0) {
        EXPECT_FALSE(CopyChartFile(from.c_str(), (shut / "c.cht").string().c_str(), false));
        EXPECT_TRUE(fs::is_empty(shut));
    }
    ::chmod(shut.c_str(), 0700);

    EXPECT_TRUE(RenameReplacing(to.c_str(), (folder / "c.cht").string().c_str(), false));
    EXPECT_FALSE(fs::exists(to));
    WriteFileBytes(to, "other");
    // Without permission to replace, an existing target makes the rename fail.
    EXPECT_FALSE(RenameReplacing(to.c_str(), (folder / "c.cht").string().c_str(), false));
    EXPECT_TRUE(RenameReplacing(to.c_str(), (folder / "c.cht").string().c_str(), true));
    EXPECT_EQ(ReadFileBytes(folder / "c.cht"), "other");
}
