/*
 * Small byte-wise tests and edits on strings, independent of each other and without shared state.
 */
#include "records/text/texthelpers.h"

#include "platform/text.h"

#include <algorithm>
#include <cstring>

bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), IsWhiteSpace);
}

bool IsBlankCString(const char* text)
{
    if (!text)
        return true;
    for (; *text; ++text)
        if (!IsWhiteSpace(*text))
            return false;
    return true;
}

bool StartsWith(const std::string& text, const char* prefix, bool skipLeadingBlanks)
{
    if (!prefix || !*prefix || text.empty())
        return false;
    const std::size_t prefixLength = std::strlen(prefix);
    if (text.size() < prefixLength)
        return false;
    std::size_t start = 0;
    if (skipLeadingBlanks) {
        while (start < text.size() && IsWhiteSpace(text[start]))
            ++start;
        if (start == text.size())
            return false;
    }
    // compare takes at most the bytes left after start, so a remainder shorter than the prefix is
    // unequal, not an error.
    return text.compare(start, prefixLength, prefix) == 0;
}

bool SplitAtFirst(const std::string& text, const char* sep, std::string& before,
                  std::string& after)
{
    if (!sep)
        return false;
    std::size_t p = text.find(sep);
    if (p == std::string::npos) {
        before = text;
        return false;
    }
    if (p > 0) {
        // text is read again after this assignment, so before must be another string. "k=v" gives
        // "k" and "v"; "k=" sets only before.
        before = text.substr(0, p);
        if (p + 1 < text.size())
            after = text.substr(p + 1);
    } else if (text.size() > 1) {
        after = text.substr(1);
    }
    return true;
}

std::string& ReplaceNbspWithBlank(std::string& text)
{
    // This suits single-byte text only: in UTF-8 the byte 0xA0 can be part of another character.
    std::replace(text.begin(), text.end(), '\xA0', ' ');
    return text;
}
