#pragma once
// Text pieces that the IFI CLAIMS steps of the three hosts share.

#include <cstddef>
#include <string>
#include <string_view>

namespace claimstext {

// A number longer than this is no patent or application number: the normalisers are not
// tried on it, so that a line of endless words is read once, not once per word.
inline constexpr std::size_t kMaxNumberText = 64;

// Removes the blanks (the space character only) at the end of text.
void TrimRightBlanks(std::string& text);

// True when text begins with prefix, ASCII letters compared without case.
bool BeginsIgnoringCase(std::string_view text, std::string_view prefix);

} // namespace claimstext
