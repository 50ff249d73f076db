/*
 * Stateless helpers that cut a field into lines and tokens, join them again and read numbers from
 * them. The vectors returned hold copies, so they outlive the text they came from. WrapWidth and
 * WrappedOnto work as a pair: the width measured over a field's lines decides whether the start of
 * a single line was moved there by wrapping.
 */
#include "analysis/uspat/uspatlines.h"

#include "platform/text.h"
#include "records/text/chartokenizer.h"
#include "records/text/stringtokenizer.h"
#include "records/document/tagdoc.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace uspat {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    CharTokenizer tokens(text, 1);
    for (tokens.First(); tokens.HasToken(); tokens.Next())
        if (!tokens.Token().empty())
            lines.push_back(tokens.Token());
    return lines;
}

std::vector<std::string> LinesKeepingEmpty(const std::string& text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    CharTokenizer tokens(text, 0);
    for (tokens.First(); tokens.HasToken(); tokens.Next())
        lines.push_back(tokens.Token());
    return lines;
}

std::vector<std::string> BlankTokens(const std::string& line)
{
    std::vector<std::string> tokens;
    StringTokenizer tokenizer(line, " ");
    for (tokenizer.First(); tokenizer.HasToken(); tokenizer.Next())
        if (!tokenizer.Token().empty())
            tokens.push_back(tokenizer.Token());
    return tokens;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines) {
        // Compares addresses, not contents, so a later line equal to the first still gets its
        // separator.
        if (&line != &lines.front())
            joined += '\n';
        joined += line;
    }
    return joined;
}

void CutTrailingRemark(std::string& line)
{
    if (line.empty() || line.back() != ')')
        return;
    // Searches from the end, so "X (a) (b)" becomes "X (a) ", with the blank before the cut kept.
    const std::size_t open = line.rfind('(');
    if (open != std::string::npos)
        line.erase(open);
}

std::size_t WrapWidth(const std::vector<std::string_view>& lines)
{
    std::size_t width = kNarrowestWrap;
    for (const std::string_view line : lines)
        width = std::max(width, line.size());
    return width;
}

bool WrappedOnto(std::size_t before, std::string_view line, std::size_t width)
{
    // The 1 is the blank that would precede the word. With before 45 and width 48, a first word of
    // 2 characters gives 48 and would have fitted, while one of 3 gives 49 and counts as moved.
    // The min covers a line of a single word, where find returns npos.
    return before + 1 + std::min(line.find(' '), line.size()) > width;
}

void AppendToken(std::string& number, const std::string& token)
{
    if (!number.empty())
        number += ' ';
    number += token;
}

std::optional<int> LeadingInteger(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsWhiteSpace(text[at]))
        ++at;
    if (at < text.size() && text[at] == '+') {
        // from_chars takes a minus sign but no plus sign.
        ++at;
        // Without this test "+-5" would be read as -5.
        if (at >= text.size() || !IsAsciiDigit(text[at]))
            return std::nullopt;
    }
    int value = 0;
    const char* begin = text.data() + at;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(begin, end, value);
    // Parsing stops at the first non-digit, so "12. A pump" gives 12; a value too large for an int
    // sets error and gives none.
    if (error != std::errc() || next == begin)
        return std::nullopt;
    return value;
}

void AddStringItem(TagDoc* record, const char* tag, const std::string& value)
{
    if (record && !value.empty())
        record->AddItem(std::make_unique<TagItem>(tag, value.c_str()));
}

} // namespace uspat
