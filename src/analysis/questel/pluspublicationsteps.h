#pragma once
// The publication steps of PLUSPAT and FAMPAT: each line of the field is a publication,
// number, kind and date, the number sometimes repeated in the host's own form in brackets
// after them ("FR2851234 A1 20040820 [FR2851234]"), and becomes the PI line number, TAB,
// kind, TAB, date. Both write "PNUM" with the field's first number and "USPN" with its US
// numbers; the columns other than the number are copied as the host gives them.

#include <string>

class AnalysisIntermediate;
class TagDoc;

// "PLUS:PI" (intermediate step): lines split at single blanks into four parts. The first
// field of a record writes "PNUM" and the accession number and sets the intermediate's first
// publication; a later one appends its lines to the record's "PI" item and is consumed.
bool PlusPiStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
// "FAM:PI" (field step): lines split into words, the number normalised; always kept.
bool FamPiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
