// The exports of a generated chart of 10,000 rows and 30 columns (one-line and multi-line
// cells, one sub-table column) as tab-delimited text, CSV and HTML, each against writing the
// same number of bytes to a file in one buffered pass, in the same run. Prints each export's
// MB/s and the ratio of their times; the aim is a ratio of at most 3.

#include "chart/cells/chartcell.h"
#include "chart/columns/column.h"
#include "chart/fonts/font.h"
#include "chart/rows/row.h"
#include "export/html/htmlexport.h"
#include "export/text/textexport.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using benchsupport::Measure;
using benchsupport::SecondsSince;

constexpr int kRows = 10'000;
constexpr int kColumns = 30;

// The walk source in main holds pointers to both lists, so this object has to outlive the
// benchmark runs.
struct Chart {
    ColumnList columns;
    RowList rows;
};

void BuildChart(Chart& chart)
{
    // Ten words, matching the inclusive range 0 to 9 of pick below: a shorter list needs a smaller
    // range too, or the index runs past its end.
    static const char* const words[] = {"rotary", "pump", "impeller", "housing", "US",
                                        "5123456", "A61K31/00", "method", "claim", "seal"};
    // The fixed seed gives the same cell texts from run to run with the same standard library, so
    // that their figures can be compared.
    std::mt19937 rng(2026);
    std::uniform_int_distribution<int> pick(0, 9);
    for (int c = 0; c < kColumns; ++c) {
        ColumnSpec spec;
        spec.tag = "T" + std::to_string(c);
        spec.title = c == 5 ? "Patents\n120\tNumber\t80\tDate" : "Column " + std::to_string(c);
        spec.width = 120;
        chart.columns.AddColumn(std::make_unique<Column>(spec, c, 0));
    }
    for (int r = 0; r < kRows; ++r) {
        auto row = std::make_unique<Row>();
        for (int c = 0; c < kColumns; ++c) {
            std::string text;
            if (c == 5) {
                text = "US 5123456\t19920616\nEP 400000\t19900101";
            } else {
                // Column 5 is handled above. Of the others, columns 0, 3, 6 and so on up to 27 get
                // three lines of six words, and the remaining 19 columns get one line.
                const int lines = c % 3 == 0 ? 3 : 1;
                for (int l = 0; l < lines; ++l) {
                    if (l)
                        text += "\r\n";
                    for (int w = 0; w < 6; ++w)
                        text += std::string(w ? " " : "") + words[pick(rng)];
                }
            }
            row->GetCells()->AddCell()->AddEntry(text.c_str(), 1);
        }
        // The list takes the row over here; the local pointer is empty afterwards, so the cells
        // have to be filled before this call.
        chart.rows.AddRow(std::move(row));
    }
}

// Writes bytes as one buffered pass, as a file of that size is written at the least.
void BareWrite(benchmark::State& state, const fs::path& path, std::uintmax_t bytes, Measure& measure)
{
    const std::string block(1 << 16, 'x');
    for (auto _ : state) {
        // The clock runs over opening and closing as well as writing: close hands over what the
        // stream still buffers, and stopping earlier would leave that out.
        const auto start = std::chrono::steady_clock::now();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        std::uintmax_t left = bytes;
        while (left > 0) {
            // The last block is cut to what is left: 150,000 bytes go out as 65,536, 65,536 and
            // 18,928. With zero bytes the loop is skipped and the file stays empty.
            const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size()));
            out.write(block.data(), static_cast<std::streamsize>(n));
            left -= n;
        }
        out.close();
        measure.Take(SecondsSince(start), 0);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// The two measures live outside the benchmark functions because the library may call a function
// several times while it settles the iteration count, and main reads the results only after the
// runs.
struct ExportCase {
    const char* name;
    fs::path path;
    Measure exportTime;
    Measure bare;
};

} // namespace

int main(int argc, char** argv)
{
    benchsupport::TempFolder folder;
    Chart chart;
    BuildChart(chart);
    FontList fonts(false);
    ChartWalkSource source;
    source.columns = &chart.columns;
    source.rows = &chart.rows;
    const std::string ini = (folder.path() / "grallix.ini").string();
    HTMLExportInfo html("HTML", ini);
    html.keepLinks = true;

    // The benchmarks registered below keep references to these elements, so the vector must not
    // grow between registration and the end of the runs.
    std::vector<ExportCase> cases = {{"Tab", folder.path() / "chart.txt", {}, {}},
                                     {"CSV", folder.path() / "chart.csv", {}, {}},
                                     {"HTML", folder.path() / "chart.html", {}, {}}};
    // The extension alone chooses the exporter: .html gives HTML, .txt tab-delimited text, and any
    // other extension CSV.
    auto run = [&](ExportCase& c) {
        if (c.path.extension() == ".html") {
            HtmlChartContext context;
            context.title = "Benchmark chart";
            context.fonts = &fonts;
            return ExportChartHtml(source, context, html, c.path).written;
        }
        const TextExportKind kind =
            c.path.extension() == ".txt" ? TextExportKind::kTabDelimited : TextExportKind::kExcelCsv;
        return ExportChartText(kind, source, c.path, ini).written;
    };
    // The export is registered ahead of its bare write, which reads the exported file's size when
    // it runs, not at registration; the file must exist by then.
    for (ExportCase& c : cases) {
        benchmark::RegisterBenchmark((std::string("Export/") + c.name).c_str(),
                                     [&c, &run](benchmark::State& s) {
                                         for (auto _ : s) {
                                             const auto start = std::chrono::steady_clock::now();
                                             // A failed export leaves the function at once, so
                                             // neither its time nor its bytes are counted.
                                             if (!run(c)) {
                                                 s.SkipWithError("export failed");
                                                 return;
                                             }
                                             c.exportTime.Take(SecondsSince(start), 0);
                                         }
                                         s.SetBytesProcessed(s.iterations() *
                                                             static_cast<std::int64_t>(fs::file_size(c.path)));
                                     })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BareWrite/") + c.name).c_str(),
                                     [&c, &folder](benchmark::State& s) {
                                         // The cases share one scratch file, which each pass
                                         // truncates before writing.
                                         BareWrite(s, folder.path() / "bare.bin", fs::file_size(c.path), c.bare);
                                     })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "\nExports of " << kRows << " rows x " << kColumns
              << " columns against a bare buffered write of the same size (best run each):\n";
    for (const ExportCase& c : cases) {
        // The ratio needs both times, so a case lacking either finite time gets no line in the
        // table.
        if (!std::isfinite(c.exportTime.bestSeconds) || !std::isfinite(c.bare.bestSeconds))
            continue;
        // A megabyte is 1,000,000 bytes here. A 20 MB file exported in 0.2 s and written bare in
        // 0.1 s shows 100 MB/s, 200 MB/s and a ratio of 2.00.
        const double mb = static_cast<double>(fs::file_size(c.path)) / 1e6;
        std::printf("  %-4s %7.1f MB  export %7.1f MB/s  bare write %7.1f MB/s  ratio %.2f\n", c.name,
                    mb, mb / c.exportTime.bestSeconds, mb / c.bare.bestSeconds,
                    c.exportTime.bestSeconds / c.bare.bestSeconds);
    }
    return 0;
}
