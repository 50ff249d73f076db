// The chart file: a generated chart of 10,000 rows, 30 columns of one-line and multi-line
// cells and 10,000 records, written through every section writer and read back through every
// section reader, each against `cp` of the same file in the same run. Prints the MB/s, the
// ratios and the peak memory of the read (measured in a process of its own). Aims: reading
// within 5 times `cp`, the read's peak memory under 3 times the file's size. Also reads the
// rows through a persistent stream on the file and on the same bytes in memory: the aim is a
// ratio of at most 1.5.

#include "chart/columns/column.h"
#include "chart/file/chartdocheader.h"
#include "chart/fonts/font.h"
#include "chart/model/chartmodelhost.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/imagesection.h"
#include "chart/sections/recordsection.h"
#include "chart/sections/rowsection.h"
#include "records/dates/datetime.h"
#include "records/definitions/dbinfolist.h"
#include "records/definitions/dbinformation.h"
#include "records/document/recordstreamables.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/images/imagereflist.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using benchsupport::Measure;
using benchsupport::RunCp;
using benchsupport::SecondsSince;
using benchsupport::StatusKilobytes;

constexpr int kRows = 10'000;
constexpr int kColumns = 30;

// The chart's model: what a chart of that size holds in memory.
struct GeneratedChart {
    GeneratedChart() : fonts(false)
    {
        databases.AddNew()->SetDBCode("WPIDS");
        for (int c = 0; c < kColumns; ++c) {
            ColumnSpec spec;
            spec.tag = "F" + std::to_string(c);
            spec.title = "Field " + std::to_string(c);
            spec.width = 120;
            columns.AddColumn(std::make_unique<Column>(spec, c, c));
        }
        // The seed is fixed and the numbers are taken straight from the engine, whose sequence the
        // C++ standard prescribes, so every run measures the same chart.
        std::mt19937 rng(225);
        for (int r = 0; r < kRows; ++r) {
            auto row = std::make_unique<Row>();
            // Row keys run from 1 to 10,000, while Write numbers the records from 0 to 9,999.
            row->SetRecordKey(r + 1);
            for (int c = 0; c < kColumns; ++c) {
                // The number lies between 1000000 and 1899999 and so has seven digits, which makes
                // every one-line cell 12 characters long.
                std::string text = "EP" + std::to_string(1000000 + rng() % 900000) + " A1";
                if (c % 3 == 1) // multi-line cells: a few lines each
                    for (int line = 0; line < 1 + static_cast<int>(rng() % 4); ++line)
                        text += "\nline " + std::to_string(line) + " of a longer field of the record";
                row->AddTextCell(text.c_str());
            }
            rows.AddRow(std::move(row));
            auto record = std::make_unique<TagDoc>();
            record->SetAccession(("2026-" + std::to_string(100000 + r)).c_str());
            record->AddItem(std::make_unique<TagItem>("TI", "A method for the making of a compound"));
            record->AddItem(std::make_unique<TagItem>("PA", "Vorlin Solutions"));
            records.push_back(std::move(record));
        }
    }

    // Writes the model section by section. Each writer stands to the left of "&& ok", so it still
    // runs after an earlier one has failed, and a single failure makes the result false.
    bool Write(ChartDocHeader& header)
    {
        DocumentSection doc;
        doc.title = "Benchmark chart";
        // The section only points at this object's page, which outlives the call below.
        doc.pageSetup = &page;
        doc.recordCount = kRows;
        bool ok = WriteDocumentSection(header, doc);
        ok = WriteFonts(header, fonts, true) && ok;
        ok = WriteDatabases(header, databases, true) && ok;
        ok = WriteAllColumns(header, columns) && ok;
        ok = WriteAllRows(header, rows) && ok;
        for (int i = 0; i < kRows; ++i)
            ok = WriteRecord(header, records[static_cast<std::size_t>(i)].get(), i) && ok;
        // The flush also comes before the test of ok, so it happens even when a section failed.
        return header.FlushChart(true) && ok;
    }

    FontList fonts;
    DBInfoList databases;
    ColumnList columns;
    RowList rows;
    std::vector<std::unique_ptr<TagDoc>> records;
    PgData page;
};

