#pragma once
// Generic field steps that act on the record being built: they raise errors for the engine's
// error handling, show or drop fields, write items or header values of their own. Each has
// the FieldStepFn signature (records/stepregistry.h): record, output tag, field text,
// argument. Registered by RegisterGenericSteps under the name in its comment.

#include <string>

class TagDoc;

// "ForceException"(arg): raises XStringIndexError when arg begins with "D" (the engine goes
// on), else XGrallixException 31534 ("dummy exception", "-unknown-"), which stops the import.
// Lets the engine's error handling be tried from a definition file. Never returns normally.
bool ForceExceptionStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "Display": shows the field text in a message box captioned with the tag. Not consumed.
bool DisplayStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "RemoveValues"(value): consumes a field whose text is exactly the value.
bool RemoveValuesStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "IgnoreTag": consumes every field.
bool IgnoreTagStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "TextToParas": one paragraph item, a paragraph per run of non-blank lines. Always consumed.
bool TextToParasStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "AppendTerm": appends the text as a new line of the record's item with the tag; consumed
// when there is such an item.
bool AppendTermStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "UseAsUrl"(k or none): a non-empty text becomes the record's URL; consumed unless the
// argument begins with "k" or "K".
bool UseAsUrlStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "HTML:URL"(A or none): reduces a link cell to its address, which becomes the record's URL;
// with "A" the "ID=" part of the address may become the accession number. Not consumed.
bool HtmlUrlStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
// "AppendTo"(tag): appends the text to the record's first item with the argument's tag (a
// line feed first), or adds it under that tag. Always consumed.
bool AppendToStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
