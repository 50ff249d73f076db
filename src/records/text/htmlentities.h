#pragma once
// Entities between the program's single-byte text (Windows-1252) and HTML: decoding the
// character references and named entities of HTML and XML exports, and encoding record and
// cell text for the HTML outputs.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

// Writes text to out with LF as "<BR>", the preformatted-text markers 0x1B and 0x1C as
// "<PRE>" and "</PRE>", the HTML specials as "&quot;", "&amp;", "&lt;", "&gt;", and the
// trade mark, the signs (cent, pound, yen, copy, reg, deg, plusmn, micro, middot, frac12)
// and the accented Latin-1 letters as their named entities. Every other byte is written
// unchanged (0xD7, 0xDE, 0xDF, 0xF7 and 0xFE too). A null text writes nothing.
void HtmlEntityEncode(std::ostream& out, const char* text);
void HtmlEntityEncode(std::ostream& out, std::string_view text);
// The same encoding appended to out, and as a string of its own: the exports encode many
// short texts, for which a string stream per text costs more than the encoding itself.
void HtmlEntityEncodeTo(std::string& out, std::string_view text);
std::string HtmlEntityEncoded(std::string_view text);

// Replaces, in place, the numeric references (&#65; and &#x41;) and the named entities of
// the program's table (exact, case-sensitive names) by their text; unknown ones, and
// references that are not well formed, stay as written. Numeric references give bytes for
// 1 to 255, the names of the Greek letters for 913 to 969, apostrophes for the primes 8242
// and 8243, and for every other character its Windows-1252 byte (the trade mark, curly
// quotes, dashes, the euro sign), '?' where the code page has none; &#0; stays. A decoded
// text is never decoded again: "&amp;lt;" becomes "&lt;". Linear in the text's length
// whatever it holds.
void HtmlEntityDecode(std::string& text);
// The same, counting in replaced the references that became '?'.
void HtmlEntityDecode(std::string& text, std::size_t& replaced);
