/*
 * Supplies the low-level reading for the DWPI steps: cutting text into words, passing table
 * headers, measuring the patent-number column and spelling out chemical manual codes. The
 * functions keep no state of their own; a caller carries its place in the position it passes in or
 * in its tokenizer.
 */
#include "analysis/dwpi/dwpitablehelpers.h"

#include "platform/text.h"
#include "records/text/chartokenizer.h"

#include <array>
#include <cstring>

namespace dwpi {

namespace {

struct ManualCodeRow {
    const char* code;
    const char* text;
};

// The chemical manual codes that say how a compound takes part in the invention.
constexpr std::array<ManualCodeRow, 11> kDwpiManualCodeTable = {{
    {"M710", "M710: New compound"},
    {"M720", "M720: Known cpd. is produced"},
    {"M730", "M730: Known cpd. used in systhesis"},
    {"M740", "M740: Apparatus"},
    {"M750", "M750: Compound is detected or removed"},
    {"M760", "M760: Compound is a medium"},
    {"M770", "M770: Molecular complex"},
    {"M771", "M771: Acid addition salt"},
    {"M772", "M772: Onium salt"},
    {"M781", "M781: Use of one compound"},
    {"M782", "M782: Use of >= 2 compounds"},
}};

// strchr also finds the terminating zero of the set, so a zero character in the text has to be
// ruled out first.
bool IsPunctuation(char c, const char* punctuation)
{
    return punctuation && c != '\0' && std::strchr(punctuation, c) != nullptr;
}

bool IsHeaderLine(const std::string& line, const char* start)
{
    return line.size() > 6 && line.starts_with(start);
}

} // namespace

bool NextWordAt(const std::string& text, std::size_t& pos, const char* punctuation,
                std::string& word)
{
    if (pos == kNoPosition || pos >= text.size())
        return false;
    std::size_t at = pos;
    while (at < text.size() && IsWhiteSpace(text[at]))
        ++at;
    if (at >= text.size())
        return false;
    // The word has at least one character, so each successful call moves pos forward and a
    // caller's loop ends. A punctuation character stops here as a word of length 1.
    std::size_t end = at + 1;
    if (!IsPunctuation(text[at], punctuation))
        while (end < text.size() && !IsWhiteSpace(text[end]) && !IsPunctuation(text[end], punctuation))
            ++end;
    word.assign(text, at, end - at);
    pos = end;
    return true;
}

void RemoveChars(std::string& s, const char* set)
{
    if (!set)
        return;
    std::erase_if(s, [set](char c) { return c != '\0' && std::strchr(set, c) != nullptr; });
}

void SkipTableHeader(CharTokenizer& lines)
{
    while (lines.HasToken() && TrimWhiteSpace(lines.Token()).empty())
        lines.Next();
    // At most one header and one underline are passed, and the underline is tested even when no
    // header came before it.
    if (lines.HasToken() && IsHeaderLine(lines.Token(), "PATENT"))
        lines.Next();
    if (lines.HasToken() && IsHeaderLine(lines.Token(), "------"))
        lines.Next();
}

bool ExpandManualCode(std::string& code)
{
    // Rejects most codes before the table is searched. A code of the right form that the table
    // lacks is left unchanged.
    if (code.size() != 4 || ToAsciiUpper(code[0]) != 'M' || code[1] != '7')
        return false;
    for (const ManualCodeRow& row : kDwpiManualCodeTable) {
        if (EqualsIgnoringAsciiCase(code, row.code)) {
            code = row.text;
            return true;
        }
    }
    return false;
}

NumberColumn FindNumberColumn(std::string_view row)
{
    NumberColumn column;
    const std::size_t firstBlank = row.find(' ');
    column.blankInside = firstBlank != std::string_view::npos && firstBlank < 6;
    const std::size_t base = column.blankInside ? 12 : 11;
    // For "WO 2004035123 A1" the scan starts at 3, the number ends at 13 and the kind begins at
    // 14, beyond 12, so the width is 14 and widened. For "EP1551234  A1" it starts at 2 and
    // reaches 11, which is the base width.
    std::size_t at = column.blankInside ? 3 : 2;
    while (at < row.size() && !IsWhiteSpace(row[at]))
        ++at;
    while (at < row.size() && IsWhiteSpace(row[at]))
        ++at;
    column.widened = at > base;
    column.width = column.widened ? at : base;
    return column;
}

} // namespace dwpi
