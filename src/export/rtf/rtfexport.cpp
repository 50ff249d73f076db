/*
 * Builds the whole RTF document in memory by walking the chart with an RTFChartVisitor, then hands
 * it to an atomic file write.
 */
#include "export/rtf/rtfexport.h"

#include "export/print/recordnumber.h"
#include "export/rtf/rtfchartvisitor.h"
#include "platform/atomicfile.h"

#include <sstream>

std::optional<int> ParseRangeValue(const std::string& text, int visibleRows)
{
    if (text.empty())
        return std::nullopt; // an empty field names no row, not row 0
    // A negative number marks text that names no row.
    const int value = ParseRecordNumber(text, visibleRows);
    if (value < 0)
        return std::nullopt;
    return value;
}

RtfExportResult ExportChartRtf(const ChartWalkSource& chart, ImageRefList* images,
                               const RtfExportOptions& options, const std::filesystem::path& path)
{
    std::ostringstream out;
    RTFChartVisitor visitor(out, options.first, options.last, images);
    visitor.SetNumberRecords(options.numberRecords);
    visitor.SetNewPagePerRecord(options.newPagePerRecord);
    WalkChart(visitor, chart);
    visitor.EndChart();
    RtfExportResult result;
    result.records = visitor.Written();
    // Tested before the path is touched, so an existing file survives a range without records, for
    // example one whose first is above its last.
    if (result.records == 0) {
        result.problem = "No record of the chosen rows could be written.";
        return result;
    }
    // On failure records keeps its count while written stays false, so written is the field that
    // tells success.
    if (!WriteFileAtomically(path, out.str())) {
        result.problem = "The file " + path.string() + " could not be written.";
        return result;
    }
    result.written = true;
    return result;
}
