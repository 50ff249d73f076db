/*
 * Trims trailing spaces and tests prefixes, both without changing letter case.
 */
#include "analysis/claims/claimstext.h"

#include "platform/text.h"

namespace claimstext {

void TrimRightBlanks(std::string& text)
{
    const std::size_t last = text.find_last_not_of(' ');
    // Without any character but spaces, nothing is kept.
    text.erase(last == std::string::npos ? 0 : last + 1);
}

bool BeginsIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

} // namespace claimstext
