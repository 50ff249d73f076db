#pragma once
// How DWPI abstracts become paragraph text, and which chart columns their headed sections
// feed. A DWPI abstract is written in sections led by fixed upper-case headings ("NOVELTY -",
// "USE -", "ADVANTAGE -", "DESCRIPTION OF DRAWING(S) -", ...): each heading becomes a bold
// run-in heading followed by its text, and the sections the searcher charts become items of
// their own: ACT, ADV, DRAW, DESC, MECH, NOV, USE and the example (EXPL).
//
// Paragraph kinds made here (records/document/tagitempara.h): plain text, a heading on a
// line of its own (an abstract's patent number), a run-in heading and a subheading (the
// abstract's first line naming the patent and its update, "WO2004035123 A UPAB: 20040428").

#include <cstddef>
#include <string>
#include <string_view>

class TagDoc;
class TagItemText;

namespace dwpi {

// Number of characters that heading and its separator take at the start of text: the
// heading (case-sensitive) followed by a tab, a blank and a tab, a blank and "-", or ":".
// 0 when text does not begin that way.
std::size_t MatchAbstractHeading(std::string_view heading, std::string_view text);

// Appends the abstract's paragraphs to out. titleMark decides whether a short first line is
// the abstract's subheading (null: every first line under 36 characters is; else only one
// that contains the mark). With formFeeds a form feed ends a line, and a line after one
// begins a new paragraph (Questel-Orbit ends each value of a field with one).
void SplitAbstractText(const std::string& text, TagItemText& out, const char* titleMark,
                       bool formFeeds);

// Appends the segments of text as paragraphs: a segment ended by the separator (" - " in
// dash mode, else a tab) is a run-in heading, one ended by a line feed or the text's end a
// plain paragraph. Segments shorter than two characters are dropped.
void SplitRunInHeadings(const std::string& text, TagItemText& out, bool dashMode);

// Adds the items of the abstract's headed sections (ACT, ADV, DRAW, DESC, MECH, NOV, USE);
// without a section that stands for the description, DESC is the text before the first
// heading.
void ExtractAbstractSections(TagDoc& record, const TagItemText& abstract);

// Adds EXPL: the plain paragraphs right after the first "EXAMPLE" heading.
void ExtractExampleText(TagDoc& record, const TagItemText& abstract);

// Every run of blanks in the plain paragraphs from the first one given on becomes one blank.
void CollapsePlainParagraphBlanks(TagItemText& text);

} // namespace dwpi
