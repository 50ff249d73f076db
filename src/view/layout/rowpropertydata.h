#pragma once
// What the Row Properties dialog shows of a row's record (database, date, accession number,
// status) and the publisher URL it edits. After OK the URL holds the entered text and
// urlChanged tells whether it differs from the one shown.

#include <string>

class ChartDoc;
class Row;

struct RowPropertyData {
    std::string database;
    std::string date;
    std::string accession;
    std::string status;
    std::string url;
    bool urlChanged = false;

    // The texts of row of chart; a row without record shows "User-added row" and "---".
    static RowPropertyData FromRow(ChartDoc& chart, Row& row);

    // The URL text at OK: kept as the new URL only when it differs from the one shown.
    void Confirm(const std::string& urlText);
};
