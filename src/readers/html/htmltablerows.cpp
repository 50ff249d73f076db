// HTMLTableReader: the rows of the table as records.
#include "readers/html/htmltablereader.h"

#include "readers/html/htmltoken.h"
#include "readers/readerprogress.h"
#include "readers/tablerow.h"

namespace {

// One table row while the scan reads it.
struct OpenRow {
    std::unique_ptr<RecordInfo> info;
    bool hasDataCell = false; // a TD cell of the row itself (header rows have TH cells only)
    int nestedTables = 0;
};

} // namespace

int HTMLTableReader::Scan(RecordInfoList& list, StatusDialog* status)
{
    if (fullNotice_)
        return 0;
    const std::int64_t length = input_.Size();
    ReaderProgress progress(status, length);
    const char* database = Get(kDatabase);
    const char* system = Get(kSystem);
    std::optional<OpenRow> row;
    std::string text;
    bool isEnd = false;
    const auto close = [&](std::int64_t end) {
        if (row && row->hasDataCell) {
            row->info->length = static_cast<long>(end - row->info->offset);
            list.push_back(std::move(row->info));
        }
        row.reset();
    };
    while (input_.Position() < length) {
        const int token = ReadToken(text, isEnd, false);
        if (token == htmltoken::kEnd)
            break;
        const std::int64_t start = tokens_.TokenStart();
        const bool outer = !row || row->nestedTables == 0;
        if (outer && token == htmltoken::kTr) {
            close(start);
            if (!isEnd) {
                row.emplace();
                row->info = std::make_unique<RecordInfo>();
                row->info->offset = static_cast<long>(input_.Position());
                if (!pageKind_.empty()) {
                    row->info->database = pageKind_;
                } else {
                    row->info->database = database ? database : "";
                    row->info->system = system ? system : "";
                }
            }
        } else if (row && token == htmltoken::kTable) {
            if (!isEnd)
                ++row->nestedTables;
            else if (row->nestedTables > 0)
                --row->nestedTables;
            else
                close(start); // the table ends inside an unclosed row
        } else if (row && outer && token == htmltoken::kTd && !isEnd) {
            row->hasDataCell = true;
        }
        if (progress.Step(input_.Position()))
            return -1;
    }
    // The last row of a page cut short runs to the end, so that its last cell is read too.
    close(input_.Position());
    return static_cast<int>(list.size());
}

std::unique_ptr<RawRecord> HTMLTableReader::Extract(std::unique_ptr<RecordInfo> info)
{
    if (!info)
        return nullptr;
    return ExtractTableRow(*info, columns_, input_, true,
                           [this](std::string& cell, std::int64_t end) {
                               return ReadCell(cell, true, true, end);
                           });
}
