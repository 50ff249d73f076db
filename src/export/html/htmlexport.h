#pragma once
// Running the HTML export into a file: the page is made in memory and the file replaced only
// once it is complete; the pictures go into the folder beside it ("<page name>.img").

#include "chart/visitor/chartvisitor.h"
#include "export/html/htmlchartvisitor.h"

#include <filesystem>
#include <string>
#include <vector>

struct HtmlExportResult {
    bool written = false;
    std::string problem;
    std::vector<std::filesystem::path> pictures; // the picture files written
};

HtmlExportResult ExportChartHtml(const ChartWalkSource& chart, HtmlChartContext context,
                                 HTMLExportInfo& options, const std::filesystem::path& path);

// The DOS date and time words of now in hexadecimal, which keep the anchors of two exports
// apart when their pages are joined.
std::string HtmlAnchorStamp();
