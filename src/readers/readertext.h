#pragma once
// The small text tests and trims the transcript readers and the analysis steps share, beside
// those of platform/text.h (TrimWhiteSpace among them). Letter case is compared for ASCII
// letters only: the transcripts are Windows-1252 bytes, and the hosts' words and marks that
// the readers look for are ASCII. White space is that of IsWhiteSpace (blank, tab, line ends,
// vertical tab, form feed); a blank is ' ' alone.

#include <string_view>

// What editors and spreadsheets write at the start of a UTF-8 text file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// text without the white space at its start, at its end.
std::string_view TrimLeadingWhiteSpace(std::string_view text);
std::string_view TrimTrailingWhiteSpace(std::string_view text);

// text without the blanks at both ends, at its end.
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);
