// Long work through the program's own window, as the user sees it: on the xcb platform (under
// Xvfb, started for the run, when no display is set), with the Qt user-interface services, the
// main frame and the progress windows on the screen. Each is timed beside the same work done
// headless (no windows, the recording user interface of the tests) in the same run:
//
//   import   a generated STN transcript of 10,000 answers imported into a new chart that opens
//            (into a chart window in the frame; headless into a chart document and its view
//            laid out for a window-less host of the frame's size); the headless import alone,
//            up to its chart file, is printed too
//   export   that chart exported as tab-delimited text, with the export's busy cursor
//   combine  two such charts combined into a new one (with its progress window), which opens
//            as the import's chart does
//
// Prints each one's times and their ratio; aim: the window costs at most 1.2 times the
// headless work.

#include "analysis/registeranalysissteps.h"
#include "app/files/chartdocumentopener.h"
#include "app/frame/commandtable.h"
#include "app/frame/gxmainframe.h"
#include "chart/combine/merger.h"
#include "chart/combine/mergeoptions.h"
#include "chart/document/chartdoc.h"
#include "chart/document/chartinfo.h"
#include "chart/import/importchoices.h"
#include "chart/import/importer.h"
#include "chart/import/newchartopener.h"
#include "chart/manager/gxdocmanager.h"
#include "chart/model/chartmodelhost.h"
#include "export/chartdocexporttarget.h"
#include "export/text/textexport.h"
#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "platform/ui/qtuiservices.h"
#include "readers/registerreaders.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/document/recordstreamables.h"
#include "records/statusdialog.h"
#include "records/waitcursor.h"
#include "view/chartview/chartview.h"
#include "view/chartview/headlesschartviewhost.h"
#include "view/ui/window/chartviewwindow.h"
#include "view/ui/grid/qttextmeasurer.h"

#include "../tests/readers/stntranscriptgenerator.h"
#include "benchsupport.h"

#include <QApplication>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using benchsupport::Measure;
using benchsupport::SecondsSince;

constexpr int kAnswers = 10'000;
constexpr int kRuns = 3;
constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 900;
constexpr double kAim = 1.2;
constexpr const char* kUnderXvfb = "GX_WINDOW_BENCH_UNDER_XVFB";

fs::path ShippedDefinitions()
{
    // The source tree's, wherever the benchmark is started from.
    return fs::path(GX_SOURCE_DIR) / "resources" / "definitions";
}

// Without a display the benchmark runs itself again under xvfb-run, which gives it one.
void RunUnderXvfbWithoutDisplay(char** argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty(kUnderXvfb))
        return;
    setenv(kUnderXvfb, "1", 1);
    std::vector<char*> args;
    std::string xvfbRun = "xvfb-run", automatic = "-a", server = "-s",
                screen = "-screen 0 1920x1080x24";
    for (std::string* s : {&xvfbRun, &automatic, &server, &screen})
        args.push_back(s->data());
    for (char** a = argv; *a; ++a)
        args.push_back(*a);
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::fprintf(stderr, "no display is set and xvfb-run could not be started (Debian xvfb)\n");
    std::exit(1);
}

// The headless side: the new chart opens into a chart document and a view laid out for a
// window-less host of the frame's size, as the chart window's view is.
class HeadlessOpener : public NewChartOpener {
public:
    bool OpenNewChart(const fs::path& path) override
    {
        Close();
        const auto start = std::chrono::steady_clock::now();
        document = manager.OpenChart(path.string());
        if (!document)
            return false;
        host = std::make_unique<HeadlessChartViewHost>(measurer, document->GetRows().Count(),
                                                       document->GetColumns().Count());
        view = std::make_unique<ChartView>(*document, *host);
        view->SetupWindow();
        host->Grid().SetClientSize(kFrameWidth, kFrameHeight);
        host->Grid().Layout();
        openSeconds = SecondsSince(start);
        return true;
    }
    int Rows() const { return document ? document->GetRows().Count() : -1; }
    void Close()
    {
        view.reset();
        host.reset();
        document.reset();
    }

