// The analysis over a generated STN transcript of 10,000 answers (CAplus patents and journal
// articles, MEDLINE, WPIDS): the whole road of an import without a chart (reader chosen by
// the registry, scan, definition lookup, extraction, analysis with the definitions that come
// with the program) against scan and extraction alone, in the same run. Prints the records
// per second of each and the ratio of their times. Aim: the analysis adds at most the time
// that reading takes (ratio at most 2).

#include "analysis/importrun.h"
#include "analysis/registeranalysissteps.h"
#include "readers/reader.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/document/tagdoc.h"

#include "../tests/readers/stntranscriptgenerator.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

using benchsupport::Measure;
using benchsupport::SecondsSince;

constexpr int kAnswers = 10'000;

// The definitions of the source tree, beside this benchmark's folder.
fs::path ShippedDefinitions()
{
    return fs::path(__FILE__).parent_path().parent_path() / "resources" / "definitions";
}

// The reader the registry chooses, its scan and the extraction of every record; the raw
// records are dropped. The raw records' item count, or -1 when the file was not read.
long ReadOnce(const fs::path& path, std::size_t& items)
{
    std::ifstream in(path, std::ios::binary);
    const std::string name = path.string();
    std::unique_ptr<Reader> reader =
        ReaderRegistry::Instance().CreateReaderForFile(&in, name.c_str(), 0);
    if (!reader)
        return -1;
    RecordInfoList list;
    if (reader->Scan(list, nullptr) < 0)
        return -1;
    long records = 0;
    for (auto& info : list)
        if (auto raw = reader->Extract(std::move(info))) {
            ++records;
            items += raw->Items().size();
        }
    return records;
}

// The same road through the analysis; the analysed records are dropped.
long AnalyseOnce(const fs::path& path, const DBDefinitionMap& index, std::size_t& items)
{
    ImportRun run(index);
    if (run.Open(path) != ImportRun::OpenResult::Opened)
        return -1;
    const bool done = run.Analyze([&items](std::unique_ptr<TagDoc> record, const ImportGroup&) {
        items += record->Items().size();
    });
    return done ? run.Analyzed() : -1;
}

template <typename Once>
void Run(benchmark::State& state, Measure& measure, Once once)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t items = 0;
        const long records = once(items);
        benchmark::DoNotOptimize(items);
        if (records != kAnswers) {
            state.SkipWithError("not every answer was read");
            return;
        }
        measure.Take(SecondsSince(start), records, items);
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kAnswers,
                           benchmark::Counter::kIsRate);
}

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
    RegisterReaders();
    RegisterAnalysisSteps();
    const DBDefinitionMap index(ShippedDefinitions());
    if (index.Databases().empty()) {
        std::fprintf(stderr, "no definitions in %s\n", ShippedDefinitions().string().c_str());
        return 1;
    }

    Measure read;
    Measure analysed;
    benchmark::RegisterBenchmark("ScanAndExtract", [&](benchmark::State& s) {
        Run(s, read, [&](std::size_t& items) { return ReadOnce(path, items); });
    })->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ScanExtractAndAnalyse", [&](benchmark::State& s) {
        Run(s, analysed, [&](std::size_t& items) { return AnalyseOnce(path, index, items); });
    })->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double mb = static_cast<double>(fs::file_size(path)) / 1e6;
    std::printf("\nSTN transcript of %d answers, %.1f MB (best run each):\n", kAnswers, mb);
    if (!std::isfinite(read.bestSeconds) || !std::isfinite(analysed.bestSeconds)) {
        std::printf("  no complete run to compare\n");
        return 1;
    }
    std::printf("  scan + extract            %9.0f records/s  (%zu raw items)\n",
                kAnswers / read.bestSeconds, read.items);
    std::printf("  scan + extract + analyse  %9.0f records/s  (%zu analysed items)\n",
                kAnswers / analysed.bestSeconds, analysed.items);
    std::printf("  ratio %.2f (aim: at most 2)\n", analysed.bestSeconds / read.bestSeconds);
    return 0;
}
