#pragma once
// The line and token reading that the US, JP and PCT patent steps share. Their fields come as
// lines between CR and LF characters; the STN lines hold blank-separated columns whose widths
// vary, the Dialog lines TAB-separated sub-fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TagDoc;

namespace uspat {

// The non-empty lines of text; a run of line ends counts as one.
std::vector<std::string> Lines(const std::string& text);
// Every line of text, empty ones included; a CR LF pair is one line end, and a final line end
// opens no further line.
std::vector<std::string> LinesKeepingEmpty(const std::string& text);
// The blank-separated tokens of a line, each without blanks; a run of blanks is one separator.
std::vector<std::string> BlankTokens(const std::string& line);
// Lines joined with one line feed between them.
std::string JoinLines(const std::vector<std::string>& lines);

// Removes the text from the last "(" on when the line ends with ")": the hosts' trailing
// remarks in parentheses.
void CutTrailingRemark(std::string& line);

// The longest number text that the publication and application steps still offer to a
// normaliser. Longer texts are no patent or application numbers; stopping there keeps a
// hostile line of many short tokens from costing one copy of the whole line per token.
inline constexpr std::size_t kMaxNumberText = 64;

// Appends token to number, one blank between them.
void AppendToken(std::string& number, const std::string& token);

// The decimal integer at the start of text after leading white space (an optional sign, then
// at least one digit); none when there is no digit there or the value exceeds an int.
std::optional<int> LeadingInteger(std::string_view text);

// The host wraps a long entry at the margin, moving a word to the next line only when it
// did not fit on this one. The margin is at least the longest line of the entry's field and
// never narrower than the narrowest text column a host prints (STN's label-form displays
// leave 54 characters beside their labels), so a field of short lines wrapped nothing.
inline constexpr std::size_t kNarrowestWrap = 48;
std::size_t WrapWidth(const std::vector<std::string_view>& lines);
// Whether the first word of line was moved there from the line before it, of length before.
bool WrappedOnto(std::size_t before, std::string_view line, std::size_t width);

// Adds a string item to the record when value is not empty (and the record exists).
void AddStringItem(TagDoc* record, const char* tag, const std::string& value);

} // namespace uspat
