/*
 * Converts text between Windows-1252, UTF-8, UTF-16 and QString, and folds and compares ASCII
 * case. The conversions meet at the Unicode code point: Cp1252ToUnicode and UnicodeToCp1252 map
 * single bytes, while DecodeUtf8 and AppendUtf8 handle UTF-8 sequences. Where the target is
 * Windows-1252, a character it cannot hold becomes '?', and the overloads with a counter report
 * how many did.
 */
#include "platform/text.h"

#include <QString>

#include <array>

namespace {

// The code page differs from Latin-1 only in 0x80-0x9F. The undefined bytes keep the C1
// control of their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

// Writes the shortest form, one to four bytes: U+20AC becomes E2 82 AC. It does not check for
// surrogates, so callers must pass none; Utf16ToUtf8 replaces them beforehand.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp)
{
    // i must lie inside text, because the lead byte is read unchecked. After a return of 0, cp may
    // hold a partial value and must not be used.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length;
    // The smallest code point that needs this length; anything below it is an overlong form. E0 80
    // AF decodes to 0x2F, below 0x800, and is refused.
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        // Lead bytes C0 and C1 could only begin overlong forms and F5 and above only values past
        // U+10FFFF, so they fall through to the malformed case.
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop reads on, so a sequence cut off by the end of the text counts as
    // malformed.
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

bool UnicodeToCp1252(char32_t codePoint, unsigned char& byte)
{
    // These ranges have the same value in both sets. U+0080 to U+009F are left to the table
    // search, which finds U+0081 at index 1 but has no entry for U+0080, so that one fails.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        byte = static_cast<unsigned char>(codePoint);
        return true;
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    byte = '?';
    return false;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::size_t replaced = 0;
    return Utf8ToCp1252(utf8, replaced);
}

// Each step consumes at least one byte, so the loop ends on any input.
std::string Utf8ToCp1252(std::string_view utf8, std::size_t& replaced)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        std::size_t length = DecodeUtf8(utf8, i, cp);
        unsigned char b = '?';
        // After a malformed sequence just one byte is passed over, and decoding tries again at the
        // next. The cut-off pair E2 82 thus gives two '?' and adds 2 to replaced.
        if (length == 0) {
            length = 1;
            ++replaced;
        } else if (!UnicodeToCp1252(cp, b)) {
            ++replaced;
        }
        out += static_cast<char>(b);
        i += length;
    }
    return out;
}

// Empty text is valid. Bytes below 0x80 are passed over without the decoder.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(text, i, cp);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    const auto unit = [&](std::size_t at) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
    };
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    for (std::size_t k = 0; k < units; ++k) {
        char32_t cp = unit(2 * k);
        // Joins a high and a low surrogate: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // U+1F600. If no low one follows, the next unit is not consumed and gets its own turn.
        if (cp >= 0xD800 && cp <= 0xDBFF && k + 1 < units) {
            const char32_t low = unit(2 * (k + 1));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++k;
            }
        }
        if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        AppendUtf8(out, cp);
    }
    return out;
}

QString Cp1252ToQString(std::string_view text)
{
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    // The code points of the page all fit one UTF-16 unit, so the string has as many units as text
    // has bytes.
    for (char c : text)
        out += QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string QStringToCp1252(const QString& text)
{
    std::size_t replaced = 0;
    return QStringToCp1252(text, replaced);
}

std::string QStringToCp1252(const QString& text, std::size_t& replaced)
{
    replaced = 0;
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar ch = text[i];
        char32_t cp = ch.unicode();
        // A valid pair is taken as one code point, so it gives one '?' and counts once, not twice.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(ch, text[i + 1]);
            ++i;
        }
        unsigned char b = '?';
        // Lone surrogates and code points beyond the page stay '?'.
        if (!UnicodeToCp1252(cp, b))
            ++replaced;
        out += static_cast<char>(b);
    }
    return out;
}

std::string ToAsciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = ToAsciiLower(c);
    return out;
}

std::string ToAsciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = ToAsciiUpper(c);
    return out;
}

// Folds to lower case, which places '_' (0x5F) before the letters. The bytes are widened as
// unsigned, so accented letters sort after ASCII ones.
int CompareIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(ToAsciiLower(a[i]));
        int cb = static_cast<unsigned char>(ToAsciiLower(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    // With equal beginnings the shorter text comes first: "ab" sorts before "ABC".
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}
