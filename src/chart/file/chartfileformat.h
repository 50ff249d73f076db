#pragma once
// The fixed numbers of the chart file (docs/chartfile.md): the magic words, the versions
// that decide what a file holds, the eight offset tables and the working-copy names.

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr std::string_view kChartMagic = "CD20"; // what this program writes
// Every magic a chart file may begin with, the written one first.
inline constexpr std::array<std::string_view, 4> kAcceptedChartMagics = {"CD20", "QVXE", "ZRMU", "CDNF"};

inline constexpr std::int32_t kChartVersion = 225;          // written, and the newest read
inline constexpr std::int32_t kFirstDatabaseTableVersion = 200; // tables 5 and 6 from here
inline constexpr std::int32_t kFirstImageTableVersion = 210;    // table 7 from here; older is old

// The offset tables, by slot.
enum ChartTable : int {
    kDocumentTable = 0,
    kRecordTable = 1,
    kColumnTable = 2,
    kRowTable = 3,
    kFontTable = 4,
    kDatabaseTable = 5,
    kCarriedTable = 6, // carried along, never interpreted
    kImageTable = 7,
};
inline constexpr int kChartTableCount = 8;

// Header: the magic, the version, one 32-bit slot per table.
inline constexpr std::int64_t kChartHeaderSize = 4 + 4 + 4 * kChartTableCount;

// Working copies: "GXP", a unique part, ".TMP", in the user's own temporary folder.
inline constexpr std::string_view kWorkingCopyPrefix = "GXP";
inline constexpr std::string_view kWorkingCopyExtension = ".TMP";

// True when the four bytes are one of the accepted magics.
bool IsChartMagic(std::string_view fourBytes);
