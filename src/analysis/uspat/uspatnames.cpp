#include "analysis/uspat/uspatnames.h"

#include "analysis/uspat/uspatlines.h"
#include "platform/text.h"

#include <algorithm>
#include <string_view>

namespace {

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

// "(" less ")": the parentheses a text leaves open.
long OpenedParentheses(std::string_view text)
{
    return static_cast<long>(std::count(text.begin(), text.end(), '(')) -
           static_cast<long>(std::count(text.begin(), text.end(), ')'));
}

// An entry ends with its country in capitals ("UNITED STATES", "KOREA, REPUBLIC OF"; a
// two-letter state code is not one) or with the closing parenthesis of its note, all of its
// parentheses closed. Only the entry's end is read: a piece after the last comma longer than
// any country's name is none, and a long entry costs no more than a short one.
bool EndsAsAnEntry(std::string_view entry, long openParentheses)
{
    constexpr std::size_t kLongestCountry = 64;
    if (entry.empty() || openParentheses > 0)
        return false;
    if (entry.back() == ')')
        return true;
    const std::string_view end = entry.substr(entry.size() - std::min(entry.size(), kLongestCountry + 1));
    const std::size_t comma = end.rfind(',');
    if (comma == std::string_view::npos && end.size() < entry.size())
        return false;
    const std::string_view last = comma == std::string_view::npos ? end : end.substr(comma + 1);
    const auto letters = std::count_if(last.begin(), last.end(), [](char c) { return IsAsciiAlpha(c); });
    return letters >= 3 && !HasLowerCase(last);
}

} // namespace

std::vector<std::string> UsStnNameEntries(const std::string& text)
{
    const std::vector<FieldLine> lines = FieldLines(text);
    std::vector<std::string_view> words;
    for (const FieldLine& line : lines)
        words.push_back(line.words);
    const std::size_t width = uspat::WrapWidth(words);
    std::vector<std::string> entries;
    long open = 0; // the parentheses the current entry leaves open
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const FieldLine& line = lines[i];
        bool continues = false;
        if (i > 0 && !entries.empty()) {
            const std::string& entry = entries.back();
            const FieldLine& before = lines[i - 1];
            const bool wrapped = uspat::WrappedOnto(before.words.size(), line.words, width);
            continues = line.indent > lines.front().indent || entry.back() == ',' || open > 0 ||
                        (wrapped && (!EndsAsAnEntry(entry, open) ||
                                     (!HasLowerCase(line.words) &&
                                      line.words.find(',') == std::string_view::npos)));
        }
        if (continues) {
            entries.back().append(" ").append(line.words);
        } else {
            entries.emplace_back(line.words);
            open = 0;
        }
        open += OpenedParentheses(line.words);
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
