/*
 * Writes a row's record as RTF under a size limit and tries again with a larger one when the limit
 * is hit. Each try starts with a new stream and a new writer, so nothing of a cut-off text
 * remains. The limit that worked is kept in bufferSize_, and the next Render starts there. At the
 * upper bound the user gets a message and the caller gets nothing.
 */
#include "app/recordview/recordrenderer.h"

#include "chart/document/chartdoc.h"
#include "chart/rows/row.h"
#include "export/recordtext/rtfrecordwriter.h"
#include "platform/uiservices.h"
#include "records/document/tagdoc.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace {

constexpr int kLayoutIndex = 0;
// The WriteRecord result that leads to another try; other results end the loop.
constexpr int kLimitReached = -1;

void ReportOutOfMemory()
{
    MessageBoxRequest request;
    request.owner = UserInterface().MainWindow();
    request.caption = "Out of Memory";
    request.text = "Record Display Ran Out of Memory (reallocate)";
    request.icon = MessageIcon::Exclamation;
    UserInterface().ShowMessageBox(request);
}

} // namespace

// The size is at least 1, since doubling 0 would never grow. The bound is taken from bufferSize_,
// already set because it is declared first, so it is never below the starting size.
RecordRenderer::RecordRenderer(int bufferSize, int largest)
    : bufferSize_(std::max(1, bufferSize)), largest_(std::max(bufferSize_, largest))
{
}

std::optional<std::string> RecordRenderer::Render(ChartDoc& document, const Row& row)
{
    // Held for the whole call, as every try writes from the same record.
    const std::unique_ptr<TagDoc> record = document.GetRowRecord(row);
    DBInformation* database = record ? document.GetDatabase(record->GetDatabaseIndex()) : nullptr;
    int size = bufferSize_;
    for (;;) {
        std::ostringstream out;
        // One writer per document: its font and indents run on from the document's start.
        RtfRecordWriter writer(&document.GetImages());
        writer.SetSizeLimit(size, nullptr);
        writer.BeginDocument(out);
        // Stays 1 when there is no record or no database, so that text is finished on the first
        // pass.
        int result = 1;
        if (record && database)
            result = writer.WriteRecord(out, *record, *database, true, kLayoutIndex);
        else
            writer.WriteNoRecord(out);
        if (result != kLimitReached) {
            writer.EndDocument(out);
            bufferSize_ = size;
            return std::move(out).str();
        }
        // This size was already the largest and has been tried. bufferSize_ stays as it was before
        // the call.
        if (size >= largest_) {
            ReportOutOfMemory();
            return std::nullopt;
        }
        // Doubled in 64 bits because a large int would overflow, then cut to the bound. With the
        // default sizes, 1,000,000 reaches 256,000,000 after eight doublings.
        size = static_cast<int>(std::min<std::int64_t>(std::int64_t{size} * 2, largest_));
    }
}
