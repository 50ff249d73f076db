#pragma once
// The intermediate steps of the MicroPatent records. Both store nothing and keep the field
// when the record's intermediate is not a MicropatentIntermediate.

#include <string>

class AnalysisIntermediate;
class TagDoc;

// "MP:PN"(N|D|K|F): the publication number (which also becomes the accession number and,
// through the full-text link, the record's address), date, kind or family list. Consumed.
bool MpPnStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
              std::string& text, const char* arg);
// "MP:PR2"(D|C|N|A): one of the parallel priority lists, or the application date (kept,
// as "%04d-%02d-%02d" when it is a month-first date). A value not available is consumed.
bool MpPr2Step(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
               std::string& text, const char* arg);
