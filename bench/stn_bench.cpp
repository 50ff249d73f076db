// The STN reader over a generated transcript of 10,000 answers: recognise, scan and extract
// every record, against `grep -c ANSWER` over the same file in the same run. Prints each
// one's throughput, the ratio of their times and the reader's peak memory beyond what the
// program held before. Aims: at least 50 MB/s, under 100 MB of peak memory.

#include "readers/stn/stnreader.h"

#include "../tests/readers/stntranscriptgenerator.h"
#include "readerbench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

using benchsupport::Measure;
using benchsupport::ResetPeakMemory;
using benchsupport::StatusKilobytes;

constexpr int kAnswers = 10'000;

} // namespace

int main(int argc, char** argv)
{
    benchsupport::TempFolder folder;
    const fs::path path = folder.path() / "transcript.txt";
    {
        std::ofstream out(path, std::ios::binary);
        stntest::StnTranscriptGenerator(2004).Write(out, kAnswers);
        if (!out)
            throw std::runtime_error("cannot write the benchmark transcript");
    }

    // Peak memory of one import alone, over what the program holds before it.
    const long before = StatusKilobytes("VmRSS");
    const bool reset = ResetPeakMemory();
    std::size_t items = 0;
    const long records = benchsupport::ImportOnce<STNReader>(path, items);
    const long peak = StatusKilobytes("VmHWM");

    Measure stn;
    Measure grep;
    benchmark::RegisterBenchmark("StnReader/ScanAndExtract",
                                 [&](benchmark::State& s) { benchsupport::RunReaderImport<STNReader>(s, path, kAnswers, stn); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GrepCountAnswer",
                                 [&](benchmark::State& s) {
                                     benchsupport::RunCountingTool(s, "grep -c ANSWER", "grep -c", path, grep);
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double mb = static_cast<double>(fs::file_size(path)) / 1e6;
    std::printf("\nSTN reader over %d answers, %.1f MB (best run each):\n", kAnswers, mb);
    std::printf("  records %ld, items %zu\n", records, items);
    if (std::isfinite(stn.bestSeconds) && std::isfinite(grep.bestSeconds))
        std::printf("  scan + extract %7.1f MB/s  grep -c ANSWER %7.1f MB/s  ratio %.2f  "
                    "(grep counted %ld)\n",
                    mb / stn.bestSeconds, mb / grep.bestSeconds,
                    stn.bestSeconds / grep.bestSeconds, grep.count);
    benchsupport::PrintPeakMemory(reset, before, peak);
    return 0;
}
