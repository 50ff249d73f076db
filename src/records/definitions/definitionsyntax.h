#pragma once
// The line forms of database definition files ("DB*.DEF"), shared by the definition index
// and the loaders. A line reaches these functions without its line end (DefinitionFile).
//
// - A keyword line with a value: the keyword (any letter case) at the start of the line,
//   then one blank or the end of the line. The value is the rest after that blank, cut at the
//   first CR or LF, blanks removed at both ends. "PUB" does not match a "PUBCODE" line.
// - A keyword line alone: the keyword (any letter case), then white space or the end of
//   the line. A last line without line end therefore matches like any other.
// - Options inside a value run from a "^" to the next "^" or the end: "^KEY=value".
//   Keys and fixed values compare case-sensitively.

#include <string>
#include <string_view>
#include <vector>

// True when the line is a comment (its first character is ';').
bool IsDefinitionComment(std::string_view line);

bool MatchKeywordValue(std::string_view line, const char* keyword, std::string& value);
bool MatchKeyword(std::string_view line, const char* keyword);

// The options of a value, from its first "^" on; each keeps its leading "^" and runs to the
// next "^" or the end of the value. A "^" that is the value's last character starts nothing.
std::vector<std::string> SplitOptions(std::string_view text);

// Splits one option (with its leading "^"). The key is the text after "^" up to the first
// "=", unchanged (so "^TYPE = NUM" has the key "TYPE "), the value the text after "=" with
// blanks removed at both ends; without "=" the key is the whole text after "^" trimmed and
// the value is empty. False (and nothing set) for an option of fewer than two characters.
bool SplitOption(std::string_view option, std::string& key, std::string& value);

// A decimal integer as the definition files write it: leading white space, an optional sign,
// digits; reading stops at the first other character, and text without digits gives 0.
// Values beyond the range of int are held at its ends.
int ParseDefinitionNumber(std::string_view text);

// The elements of a "|" list: an element ends at each "|"; a run of "|" counts as one separator;
// a "|" at the very end ends the list; a leading "|" gives an empty first element. An empty
// text gives no element.
std::vector<std::string> SplitDefinitionList(std::string_view text);

// Layout texts: a text that begins with a double quote gives what lies between it and the
// text's last double quote (everything after it when there is no other), blanks kept; any
// other text is trimmed. Then "\n" becomes a line feed, "\q" and "\"" a double quote, "\t" a
// tab and "\\" one backslash; a backslash before any other character, or at the very end,
// stays as written.
std::string UnescapeDefText(std::string_view text);
