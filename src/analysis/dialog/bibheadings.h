#pragma once
// "BIB:Headings": the subject headings of a bibliographic record as a host prints them, one
// heading per line (STN's MEDLINE "CT" field: a "Check Tags:" line of tags separated by
// semicolons, then one heading per line, a major heading marked with "*"), rewritten into one
// entry per line. Semicolons split as well, so that the headings of displays that run them
// together and wrap them at the margin ("Aspirin: TU; Diseases: PC, prevention &" / "control;
// Humans") come out one each too. The field needs ^KEEPWS, so that the host's line breaks
// reach the step. Not consumed.

#include <string>

class TagDoc;

bool BibHeadingsStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
