// The import of a generated STN transcript of 10,000 answers into a new chart file (reader,
// scan, definitions, extraction, analysis, the chart builder writing every record, columns
// and rows), against the same file read and analysed without a chart (ImportRun alone), in
// the same run. Prints records/s, MB/s, the ratio of their times and the peak memory of one
// chart import. Aims: ratio at most 1.5; under 200 MB beyond the program's own.

#include "analysis/importrun.h"
#include "analysis/registeranalysissteps.h"
#include "chart/import/importer.h"
#include "chart/model/chartmodelhost.h"
#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "readers/registerreaders.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/document/recordstreamables.h"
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

// The transcript is generated with this many answers, Run rejects a pass that returns another
// number, and each records/s figure is computed from it, so a new size is set here alone.
constexpr int kAnswers = 10'000;

// Built from __FILE__: the first parent_path gives bench, the second the root that holds
// resources. Moving this source to another depth breaks the path, and the source tree must still
// be there at run time.
fs::path ShippedDefinitions()
{
    return fs::path(__FILE__).parent_path().parent_path() / "resources" / "definitions";
}

// Returns -1 when the file does not open or the analysis stops early. That can never equal
// kAnswers, so Run treats it as a failed pass.
long AnalyseOnce(const fs::path& path, const DBDefinitionMap& index)
{
    ImportRun run(index);
    if (run.Open(path) != ImportRun::OpenResult::Opened)
        return -1;
    // The callback owns each record and destroys it on return, so records do not pile up here.
    // DoNotOptimize makes the pointer count as used.
    const bool done = run.Analyze([](std::unique_ptr<TagDoc> record, const ImportGroup&) {
        benchmark::DoNotOptimize(record.get());
    });
    return done ? run.Analyzed() : -1;
}

// Takes the new chart file and removes it, as a closed untitled chart would.
class DiscardingOpener : public NewChartOpener {
public:
    bool OpenNewChart(const fs::path& path) override
    {
        // The size has to be read while the file still exists. Each import overwrites the last
        // value, so the report shows the latest chart file.
        bytes = static_cast<double>(fs::file_size(path));
        std::error_code ec;
        // The error_code overload does not throw, so a file that cannot be deleted does not end
        // the import.
        fs::remove(path, ec);
        return true;
    }
    double bytes = 0;
};

// The importer and its choices are new for each pass, while the opener is shared with main, which
// reads its byte count after the runs.
long ImportOnce(const fs::path& path, const DBDefinitionMap& index, DiscardingOpener& opener)
{
    AcceptingImportChoices choices;
    Importer importer(index, opener, choices);
    return importer.ImportMain(path) ? importer.Charted() : -1;
}

// The clock covers the whole of once(), including the destruction of its locals, so setup and
// teardown count in both benchmarks alike.
template <typename Once>
void Run(benchmark::State& state, Measure& measure, Once once)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long records = once();
        // Returning before Take keeps the time of an incomplete pass out of the best time.
        if (records != kAnswers) {
            state.SkipWithError("not every answer was charted");
            return;
        }
        measure.Take(SecondsSince(start), records);
    }
    // kIsRate divides the total by the elapsed time: 5 iterations in 2 s give 5 * 10,000 / 2 =
    // 25,000 records/s.
    state.counters["records/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kAnswers, benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first, so it is destroyed last, after the objects that were given paths inside it.
    benchsupport::TempFolder folder;
    const fs::path path = folder.path() / "transcript.txt";
    {
        // The inner scope closes the stream, which flushes the transcript before anything reads
        // it.
        std::ofstream out(path, std::ios::binary);
        stntest::StnTranscriptGenerator(2004).Write(out, kAnswers);
        if (!out)
            throw std::runtime_error("cannot write the benchmark transcript");
    }
    const fs::path ini = folder.path() / "grallix.ini";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // gxApp gets its path.
    std::ofstream(ini).put('\n');
    gxApp app(folder.path().string(), ini.string());
    ScopedUiServices ui{std::make_unique<HeadlessUi>()};
    RegisterReaders();
    RegisterAnalysisSteps();
    RegisterRecordStreamables();
    RegisterChartModelStreamables();
    const DBDefinitionMap index(ShippedDefinitions());

    Measure analysed;
    Measure charted;
    DiscardingOpener opener;
    // The lambdas hold references to main's locals. They run only inside RunSpecifiedBenchmarks,
    // while those locals are still alive.
    benchmark::RegisterBenchmark("ReadAndAnalyse", [&](benchmark::State& s) {
        Run(s, analysed, [&] { return AnalyseOnce(path, index); });
    })->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ImportToChart", [&](benchmark::State& s) {
        Run(s, charted, [&] { return ImportOnce(path, index, opener); });
    })->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double mb = static_cast<double>(fs::file_size(path)) / 1e6;
    std::printf("\nSTN transcript of %d answers, %.1f MB (best run each):\n", kAnswers, mb);
    // Both times are needed for the ratio. A benchmark filter that leaves one out, for example,
    // gives nothing to divide.
    if (!std::isfinite(analysed.bestSeconds) || !std::isfinite(charted.bestSeconds)) {
        std::printf("  no complete run to compare\n");
        return 1;
    }
    std::printf("  read + analyse        %9.0f records/s  %6.1f MB/s\n",
                kAnswers / analysed.bestSeconds, mb / analysed.bestSeconds);
    std::printf("  import into a chart   %9.0f records/s  %6.1f MB/s  (chart file %.1f MB)\n",
                kAnswers / charted.bestSeconds, mb / charted.bestSeconds, opener.bytes / 1e6);
    std::printf("  ratio %.2f (aim: at most 1.5)\n", charted.bestSeconds / analysed.bestSeconds);

    // The order matters: reset the peak, note the resident size, import once, then read the
    // high-water mark. Without the reset, VmHWM would still include the peaks of the benchmarks
    // above, so the outcome of the reset is passed on to the printout.
    const bool reset = benchsupport::ResetPeakMemory();
    const long before = benchsupport::StatusKilobytes("VmRSS");
    ImportOnce(path, index, opener);
    benchsupport::PrintPeakMemory(reset, before, benchsupport::StatusKilobytes("VmHWM"));
    return 0;
}
