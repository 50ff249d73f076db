/*
 * Rewrites the text of one field in place, ahead of its use in the record: splitting it into
 * entries or columns, dropping or joining lines, replacing characters and reordering dates. The
 * steps leave the record and tag unused and keep no state between calls, so the text is all that
 * passes from one step to the next. Each returns false, so the field stays unconsumed. Steps that
 * build their result separately assign it to the text only at the end, because they still read the
 * old text while working.
 */
#include "analysis/generic/generictextsteps.h"

#include "analysis/generic/collapsewhitespace.h"
#include "analysis/stepargument.h"
#include "records/definitions/developerwarning.h"
#include "records/text/chartokenizer.h"
#include "records/text/stringeditor.h"
#include "platform/text.h"
#include "readers/readertext.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// The first occurrence of what at or after from, ASCII letter case ignored.
std::size_t FindIgnoringCase(const std::string& text, std::string_view what, std::size_t from)
{
    // The size test also covers an empty text, and an empty pattern counts as not found.
    if (what.empty() || what.size() > text.size())
        return std::string::npos;
    for (std::size_t at = from; at + what.size() <= text.size(); ++at)
        if (EqualsIgnoringAsciiCase(std::string_view(text).substr(at, what.size()), what))
            return at;
    return std::string::npos;
}

// Line ends and tabs are included because CollapseWhitespace strips blanks only and would leave
// them at the front of the next entry.
bool IsEntryGap(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void AppendLine(std::string& lines, const std::string& line)
{
    if (!lines.empty())
        lines += '\n';
    lines += line;
}

} // namespace

// Puts each entry on its own line and skips empty ones: with the separator ";", "a; b ;; c"
// becomes the lines a, b and c.
bool SeparateEntriesStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    if (text.empty())
        return false;
    const std::string_view separator = ArgumentText(arg);
    std::string result;
    bool tookEntry = false;
    bool positionLeft = true;
    std::size_t position = 0;
    // An empty separator is never found: searching for it would stand still at one place.
    for (std::size_t found; (found = FindIgnoringCase(text, separator, position)) != std::string::npos;) {
        std::string piece = text.substr(position, found - position);
        CollapseWhitespace(piece);
        if (!piece.empty()) {
            AppendLine(result, piece);
            tookEntry = true;
        }
        std::size_t next = found + separator.size();
        while (next < text.size() && IsEntryGap(text[next]))
            ++next;
        // The text ends with a separator. Position still points at the piece just taken, so
        // without the flag the code below would add that piece a second time.
        if (next >= text.size()) {
            positionLeft = false;
            break;
        }
        position = next;
    }
    // Nothing but empty pieces stood before a separator, so the text is only collapsed and keeps
    // its separators: ";a" stays ";a".
    if (!tookEntry) {
        CollapseWhitespace(text);
        return false;
    }
    if (positionLeft) {
        std::string rest = text.substr(position);
        CollapseWhitespace(rest);
        if (!rest.empty())
            result += '\n' + rest;
    }
    text = std::move(result);
    return false;
}

// Drops the first count lines; a count beyond the number of lines leaves an empty text.
bool RemoveLinesStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    const int count = NumberArgument(arg);
    if (count == 0)
        return false;
    CharTokenizer lines(text, 1);
    std::string kept;
    // A flag rather than a test for an empty result, so that an empty line kept first still gets
    // its line feed.
    bool first = true;
    int seen = 0;
    for (lines.First(); lines.HasToken(); lines.Next()) {
        if (seen < count) {
            ++seen;
            continue;
        }
        if (!first)
            kept += '\n';
        kept += lines.Token();
        first = false;
    }
    text = std::move(kept);
    return false;
}

// Keeps the first word only: "  123 AB" becomes "123". Only the space character ends the word, not
// a tab or line end.
bool StripANStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        text.clear();
        return false;
    }
    const std::size_t end = text.find(' ', start);
    text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return false;
}

bool ReplaceTextStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    std::string oldText;
    std::string newText;
    if (SplitPairArgument("ReplaceText", arg, oldText, newText))
        StringEditor(text).ReplaceAll(oldText, newText);
    return false;
}

bool PrefixTextStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    // An empty field stays empty, so a prefix alone never passes for a value.
    const std::string_view prefix = ArgumentText(arg);
    if (!prefix.empty() && !text.empty())
        text.insert(0, prefix);
    return false;
}

bool SplitColumnsStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    std::string separator(ArgumentText(arg));
    if (separator.empty()) {
        ShowDeveloperWarning("SplitColumns argument string is empty");
        return false;
    }
    // Checked again afterwards, since an argument of nothing but quotes is empty only once they
    // are gone.
    RemoveEnclosingQuotes(separator);
    if (separator.empty()) {
        ShowDeveloperWarning("SplitColumns argument is empty");
        return false;
    }
    StringEditor(text).ReplaceAll(separator, "\t");
    return false;
}

// Turns "3/14/98" into "1998-3-14", without padding with zeros. Text with fewer than two slashes
// stays as it is; whatever follows a blank after the year is dropped.
bool ConvertDateStep(TagDoc*, const std::string&, std::string& text, const char* arg)
{
    const std::size_t slash1 = text.find('/');
    if (slash1 == std::string::npos)
        return false;
    const std::size_t slash2 = text.find('/', slash1 + 1);
    if (slash2 == std::string::npos)
        return false;
    std::string first = text.substr(0, slash1);
    std::string second = text.substr(slash1 + 1, slash2 - slash1 - 1);
    const std::size_t blank = text.find(' ', slash2 + 1);
    std::string year = text.substr(slash2 + 1, blank == std::string::npos ? std::string::npos
                                                                          : blank - slash2 - 1);
    // Two-digit years pivot at 50: "50" gives 1950, "49" gives 2049.
    if (year.size() == 2) {
        const int value = std::atoi(year.c_str());
        year = std::to_string(value >= 50 ? value + 1900 : value + 2000);
    }
    // The output order is year, first, second, so day-first input needs the swap: "14/3/98" also
    // gives "1998-3-14".
    if (EqualsIgnoringAsciiCase(ArgumentText(arg), "dmy"))
        std::swap(first, second);
    text = year + "-" + first + "-" + second;
    return false;
}

bool JoinIndentedStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    std::vector<std::string> entries;
    // Set once, by the first line that isn't blank, and the measure for all later ones. A tab
    // counts as one character, like a blank.
    std::size_t firstIndent = std::string::npos;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = std::string_view(text).substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = end + 1;
        const std::size_t indent = line.find_first_not_of(" \t");
        if (indent == std::string_view::npos)
            continue; // an empty line neither starts nor continues an entry
        if (firstIndent == std::string::npos)
            firstIndent = indent;
        const std::string_view words = TrimTrailingWhiteSpace(line.substr(indent));
        // Only a deeper indent continues an entry: the lines "A", "  b", "C" give "A b" and "C".
        if (indent > firstIndent && !entries.empty())
            entries.back().append(" ").append(words);
        else
            entries.emplace_back(words);
    }
    std::string joined;
    for (const std::string& entry : entries)
        joined.append(joined.empty() ? "" : "\n").append(entry);
    text = std::move(joined);
    return false;
}

// Each hyphen becomes its own blank, so the length stays the same and "a--b" ends up with two
// blanks.
bool DehyphenateStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    for (char& c : text)
        if (c == '-')
            c = ' ';
    return false;
}
