#pragma once
// What the processing steps share for reading their arguments (the text between the
// parentheses of a "^PROC=" clause). An argument they cannot use is reported with
// ShowDeveloperWarning (records/developerwarning.h).

#include <string>
#include <string_view>

// The argument as a text; a null argument is an empty one.
std::string_view ArgumentText(const char* argument);

// Removes one pair of enclosing double quotes when the text is longer than one character and
// begins and ends with one, so that definitions can write blanks and commas as arguments.
void RemoveEnclosingQuotes(std::string& text);

// The argument read as a decimal number: leading white space, an optional sign and the
// leading digits, as the definitions' numeric arguments have always been read. Anything else
// gives 0; values beyond the range of int are held at its ends.
int NumberArgument(const char* argument);

// True when the argument's first character is one of letters (exact case).
bool ArgumentBeginsWith(const char* argument, std::string_view letters);

// Splits an argument "first,second" at its first comma, each part losing its enclosing
// quotes. An unusable argument is reported with the step's name and gives false:
// "<step> argument string is empty" (empty argument), "<step> argument string missing comma"
// (no comma, or the comma is the last character) and "One or more <step> arguments are empty"
// (a part empty once its quotes are gone).
bool SplitPairArgument(const char* step, const char* arg, std::string& first, std::string& second);
