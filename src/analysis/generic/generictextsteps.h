#pragma once
// Generic field steps that rewrite the field text in place and leave it to the engine to add
// (none consumes its field). Each has the FieldStepFn signature (records/stepregistry.h):
// record, output tag, field text, argument. Registered by RegisterGenericSteps under the name
// in its comment.

#include <string>

class TagDoc;

// "SeparateEntries"(separator): one entry per line, split where the separator occurs (letter
// case ignored), each entry's blanks collapsed and empty entries dropped.
bool SeparateEntriesStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "RemoveLines"(n): drops the first n lines; empty lines inside the text are not counted.
bool RemoveLinesStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "StripAN": only the first word stays.
bool StripANStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "ReplaceText"(old,new): every occurrence of old becomes new (case-sensitive).
bool ReplaceTextStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "PrefixText"(prefix): puts the prefix before a non-empty text.
bool PrefixTextStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "SplitColumns"(separator): the separator becomes a TAB, making tab-separated columns.
bool SplitColumnsStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "ConvertDate"(dmy or none): a slash date month/day/year (or day/month/year) becomes
// year-month-day, parts unpadded.
bool ConvertDateStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "JoinIndented": a line indented deeper than the first line continues the entry before it
// (the host's hanging indent of a wrapped entry): one entry per line, joined by one blank.
bool JoinIndentedStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "Dehyphenate": every "-" becomes a blank.
bool DehyphenateStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
