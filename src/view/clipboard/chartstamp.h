#pragma once
// The stamp that tells whether a pasted block comes from the chart it is pasted into (whose
// pictures it may then share by number). It names the process, the document object and the
// moment its chart file was opened: two charts open at the same time differ in the document
// (one process) or the process, and a chart opened later at a reused address differs in its
// file's stamp. A stamp of all zeros names no chart and matches none.

#include <cstdint>

class ChartDoc;

struct ChartStamp {
    std::uint64_t process = 0;
    std::uint64_t document = 0;
    std::int64_t file = 0;

    bool IsNone() const { return process == 0 && document == 0 && file == 0; }
    bool Matches(const ChartStamp& other) const { return !IsNone() && *this == other; }
    bool operator==(const ChartStamp&) const = default;
};

ChartStamp MakeChartStamp(const ChartDoc& document);
