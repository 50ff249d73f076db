#pragma once
// The import timing report of [Debug] MeasureImport: scan, extraction and analysis times.

#include <cstdint>

struct ImportTimes {
    std::uint64_t scan = 0;
    int charted = 0;
    std::uint64_t total = 0;
    std::uint64_t extractSum = 0;
    std::uint64_t extractMax = 0;
    std::uint64_t analyzeSum = 0;
    std::uint64_t analyzeMax = 0;
};

// The "Import Performance" message box.
void ShowImportTimes(const ImportTimes& times);
