/*
 * Turns the callbacks of a chart walk into text appended to one string, in a tab-delimited and a
 * quoted form. The column callbacks must come first: they note how many sub-columns each top-level
 * column has, and the cell callbacks look that number up by position to choose between plain and
 * sub-table writing. Counters decide whether a separator goes in front of an item, so the Begin
 * callback of the enclosing level has to reset them. Column lists may nest, and level_ tells the
 * chart's own list from a sub-list.
 */
#include "export/text/quotedchartvisitor.h"
#include "export/text/tabchartvisitor.h"

#include "chart/celltext/subtablereader.h"
#include "chart/cells/cellentry.h"
#include "chart/columns/column.h"
#include "platform/profile.h"

#include <vector>

namespace {

constexpr int kMaxSeparator = 2047;

// Splits at LF and drops one CR before it. Empty lines in between are kept, but a final line end
// adds no line: "a\r\n\nb\n" gives "a", "" and "b". The views point into text, which must outlive
// them.
std::vector<std::string_view> SubTableLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The fields of one sub-table line, one per sub-column: a field the line does not have is
// empty.
std::vector<std::string_view> SubTableFields(std::string_view line, int fields)
{
    std::vector<std::string_view> out;
    SubTableReader reader(line, fields);
    for (int i = 0; i < fields; ++i) {
        // Declared inside the loop so that each field starts out empty instead of holding the
        // previous one.
        std::string_view field;
        reader.NextField(field);
        out.push_back(field);
    }
    return out;
}

// A null or empty title becomes one blank, so a heading is never empty.
const char* TitleOf(const Column* column)
{
    const char* title = column->GetTitle();
    return title && *title ? title : " ";
}

} // namespace

// Only the outermost list clears the noted counts. A nested list restarts just its own numbering,
// so the numbering of the top-level columns goes on after it. Each call needs an EndColumns that
// lowers level_ again.
void TextChartVisitorBase::EnterColumns()
{
    ++level_;
    if (level_ == 1) {
        columnCount_ = 0;
        subColumnCounts_.clear();
    } else {
        subColumnCount_ = 0;
    }
}

// Sub-columns are skipped, which keeps the positions in subColumnCounts_ equal to those of the
// top-level columns.
void TextChartVisitorBase::NoteColumn(Column* column)
{
    if (level_ != 1)
        return;
    const ColumnList* sub = column->GetSubColumns();
    subColumnCounts_.push_back(sub ? sub->Count() : 0);
}

// BeginCell has already counted the current cell, hence the minus one: during the third cell
// cellCount_ is 3 and index 2 is read. A cell without a noted column is treated as plain.
int TextChartVisitorBase::CurrentSubColumns() const
{
    const int index = cellCount_ - 1;
    if (index < 0 || index >= static_cast<int>(subColumnCounts_.size()))
        return 0;
    return subColumnCounts_[static_cast<std::size_t>(index)];
}

// Tabs are not trimmed, and CRs inside the span are left for the caller to deal with. A null text,
// or one of blanks and line ends alone, gives an empty span.
std::string_view TextChartVisitorBase::CleanSpan(const char* text)
{
    const std::string_view all = text ? std::string_view(text) : std::string_view();
    const std::size_t first = all.find_first_not_of(" \r\n");
    if (first == std::string_view::npos)
        return {};
    return all.substr(first, all.find_last_not_of(" \r\n") - first + 1);
}

// --- tab-delimited

void TabChartVisitor::WriteFlat(std::string_view text)
{
    // Replacing starts at the old end of the string, so tabs and line ends written earlier as
    // separators stay as they are.
    const std::size_t start = out_.size();
    out_ += text;
    for (std::size_t i = start; i < out_.size(); ++i)
        if (out_[i] == '\t' || out_[i] == '\n' || out_[i] == '\r')
            out_[i] = ' ';
}

void TabChartVisitor::BeginColumns(ColumnList*)
{
    EnterColumns();
    // A sub-list stays in the heading line: sub-columns x and y are written as [LF]x[TB]y.
    if (level_ > 1)
        out_ += "[LF]";
}

void TabChartVisitor::VisitColumn(Column* column)
{
    if (level_ == 1) {
        if (columnCount_++ > 0)
            out_ += '\t';
    } else if (subColumnCount_++ > 0) {
        out_ += "[TB]";
    }
    NoteColumn(column);
    WriteFlat(TitleOf(column));
}

void TabChartVisitor::EndColumns()
{
    if (level_ == 1)
        out_ += kLineEnd;
    --level_;
}

void TabChartVisitor::BeginRow(Row*)
{
    // The line end goes in front of a row, so the last row has none after it.
    if (rowCount_++ > 0)
        out_ += kLineEnd;
}

void TabChartVisitor::BeginCell(ChartCell*)
{
    if (cellCount_++ > 0)
        out_ += '\t';
}

