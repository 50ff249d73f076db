/*
 * Converts between a grid of values and tab-separated text with one line per row. Writing quotes
 * only the values that would otherwise be split or misread, and reading undoes this while also
 * taking text that other programs wrote. ReadClipText moves one index through the text, and its
 * helpers advance past what they consume.
 */
#include "view/clipboard/cliptext.h"

#include <algorithm>

namespace {

// A quote matters only at the front, where the reader takes it as an opening quote; 5" pipe goes
// out unchanged.
bool NeedsQuotes(const std::string& value)
{
    return value.find_first_of("\t\r\n") != std::string::npos || (!value.empty() && value.front() == '"');
}

void AppendValue(std::string& out, const std::string& value)
{
    if (!NeedsQuotes(value)) {
        out += value;
        return;
    }
    out += '"';
    for (char c : value) {
        // Inner quotes are doubled, so "a" is written as """a""".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Moves past one line end (CR LF, LF or CR) at i.
std::size_t SkipLineEnd(std::string_view text, std::size_t i)
{
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        return i + 2;
    return i + 1;
}

// A quoted value from its opening quote at i; i ends after the closing quote.
std::string ReadQuoted(std::string_view text, std::size_t& i)
{
    std::string value;
    ++i;
    // Without a closing quote the value runs to the end of the text, tabs and line ends included.
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                value += '"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        // A CR LF inside quotes becomes a single LF; a lone CR is kept.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            value += '\n';
            i += 2;
            continue;
        }
        value += c;
        ++i;
    }
    return value;
}

} // namespace

std::string WriteClipText(const TextGrid& grid)
{
    std::string out;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        if (r > 0)
            out += '\n';
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            if (c > 0)
                out += '\t';
            AppendValue(out, grid[r][c]);
        }
    }
    return out;
}

TextGrid ReadClipText(std::string_view text)
{
    TextGrid grid;
    std::size_t i = 0;
    // A final line end adds no row: "a" and one LF give one row, while a second LF adds a row with
    // one empty value. Empty text gives no rows.
    while (i < text.size()) {
        std::vector<std::string> row;
        for (;;) {
            std::string value;
            if (i < text.size() && text[i] == '"')
                value = ReadQuoted(text, i);
            // Text after a closing quote, or an unquoted value, runs to the tab or line end.
            while (i < text.size() && text[i] != '\t' && !IsLineEnd(text[i]))
                value += text[i++];
            row.push_back(std::move(value));
            if (i < text.size() && text[i] == '\t') {
                // Going round again after a tab makes a trailing tab yield a last, empty value.
                ++i;
                continue;
            }
            break;
        }
        grid.push_back(std::move(row));
        if (i < text.size())
            i = SkipLineEnd(text, i);
    }
    return grid;
}

// Rows may differ in length, so the widest one counts; a grid without rows gives 0.
int GridColumns(const TextGrid& grid)
{
    std::size_t widest = 0;
    for (const auto& row : grid)
        widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}
