/*
 * Lets an HTML visitor walk the chart into a string in memory, then writes that string to the
 * page's file in a single step, so a failed walk or stream leaves the old page untouched.
 */
#include "export/html/htmlexport.h"

#include "export/html/crlfstringbuf.h"
#include "platform/atomicfile.h"
#include "records/dates/datetime.h"

#include <ostream>

std::string HtmlAnchorStamp()
{
    std::string stamp;
    DateTime().FormatDosStamp(stamp);
    return stamp;
}

HtmlExportResult ExportChartHtml(const ChartWalkSource& chart, HtmlChartContext context,
                                 HTMLExportInfo& options, const std::filesystem::path& path)
{
    // A stamp the caller has set is kept; the current time only fills an empty one.
    if (options.includeRecords && context.anchorStamp.empty())
        context.anchorStamp = HtmlAnchorStamp();
    // The page's lines end in CR LF, as the text file it always was.
    std::string bytes;
    bytes.reserve(1 << 20);
    CrlfStringBuf buffer(bytes);
    std::ostream out(&buffer);
    HTMLChartVisitor visitor(out, path, options, std::move(context));
    WalkChart(visitor, chart);
    visitor.EndChart();
    HtmlExportResult result;
    // Taken before the page is written, so a caller also learns of the pictures when the page
    // itself fails.
    result.pictures = visitor.WrittenPictures();
    if (!out || !WriteFileAtomically(path, bytes)) {
        result.problem = "The file " + path.string() + " could not be written.";
        return result;
    }
    result.written = true;
    return result;
}
