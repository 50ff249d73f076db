#pragma once
// The IFI CLAIMS steps of STN records (and "IFI:Date", usable anywhere). STN prints a
// publication or application as number and date on one line, the PCT number or application
// on a second; priorities one per line; assignees as "name (code)" entries separated by ";";
// claims numbered "1. "; indexing terms in "General Terms: ", "Fragment Terms: " and
// "Compound Terms: " blocks; cited patents in fixed columns. Field steps of the registry's
// contract: true when the field is consumed.

#include <string>

class TagDoc;

// Publication: PI (number, TAB, blank, TAB, ISO date or blank), USPN, PDATE; a PCT line goes
// in front of the record's PCT value. Kept as the normalised number; consumed without one.
bool ClaimsPiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Application: ADATE; a PCT line goes after the record's PCT value. Kept as the number.
bool ClaimsAiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Related applications: lines number, TAB, ISO date, TAB, label.
bool StnIfiRliStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Expiration date "15 Mar 2011" as an ISO date.
bool ClaimsXpdStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Any date as an ISO date.
bool IfiDateStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Assignees: the names stay, their codes go to PAX.
bool ClaimsPaStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Priorities: lines number, TAB, date; PRD.
bool ClaimsPraiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Claims: one paragraph per numbered claim.
bool ClaimsClmStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Indexing terms: GTERM and FTERM one per line; the compound terms stay as the field.
bool ClaimsCtStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Cited patents in fixed columns: lines of four columns, NREP and NREPU.
bool StnIfiRepStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Cited literature: the wrapped lines joined, one citation per line.
bool StnIfiRenStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// The number of cited patents and of those beginning "US", written as NREP and NREPU.
void WriteCitationCounts(TagDoc* record, int cited, int citedUs);
