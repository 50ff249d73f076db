#pragma once
// MemoryChartFileInput: a chart file held in memory, for code that loads from a chart file
// without one on disk (tests, benchmarks, blocks taken from the clipboard). It can also be
// saved into, with the chart file's save bookkeeping: a save appends at the end of the
// bytes, and counts as succeeded only when EndSave says so.

#include "records/images/chartfileinput.h"

#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>

class MemoryChartFileInput : public ChartFileInput {
public:
    explicit MemoryChartFileInput(std::string bytes = {});

    // Opens the in-memory stream on first use, as a chart file opens its streams.
    ipstream* GetInputStream(int seekDirection) override;

    bool IsOpen() const { return stream_ != nullptr; }

    // A save: the output stream at the end of the bytes, under a new save number.
    opstream& BeginSave();
    // Ends the save; it has succeeded when succeeded is set and nothing failed. Returns that.
    bool EndSave(bool succeeded);
    std::string Bytes() const { return data_->str(); }

    std::uint64_t SaveWritingTo(const opstream& os) const override;
    bool SaveSucceeded(std::uint64_t save) const override;

private:
    std::unique_ptr<std::stringstream> data_;
    std::unique_ptr<ipstream> stream_;
    std::unique_ptr<opstream> output_;
    std::uint64_t firstSave_;
    std::uint64_t save_;       // the save in progress, or the next one
    bool saving_ = false;
    std::set<std::uint64_t> succeeded_;
};
