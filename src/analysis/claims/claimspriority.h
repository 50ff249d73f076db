#pragma once
// The priority lines of the IFI CLAIMS records, one procedure for the three hosts: each line
// gives a number and a date, rewritten as number, TAB, date (an empty one as one blank), and
// the earliest date that parses becomes the record's PRD.

#include <string>

class TagDoc;

enum class ClaimsPriorityMode {
    Stn,     // "US 1999-123456 19990315 (CIP)": number, blank, date; a parenthesised end kept
    Questel, // "US 99-123456 19990315 [US19990123456]": a bracketed number wins
    Dialog,  // "US 1999123456<TAB>19990315"
};

// Rewrites text into the lines and writes "PRD" when any date parsed.
void ReadClaimsPriorities(TagDoc* record, std::string& text, ClaimsPriorityMode mode);