// Every section read back as the chart load reads it, records included; the number of rows.
long ReadAllSections(const std::string& path)
{
    ChartDocHeader header(path.c_str(), true);
    DBInfoList databases;
    ReadDatabases(header, databases);
    // The title is not used further; handing it to DoNotOptimize keeps the compiler from dropping
    // the work.
    benchmark::DoNotOptimize(ReadChartTitle(header));
    auto page = ReadPageSetup(header);
    ChartDates dates = ReadChartDates(header);
    FontList fonts(false);
    ReadFonts(header, fonts);
    ColumnList columns;
    ReadColumns(header, columns);
    ImageRefList images;
    ReadImages(header, images);
    RowList rows;
    // An entry that yields no row is passed over, so the returned count can fall short of the
    // stored one. The "--read" run compares it with kRows to tell whether the load was complete.
    for (int i = 0; i < GetRowCount(header); ++i)
        if (StoredRow stored = ReadRow(header, i); stored.row)
            rows.AddRow(std::move(stored.row));
    long records = 0;
    // The table may be absent, in which case the loop does not run and no records are counted.
    const StreamTable* recordTable = header.Table(kRecordTable);
    // The loop goes through the table's whole capacity; a slot for which ReadRecord gives null
    // adds 0, any other adds 1.
    for (int i = 0; recordTable && i < recordTable->Capacity(); ++i)
        records += ReadRecord(header, i) != nullptr;
    benchmark::DoNotOptimize(records);
    return rows.Count();
}

// The rows through one persistent stream, entry by entry, as the row reader reads them.
long ReadRowsThrough(ipstream& is, const std::vector<std::int32_t>& entries)
{
    long read = 0;
    for (std::int32_t entry : entries) {
        // The state the last row left on the stream is cleared before the seek, so that it does
        // not carry over to this row.
        is.clear();
        is.seekg(entry);
        // A two-byte value stands before the row object at each entry. It is read only to bring
        // the stream to the object, and its value is dropped.
        is.readU16();
        Row row;
        is.readObject(row);
        // The sum of the cells, 300,000 for a full chart of 10,000 rows by 30 columns, gives the
        // loop a result that depends on every row read.
        read += row.GetCellCount();
    }
    return read;
}

// The peak that this program, run again with these arguments, reports of itself.
long ChildPeakKilobytes(const char* self, const std::string& args)
{
    // The program's path is quoted here, but args goes to the shell as it stands, since it may
    // hold several words; the caller quotes any path in it.
    const std::string command = std::string("'") + self + "' " + args;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    long peak = -1;
    if (std::fscanf(pipe, "%ld", &peak) != 1)
        peak = -1;
    // A child that read too few rows exits with 1, so its figure is discarded and -1 returned, as
    // when it printed no number.
    return pclose(pipe) == 0 ? peak : -1;
}

// Each figure stays at infinity until its benchmark has run, so one left out by a filter on the
// command line shows as 0.0 MB/s or as an inf or nan ratio.
struct Results {
    Measure write, cpWrite, read, cpRead, fileStream, memoryStream;
};

} // namespace

