#pragma once
// Text of an export (XML, HTML table, CSV) as the program's text. The program holds
// Windows-1252; exports come in what their writers chose: UTF-8 (declared by an XML
// declaration or an HTML meta charset, marked by a byte-order mark, or unmarked), a declared
// single-byte page, or UTF-16, which the import turns into UTF-8 with a byte-order mark before
// any reader sees it (see Utf16InputToUtf8). Characters Windows-1252 lacks become '?', and
// the readers count them, so that the user is told.

#include <cstddef>
#include <string>
#include <string_view>

enum class ExportEncoding {
    Detect,     // unmarked: a text that is valid UTF-8 with bytes above 0x7F is UTF-8
    Utf8,       // declared or marked UTF-8: malformed bytes become '?'
    SingleByte, // a declared single-byte page (ISO-8859-1, Windows-1252, ASCII)
};

// The encoding a declaration or meta charset names: single-byte for the Latin-1 and
// Windows-1252 names and ASCII, UTF-8 for "UTF-8", Detect for an empty or other name.
ExportEncoding EncodingFromCharsetName(std::string_view name);

// text in the program's text, in place; replaced counts the characters that became '?'.
void ExportTextToProgramText(std::string& text, ExportEncoding encoding, std::size_t& replaced);

// CR LF and lone CR become LF, as XML reads line ends.
void NormalizeLineEnds(std::string& text);

// When bytes begin with a UTF-16 byte-order mark: the rest as UTF-8 preceded by the UTF-8
// byte-order mark, in out, and true. False (out untouched) otherwise.
bool Utf16InputToUtf8(std::string_view bytes, std::string& out);
