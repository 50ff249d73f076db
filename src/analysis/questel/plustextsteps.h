#pragma once
// The text steps of PLUSPAT and FAMPAT: abstracts (a family record repeats the abstract of
// each member: only the first is kept), designated states (a line per publication, the
// publication in parentheses before the states), assignees and titles (each value marked
// with the kind of the publication it comes from, "(A1) ...").

#include <string>

class AnalysisIntermediate;
class TagDoc;

// "PLUS:AB": keeps the record's first non-empty abstract; later and empty ones are consumed.
bool PlusAbStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
// "PLUS:DS": gathers "(publication) states" or, without the publication, the states of the
// record's first publication for "DS"; consumed.
bool PlusDsStep(TagDoc* record, AnalysisIntermediate* intermediate, const std::string& tag,
                std::string& text, const char* arg);
// "PLUS:PA"(tag): one assignee per line, the leading "(kind)" dropped; merged into the item
// of the argument's tag when the record holds one.
bool PlusPaStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "PLUS:TI": one title per line; a line that begins with "(" starts a title, any other line
// continues it.
bool PlusTiStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
