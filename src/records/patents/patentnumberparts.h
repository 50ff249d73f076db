#pragma once
// The parts of a patent number written at the start of a chart cell line or a record field:
// a country code, a serial number and an optional kind code, such as "US 5123456 B1".
// HTML exports link the parsed number to its full text, the MicroPatent step sets a record's
// web address from it and the common-family generator keys family members by the parts.

#include <string>

struct PatentNumberParts {
    std::string country; // the two leading letters, upper-cased
    int year = 0;        // a year taken off the front of the number; 0 when none
    std::string number;  // an optional leading "D" (design patents) and the digits, year removed
    std::string kind;    // "A" or "B" (either case, as written), optionally with one digit; or ""
    std::string text;    // the input from its start to end: the part that names the patent
    int end = 0;         // index in the input where the patent text ends
};

// True when text begins with a patent number; out is filled then and left as it was otherwise.
bool ParsePatentNumber(const std::string& text, PatentNumberParts& out);
