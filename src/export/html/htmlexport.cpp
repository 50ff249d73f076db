#include "export/html/htmlexport.h"

#include "platform/atomicfile.h"
#include "records/dates/datetime.h"

#include <sstream>

std::string HtmlAnchorStamp()
{
    std::string stamp;
    DateTime().FormatDosStamp(stamp);
    return stamp;
}

HtmlExportResult ExportChartHtml(const ChartWalkSource& chart, HtmlChartContext context,
                                 HTMLExportInfo& options, const std::filesystem::path& path)
{
    if (options.includeRecords && context.anchorStamp.empty())
        context.anchorStamp = HtmlAnchorStamp();
    std::ostringstream out;
    HTMLChartVisitor visitor(out, path, options, std::move(context));
    WalkChart(visitor, chart);
    visitor.EndChart();
    HtmlExportResult result;
    result.pictures = visitor.WrittenPictures();
    // The page's lines end in CR LF, as the text file it always was.
    const std::string page = out.str();
    std::string bytes;
    bytes.reserve(page.size() + page.size() / 16);
    for (char c : page) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    if (!out || !WriteFileAtomically(path, bytes)) {
        result.problem = "The file " + path.string() + " could not be written.";
        return result;
    }
    result.written = true;
    return result;
}
