#pragma once
// Running the RTF export into a file, and reading its range.

#include "chart/visitor/chartvisitor.h"

#include <filesystem>
#include <optional>
#include <string>

class ImageRefList;

struct RtfExportOptions {
    int first = 1;
    int last = 1;
    bool numberRecords = false;
    bool newPagePerRecord = false;
};

struct RtfExportResult {
    bool written = false;
    int records = 0;
    std::string problem; // for the user, when nothing was written
};

// A From or To value of the RTF dialog: "first" is 1, "last" the number of visible rows,
// digits a row number capped at that number; nothing for an empty or any other value.
std::optional<int> ParseRangeValue(const std::string& text, int visibleRows);

// Writes the records of the range; the file is made only when at least one record was written
// and replaced only once the whole document is there.
RtfExportResult ExportChartRtf(const ChartWalkSource& chart, ImageRefList* images,
                               const RtfExportOptions& options, const std::filesystem::path& path);