int main(int argc, char** argv)
{
    // Registered before the child modes branch off, because the "--read" child loads the same
    // objects and the "--idle" baseline should include this cost too.
    RegisterRecordStreamables();
    RegisterChartModelStreamables();
    // Run again by itself to measure the read alone: "--read PATH", or "--idle" for the
    // program's own baseline.
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        const bool all = ReadAllSections(argv[2]) == kRows;
        // VmHWM is a high-water mark, so it still holds the peak of the read although the sections
        // have been freed by now.
        std::printf("%ld\n", StatusKilobytes("VmHWM"));
        return all ? 0 : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "--idle") == 0) {
        std::printf("%ld\n", StatusKilobytes("VmHWM"));
        return 0;
    }

    benchsupport::TempFolder folder;
    GeneratedChart chart;
    std::string chartPath;
    {
        // The header picks the file's path itself, so the chart is not placed in folder by this
        // code and is removed by hand at the end. The block ends the header's life before the file
        // is opened again.
        ChartDocHeader header;
        if (!chart.Write(header))
            throw std::runtime_error("the chart file could not be written");
        chartPath = header.Path();
    }
    const fs::path copy = folder.path() / "copy.cht";
    std::vector<std::int32_t> rowEntries;
    {
        ChartDocHeader header(chartPath.c_str(), true);
        // The row table's entries are the stream positions to which ReadRowsThrough seeks.
        rowEntries = header.Table(kRowTable)->Entries();
    }
    // The whole file in memory, byte for byte, so that the same row positions hold for both
    // streams.
    std::string bytes;
    {
        std::ifstream in(chartPath, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        bytes = all.str();
    }

    // The benchmarks below capture this and the chart, paths and bytes by reference; all are
    // locals of main and outlive the run.
    Results r;
    // Real time is used throughout because cp works in another process, whose processor time would
    // not be counted here.
    benchmark::RegisterBenchmark("ChartFile/WriteAllSections", [&](benchmark::State& s) {
        for (auto _ : s) {
            const auto start = std::chrono::steady_clock::now();
            ChartDocHeader header;
            // The same model is written in every iteration and was already written once above, so
            // its columns are marked as modified again each time.
            for (int i = 0; i < chart.columns.Count(); ++i)
                chart.columns.GetColumn(i)->SetModified(true);
            if (!chart.Write(header))
                s.SkipWithError("write failed");
            header.FlushChart(false);
            // The time is taken before the clean-up, so deleting the file does not count in the
            // printed ratio, though it does in the benchmark library's own figure.
            r.write.Take(SecondsSince(start), kRows);
            const std::string made = header.Path();
            header.DeleteStreams();
            fs::remove(made);
        }
    })->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Cp/SameFileForWrite", [&](benchmark::State& s) {
        for (auto _ : s)
            r.cpWrite.Take(RunCp(chartPath, copy), 0);
    })->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChartFile/ReadAllSections", [&](benchmark::State& s) {
        for (auto _ : s) {
            const auto start = std::chrono::steady_clock::now();
            // The sections read are destroyed before the function returns, so the time covers
            // freeing them as well as loading them.
            const long rows = ReadAllSections(chartPath);
            r.read.Take(SecondsSince(start), rows);
        }
    })->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Cp/SameFileForRead", [&](benchmark::State& s) {
        for (auto _ : s)
            r.cpRead.Take(RunCp(chartPath, copy), 0);
    })->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PStream/RowsFromFile", [&](benchmark::State& s) {
        for (auto _ : s) {
            const auto start = std::chrono::steady_clock::now();
            std::ifstream in(chartPath, std::ios::binary);
            ipstream is(in);
            const long cells = ReadRowsThrough(is, rowEntries);
            r.fileStream.Take(SecondsSince(start), cells);
        }
    })->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PStream/RowsFromMemory", [&](benchmark::State& s) {
        for (auto _ : s) {
            const auto start = std::chrono::steady_clock::now();
            // The string stream makes its own copy of the bytes, and that copy is part of the
            // time, as opening the file is in the benchmark above.
            std::istringstream in(bytes);
            ipstream is(in);
            const long cells = ReadRowsThrough(is, rowEntries);
            r.memoryStream.Take(SecondsSince(start), cells);
        }
    })->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double mb = static_cast<double>(fs::file_size(chartPath)) / 1e6;
    // Both children are fresh processes that branch off before any chart is generated, so the
    // chart and bytes held here do not enter their peaks.
    const long idleKb = ChildPeakKilobytes(argv[0], "--idle");
    const long readKb = ChildPeakKilobytes(argv[0], "--read '" + chartPath + "'");
    std::printf("\nChart file of %d rows, %d columns, %d records: %.1f MB (best run each)\n", kRows,
                kColumns, kRows, mb);
    // The speeds are in MB/s but the ratio is of times, ours over that of cp: 100 MB/s against 400
    // MB/s prints 4.00, and lower is better.
    std::printf("  write all sections %7.1f MB/s   cp %7.1f MB/s   ratio %.2f\n", mb / r.write.bestSeconds,
                mb / r.cpWrite.bestSeconds, r.write.bestSeconds / r.cpWrite.bestSeconds);
    std::printf("  read all sections  %7.1f MB/s   cp %7.1f MB/s   ratio %.2f (aim: at most 5)\n",
                mb / r.read.bestSeconds, mb / r.cpRead.bestSeconds, r.read.bestSeconds / r.cpRead.bestSeconds);
    // Either figure is -1 when its child failed, and the memory line is then left out.
    if (idleKb > 0 && readKb > 0) {
        // The kernel's kB are 1024 bytes while mb counts millions of bytes, hence the conversion:
        // 50,000 kB above idle are 51.2 MB, which is 2.00 times a file of 25.6 MB.
        const double readMb = static_cast<double>(readKb - idleKb) * 1024 / 1e6;
        std::printf("  peak memory of the read %.1f MB above the program's own %.1f MB: %.2f times the file "
                    "(aim: under 3)\n",
                    readMb, static_cast<double>(idleKb) * 1024 / 1e6, readMb / mb);
    }
    std::printf("  rows through a persistent stream: file %.1f ms, memory %.1f ms, ratio %.2f (aim: at most 1.5)\n",
                r.fileStream.bestSeconds * 1e3, r.memoryStream.bestSeconds * 1e3,
                r.fileStream.bestSeconds / r.memoryStream.bestSeconds);
    fs::remove(chartPath);
    // The aims are only printed; a ratio that misses one does not change the exit code.
    return 0;
}
