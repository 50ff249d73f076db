#include "readers/csv/csvcellreader.h"

#include "platform/text.h"
#include "readers/streamwindow.h"

namespace {
constexpr int kQuote = '"';
} // namespace

bool CSVCellReader::ReadCell(std::string& cell, bool keepText)
{
    if (keepText)
        cell.clear();
    int c = input_.Peek();
    if (c == StreamWindow::kEnd)
        return false;
    if (IsLineEnd(c)) {
        SkipRowEnd();
        return false;
    }
    if (c == ' ' && separatorStyle != SeparatorStyle::Plain) {
        input_.Get();
        c = input_.Peek();
        if (separatorStyle == SeparatorStyle::Undetermined && c == kQuote)
            separatorStyle = SeparatorStyle::BlankAfterDelimiter;
    }
    if (c == kQuote) {
        input_.Get();
        ReadQuoted(cell, keepText);
    } else {
        // In a file of quoted cells an unquoted value (a spreadsheet's number) is read up to
        // its delimiter, so that no byte of the row is passed over.
        ReadUnquoted(cell, keepText, !unquotedCells);
    }
    if (keepText && unquotedCells) {
        while (!cell.empty() && cell.back() == ' ')
            cell.pop_back();
    }
    return true;
}

void CSVCellReader::SkipRowEnd()
{
    for (;;) {
        int c = input_.Peek();
        for (; c != StreamWindow::kEnd; c = input_.Peek()) {
            if (c == delimiter || !IsWhiteSpace(static_cast<char>(c)))
                break;
            input_.Get();
        }
        if (unquotedCells || c == StreamWindow::kEnd || c == kQuote || c == delimiter ||
            BeginsPlainValueRow())
            return;
        // In a file of quoted cells a line that begins neither with a quote nor with a
        // spreadsheet's plain value is no row: the summary line a host writes after the rows
        // ("No: Total: 1 record").
        while (input_.Peek() != StreamWindow::kEnd && !IsLineEnd(input_.Peek()))
            input_.Get();
    }
}

bool CSVCellReader::BeginsPlainValueRow()
{
    for (std::size_t distance = 0;; ++distance) {
        const int c = input_.PeekAt(distance);
        if (c == delimiter)
            return distance > 0;
        if (c == StreamWindow::kEnd || c == kQuote || IsWhiteSpace(static_cast<char>(c)))
            return false;
    }
}

void CSVCellReader::ReadQuoted(std::string& text, bool keepText)
{
    for (;;) {
        // The run up to the next quote belongs to the cell whatever it holds.
        const std::string_view run = input_.Available();
        if (run.empty())
            return;
        const std::size_t quote = run.find(kQuote);
        const std::size_t plain = quote == std::string_view::npos ? run.size() : quote;
        if (keepText)
            text.append(run.data(), plain);
        input_.Skip(plain);
        if (quote == std::string_view::npos)
            continue;
        input_.Get();
        const int y = input_.Peek();
        if (y == StreamWindow::kEnd || IsLineEnd(y))
            return;
        if (y == kQuote) {
            input_.Get();
            if (keepText)
                text += '"';
            continue;
        }
        if (y == delimiter) {
            input_.Get();
            if (QuotedCellEndsAtDelimiter())
                return;
            if (keepText) {
                text += '"';
                text += delimiter;
            }
            continue;
        }
        if (keepText)
            text += '"';
    }
}

void CSVCellReader::ReadUnquoted(std::string& text, bool keepText, bool plainValue)
{
    for (;;) {
        const std::string_view run = input_.Available();
        std::size_t plain = 0;
        while (plain < run.size() && run[plain] != delimiter && !IsLineEnd(run[plain]))
            ++plain;
        if (keepText)
            text.append(run.data(), plain);
        input_.Skip(plain);
        const int x = input_.Peek();
        if (x == StreamWindow::kEnd || IsLineEnd(x))
            return;
        input_.Get();
        if (x != delimiter) {
            if (keepText)
                text += static_cast<char>(x);
            continue;
        }
        if (plainValue || UnquotedCellEndsAtDelimiter())
            return;
        if (keepText)
            text += delimiter;
    }
}

bool CSVCellReader::QuotedCellEndsAtDelimiter()
{
    const int z = input_.Peek();
    if (z == kQuote || z == StreamWindow::kEnd || IsLineEnd(z) || readingHeader)
        return true;
    if (unquotedCells)
        return ReachesDelimiterFirst(true, true, true);
    // A web tool writes inner quotes as they stand: in a file of plain separators a quote, a
    // delimiter and white space ("X", a process) never end the cell.
    if (IsWhiteSpace(static_cast<char>(z)))
        return separatorStyle != SeparatorStyle::Plain;
    return ReachesDelimiterFirst(false, true, true);
}

bool CSVCellReader::UnquotedCellEndsAtDelimiter()
{
    const int z = input_.Peek();
    if (z == kQuote || z == StreamWindow::kEnd || IsLineEnd(z) || readingHeader ||
        delimiter == '\t')
        return true;
    return ReachesDelimiterFirst(true, false, false);
}

bool CSVCellReader::ReachesDelimiterFirst(bool stopAtWhiteSpace, bool acceptLineEnd,
                                           bool stopAtQuote)
{
    for (std::size_t distance = 0;; ++distance) {
        const int c = input_.PeekAt(distance);
        if (c == StreamWindow::kEnd || c == delimiter)
            return true;
        if (IsLineEnd(c))
            return acceptLineEnd;
        if (stopAtQuote && c == kQuote)
            return false;
        if (stopAtWhiteSpace && IsWhiteSpace(static_cast<char>(c)))
            return false;
    }
}
