#pragma once
// The one form of application and priority numbers that the patent steps write into AP, ADT,
// FDT and PRAI: country code, one blank, the year as the host wrote it (2 or 4 digits), "-"
// and the serial, so that a year-first and a country-first number of one application read
// the same.

#include <string>

// Rewrites number in place as "CC YYYY-serial" or "CC YY-serial". Accepted shapes, at least
// 8 characters: year first, country, then "-" or one upper-case letter ("1998US-123456",
// "1998EPA12345"); or country first, an optional blank, the year and "-" ("US 1998-012345").
// The serial starts with two letters or digits and runs on over digits; what follows it is
// dropped. Its leading letters stay, the dashes and zeros after them go:
// "1997WO-JP01234" -> "WO 1997-JP1234". False, text unchanged, for any other shape, a
// 3-digit year, or a serial with no digit left but zeros. The DWPI free-text parsers read
// true as "the words so far form a whole application number".
bool NormalizeApplicationNumber(std::string& number);

// The same form for the priority numbers of the STN DWPI priority field: the serial is what
// follows the first "-" (its letters, then the rest after any dashes and zeros); before it
// stands a year and country ("1998US-012345", when the text is longer than 6 characters) or
// a country, an optional blank and a year ("US 98-012345"). False, text unchanged, when the
// text has no "-", ends with its first "-", has nothing but dashes and zeros after the
// serial's letters, or is too short to hold the country and year its shape names.
bool NormalizePriorityNumber(std::string& number);
