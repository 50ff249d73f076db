#pragma once
// Running a plain-text export of the chart table into a file: the walk writes into memory and
// the file is replaced only once the whole text is there, so that a failed export never leaves
// a half-written or empty file reported as written.

#include "chart/visitor/chartvisitor.h"

#include <filesystem>
#include <optional>
#include <string>

enum class TextExportKind {
    kTabDelimited,    // "Tab delimited (chart only)"
    kVantagePointCsv, // "VantagePoint CSV (chart only)": separator ",", no header
    kExcelCsv,        // "CSV - for Excel (chart only)": the chosen separator and the header
};

struct TextExportResult {
    bool written = false;
    std::string problem; // for the user, when not written
};

// csvSeparator is the separator chosen for the Excel form ("," or ";"); [Preferences]
// SpecialCSVSeparator of iniPath overrides it for both CSV forms.
TextExportResult ExportChartText(TextExportKind kind, const ChartWalkSource& chart,
                                 const std::filesystem::path& path, const std::string& iniPath,
                                 const std::string& csvSeparator = ",");
