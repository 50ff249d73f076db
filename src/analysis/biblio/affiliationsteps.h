#pragma once
// The author fields of COMPENDEX and RAPRA, which carry the authors' affiliations in
// parentheses: COMPENDEX one affiliation after each author ("Smith, J. (Univ. A); Doe, B.
// (Inst. B)"), RAPRA all of them in one parenthesis after the last author ("Smith J; Doe B
// (Univ. A; Inst. B)"). Both leave one author per line and write the affiliations, one per
// line, as "CS"; an empty field is consumed.

#include <string>

class TagDoc;

bool CompendexAuStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
bool RapraAuStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
