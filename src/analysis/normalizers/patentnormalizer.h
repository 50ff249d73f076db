#pragma once
// The one form of a patent number that the patent steps write into PNUM, USPN, PI and the
// family tables, whatever the host wrote: sorting, full-text links and the common-family
// code compare these texts.

#include <string>

// Rewrites number in place as country code, one blank and the number without its leading
// dashes and zeros: "US05123456" -> "US 5123456", "EP-0123456" -> "EP 123456". The country
// is the first two characters, blanks stripped (one letter is accepted); the number is the
// rest, blanks stripped; inner characters such as commas stay. False, text unchanged, for
// fewer than 3 characters, an empty country or number, a number of only dashes and zeros,
// or one that does not end with a digit (a number with a kind letter is not touched). The
// DWPI free-text parsers read true as "the words so far form a whole patent number".
bool NormalizePatentNumber(std::string& number);
