#pragma once
// The field steps of Dialog's US full-text records (FieldStepFn signature of
// records/stepregistry.h). Dialog writes a field's sub-fields TAB-separated on one line and
// names the kind of a field by a sub-field label in angle brackets (extractfieldlabel.h).
// Each step consumes an empty field unless its comment says otherwise.

#include <string>

class TagDoc;

// "USDI:IN"(tag): inventors, one per line, name and address parts TAB-separated. Keeps the
// names, one per line; the full lines (the parts that are not empty, joined with ", ") go
// under the argument's tag when the argument names one.
bool UsDiInStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "USDI:PA"(tag): assignees as "USDI:IN"; under the label "Assignee Code" (letter case
// ignored) the codes, which are written as "PAC", one per line, and the field is consumed.
bool UsDiPaStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "USDI:PN": the publication under the label "MP" (exact): number, kind, date, application
// number and application date, TAB-separated. Keeps number TAB kind TAB date (nothing without
// number or date) and writes "AP" (application number TAB date), "PNUM", "USPN" and "PDATE".
// Under the label "RE" the reissue's number, kind and date are written as "RE" and the field
// is consumed; any other label consumes the field.
bool UsDiPnStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "USDI:AG": agents, TAB-separated; keeps one per line. An empty field is kept.
bool UsDiAgStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "USDI:IC": the international classification without its label; the label "Edition"
// (letter case ignored) consumes the field. An empty field is kept.
bool UsDiIcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "USDI:PR": priorities under the label "PR", or any priorities when the rule's output tag is
// "PR"; other fields are consumed. Keeps number TAB date per line and writes the earliest date
// before today as "PRD", "%04d-%02d-%02d". Under another output tag, the label "PCT" writes
// the international application's number TAB date as "PCT" instead, and the field is
// consumed.
bool UsDiPrStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "USDI:AB": the abstract, paragraphs separated by "@ @" after an optional leading label.
// One paragraph is written under the output tag as a string, more as paragraphs. Consumed.
bool UsDiAbStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
