// The CSV reader over a generated export of 100,000 rows and 20 columns (quoted cells, commas,
// doubled quotes and line breaks inside cells, unquoted numbers as spreadsheets write them):
// recognise, scan and extract every row, against Python's csv module reading the same file in
// the same run (`python3 -c` with csv.reader; left out with a note where there is no Python
// 3). Prints each one's throughput, the ratio of their times and the reader's peak memory
// beyond what the program held before. Aims: at least twice as fast as Python's csv, under
// 50 MB of peak memory.

#include "readers/csv/csvreader.h"

#include "readerbench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

using benchsupport::Measure;
using benchsupport::ResetPeakMemory;
using benchsupport::StatusKilobytes;

constexpr int kRows = 100'000;
constexpr int kColumns = 20;
// Runs of each side; the best counts, so that a busy machine disturbs the comparison less.
constexpr int kRuns = 5;

// Python's csv module counting the rows of the file on its standard input (header included).
constexpr const char* kPythonCsv =
    "python3 -c \"import csv, io, sys; "
    "print(sum(1 for _ in csv.reader(io.TextIOWrapper(sys.stdin.buffer, encoding='latin-1', "
    "newline=''))))\"";

// One cell as an export writes it: quoted text, sometimes with commas, doubled quotes or a
// line break inside, or an unquoted number.
std::string Cell(std::mt19937& rng, int row, int column)
{
    static const char* const kWords[] = {"kinase", "inhibitor", "pyrazole", "derivative",
                                         "treatment", "inflammation", "method", "compound",
                                         "preparation", "use"};
    if (column == kColumns - 1 || column == 7)
        return std::to_string(rng() % 100000);
    if (column == 0)
        return "\"US" + std::to_string(6000000 + row) + "B1\"";
    std::string text = "\"";
    const int words = 1 + static_cast<int>(rng() % 4);
    for (int w = 0; w < words; ++w) {
        if (w > 0)
            text += ' ';
        text += kWords[rng() % 10];
    }
    switch (rng() % 8) {
    case 0: text += ", and its use"; break;
    case 1: text += " \"\"p38\"\" class"; break;
    case 2: text += "\r\nsecond line"; break;
    default: break;
    }
    return text + "\"";
}

void WriteExport(const fs::path& path)
{
    std::ofstream out(path, std::ios::binary);
    std::mt19937 rng(2004);
    std::string line;
    for (int column = 0; column < kColumns; ++column) {
        line += column == 0 ? "\"Patent/Publication No.\"" : ",\"Column " + std::to_string(column) + "\"";
    }
    out << line << "\r\n";
    for (int row = 0; row < kRows; ++row) {
        line.clear();
        for (int column = 0; column < kColumns; ++column) {
            if (column > 0)
                line += ',';
            line += Cell(rng, row, column);
        }
        out << line << "\r\n";
    }
    if (!out)
        throw std::runtime_error("cannot write the benchmark export");
}

bool PythonCsvAvailable()
{
    return std::system("python3 -c 'import csv' > /dev/null 2>&1") == 0;
}

} // namespace

int main(int argc, char** argv)
{
    benchsupport::TempFolder folder;
    const fs::path path = folder.path() / "export.csv";
    WriteExport(path);

    const long before = StatusKilobytes("VmRSS");
    const bool reset = ResetPeakMemory();
    std::size_t items = 0;
    const long records = benchsupport::ImportOnce<CSVReader>(path, items);
    const long peak = StatusKilobytes("VmHWM");

    const bool python = PythonCsvAvailable();
    Measure csv;
    Measure pythonCsv;
    benchmark::RegisterBenchmark("CsvReader/ScanAndExtract",
                                 [&](benchmark::State& s) { benchsupport::RunReaderImport<CSVReader>(s, path, kRows, csv); })
        ->UseRealTime()
        ->Iterations(kRuns)
        ->Unit(benchmark::kMillisecond);
    if (python)
        benchmark::RegisterBenchmark("PythonCsvReader",
                                     [&](benchmark::State& s) {
                                         benchsupport::RunCountingTool(s, kPythonCsv,
                                                                       "python3 csv", path,
                                                                       pythonCsv);
                                     })
            ->UseRealTime()
            ->Iterations(kRuns)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double mb = static_cast<double>(fs::file_size(path)) / 1e6;
    std::printf("\nCSV reader over %d rows of %d columns, %.1f MB (best run each):\n", kRows,
                kColumns, mb);
    std::printf("  records %ld, items %zu\n", records, items);
    if (!python)
        std::printf("  no python3 with its csv module here: the comparison is left out\n");
    if (std::isfinite(csv.bestSeconds) && std::isfinite(pythonCsv.bestSeconds))
        std::printf("  scan + extract %7.1f MB/s  python3 csv.reader %7.1f MB/s  "
                    "python takes %.2f times as long (python counted %ld rows with the header)\n",
                    mb / csv.bestSeconds, mb / pythonCsv.bestSeconds,
                    pythonCsv.bestSeconds / csv.bestSeconds, pythonCsv.count);
    else if (std::isfinite(csv.bestSeconds))
        std::printf("  scan + extract %7.1f MB/s\n", mb / csv.bestSeconds);
    benchsupport::PrintPeakMemory(reset, before, peak);
    return 0;
}
