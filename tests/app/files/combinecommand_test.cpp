// The application's Combine command end to end: two chart files opened, the combine dialog
// driven as the user drives it, the combined chart opened as a new untitled chart beside them,
// and the two chart files left as they were.
#include "app/application/gxapplication.h"
#include "app/files/chartdocumentopener.h"
#include "app/frame/commandids.h"
#include "app/frame/gxmainframe.h"
#include "chart/file/chartfilecopy.h"
#include "chart/model/chartmodelhost.h"
#include "chart/samplechart.h"
#include "chart/ui/chartinfolistbox.h"
#include "chart/ui/combinedialog.h"
#include "platform/headlessui.h"
#include "records/document/recordstreamables.h"
#include "testfolder.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CombineCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterRecordStreamables();
        RegisterChartModelStreamables();
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        ini_ = folder_.File("test.ini");
    }

    // A chart of rows records (accession numbers from first) saved under name.
    std::string SaveChart(const char* name, int rows, int first)
    {
        SampleChart chart(rows, 3);
        for (int r = 0; r < rows; ++r)
            chart.records[static_cast<std::size_t>(r)]->SetAccession(("AN-" + std::to_string(first + r)).c_str());
        const std::string path = folder_.File(name);
        std::string workingCopy;
        {
            ChartDocHeader header;
            EXPECT_TRUE(chart.WriteAll(header));
            workingCopy = header.Path();
        }
        EXPECT_TRUE(CopyChartFile(workingCopy.c_str(), path.c_str(), false));
        std::filesystem::remove(workingCopy);
        return path;
    }

    TestFolder folder_;
    std::string ini_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
};

TEST_F(CombineCommandTest, TheCombinedChartOpensUntitledBesideItsSources)
{
    const std::string base = SaveChart("base.CHP", 2, 0);
    const std::string later = SaveChart("later.CHP", 2, 1);
    const std::string baseBytes = ReadFileBytes(base);
    const std::string laterBytes = ReadFileBytes(later);
    GxApplication app(folder_.Path().string());
    app.InitInstance({"grallix", "-I" + ini_, base, later});
    auto* opener = dynamic_cast<ChartDocumentOpener*>(&app.Opener());
    ASSERT_NE(opener, nullptr);
    ASSERT_EQ(opener->DocumentCount(), 2);
    ASSERT_TRUE(app.MainFrame()->IsCommandEnabled(Cmd::Combine));

    bool driven = false;
    QTimer::singleShot(0, [&driven] {
        auto* dialog = qobject_cast<MergeDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* open = dialog->findChild<ChartInfoListBox*>("openList");
        auto* add = dialog->findChild<QPushButton*>("addButton");
        while (open && add && open->count() > 0) {
            open->setCurrentRow(0);
            add->click();
        }
        driven = true;
        dialog->findChild<QPushButton*>("createButton")->click();
    });
    app.MainFrame()->Dispatch(Cmd::Combine);
    ASSERT_TRUE(driven);
    ASSERT_EQ(opener->DocumentCount(), 3) << (ui_->Messages().empty() ? "" : ui_->Messages().back().text);
    const std::vector<std::unique_ptr<ChartInfo>> charts = opener->ChartSummaries();
    ASSERT_EQ(charts.size(), 3u);
    EXPECT_EQ(charts[0]->path, base);
    EXPECT_EQ(charts[1]->path, later);
    EXPECT_TRUE(charts[2]->path.empty());
    // AN-0 and AN-1 of the base, AN-2 added by the later chart (AN-1 is in both).
    EXPECT_EQ(charts[2]->visibleRows, 3);
    EXPECT_EQ(ReadFileBytes(base), baseBytes);
    EXPECT_EQ(ReadFileBytes(later), laterBytes);
    opener->CloseAll();
}

} // namespace
