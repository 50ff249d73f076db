/*
 * Prefix test and trims for transcript text; the trims return views into the caller's characters,
 * so nothing is copied and the original text must outlive the result.
 */
#include "readers/readertext.h"

#include "platform/text.h"

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // The size test comes first, so a text shorter than the prefix fails instead of being compared
    // in part.
    return text.size() >= prefix.size() &&
           EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimLeadingWhiteSpace(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimTrailingWhiteSpace(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return TrimTrailingBlanks(text);
}

std::string_view TrimTrailingBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}
