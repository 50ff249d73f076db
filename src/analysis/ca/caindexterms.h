#pragma once
// The index terms of STN's CA and CAplus records ("CA:IT"). Each IT field holds one term,
// optionally its roles on a line beginning "RL: " and a note indented by three blanks:
//
//   675123-45-6P
//   RL: PAC (Pharmacological activity); SPN (Synthetic preparation);
//   THU (Therapeutic use)
//      (preparation of pyrazolylpyrimidines as kinase inhibitors)
//
// The fields of a record become paragraphs of one paragraph item.

#include <string>

class TagDoc;
class TagItemText;

// Adds the term as a text paragraph; when there are roles, a bold run-in heading "RL:"
// followed by the roles; then the note. Continuation lines join their part after a blank
// (the note's without their indent of 3 blanks); every part is collapsed
// (collapsewhitespace.h) and an empty part gives no paragraph. A null list adds nothing.
void AddIndexTermParagraphs(TagItemText* paragraphs, const std::string& text);

// "CA:IT": the paragraphs of the field go to the end of the paragraph list of the record's
// item with the output tag (an item without a list gets one), or into a new item under that
// tag. Always consumed; a field that gives no paragraph adds nothing.
bool CaItStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
