#include "export/rtf/rtfexport.h"

#include "export/rtf/rtfchartvisitor.h"
#include "platform/atomicfile.h"

#include <cctype>
#include <limits>
#include <sstream>

namespace {

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return i == a.size() && !b[i];
}

} // namespace

std::optional<int> ParseRangeValue(const std::string& text, int visibleRows)
{
    if (EqualsIgnoringCase(text, "first"))
        return 1;
    if (EqualsIgnoringCase(text, "last"))
        return visibleRows;
    if (text.empty())
        return std::nullopt; // an empty field names no row, not row 0
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min<long long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(std::min<long long>(value, visibleRows));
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
    if (result.records == 0) {
        result.problem = "No record of the chosen rows could be written.";
        return result;
    }
    if (!WriteFileAtomically(path, out.str())) {
        result.problem = "The file " + path.string() + " could not be written.";
        return result;
    }
    result.written = true;
    return result;
}
