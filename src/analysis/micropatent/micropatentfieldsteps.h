#pragma once
// The field steps of the MicroPatent records that need no intermediate.

#include <string>

class TagDoc;

// "MP:Clean": consumes a value that is not available; keeps any other unchanged.
bool MpCleanStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "MP:Date": a month-first date as "%04d-%02d-%02d"; kept.
bool MpDateStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "MP:Sep"(separator): consumes a value not available, else "SeparateEntries"(separator).
bool MpSepStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "MP:PR": a priority list of "number date" entries as lines number, TAB, date; "PRD" the
// earliest date that is not after today. "None" is consumed.
bool MpPrStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "MP:AB": consumes an empty abstract or "none"; decodes HTML entities in any other.
bool MpAbStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
