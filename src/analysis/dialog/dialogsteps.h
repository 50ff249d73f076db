#pragma once
// The steps of Dialog files in tagged format and of the bibliographic databases: text-editing
// field steps (below, FieldStepFn signature of records/stepregistry.h), the source-reference
// intermediate BiblioInt (biblioint.h) and its steps (bibliosteps.h).

#include <string>

class StepRegistry;
class TagDoc;

// The source path the Dialog steps are registered with.
inline constexpr const char* kDialogStepsSource = "src\\anadialt";

// Registers, in this order, the field steps "DialT:AN", "StripLeading", "TabToSpace",
// "JoinLines", "DialT:Label", "DialT:Append", "DialT:Sel", "TabsTo", "BIB:Headings",
// "DialT:Caption"; the BiblioInt factory
// under "MEDL", "EMBA", "BIOS", "CABL" and "SCISRCH"; the intermediate steps "BIB:SO" and
// "BIB:Part".
void RegisterDialogSteps(StepRegistry& registry);
// The same into the process-wide registries.
void RegisterDialogSteps();

// "DialT:AN"(tag): the accession number without surrounding blanks and leading zeros. With a
// tag as argument the number is the first word, and the words after it are written under that
// tag.
bool DialTAnStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "StripLeading"(chars): trims blanks, then the leading run of each character in turn.
bool StripLeadingStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "TabToSpace": every TAB becomes a blank.
bool TabToSpaceStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "JoinLines"(joiner): every line feed becomes the joiner.
bool JoinLinesStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "DialT:Label": the text without its sub-field label.
bool DialTLabelStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "DialT:Append": the text without label becomes a new line of the record's item with the
// output tag, or a new item. Always consumed.
bool DialTAppendStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "DialT:Sel"(label): keeps only a field with text whose sub-field label is the argument
// (letter case ignored); any other is consumed.
bool DialTSelStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "DialT:Caption"(caption): the text without the caption the host prints before the value
// ("Languages: ENGLISH" with the caption "Languages" gives "ENGLISH"); letter case ignored.
bool DialTCaptionStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "TabsTo"(replacement): every TAB becomes the replacement; an empty field is consumed.
bool TabsToStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
