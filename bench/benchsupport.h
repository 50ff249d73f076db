#pragma once
// What the benchmarks share: a temporary folder for the files they generate, the best time of
// a benchmark's runs, and the timing of a shell tool over one of those files, so that our own
// code is measured against a standard tool in the same run on the same machine.

#include "readers/recordinfo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace benchsupport {

// A folder of its own under the system temporary folder, removed at the end of the run.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gx-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The best (shortest) run of a benchmark, and what the last run counted.
struct Measure {
    double bestSeconds = std::numeric_limits<double>::infinity();
    long count = 0;
    std::size_t items = 0;
    void Take(double seconds, long n, std::size_t itemCount = 0)
    {
        if (seconds < bestSeconds)
            bestSeconds = seconds;
        count = n;
        items = itemCount;
    }
};

// A figure of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when it cannot be read.
inline long StatusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// The time cp takes to copy one of the benchmark's own files (paths it made, quoted all the
// same): the yardstick of the chart file's own reads and writes.
inline double RunCp(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const std::string command = "cp '" + from.string() + "' '" + to.string() + "'";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("cp failed");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Starts the peak-memory mark anew from the present memory; false where the system cannot.
inline bool ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// Prints the peak memory of one run over what the program held before it.
inline void PrintPeakMemory(bool reset, long beforeKb, long peakKb)
{
    if (reset && beforeKb > 0 && peakKb > 0)
        std::printf("  peak memory of one import: %.1f MB beyond the %.1f MB held before\n",
                    static_cast<double>(peakKb - beforeKb) / 1024.0,
                    static_cast<double>(beforeKb) / 1024.0);
    else
        std::printf("  peak memory: not measurable here (VmHWM %ld kB, VmRSS before %ld kB)\n",
                    peakKb, beforeKb);
}

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One import of the file at path with the reader R (made as R(stream, path)): recognise, scan,
// extract each record and drop it. The records extracted, or -1 when the reader declines the
// file or the scan stops; items counts their items.
template <class R>
long ImportOnce(const std::filesystem::path& path, std::size_t& items)
{
    std::ifstream in(path, std::ios::binary);
    R reader(&in, path.string().c_str());
    if (!reader.Recognize())
        return -1;
    RecordInfoList list;
    if (reader.Scan(list, nullptr) < 0)
        return -1;
    long records = 0;
    for (auto& info : list) {
        if (auto record = reader.Extract(std::move(info))) {
            ++records;
            items += record->Items().size();
        }
    }
    return records;
}

// Runs `tool < 'path'` through the shell once per iteration and reads the number it prints
// ("wc -l", "grep -c ANSWER"). tool is one of the benchmark's own fixed texts and path one of
// its own temporary files (quoted all the same), never outside input. toolName names the tool
// in the error messages.
inline void RunCountingTool(benchmark::State& state, const std::string& tool,
                            const std::string& toolName, const std::filesystem::path& path,
                            Measure& measure)
{
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    const std::string command = tool + " < '" + path.string() + "'";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError(("cannot run " + toolName).c_str());
            return;
        }
        long count = -1;
        if (std::fscanf(pipe, "%ld", &count) != 1)
            count = -1;
        const int status = pclose(pipe);
        if (status != 0 || count < 0) {
            state.SkipWithError((toolName + " failed").c_str());
            return;
        }
        measure.Take(SecondsSince(start), count);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["lines"] = static_cast<double>(measure.count);
}

// Runs `command` through the shell once per iteration, its output discarded, and takes its
// time; the run is skipped with an error when it fails. command is one of the benchmark's own
// fixed texts over its own temporary file, never outside input.
inline void RunTimedTool(benchmark::State& state, const std::string& command,
                         const std::string& toolName, const std::filesystem::path& path,
                         Measure& measure)
{
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    const std::string line = command + " '" + path.string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(line.c_str()) != 0) {
            state.SkipWithError((toolName + " failed").c_str());
            return;
        }
        measure.Take(SecondsSince(start), 0);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Whether the shell finds the named tool.
inline bool ToolInstalled(const std::string& tool)
{
    return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

} // namespace benchsupport
