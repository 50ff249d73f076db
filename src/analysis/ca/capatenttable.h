#pragma once
// The patent table of STN's CA and CAplus records ("CA:PI"): a header ("PATENT NO.", dashes
// under it), one fixed-column row per publication (number, kind, date, application number,
// application date, and "<--" at the record's own patent), and after a row its designated
// states on indented lines ("W: AE, AG, ...", continued on further indented lines).

#include <string>

class TagDoc;

// The columns of a patent row: number, kind, date, application number; the rest holds the
// application date and the mark.
struct CaPatentColumns {
    int number;
    int kind;
    int date;
    int application;
};
inline constexpr CaPatentColumns kCaPatentColumns{20, 7, 12, 22};
// The narrower layout, chosen by an argument beginning "D".
inline constexpr CaPatentColumns kCaPatentColumnsNarrow{17, 6, 15, 17};

// "CA:PI": rewrites the table into one line per publication, "number TAB kind TAB date TAB
// application number TAB rest", each empty cell a single blank, the numbers normalised
// (patentnormalizer.h, applicationnormalizer.h). Adds, each only when not empty: USPN (the
// "US" numbers, one per line), DS (lines "patent TAB code TAB states"), PNUM (the marked
// number, else the first) and PDATE (that row's date as "%04d-%02d-%02d" when it is a date,
// else as written). Not consumed: the engine adds the lines.
//
// A row that comes before any header and whose words cross the column boundaries is not in
// the table layout (older records write "WO 9812345 A1 19980326" on one line): it is read
// by words like a priority line (capriority.h) instead of being cut through its words.
bool CaPiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
