// Opening a chart on screen: a generated chart file of 10,000 rows opened through the program's
// own road into its chart window (the document manager, the window in an MDI child of the main
// frame, the grid filled and painted once) against the same open done headless in the same run
// (the document loaded and its view filled for a window-less host). Prints the ratio; aim: the
// window costs at most 1.5 times the headless open.

#include "app/files/chartdocumentopener.h"
#include "app/frame/commandtable.h"
#include "app/frame/gxmainframe.h"
#include "chart/document/chartdoc.h"
#include "chart/model/chartmodelhost.h"
#include "view/chartview/chartview.h"
#include "view/chartview/headlesschartviewhost.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/window/chartviewwindow.h"
#include "view/ui/grid/qttextmeasurer.h"
#include "records/document/recordstreamables.h"

#include "benchsupport.h"
#include "generatedchart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

using benchsupport::Measure;
using benchsupport::SecondsSince;
using benchcharts::kColumns;
using benchcharts::kRows;

constexpr int kRuns = 3;
constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;

int OpenHeadless(const std::filesystem::path& path)
{
    ChartDoc doc;
    if (!doc.Open(0, path.c_str()))
        return -1;
    QtTextMeasurer measurer(QApplication::font());
    HeadlessChartViewHost host(measurer, doc.GetRows().Count(), doc.GetColumns().Count());
    ChartView view(doc, host);
    view.SetupWindow();
    host.Grid().SetClientSize(kFrameWidth, kFrameHeight);
    host.Grid().Layout();
    return host.Grid().VisibleRowCount();
}

int OpenInWindow(GxMainFrame& frame, const std::filesystem::path& path)
{
    ChartDocumentOpener opener([&frame] { return &frame; });
    if (!opener.OpenChart(path.string()) || opener.Windows().empty())
        return -1;
    ChartViewWindow* window = opener.Windows().front();
    // The chart fills the frame, as the headless open's layout is given the frame's size.
    if (QWidget* child = window->parentWidget())
        child->showMaximized();
    QCoreApplication::processEvents();
    // One frame of the grid as the screen shows it.
    QImage image(window->Palette().viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    window->Palette().Paint(painter, image.rect());
    const int rows = window->Palette().layout().VisibleRowCount();
    opener.CloseAll();
    QCoreApplication::processEvents();
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterRecordStreamables();
    RegisterChartModelStreamables();
    benchsupport::TempFolder folder;
    const std::filesystem::path chartPath = folder.path() / "startup.chp";
    benchcharts::WriteGeneratedChartFile(chartPath);

    CommandTable commands;
    GxMainFrame frame(QStringLiteral("Grallix"), commands, {});
    frame.resize(kFrameWidth, kFrameHeight);
    frame.show();
    QCoreApplication::processEvents();

    Measure headless, window;
    for (int run = 0; run < kRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        const int headlessRows = OpenHeadless(chartPath);
        headless.Take(SecondsSince(start), headlessRows);
        start = std::chrono::steady_clock::now();
        const int windowRows = OpenInWindow(frame, chartPath);
        window.Take(SecondsSince(start), windowRows);
        if (headlessRows != kRows || windowRows != kRows) {
            std::fprintf(stderr, "the chart did not open whole (%d and %d rows)\n", headlessRows, windowRows);
            return 1;
        }
    }
    std::printf("Chart of %d rows, %d columns (best of %d runs each)\n", kRows, kColumns, kRuns);
    std::printf("  headless open %8.1f ms   into its window %8.1f ms   ratio %.2f (aim: at most 1.5)\n",
                headless.bestSeconds * 1e3, window.bestSeconds * 1e3, window.bestSeconds / headless.bestSeconds);
    return 0;
}
