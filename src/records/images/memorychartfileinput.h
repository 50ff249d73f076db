#pragma once
// MemoryChartFileInput: a chart file held in memory, for code that loads from a chart file
// without one on disk (tests, blocks taken from the clipboard).

#include "records/images/chartfileinput.h"

#include <memory>
#include <sstream>
#include <string>

class MemoryChartFileInput : public ChartFileInput {
public:
    explicit MemoryChartFileInput(std::string bytes);

    // Opens the in-memory stream on first use, as a chart file opens its streams.
    ipstream* GetInputStream(int seekDirection) override;

    bool IsOpen() const { return stream_ != nullptr; }

private:
    std::string bytes_;
    std::unique_ptr<std::istringstream> in_;
    std::unique_ptr<ipstream> stream_;
};
