#pragma once
// The application and priority steps of PLUSPAT and FAMPAT: each line number and date, the
// number perhaps repeated in brackets in the host's own form ("[2003FR-0001234]"), which
// then takes its place. They write the lines number, TAB, date; with the argument "P" the
// dates also offer themselves to the record's earliest priority date ("PRD").

#include <string>

class AnalysisIntermediate;
class TagDoc;

// "PLUS:AP": a single number stays as it is; a list whose first entry ends in ";" becomes
// one entry per line; otherwise a table whose columns are two blanks apart.
bool PlusApStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
// "FAM:AP": always a table of single-blank columns; the option "X" takes the third word as
// the bracketed number whatever its first character.
bool FamApStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
               std::string& text, const char* arg);
