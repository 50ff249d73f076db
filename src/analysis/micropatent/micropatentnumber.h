#pragma once
// The number and value rules of the MicroPatent fields: placeholders for values that are not
// available, kind codes written onto the number ("EP1234567A1"), and the blank the tag
// vocabulary wants after a number's country code ("EP 1234567").

#include <string>
#include <string_view>

namespace micropatent {

// True for an empty value and for "NotAvailable" and "None" in any case.
bool NotAvailable(std::string_view value);

// A family token split into number and kind: a token of more than three characters loses
// the two last characters as its kind when the one before the last is a letter, else the
// last one when it is a letter. The number then gets the country blank.
void SplitFamilyToken(const std::string& token, std::string& number, std::string& kind);

// Inserts a blank after the first two characters when the number has at least three
// characters and its third is not white space.
void SpaceAfterCountry(std::string& number);

// "%04d-%02d-%02d" of a month-first date ("12/25/2001"); the text as it is otherwise.
std::string MonthFirstDateOrText(const std::string& text);

} // namespace micropatent