    GxDocManager manager;
    QtTextMeasurer measurer{QApplication::font()};
    std::unique_ptr<ChartDoc> document;
    std::unique_ptr<HeadlessChartViewHost> host;
    std::unique_ptr<ChartView> view;
    double openSeconds = 0;
};

void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// Lets the frame show what it was given, as it does when the work returns to the event loop.
void Settle()
{
    QCoreApplication::processEvents();
}

int WindowRows(const ChartDocumentOpener& opener, std::size_t index)
{
    const std::vector<ChartViewWindow*> windows = opener.Windows();
    if (index >= windows.size())
        return -1;
    if (QWidget* child = windows[index]->parentWidget())
        child->showMaximized();
    Settle();
    return windows[index]->Document().GetRows().Count();
}

bool Export(ChartDoc& chart, const fs::path& path, const std::string& ini)
{
    // As the export dialog runs it, once the file is chosen.
    WaitCursor busy(nullptr, true);
    ChartDocExportTarget target(chart);
    return ExportChartText(TextExportKind::kTabDelimited, target.WalkSource(), path, ini).written;
}

// Combines the charts as the Create Combined Chart dialog does (its progress window included)
// and returns the new chart's path.
std::string Combine(const std::vector<std::unique_ptr<ChartInfo>>& summaries, UiWindow* owner)
{
    std::vector<const ChartInfo*> charts;
    for (const auto& summary : summaries)
        charts.push_back(summary.get());
    Merger merger(MergeOptions{});
    bool combined = false;
    {
        StatusDialog progress(owner, nullptr, true, "Progress", "Creating combined chart",
                              "Creating combined chart",
                              "Do you want to cancel combined chart creation?", true);
        progress.Create();
        progress.SetRange(100);
        combined = merger.Combine(charts, &progress);
    }
    if (!combined)
        Fail("the combine failed: " + merger.ErrorText());
    return merger.GetResultPath();
}

struct Comparison {
    const char* name;
    Measure headless;
    Measure window;
};

void Print(const Comparison& c)
{
    const double ratio = c.window.bestSeconds / c.headless.bestSeconds;
    std::printf("  %-8s headless %8.1f ms   in the window %8.1f ms   ratio %.2f (aim: at most %.1f)\n",
                c.name, c.headless.bestSeconds * 1e3, c.window.bestSeconds * 1e3, ratio, kAim);
}

} // namespace

