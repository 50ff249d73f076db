#pragma once
// Free text functions of the readers and processing steps. White space is the classic class
// of platform/text.h (blank, tab, LF, VT, FF, CR; never a byte of 0x80 or above).

#include <string>

// True for an empty string or one made only of white space.
bool IsBlank(const std::string& text);
// The same for a NUL-terminated text; a null pointer counts as blank.
bool IsBlankCString(const char* text);

// True when text begins with prefix, case-sensitively; with skipLeadingBlanks the text's
// leading white space is passed over first. False for a null or empty prefix, an empty text,
// a text shorter than the prefix (measured before blanks are skipped) and, when blanks are
// skipped, a text made only of white space.
bool StartsWith(const std::string& text, const char* prefix, bool skipLeadingBlanks);

// Finds the first occurrence of sep; the separator counts as one character. Not found:
// before = text, false. Found at p > 0: before = text up to p, after = text from p + 1 (left
// as it was when p is the last position). Found at 0: after = text from 1 when the text is
// longer than one character, before left as it was. False also for a null sep.
bool SplitAtFirst(const std::string& text, const char* sep, std::string& before,
                  std::string& after);

// Every byte 0xA0 (the code page's non-breaking space) becomes a blank.
std::string& ReplaceNbspWithBlank(std::string& text);
