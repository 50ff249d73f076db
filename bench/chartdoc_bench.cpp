// The chart document: a generated chart of 10,000 rows, 30 columns of one-line and multi-line
// cells and 10,000 records, opened (working copy and full load) and quick-saved after one
// cell changed, each against `cp` of the same file in the same run. Prints the ratios and the
// peak memory of the open (measured in a process of its own). Aims: the open within 6 times
// `cp` (one copy is the working copy itself), the quick save within 3 times `cp`, the open's
// peak memory under 3 times the file's size.

#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "chart/file/chartfilecopy.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/recordsection.h"
#include "chart/sections/rowsection.h"
#include "records/definitions/dbinformation.h"
#include "records/document/recordstreamables.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"

#include "benchsupport.h"
#include "generatedchart.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using benchsupport::Measure;
using benchsupport::RunCp;
using benchsupport::SecondsSince;
using benchsupport::StatusKilobytes;

using benchcharts::kColumns;
using benchcharts::kRows;

// The peak resident memory, in kilobytes, of this program run again with these arguments:
// it prints its own.
long ChildPeakKilobytes(const char* self, const std::vector<std::string>& args)
{
    std::string command = "'" + std::string(self) + "'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    long kb = -1;
    if (std::fscanf(pipe, "%ld", &kb) != 1)
        kb = -1;
    return pclose(pipe) == 0 ? kb : -1;
}

struct Results {
    Measure open, cpOpen, save, cpSave;
};

} // namespace

int main(int argc, char** argv)
{
    RegisterRecordStreamables();
    RegisterChartModelStreamables();
    // Run again by itself to measure the open alone: "--open PATH", or "--idle".
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) {
        ChartDoc doc;
        const bool opened = doc.Open(0, argv[2]) && doc.GetRows().Count() == kRows;
        std::printf("%ld\n", StatusKilobytes("VmHWM"));
        return opened ? 0 : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "--idle") == 0) {
        std::printf("%ld\n", StatusKilobytes("VmHWM"));
        return 0;
    }

    benchsupport::TempFolder folder;
    const fs::path chartPath = folder.path() / "chart.chp";
    benchcharts::WriteGeneratedChartFile(chartPath);
    const fs::path copy = folder.path() / "copy.chp";

    Results r;
    benchmark::RegisterBenchmark("ChartDoc/Open", [&](benchmark::State& s) {
        for (auto _ : s) {
            ChartDoc opened;
            const auto start = std::chrono::steady_clock::now();
            const int rows = opened.Open(0, chartPath.c_str()) ? opened.GetRows().Count() : -1;
            r.open.Take(SecondsSince(start), rows);
            if (rows != kRows)
                s.SkipWithError("open failed");
        }
    })->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Cp/SameFileForOpen", [&](benchmark::State& s) {
        for (auto _ : s)
            r.cpOpen.Take(RunCp(chartPath, copy), 0);
    })->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
    ChartDoc doc;
    if (!doc.Open(0, chartPath.c_str()))
        throw std::runtime_error("the chart could not be opened");
    benchmark::RegisterBenchmark("ChartDoc/QuickSaveAfterOneCell", [&](benchmark::State& s) {
        int edit = 0;
        for (auto _ : s) {
            const auto start = std::chrono::steady_clock::now();
            Row* row = doc.GetRows().GetRow(kRows / 2);
            row->GetCellEntry(0, 0)->SetText(("edited " + std::to_string(++edit)).c_str());
            row->SetModified(true);
            doc.WriteRows(false);
            doc.FlushChart();
            doc.SetDirty(true);
            if (!doc.Commit(false))
                s.SkipWithError("save failed");
            r.save.Take(SecondsSince(start), 1);
        }
    })->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Cp/SameFileForSave", [&](benchmark::State& s) {
        for (auto _ : s)
            r.cpSave.Take(RunCp(chartPath, copy), 0);
    })->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double mb = static_cast<double>(fs::file_size(chartPath)) / 1e6;
    const long idleKb = ChildPeakKilobytes(argv[0], {"--idle"});
    const long openKb = ChildPeakKilobytes(argv[0], {"--open", chartPath.string()});
    std::printf("\nChart of %d rows, %d columns, %d records: %.1f MB (best run each)\n", kRows, kColumns, kRows, mb);
    std::printf("  open (working copy and load) %7.1f ms   cp %7.1f ms   ratio %.2f (aim: at most 6)\n",
                r.open.bestSeconds * 1e3, r.cpOpen.bestSeconds * 1e3, r.open.bestSeconds / r.cpOpen.bestSeconds);
    std::printf("  quick save after one cell    %7.1f ms   cp %7.1f ms   ratio %.2f (aim: at most 3)\n",
                r.save.bestSeconds * 1e3, r.cpSave.bestSeconds * 1e3, r.save.bestSeconds / r.cpSave.bestSeconds);
    if (idleKb > 0 && openKb > 0) {
        const double openMb = static_cast<double>(openKb - idleKb) * 1024 / 1e6;
        std::printf("  peak memory of the open %.1f MB above the program's own %.1f MB: %.2f times the file "
                    "(aim: under 3)\n",
                    openMb, static_cast<double>(idleKb) * 1024 / 1e6, openMb / mb);
    }
    return 0;
}
