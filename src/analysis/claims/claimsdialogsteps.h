#pragma once
// The IFI CLAIMS steps of Dialog records, whose fields carry labelled sub-fields: a label in
// angle brackets at the start of the text ("<PCT>", "<SECTION 371>", "<ORIG>") says which
// part of the record the text is. The label is taken off with ExtractFieldLabel; the
// assignee and the PCT facts are gathered in the record's CLAIMSIntermediate
// (claimsintermediate.h), which writes them when the record is finished. Title, abstract and
// assignee fields may carry an A and a B version, each after a "(A)" or "(B)" marker; the B
// version wins.

#include <string>

class AnalysisIntermediate;
class TagDoc;

// Intermediate steps: they act only on a CLAIMSIntermediate and consume the field.
bool IfidPaStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
// Label "PCT": the PCT application number; any other: priorities in lines (kept).
bool IfidPrStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
bool IfidPdStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
bool IfidAdStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
// Publication lines "number TAB [kind TAB] date TAB application TAB date": PNUM, USPN,
// PDATE for the granted and first publications, ANUM, ADATE, PI; label "PCT": PCT number.
bool IfidPnStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);

// Field steps.
bool IfidUtStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool IfidEdStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool IfidDtStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool IfidIcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool IfidTiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool IfidAbStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
