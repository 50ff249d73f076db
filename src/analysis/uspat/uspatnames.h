#pragma once
// "USSTN:IN": STN's inventor and assignee entries of the US full-text files, one entry per
// line. STN prints every entry on a line of its own ("Roe, Jane, Columbus, OH, UNITED STATES",
// an assignee with its "(U.S. corporation)" note) and wraps a long one at the margin, onto the
// next line at the entry's own indent or deeper. The step reads the host's layout to tell a
// wrapped line from the next entry (UsStnNameEntries) and writes one entry per line. Not
// consumed; an empty field is consumed.

#include <string>
#include <vector>

class TagDoc;

// The entries of the field's lines, each wrapped entry joined with one blank. A line goes on
// the entry before it when it is indented deeper than the field's first line, or when the host
// wrapped there: the line before it ends in a comma or inside a parenthesis, or, when the line
// before was too long to take the line's first word, that entry does not end as an entry ends
// (a country in capitals, a closing note) or the line holds only the capitals of a country.
std::vector<std::string> UsStnNameEntries(const std::string& text);

bool UsStnInStep(TagDoc* record, const std::string& tag, std::string& text, const char* arg);
