/*
 * Recognize readies the input for everything after it: it settles encoding, delimiter and quoting,
 * reads the header row into the columns and leaves the position at the first data row. Scan goes
 * on from that position without seeking, so it must follow Recognize, and it notes only where each
 * row lies. Extract later reads one such row again and converts its cells. All of them share one
 * input window and one cell reader, so each read moves the position for the next.
 */
#include "readers/csv/csvreader.h"

#include "platform/text.h"
#include "readers/exporttext.h"
#include "readers/identcomment.h"
#include "readers/readerprogress.h"
#include "readers/readertext.h"
#include "readers/tablerow.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace {
constexpr std::string_view kPatentNumberColumn = "Patent/Publication No.";
// Enough for the 22 characters of the column name, which holds no comma, so stopping at a comma
// cannot cut it short.
constexpr std::size_t kPatentNumberLookAhead = 63;
} // namespace

CSVReader::CSVReader(std::istream* in, const char*) : input_(in) {}

bool CSVReader::Recognize()
{
    input_.Seek(0);
    cells_.separatorStyle = CSVCellReader::SeparatorStyle::Undetermined;
    // A byte-order mark says UTF-8 ("CSV UTF-8" of the spreadsheets); without one a cell
    // that is valid UTF-8 is read as UTF-8, any other as Windows-1252.
    encoding_ = input_.SkipUtf8ByteOrderMark() ? ExportEncoding::Utf8 : ExportEncoding::Detect;
    bool comment = false;
    if (input_.Peek() == '<') {
        if (!ReadIdentComment())
            return false;
        comment = true;
    }
    while (input_.Peek() != StreamWindow::kEnd && IsWhiteSpace(static_cast<char>(input_.Peek())))
        input_.Get();
    cells_.readingHeader = true;
    // Set only after the identification comment is read, since its options may have made TAB the
    // delimiter.
    cells_.unquotedCells = comment || cells_.delimiter == '\t';
    if (!comment && cells_.delimiter == ',' && input_.Peek() != '"') {
        if (!FirstCellIsPatentNumber())
            return false;
        cells_.unquotedCells = true;
    }
    ReadHeader();
    // A header that showed no separator style, such as one with a single cell, counts as plain.
    if (cells_.separatorStyle == CSVCellReader::SeparatorStyle::Undetermined)
        cells_.separatorStyle = CSVCellReader::SeparatorStyle::Plain;
    if (cells_.delimiter == '\t')
        cells_.unquotedCells = true;
    cells_.readingHeader = false;
    return !columns_.Empty();
}

bool CSVReader::ReadIdentComment()
{
    std::string comment;
    for (;;) {
        // With a capacity of 2048, a comment whose '>' is byte 2047 is still accepted; without one
        // by then, reading stops.
        if (static_cast<int>(comment.size()) >= kCommentCapacity - 1)
            return false;
        const int c = input_.Get();
        if (c == StreamWindow::kEnd)
            return false;
        comment += static_cast<char>(c);
        if (c == '>')
            break;
    }
    return ParseIdentComment(registry, comment.c_str(), this, false) == kIdentMine;
}

bool CSVReader::FirstCellIsPatentNumber()
{
    std::string start;
    // Peeks only, so ReadHeader still finds the first cell whole.
    for (std::size_t i = 0; i < kPatentNumberLookAhead; ++i) {
        const int c = input_.PeekAt(i);
        if (c == StreamWindow::kEnd || c == ',')
            break;
        start += static_cast<char>(c);
    }
    return start.starts_with(kPatentNumberColumn);
}

void CSVReader::ReadHeader()
{
    std::string cell;
    while (cells_.ReadCell(cell, true)) {
        ToProgramText(cell);
        columns_.Add(cell);
    }
}

void CSVReader::ToProgramText(std::string& text)
{
    ExportTextToProgramText(text, encoding_, replaced_);
}

bool CSVReader::ReadCell(std::string& cell, bool keepText)
{
    return cells_.ReadCell(cell, keepText);
}

int CSVReader::Scan(RecordInfoList& list, StatusDialog* status)
{
    const std::int64_t length = input_.Size();
    ReaderProgress progress(status, length);
    if (columns_.Empty())
        return 0;
    const char* database = Get(kDatabase);
    const char* system = Get(kSystem);
    std::string unused;
    while (input_.Position() < length && !input_.AtEnd()) {
        auto info = std::make_unique<RecordInfo>();
        info->database = database ? database : "";
        info->system = system ? system : "";
        const std::int64_t start = input_.Position();
        info->offset = static_cast<long>(start);
        // The last call also consumes the line end, so the next record starts where this one
        // stops: a row "a","b" with CR LF at offset 100 gets length 9, and the next begins at 109.
        while (cells_.ReadCell(unused, false)) {
        }
        if (input_.Position() == start)
            input_.Skip(1); // never stay at one place, whatever the bytes
        info->length = static_cast<long>(input_.Position() - start);
        list.push_back(std::move(info));
        // A stop by the user returns -1, but the rows listed so far stay in the list.
        if (progress.Step(input_.Position()))
            return -1;
    }
    return static_cast<int>(list.size());
}

std::unique_ptr<RawRecord> CSVReader::Extract(std::unique_ptr<RecordInfo> info)
{
    if (!info)
        return nullptr;
    return ExtractTableRow(*info, columns_, input_, false, [this](std::string& cell, std::int64_t) {
        if (!cells_.ReadCell(cell, true))
            return false;
        ToProgramText(cell);
        return true;
    });
}

void CSVReader::DeleteRecordInfo(std::unique_ptr<RecordInfo> info)
{
    info.reset();
}

bool CSVReader::HasColumn(const char* name)
{
    return name && columns_.Has(name, true);
}

void CSVReader::SetOption(const char* option)
{
    if (!option)
        return;
    const std::string_view text(option);
    // The length test turns the prefix comparison into a whole-word match, ignoring case; other
    // options are passed over.
    if (text.size() == 8 && StartsWithIgnoringCase(text, "HTMLCELL"))
        htmlCells_ = true;
    else if (text.size() == 8 && StartsWithIgnoringCase(text, "TABDELIM"))
        cells_.delimiter = '\t';
}
