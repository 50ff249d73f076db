#pragma once
// The field steps of Questel-Orbit's FamPat display: inventors with their addresses,
// publication lines whose blank-separated columns become TAB-separated, priority and
// application lines (number and date, or the date before the number in brackets) and the
// cited references. Each consumes an empty text and otherwise leaves its rewritten text to
// the engine under the rule's tag.

#include <string>

class TagDoc;

// "QOFPAT:IN"(tag): the names before each line's "/" (a line without one is a name); the
// whole field also under the tag.
bool QoFpatInStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "QOFPAT:PI": the lines, cut before " [", blanks as TABs; "PNUM", "USPN", accession number.
bool QoFpatPiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "QOFPAT:PR": lines number, TAB, date, numbers normalised; "PRD" the earliest past date.
bool QoFpatPrStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "QOFPAT:AP": the same lines without "PRD".
bool QoFpatApStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "QOFPAT:REP": one reference per line, a blank before its "(".
bool QoFpatRepStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
