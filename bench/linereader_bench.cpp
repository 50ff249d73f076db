// LineReader over a generated 100 MB text file, against `wc -l` over the same file in the
// same run. Prints each one's throughput and the ratio of their times; the aim is a ratio of
// at most 3.

#include "records/text/linereader.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

// A lower limit: writing stops after the line that reaches it, so a file can run over by less than
// one line.
constexpr std::size_t kFileBytes = 100'000'000;

// Lines of words like those of a host transcript, 0 to about 120 bytes long.
void WriteTextFile(const fs::path& path, const char* lineEnd)
{
    static const char* const words[] = {
        "patent", "claim", "AN", "2004-123456", "method", "for", "the", "of", "compound",
        "IPC", "A61K31/00", "abstract", "inventor", "assignee", "priority", "WO", "EP",
        "composition", "wherein", "comprising", "and", "a", "polymer", "signal", "device"};
    // The fixed seed restarts on each call, so both files begin with the same words. The CRLF file
    // spends one more byte per line and therefore reaches the size with fewer lines.
    std::mt19937 rng(1901);
    // Zero is a possible count and gives an empty line, so the reader meets those too.
    std::uniform_int_distribution<int> wordCount(0, 16);
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    // Binary mode keeps the stream from translating line ends, so "\r\n" lands on disk as exactly
    // two bytes.
    std::ofstream out(path, std::ios::binary);
    std::string line;
    std::size_t written = 0;
    while (written < kFileBytes) {
        line.clear();
        for (int n = wordCount(rng); n > 0; --n) {
            line += words[pick(rng)];
            // n counts down to 1, so three words get two spaces and no line ends in a blank.
            if (n > 1)
                line += ' ';
        }
        line += lineEnd;
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        written += line.size();
    }
    if (!out)
        throw std::runtime_error("cannot write the benchmark file");
}

// The file is opened afresh inside the clock on every iteration, so the time includes opening it
// and building the reader, not just the loop.
void RunLineReader(benchmark::State& state, const fs::path& path, Measure& measure)
{
    const auto bytes = static_cast<std::int64_t>(fs::file_size(path));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::ifstream in(path, std::ios::binary);
        LineReader reader(&in);
        long lines = 0;
        std::size_t textBytes = 0;
        // SeekLine(0) puts the reader on the first line before HasLine is asked, and Line is read
        // only after HasLine has said yes.
        for (reader.SeekLine(0); reader.HasLine(); reader.NextLine()) {
            ++lines;
            // Summing the lengths uses every line's text. With DoNotOptimize below, the compiler
            // cannot discard the sum as unused.
            textBytes += reader.Line().size();
        }
        benchmark::DoNotOptimize(textBytes);
        measure.Take(SecondsSince(start), lines);
    }
    // The library divides this total by the elapsed time to report bytes per second.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["lines"] = static_cast<double>(measure.count);
}

// One generated file with the results of both contenders, so a ratio always compares times over
// the same bytes.
struct FileCase {
    const char* name;
    const char* lineEnd;
    fs::path path;
    Measure lineReader;
    Measure wc;
};

} // namespace

int main(int argc, char** argv)
{
    benchsupport::TempFolder folder;
    std::vector<FileCase> files = {{"LF", "\n", {}, {}, {}}, {"CRLF", "\r\n", {}, {}, {}}};
    for (FileCase& f : files) {
        f.path = folder.path() / (std::string("text-") + f.name + ".txt");
        WriteTextFile(f.path, f.lineEnd);
    }
    // Each lambda keeps a reference to an element of files, not to the loop variable. The vector
    // must not grow or be reordered from here until the benchmarks have run.
    for (FileCase& f : files) {
        benchmark::RegisterBenchmark((std::string("LineReader/") + f.name).c_str(),
                                     [&f](benchmark::State& s) { RunLineReader(s, f.path, f.lineReader); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("WcLines/") + f.name).c_str(),
                                     [&f](benchmark::State& s) {
                                         benchsupport::RunCountingTool(s, "wc -l", "wc -l", f.path, f.wc);
                                     })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::cout << "\nLineReader against wc -l (best run each):\n";
    for (const FileCase& f : files) {
        // A row needs both times. Running with --benchmark_filter=WcLines, for example, leaves
        // LineReader without one, and the row is passed over.
        if (!std::isfinite(f.lineReader.bestSeconds) || !std::isfinite(f.wc.bestSeconds))
            continue;
        const double mb = static_cast<double>(fs::file_size(f.path)) / 1e6;
        // Times are divided, not speeds, so a ratio above 1 means LineReader is slower: 100 MB in
        // 0.2 s against 0.1 s prints 500 and 1000 MB/s and ratio 2.00. The two line counts stand
        // side by side for comparison.
        std::printf("  %-4s %7.1f MB  LineReader %7.1f MB/s  wc -l %7.1f MB/s  ratio %.2f  "
                    "lines %ld / %ld\n",
                    f.name, mb, mb / f.lineReader.bestSeconds, mb / f.wc.bestSeconds,
                    f.lineReader.bestSeconds / f.wc.bestSeconds, f.lineReader.count, f.wc.count);
    }
    return 0;
}
