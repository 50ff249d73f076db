#pragma once
// The steps of SciFinder's CA export ("CASF:"): intermediate steps (IntermediateStepFn of
// records/stepregistry.h) that store a field's text in the part of the record's CAPlusInt
// (caplusint.h) that the first letter of their argument names, and the assignee field step.
//
// Every intermediate step consumes its field. It stores nothing for a missing argument, an
// empty text, a letter it does not know (letters are exact: upper case) or an intermediate
// that is not a CAPlusInt.

#include <string>

class AnalysisIntermediate;
class TagDoc;

// "CASF:IC"(M or S): main or secondary IPC.
bool CasfIcStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
// "CASF:Sec"(C or T): CA section code or title.
bool CasfSecStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                 std::string& text, const char* arg);
// "CASF:PAT"(C, N, D or K): patent country, number, date or kind.
bool CasfPatStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                 std::string& text, const char* arg);
// "CASF:APP"(C, N or D): application country, number or date.
bool CasfAppStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                 std::string& text, const char* arg);
// "CASF:PRAI"(C, N or D): priority country, number or date.
bool CasfPraiStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                  std::string& text, const char* arg);

// "CASF:PA": the assignee without leading blanks and "(" and without trailing blanks, "."
// and ")". An empty field is consumed; otherwise the engine adds the text.
bool CasfPaStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
