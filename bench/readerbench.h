#pragma once
// What the reader benchmarks share: one import of a generated file by one reader (recognise,
// scan, extract every record and drop it), and the benchmark loop that times it.

#include "benchsupport.h"
#include "readers/rawrecord.h"
#include "readers/recordinfo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace benchsupport {

// Times ImportOnce<R> per iteration; an import that does not give expected records ends the
// benchmark with an error.
template <class R>
void RunReaderImport(benchmark::State& state, const std::filesystem::path& path, long expected,
                     Measure& measure)
{
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t items = 0;
        const long records = ImportOnce<R>(path, items);
        benchmark::DoNotOptimize(items);
        if (records != expected) {
            state.SkipWithError("the reader did not find every record");
            return;
        }
        measure.Take(SecondsSince(start), records, items);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["records"] = static_cast<double>(measure.count);
}

} // namespace benchsupport
