#include "analysis/uspat/uspatnames.h"

#include "analysis/uspat/uspatlines.h"
#include "platform/text.h"

#include <algorithm>
#include <string_view>

namespace {

// The narrowest text column a host wraps at: STN's label-form displays leave 54 characters
// beside their labels. A field of shorter lines wrapped nothing, whatever its longest line.
constexpr std::size_t kNarrowestWrap = 48;

struct FieldLine {
    std::size_t indent = 0;
    std::string_view words; // without the indent and trailing white space
};

std::vector<FieldLine> FieldLines(const std::string& text)
{
    std::vector<FieldLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        const std::size_t indent = line.find_first_not_of(" \t");
        if (indent == std::string_view::npos)
            continue; // an empty line neither starts nor continues an entry
        std::string_view words = line.substr(indent);
        while (!words.empty() && IsWhiteSpace(words.back()))
            words.remove_suffix(1);
        lines.push_back({indent, words});
    }
    return lines;
}

bool HasLowerCase(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return IsAsciiLower(c); });
}

// More "(" than ")": the entry's note goes on.
bool OpenParenthesis(std::string_view entry)
{
    return std::count(entry.begin(), entry.end(), '(') > std::count(entry.begin(), entry.end(), ')');
}

// An entry ends with its country in capitals ("UNITED STATES", "KOREA, REPUBLIC OF"; a
// two-letter state code is not one) or with the closing parenthesis of its note.
bool EndsAsAnEntry(std::string_view entry)
{
    if (entry.empty() || OpenParenthesis(entry))
        return false;
    if (entry.back() == ')')
        return true;
    const std::size_t comma = entry.rfind(',');
    const std::string_view last = comma == std::string_view::npos ? entry : entry.substr(comma + 1);
    const auto letters = std::count_if(last.begin(), last.end(), [](char c) { return IsAsciiAlpha(c); });
    return letters >= 3 && !HasLowerCase(last);
}

std::size_t FirstWordLength(std::string_view words)
{
    const std::size_t blank = words.find(' ');
    return blank == std::string_view::npos ? words.size() : blank;
}

} // namespace

std::vector<std::string> UsStnNameEntries(const std::string& text)
{
    const std::vector<FieldLine> lines = FieldLines(text);
    std::size_t width = kNarrowestWrap;
    for (const FieldLine& line : lines)
        width = std::max(width, line.words.size());
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const FieldLine& line = lines[i];
        bool continues = false;
        if (i > 0 && !entries.empty()) {
            const std::string& entry = entries.back();
            const FieldLine& before = lines[i - 1];
            // The host moves a word to the next line only when it did not fit on this one.
            const bool wrapped = before.words.size() + 1 + FirstWordLength(line.words) > width;
            continues = line.indent > lines.front().indent || entry.back() == ',' ||
                        OpenParenthesis(entry) ||
                        (wrapped && (!EndsAsAnEntry(entry) ||
                                     (!HasLowerCase(line.words) &&
                                      line.words.find(',') == std::string_view::npos)));
        }
        if (continues)
            entries.back().append(" ").append(line.words);
        else
            entries.emplace_back(line.words);
    }
    return entries;
}

bool UsStnInStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    if (text.empty())
        return true;
    text = uspat::JoinLines(UsStnNameEntries(text));
    return false;
}
