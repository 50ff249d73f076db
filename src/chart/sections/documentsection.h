#pragma once
// The document section, table 0 of the chart file: seven entries without entry words.
//   0 first document string (stream string; never shown)  1 chart title (stream string)
//   2 user-column counter (16 bits)  3 absent  4 page setup (PgData object), absent when none
//   5 three DateTime objects: creation, save and third date  6 absent (older files may hold
//   a stream string there that nothing reads)

#include "chart/file/chartdocheader.h"

#include <memory>
#include <optional>
#include <string>

class DateTime;
class PgData;

inline constexpr int kDocumentEntries = 7;
inline constexpr int kFirstStringEntry = 0;
inline constexpr int kTitleEntry = 1;
inline constexpr int kUserColumnCounterEntry = 2;
inline constexpr int kPageSetupEntry = 4;
inline constexpr int kDatesEntry = 5;

struct DocumentSection {
    const char* firstString = nullptr; // null is written as the null text
    const char* title = nullptr;
    int userColumnCounter = 0;
    PgData* pageSetup = nullptr;       // none: entry 4 stays absent
    const DateTime* created = nullptr; // a date not given is written as now
    const DateTime* saved = nullptr;
    const DateTime* third = nullptr;
    int recordCount = 0;               // makes the record table when it is absent
};

// Table 0 of a new file; false when a write failed.
bool WriteDocumentSection(ChartDocHeader& header, const DocumentSection& section);
// Entry 1; appended when grew (or when the title no longer fits its room), else in place.
// Returns whether it was appended; a failed write is the next flush's failure.
bool WriteChartTitle(ChartDocHeader& header, const char* title, bool grew);
bool WriteUserColumnCounter(ChartDocHeader& header, int counter);
// Entry 4: appended when the entry is 0 or the growth counter is positive (which is then
// reset), else in place. Returns whether it was appended.
bool WritePageSetup(ChartDocHeader& header, PgData& pageSetup);
// Entry 5, in place.
bool WriteChartDates(ChartDocHeader& header, const DateTime* created, const DateTime* saved,
                     const DateTime* third);

// Readers: nothing when the entry is absent or cannot be read.
std::optional<std::string> ReadFirstString(ChartDocHeader& header);
std::optional<std::string> ReadChartTitle(ChartDocHeader& header);
std::optional<int> ReadUserColumnCounter(ChartDocHeader& header);
std::unique_ptr<PgData> ReadPageSetup(ChartDocHeader& header);
struct ChartDates {
    std::unique_ptr<DateTime> created;
    std::unique_ptr<DateTime> saved;
    std::unique_ptr<DateTime> third;
};
// The dates read; those that cannot be read are null.
ChartDates ReadChartDates(ChartDocHeader& header);
std::unique_ptr<DateTime> ReadCreationDate(ChartDocHeader& header);
