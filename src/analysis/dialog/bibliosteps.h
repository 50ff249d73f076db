#pragma once
// The intermediate steps that gather a bibliographic record's source reference into its
// BiblioInt. Both have the IntermediateStepFn signature (records/stepregistry.h), store
// nothing when the intermediate is of another class, and always consume the field.

#include <string>

class AnalysisIntermediate;
class TagDoc;

// "BIB:SO": a source field whose sub-field label ("JN", "VO", "PY", "I1", "PG") names the part;
// without a sub-field label the field is the whole citation, its wrapped lines joined by a
// blank.
bool BibSoStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
               std::string& text, const char* arg);
// "BIB:Part"(part): a field holding the part the argument names ("JN", "VO", "PY", "PD", "IS",
// "PG", "NT", "CNAME", "CLOC", "CDATE"). A later field for the same part replaces the earlier.
bool BibPartStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                 std::string& text, const char* arg);
