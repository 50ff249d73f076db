/*
 * Checks that the Records command and a double click on a row header both ask the window's side
 * view opener for the right row. The opener used here only notes each call, and it is set before
 * the command because Records stays disabled without one.
 */
#include "chartwindowfixture.h"

#include "view/chartview/chartview.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/window/sideviewopener.h"

#include <QApplication>

#include <vector>

namespace {

// Notes the records windows asked for.
class RecordingSideViews : public SideViewOpener {
public:
    void ShowRecords(ChartViewWindow& chart, Row* row) override
    {
        charts.push_back(&chart);
        rows.push_back(row);
    }
    void ShowPublisherImages(ChartViewWindow&, Row*) override {}
    void ShowCellImage(ChartViewWindow&, int, int, const std::string&) override {}

    std::vector<ChartViewWindow*> charts;
    std::vector<Row*> rows;
};

TEST_F(ChartWindowTest, RecordsOpensTheRecordsWindowAtTheCurrentRow)
{
    ChartViewWindow& window = Open();
    RecordingSideViews sideViews;
    window.SetSideViewOpener(&sideViews);
    ASSERT_TRUE(window.IsCommandEnabled(ChartCmd::Records));
    window.Palette().GoToCell(2, 1);
    window.RunCommand(ChartCmd::Records);
    ASSERT_EQ(sideViews.rows.size(), 1u);
    EXPECT_EQ(sideViews.charts.front(), &window);
    // Compares pointers: the opener must be given the document's own row, not merely one with
    // equal content.
    EXPECT_EQ(sideViews.rows.front(), document_->GetRows().GetRow(2));
}

// A double click on a row header is the Records command on that row.
TEST_F(ChartWindowTest, ARowHeadersDoubleClickOpensTheRecordsWindow)
{
    ChartViewWindow& window = Open();
    RecordingSideViews sideViews;
    window.SetSideViewOpener(&sideViews);
    window.Palette().GoToCell(3, 0);
    emit window.Palette().RowHeaderDoubleClicked(3);
    // Gives the event loop a turn, so the check also holds if the window opens the records by a
    // posted step.
    QApplication::processEvents();
    ASSERT_EQ(sideViews.rows.size(), 1u);
    EXPECT_EQ(sideViews.rows.front(), document_->GetRows().GetRow(3));
}

} // namespace
