#pragma once
// The marked sections of a record's text. The record writer puts a hidden marker before the
// first field of each section ("\v<phs>\v0"); the rich-text control shows no hidden text, so
// before a record is loaded each marker of a known section becomes one character of Unicode's
// private use area, and once the control holds the text those characters are noted as the
// sections' places and taken out again: the reader sees the record as written.

#include <map>
#include <string>
#include <string_view>

class QTextDocument;

// The section codes whose markers are kept, in the order a record has them.
inline constexpr const char* kSectionCodes[] = {"phs", "prp", "com", "scr", "rvw", "drh"};

// rtf with the marker of every known section in its anchor character.
std::string MarkSectionAnchors(std::string_view rtf);
// Takes the anchor characters out of document; the place of each section's first marker by
// its code.
std::map<std::string, int> TakeSectionAnchors(QTextDocument& document);
