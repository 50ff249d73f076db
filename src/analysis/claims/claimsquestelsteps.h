#pragma once
// The IFI CLAIMS steps of Questel-Orbit records. Questel prints a publication as number, kind
// and date with the normalised number in brackets at the end ("US5000000 A 19910319
// [US5000000]"); an application the same way, its related applications as further
// form-feed-separated entries headed by a label and ":"; priorities one per line, a bracketed
// number winning; inventors as "NAME/address (country)"; classifications as blank-separated
// codes; citations one per line, the cited patents first. Field steps of the registry's
// contract: true when the field is consumed.

#include <string>

class TagDoc;

// Publication: PNUM, USPN, PI (number, TAB, kind, TAB, date as given), PDATE. Consumed.
bool QoIfiPnStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Application and related applications: ANUM, ADATE, RLI. Consumed.
bool QoIfiApStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Related applications "LABEL: number date rest": lines number, TAB, date, TAB, label.
bool QoIfiRliStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Inventors: the names without their addresses, under the argument's tag; the field stays.
bool QoIfiInStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Classifications: one class entry labelled by the argument ("M..." first). Consumed.
bool QoIfiIcStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Priorities: lines number, TAB, date; PRD.
bool QoIfiPrStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Any text to paragraphs under the argument's tag (or the rule's). Consumed.
bool QoParasStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Claims: paragraphs at blank lines, the first also under the argument's tag. Consumed.
bool QoClaimsStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "NCLM=12 ...": the number of claims; dropped without one.
bool QoIfiNumStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// Citations: REP (number, TAB, kind, TAB, class, TAB, rest), REN, NREP, NREPU. Consumed.
bool QoIfiCtStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);

// Adds the entry (label, value) to the class list of the record's item of tag, first or
// last; an item of tag without a class list, or none, gets a new class-list item beside it.
void AddClassEntry(TagDoc* record, const std::string& tag, const std::string& label,
                   const std::string& value, bool first);
