#pragma once
// The priority list of STN's CA and CAplus records ("CA:PRAI"): one priority per line, as
// the host writes it ("DE 2002-10248123  A  20021016"), rewritten into the vocabulary's
// "number TAB date" lines, with the earliest priority date as PRD.

#include <string>

class TagDoc;

// Reads a line's first 5 words at most: a first word of 3 or more characters is the number,
// a shorter one is joined by a blank to the word after it ("DE" "2002-1024"); the next word,
// when shorter than 6 characters, is the kind; the word after that, when longer than 5
// characters, is the date. A part that is not found is left empty. Older records write no
// kind ("US 1996-712345 19960913"): a date (datetime.h) in the kind's place is the date.
void SplitCaPriorityLine(const std::string& line, std::string& number, std::string& kind,
                         std::string& date);

// [PatentsPrefs] CAPraiKind of the application's INI file, 0 when it is missing or there is
// no application object. Non-zero: the priority lines carry the kind after the number.
int CAPraiKind();

// "CA:PRAI": every line with a number or a date becomes "number TAB date" (number followed
// by a blank and the kind when CAPraiKind is set); the earliest date that parses is added as
// PRD ("%04d-%02d-%02d"). The setting is read for each non-empty field. Not consumed: the
// engine adds the lines under the rule's tag.
bool CaPraiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