int main(int argc, char** argv)
{
    RunUnderXvfbWithoutDisplay(argv);
    // The platform the user's program runs on, not the tests' offscreen one.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication qtApp(argc, argv);

    benchsupport::TempFolder folder;
    const fs::path transcript = folder.path() / "transcript.txt";
    {
        std::ofstream out(transcript, std::ios::binary);
        stntest::StnTranscriptGenerator(2004).Write(out, kAnswers);
        if (!out)
            Fail("cannot write the benchmark transcript");
    }
    const fs::path ini = folder.path() / "grallix.ini";
    std::ofstream(ini).put('\n');
    // The program directory holds the groups files, which say how charts of several databases
    // combine.
    for (const fs::directory_entry& groups :
         fs::directory_iterator(fs::path(GX_SOURCE_DIR) / "resources" / "groups"))
        fs::copy_file(groups.path(), folder.path() / groups.path().filename());
    gxApp app(folder.path().string(), ini.string());
    RegisterReaders();
    RegisterAnalysisSteps();
    RegisterRecordStreamables();
    RegisterChartModelStreamables();
    const DBDefinitionMap index(ShippedDefinitions());

    CommandTable commands;
    GxMainFrame frame(QStringLiteral("Grallix"), commands, {});
    frame.resize(kFrameWidth, kFrameHeight);
    frame.show();
    ScopedUiServices qtServices = RegisterQtUiServices(frame.Window());
    Settle();

    ChartDocumentOpener windows([&frame] { return &frame; },
                                std::make_unique<AcceptingImportChoices>());
    windows.SetDefinitionIndex(&index);
    HeadlessOpener headless, second, combined;
    AcceptingImportChoices accept;

    Comparison import{"import", {}, {}};
    Comparison exported{"export", {}, {}};
    Comparison combine{"combine", {}, {}};
    Measure importAlone; // the headless import up to its new chart file, without the open
    try {
        // Each run times both sides, in turn first, so that neither gains from going second.
        // Headless: the recording user interface stands in for the windows meanwhile.
        auto headlessSide = [&] {
            auto recordingUi = std::make_unique<HeadlessUi>();
            const HeadlessUi& shown = *recordingUi;
            ScopedUiServices recording{std::move(recordingUi)};
            auto start = std::chrono::steady_clock::now();
            Importer importer(index, headless, accept);
            if (!importer.ImportMain(transcript) || headless.Rows() != kAnswers)
                Fail("the headless import did not chart every answer" +
                     (shown.Messages().empty() ? std::string()
                                               : ": " + shown.Messages().back().text));
            const double seconds = SecondsSince(start);
            import.headless.Take(seconds, headless.Rows());
            importAlone.Take(seconds - headless.openSeconds, headless.Rows());

            start = std::chrono::steady_clock::now();
            if (!Export(*headless.document, folder.path() / "headless.txt", ini.string()))
                Fail("the headless export failed");
            exported.headless.Take(SecondsSince(start), 0);

            // The second chart to combine with, imported the same way (not timed).
            Importer secondImporter(index, second, accept);
            if (!secondImporter.ImportMain(transcript) || second.Rows() != kAnswers)
                Fail("the second headless import failed");
            std::vector<std::unique_ptr<ChartInfo>> summaries;
            summaries.push_back(headless.document->GetChartSummary());
            summaries.push_back(second.document->GetChartSummary());
            start = std::chrono::steady_clock::now();
            const std::string result = Combine(summaries, UserInterface().MainWindow());
            if (!combined.OpenNewChart(result))
                Fail("the combined chart did not open headless" +
                     (shown.Messages().empty() ? std::string()
                                               : ": " + shown.Messages().back().text));
            combine.headless.Take(SecondsSince(start), combined.Rows());
            combined.Close();
            second.Close();
            headless.Close();
        };
        // Through the window.
        auto windowSide = [&] {
            auto start = std::chrono::steady_clock::now();
            if (!windows.ImportFile(transcript.string()) || WindowRows(windows, 0) != kAnswers)
                Fail("the import into the window did not chart every answer");
            import.window.Take(SecondsSince(start), kAnswers);

            ChartDoc& chart = windows.Windows().front()->Document();
            start = std::chrono::steady_clock::now();
            if (!Export(chart, folder.path() / "window.txt", ini.string()))
                Fail("the export from the window failed");
            exported.window.Take(SecondsSince(start), 0);
            Settle(); // the frame repaints where the busy cursor was: not the export's cost

            if (!windows.ImportFile(transcript.string()) || WindowRows(windows, 1) != kAnswers)
                Fail("the second import into the window failed");
            const std::vector<std::unique_ptr<ChartInfo>> summaries = windows.ChartSummaries();
            start = std::chrono::steady_clock::now();
            const std::string result = Combine(summaries, frame.Window());
            if (!windows.OpenNewChart(result) || WindowRows(windows, 2) < 1)
                Fail("the combined chart did not open in its window");
            combine.window.Take(SecondsSince(start), 0);
            windows.CloseAll();
            Settle();
        };
        for (int run = 0; run < kRuns; ++run) {
            if (run % 2 == 0) {
                headlessSide();
                windowSide();
            } else {
                windowSide();
                headlessSide();
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    const double mb = static_cast<double>(fs::file_size(transcript)) / 1e6;
    std::printf("Long work through the program's window on the %s platform (best of %d runs each)\n",
                qPrintable(QGuiApplication::platformName()), kRuns);
    std::printf("STN transcript of %d answers, %.1f MB; the chart of %d rows exported and combined "
                "with itself\n", kAnswers, mb, kAnswers);
    Print(import);
    std::printf("           (the headless import alone, to its chart file: %.1f ms, ratio %.2f)\n",
                importAlone.bestSeconds * 1e3, import.window.bestSeconds / importAlone.bestSeconds);
    Print(exported);
    Print(combine);
    return 0;
}
