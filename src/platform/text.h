#pragma once
// Text as the model holds it: single bytes in the Windows Western code page (Windows-1252).
//
// - Conversion to and from Unicode, for the Qt boundary (QString) and for outputs that need
//   UTF-8. Every byte maps to one code point and back, so bytes survive a round trip; code
//   points the code page cannot hold become '?'.
// - The classic C-locale character classes the text helpers use, so that no code depends on
//   the process locale: white space is blank, tab, LF, VT, FF and CR, and bytes 0x80 and
//   above are never white space (0xA0, the non-breaking space, included). Letter case is
//   folded for ASCII letters only.

#include <cstddef>
#include <string>
#include <string_view>

class QString;

// --- Windows-1252 and Unicode ----------------------------------------------------------------

// The code point of one byte. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as the host's own conversion
// does, so that they too come back unchanged.
char32_t Cp1252ToUnicode(unsigned char byte);

// The byte for a code point; false (and byte '?') when the code page has none.
bool UnicodeToCp1252(char32_t codePoint, unsigned char& byte);

std::string Cp1252ToUtf8(std::string_view text);
// Malformed UTF-8 (a stray continuation byte, a truncated or overlong sequence, a surrogate)
// gives one '?' per bad byte; a code point without a byte gives one '?'.
std::string Utf8ToCp1252(std::string_view utf8);
// The same, counting in replaced the characters that became '?' (added to what it holds).
std::string Utf8ToCp1252(std::string_view utf8, std::size_t& replaced);
// Whether text is well-formed UTF-8 (no stray, truncated or overlong sequence, no surrogate).
bool IsValidUtf8(std::string_view text);
// UTF-16 bytes (after their byte-order mark; bigEndian for FE FF) as UTF-8. A lone surrogate
// gives U+FFFD; a final odd byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// The Qt boundary. Include <QString> to call these.
QString Cp1252ToQString(std::string_view text);
// A code point without a byte, or a lone surrogate, gives one '?'.
std::string QStringToCp1252(const QString& text);
// The same, counting in replaced the characters that became '?' (a '?' of the text itself is
// not counted); replaced is set, not added to.
std::string QStringToCp1252(const QString& text, std::size_t& replaced);

// --- Character classes ------------------------------------------------------------------------

// Blank, tab, LF, VT, FF or CR; never a byte of 0x80 or above.
constexpr bool IsWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Blank or tab.
constexpr bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

constexpr bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsAsciiUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

constexpr bool IsAsciiLower(char c)
{
    return c >= 'a' && c <= 'z';
}

constexpr bool IsAsciiAlpha(char c)
{
    return IsAsciiUpper(c) || IsAsciiLower(c);
}

// The text without the white space at its ends.
constexpr std::string_view TrimWhiteSpace(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Case folding of the ASCII letters; every other byte, accented letters included, stays.
constexpr char ToAsciiLower(char c)
{
    return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ToAsciiUpper(char c)
{
    return IsAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToAsciiLower(std::string_view text);
std::string ToAsciiUpper(std::string_view text);

// Byte-wise comparison with ASCII case folding: negative, zero or positive like strcmp
// (bytes compare as unsigned).
int CompareIgnoringAsciiCase(std::string_view a, std::string_view b);

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToAsciiLower(a[i]) != ToAsciiLower(b[i]))
            return false;
    return true;
}
