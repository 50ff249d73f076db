#include "chart/manager/gxdocmanager.h"
#include "chartdoctesting.h"
#include "scopedumask.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

using ChartFileModeTest = ChartDocTest;

// A chart saved under a new name is readable as any new file of the user is (the working copy
// in the private temporary folder stays the owner's alone); a chart saved over a file keeps
// that file's mode.
TEST_F(ChartFileModeTest, ASavedChartGetsTheUmasksModeOrKeepsTheModeOfTheFileItReplaces)
{
    ScopedUmask mask(022);
    SampleChart chart;
    const std::string path = WriteChart(chart);
    EXPECT_EQ(ModeOf(path), 0644u);
    GxDocManager manager;
    std::unique_ptr<ChartDoc> doc = manager.OpenChart(path);
    ASSERT_TRUE(doc);
    EXPECT_EQ(ModeOf(doc->GetWorkingPath()), 0600u);

    const std::string saved = folder_.File("saved as.chp");
    doc->SetChartTitle("first");
    doc->SetDocPath(saved.c_str());
    ASSERT_TRUE(manager.CmFileSave(*doc));
    EXPECT_EQ(ModeOf(saved), 0644u);

    ASSERT_EQ(::chmod(saved.c_str(), 0660), 0);
    doc->SetChartTitle("second");
    ASSERT_TRUE(manager.CmFileSave(*doc));
    EXPECT_EQ(ModeOf(saved), 0660u);
    EXPECT_EQ(ModeOf(doc->GetWorkingPath()), 0600u);
    ChartDoc again;
    ASSERT_TRUE(again.Open(0, saved.c_str()));
    EXPECT_STREQ(again.GetChartTitle(), "second");
}

} // namespace
