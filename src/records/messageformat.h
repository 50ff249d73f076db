#pragma once
// Filling the program's message formats ("Retrieving record %ld of %ld.", "... the file:\n%s")
// with typed values. The format is read by our own small interpreter, never handed to printf,
// so a value is never taken for a format and a conversion that does not fit its value cannot
// read the wrong thing.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One value for a format: an integer or a text (Windows-1252 bytes).
using MessageArg = std::variant<long long, std::string>;

// Replaces each conversion of format (flags "-+ 0#", a width, a precision, the length letters
// h l ll z j t L, then d i u x X c s, or %% for a percent sign) by the next value of args:
// integers in decimal (or hexadecimal for x and X), texts as they are, whatever the
// conversion letter says. A conversion with no value left, or one that is not understood,
// stays in the text as written. Widths and precisions above 1024 count as 1024.
std::string FormatMessageText(std::string_view format, const std::vector<MessageArg>& args);

// The progress formats: format filled with two integers, the figure and the range.
std::string FormatCounts(std::string_view format, long long first, long long second);
