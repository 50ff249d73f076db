/*
 * Checks that the list puts added paths in front, and that Save and Load carry it through numbered
 * keys in an ini section.
 */
#include "app/files/recentfilelist.h"

#include "testfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RecentFileList, LoadStopsAtTheFirstMissingKey)
{
    TestFolder folder;
    // Key 2 is absent, so reading ends after /b.CHP and key 3 is not reached.
    const std::string ini = folder.Write("h.ini", "[ChartHistory]\n0=/a.CHP\n1=/b.CHP\n3=/d.CHP\n");
    RecentFileList list;
    list.Load(ini);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/a.CHP", "/b.CHP"}));
}

TEST(RecentFileList, KeepsFiveMostRecentFirstWithoutRepeats)
{
    RecentFileList list;
    // /6 pushes out /1, the second /3 moves to the front instead of repeating, and Unsaved2 and
    // the empty path change nothing.
    for (const char* path : {"/1", "/2", "/3", "/4", "/5", "/6", "/3", "Unsaved2", ""})
        list.Add(path);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/3", "/6", "/5", "/4", "/2"}));
}

TEST(RecentFileList, LongPathsAreKeptWhole)
{
    TestFolder folder;
    const std::string ini = folder.File("h.ini");
    // 411 characters in all, so a fixed-size read buffer of 256 would show up as a cut path.
    const std::string longPath = "/" + std::string(400, 'x') + "/chart.CHP";
    RecentFileList list;
    list.Add("/short.CHP");
    list.Add(longPath);
    ASSERT_TRUE(list.Save(ini));
    RecentFileList again;
    again.Load(ini);
    EXPECT_EQ(again.Entries(), (std::vector<std::string>{longPath, "/short.CHP"}));
    // Saving a shorter list leaves no stale keys behind.
    again.Remove(longPath);
    ASSERT_TRUE(again.Save(ini));
    EXPECT_EQ(ReadFileBytes(ini), "[ChartHistory]\n0=/short.CHP\n");
}

} // namespace
