/*
 * Picks the visitor for the export kind, lets the chart walk fill one string through it and then
 * hands that string to the file writer in a single step.
 */
#include "export/text/textexport.h"

#include "export/text/quotedchartvisitor.h"
#include "export/text/tabchartvisitor.h"
#include "platform/atomicfile.h"

#include <memory>

TextExportResult ExportChartText(TextExportKind kind, const ChartWalkSource& chart,
                                 const std::filesystem::path& path, const std::string& iniPath,
                                 const std::string& csvSeparator)
{
    std::string out;
    // Reserves one megabyte at the start to spare repeated regrowth while the text is appended.
    out.reserve(1 << 20);
    // Declared after out, to which the visitor holds a reference, so that it is destroyed first.
    std::unique_ptr<ChartVisitor> visitor;
    if (kind == TextExportKind::kTabDelimited) {
        visitor = std::make_unique<TabChartVisitor>(out);
    } else {
        QuotedExportInfo info;
        info.header = kind == TextExportKind::kExcelCsv;
        info.separator = kind == TextExportKind::kExcelCsv ? csvSeparator : ",";
        // A spreadsheet reads one field per cell; VantagePoint reads its entries one by one.
        info.entriesInOneField = kind == TextExportKind::kExcelCsv;
        // Comes after the choice by kind, so it replaces the fixed comma as well as the chosen
        // separator.
        if (const std::string special = SpecialCsvSeparator(iniPath); !special.empty())
            info.separator = special;
        visitor = std::make_unique<QuotedChartVisitor>(out, info);
    }
    WalkChart(*visitor, chart);
    visitor->EndChart();
    TextExportResult result;
    if (!WriteFileAtomically(path, out)) {
        result.problem = "The file " + path.string() + " could not be written.";
        return result;
    }
    result.written = true;
    return result;
}
