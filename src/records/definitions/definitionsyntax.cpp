/*
 * Splits the lines of definition files into their parts: keywords with values, options introduced
 * by '^', lists separated by '|', numbers and escaped text. The functions keep no state and report
 * a mismatch by their result, not by an exception. Keywords count only at the very start of a
 * line, and both matchers also check the character after the keyword, so that a longer word is not
 * taken for it.
 */
#include "records/definitions/definitionsyntax.h"

#include "platform/text.h"
#include "records/text/safecompare.h"

#include <climits>
#include <cstring>

namespace {

// The line begins with keyword, compared ignoring case; the length of the keyword, or 0.
std::size_t KeywordLength(std::string_view line, const char* keyword)
{
    if (!keyword)
        return 0;
    std::size_t length = std::strlen(keyword);
    if (length == 0 || line.size() < length)
        return 0;
    for (std::size_t i = 0; i < length; ++i)
        if (ToAsciiLower(line[i]) != ToAsciiLower(keyword[i]))
            return 0;
    return length;
}

} // namespace

bool IsDefinitionComment(std::string_view line)
{
    return !line.empty() && line.front() == ';';
}

// "DBCODE PHAR" gives "PHAR", "DBCODE" alone matches with an empty value, and "DBCODES X" does not
// match. Only a space separates the value here, so a tab after the keyword is a mismatch, unlike
// in MatchKeyword. On a mismatch value keeps its old content.
bool MatchKeywordValue(std::string_view line, const char* keyword, std::string& value)
{
    std::size_t length = KeywordLength(line, keyword);
    if (length == 0)
        return false;
    if (length == line.size() || line[length] == '\n') {
        value.clear();
        return true;
    }
    if (line[length] != ' ')
        return false;
    std::string_view rest = line.substr(length + 1);
    // Cut before trimming, so that text after a lone CR does not become part of the value.
    rest = rest.substr(0, rest.find_first_of("\r\n"));
    value = TrimWhiteSpace(rest);
    return true;
}

// Text after the white space is ignored: "END_HOST x" matches, "END_HOSTS" does not.
bool MatchKeyword(std::string_view line, const char* keyword)
{
    std::size_t length = KeywordLength(line, keyword);
    return length != 0 && (length == line.size() || IsWhiteSpace(line[length]));
}

// Each option keeps its '^', and text before the first one is dropped: "x^A=1^B" gives "^A=1" and
// "^B". A lone '^' at the end gives no option, but "^^A" gives "^" and "^A"; SplitOption refuses
// the bare "^".
std::vector<std::string> SplitOptions(std::string_view text)
{
    std::vector<std::string> options;
    std::size_t caret = text.find('^');
    while (caret != std::string_view::npos && caret + 1 < text.size()) {
        std::size_t next = text.find('^', caret + 1);
        options.emplace_back(text.substr(caret, next == std::string_view::npos ? next : next - caret));
        caret = next;
    }
    return options;
}

// Skips the first character without testing it and splits at the first '=', so "^A=1=2" gives "A"
// and "1=2". The key is trimmed only when there is no '='.
bool SplitOption(std::string_view option, std::string& key, std::string& value)
{
    if (option.size() < 2)
        return false;
    std::string_view body = option.substr(1);
    std::size_t equals = body.find('=');
    if (equals == std::string_view::npos) {
        key = TrimWhiteSpace(body);
        value.clear();
    } else {
        key = std::string(body.substr(0, equals));
        value = TrimWhiteSpace(body.substr(equals + 1));
    }
    return true;
}

// Reads leading digits and ignores the rest: " -12x" gives -12, and text without digits gives 0.
int ParseDefinitionNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long number = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        number = number * 10 + (text[i] - '0');
        // Held at 2147483648, one above INT_MAX, so that a negative number can still reach
        // INT_MIN; the positive case is cut to INT_MAX below.
        if (number > static_cast<long long>(INT_MAX) + 1)
            number = static_cast<long long>(INT_MAX) + 1; // held, and no overflow however long
    }
    if (negative)
        number = -number;
    if (number > INT_MAX)
        number = INT_MAX;
    return static_cast<int>(number);
}

// A run of bars separates once and a trailing bar adds nothing, so "a||b|" gives "a" and "b". A
// leading bar does give an empty first element, and elements are not trimmed.
std::vector<std::string> SplitDefinitionList(std::string_view text)
{
    std::vector<std::string> elements;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t bar = text.find('|', pos);
        elements.emplace_back(text.substr(pos, bar == std::string_view::npos ? bar : bar - pos));
        if (bar == std::string_view::npos)
            break;
        pos = text.find_first_not_of('|', bar);
        if (pos == std::string_view::npos)
            break;
    }
    return elements;
}

std::string UnescapeDefText(std::string_view text)
{
    if (text.empty())
        return {};
    std::string source;
    // Quotes protect outer spaces, and whatever follows the last quote is dropped. When the
    // opening quote is the only one, the whole rest is taken. A space before the quote makes the
    // text count as unquoted.
    if (text.front() == '"') {
        std::size_t last = text.rfind('"');
        source = last == 0 ? std::string(text.substr(1)) : std::string(text.substr(1, last - 1));
    } else {
        source = TrimWhiteSpace(text);
    }

    std::string result;
    result.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        // A backslash at the very end has nothing to escape and stays.
        if (c != '\\' || i + 1 == source.size()) {
            result += c;
            continue;
        }
        char next = source[++i];
        switch (next) {
        case 'n': result += '\n'; break;
        case 'q':
        case '"': result += '"'; break;
        case 't': result += '\t'; break;
        case '\\': result += '\\'; break;
        default:
            // Unknown escapes keep their backslash, so "\x" stays "\x".
            result += '\\';
            result += next;
            break;
        }
    }
    return result;
}
