#pragma once
// The PatBase steps on a family's priorities and publications: the ";"-separated entries
// become lines, their dates "%04d-%02d-%02d" where they parse.

#include <string>

class TagDoc;

// "PATBASE:PR": "EP1000000 20010115; US2000000 19991231" as lines number, TAB, date.
bool PatBasePrStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "PATBASE:PI": the publications as PI lines number, TAB, kind, TAB, date.
bool PatBasePiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