void TabChartVisitor::VisitEntry(CellEntry* entry)
{
    const int subColumns = CurrentSubColumns();
    // The separator is written before the text is looked at, so an empty entry keeps its place: a,
    // nothing, b gives a;;b.
    if (entryCount_++ > 0)
        out_ += (subColumns > 0 ? "[LF]" : ";");
    const char* text = entry->GetText();
    if (!text || !*text)
        return;
    if (subColumns == 0) {
        const std::string_view span = CleanSpan(text);
        // An LF becomes a comma and a blank, a tab one blank, and a CR is dropped, so "a\r\nb" is
        // written as "a, b".
        for (std::size_t at = 0; at < span.size();) {
            // A plain loop: find_first_of asks memchr of the set for every character.
            std::size_t end = at;
            while (end < span.size() && span[end] != '\r' && span[end] != '\n' && span[end] != '\t')
                ++end;
            out_.append(span.data() + at, end - at);
            if (end == span.size())
                break;
            if (span[end] == '\n')
                out_ += ", ";
            else if (span[end] == '\t')
                out_ += ' ';
            at = end + 1;
        }
        return;
    }
    bool firstLine = true;
    for (std::string_view line : SubTableLines(text)) {
        if (!firstLine)
            out_ += "[LF]";
        firstLine = false;
        bool firstField = true;
        for (std::string_view field : SubTableFields(line, subColumns)) {
            if (!firstField)
                out_ += "[TB]";
            firstField = false;
            // The blank keeps two markers from standing directly side by side.
            if (field.empty())
                out_ += ' ';
            else
                WriteFlat(field);
        }
    }
}

// --- CSV

std::string SpecialCsvSeparator(const std::string& iniPath)
{
    // One char more than the longest value, for the terminating null at which the returned string
    // ends.
    std::vector<char> buffer(kMaxSeparator + 1, '\0');
    GetPrivateProfileString("Preferences", "SpecialCSVSeparator", "", buffer.data(),
                            static_cast<int>(buffer.size()), iniPath);
    return buffer.data();
}

QuotedChartVisitor::QuotedChartVisitor(std::string& out, const QuotedExportInfo& info)
    : TextChartVisitorBase(out), info_(info)
{
}

// Copies up to and including each quote, then adds a second one. The caller writes the enclosing
// quotes.
void QuotedChartVisitor::WriteQuotedContent(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t quote = text.find('"', at);
        if (quote == std::string_view::npos) {
            out_ += text.substr(at);
            return;
        }
        out_ += text.substr(at, quote + 1 - at);
        out_ += '"';
        at = quote + 1;
    }
}

void QuotedChartVisitor::BeginColumns(ColumnList*)
{
    EnterColumns();
    subColumnWritten_ = false;
}

void QuotedChartVisitor::VisitColumn(Column* column)
{
    // Noted even when no header is written, because the cells need the sub-column counts either
    // way.
    NoteColumn(column);
    if (!info_.header)
        return;
    if (level_ == 1) {
        if (columnCount_++ == 0) {
            out_ += '"';
        } else {
            out_ += '"';
            out_ += info_.separator;
            out_ += '"';
        }
    } else {
        // The quote of the last top-level column is still open, so its sub-columns join the same
        // field on a new line, x and y as (x : y).
        out_ += (subColumnCount_++ == 0 ? "\n(" : " : ");
        subColumnWritten_ = true;
    }
    WriteQuotedContent(TitleOf(column));
}

void QuotedChartVisitor::EndColumns()
{
    if (info_.header) {
        if (level_ == 1) {
            // Closes the quote of the last column; without columns none was opened.
            if (columnCount_ > 0)
                out_ += '"';
            out_ += kLineEnd;
        } else if (subColumnWritten_) {
            // A sub-list that wrote no column has no parenthesis to close.
            out_ += ')';
        }
    }
    subColumnWritten_ = false;
    --level_;
}

void QuotedChartVisitor::BeginRow(Row*)
{
    if (rowCount_++ > 0)
        out_ += kLineEnd;
}

void QuotedChartVisitor::BeginCell(ChartCell*)
{
    if (cellCount_++ > 0)
        out_ += info_.separator;
}

void QuotedChartVisitor::VisitEntry(CellEntry* entry)
{
    const int subColumns = CurrentSubColumns();
    const char* text = entry->GetText();
    if (info_.entriesInOneField) {
        // One field for the cell: its quote opens with the first entry and closes at the end
        // of the entries.
        if (entryCount_++ == 0)
            out_ += '"';
        else
            out_ += subColumns > 0 ? '\n' : ';';
        if (!text || !*text)
            return;
    } else {
        if (entryCount_++ > 0)
            out_ += ';';
        // An empty entry still gets its quotes: a, nothing, b gives "a";"";"b".
        if (!text || !*text) {
            out_ += "\"\"";
            return;
        }
        out_ += '"';
    }
    if (subColumns == 0) {
        const std::string_view span = CleanSpan(text);
        // Copies the pieces between CRs, so the CRs go and the LFs stay: "a\r\nb" becomes two
        // lines inside the quotes.
        for (std::size_t at = 0; at < span.size();) {
            const std::size_t cr = span.find('\r', at);
            const std::size_t end = cr == std::string_view::npos ? span.size() : cr;
            WriteQuotedContent(span.substr(at, end - at));
            at = end + 1;
        }
    } else {
        bool firstLine = true;
        for (std::string_view line : SubTableLines(text)) {
            if (!firstLine)
                out_ += '\n';
            firstLine = false;
            bool firstField = true;
            for (std::string_view field : SubTableFields(line, subColumns)) {
                if (!firstField)
                    out_ += " : ";
                firstField = false;
                WriteQuotedContent(field.empty() ? std::string_view(" ") : field);
            }
        }
    }
    if (!info_.entriesInOneField)
        out_ += '"';
}

// A cell without entries opened no quote, so its field stays wholly empty.
void QuotedChartVisitor::EndEntries()
{
    if (info_.entriesInOneField && entryCount_ > 0)
        out_ += '"';
}
