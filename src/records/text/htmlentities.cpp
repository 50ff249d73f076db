#include "records/text/htmlentities.h"

#include "platform/text.h"

#include <array>
#include <cstring>
#include <optional>
#include <ostream>

namespace {

struct EncodeRow {
    unsigned char byte;
    const char* entity;
};

// Character to entity, in the order the HTML outputs have always used.
constexpr EncodeRow kEncodeTable[] = {
    {0x0A, "<BR>"}, {0x1B, "<PRE>"}, {0x1C, "</PRE>"},
    {0x22, "&quot;"}, {0x26, "&amp;"}, {0x3C, "&lt;"}, {0x3E, "&gt;"},
    {0x99, "&trade;"},
    {0xA2, "&cent;"}, {0xA3, "&pound;"}, {0xA5, "&yen;"},
    {0xA9, "&copy;"}, {0xAE, "&reg;"}, {0xB0, "&deg;"}, {0xB1, "&plusmn;"},
    {0xB5, "&micro;"}, {0xB7, "&middot;"}, {0xBD, "&frac12;"},
    {0xC0, "&Agrave;"}, {0xC1, "&Aacute;"}, {0xC2, "&Acirc;"}, {0xC3, "&Atilde;"},
    {0xC4, "&Auml;"}, {0xC5, "&Aring;"}, {0xC6, "&AElig;"}, {0xC7, "&Ccedil;"},
    {0xC8, "&Egrave;"}, {0xC9, "&Eacute;"}, {0xCA, "&Ecirc;"}, {0xCB, "&Euml;"},
    {0xCC, "&Igrave;"}, {0xCD, "&Iacute;"}, {0xCE, "&Icirc;"}, {0xCF, "&Iuml;"},
    {0xD0, "&ETH;"}, {0xD1, "&Ntilde;"}, {0xD2, "&Ograve;"}, {0xD3, "&Oacute;"},
    {0xD4, "&Ocirc;"}, {0xD5, "&Otilde;"}, {0xD6, "&Ouml;"},
    {0xD8, "&Oslash;"}, {0xD9, "&Ugrave;"}, {0xDA, "&Uacute;"}, {0xDB, "&Ucirc;"},
    {0xDC, "&Uuml;"}, {0xDD, "&Yacute;"},
    {0xE0, "&agrave;"}, {0xE1, "&aacute;"}, {0xE2, "&acirc;"}, {0xE3, "&atilde;"},
    {0xE4, "&auml;"}, {0xE5, "&aring;"}, {0xE6, "&aelig;"}, {0xE7, "&ccedil;"},
    {0xE8, "&egrave;"}, {0xE9, "&eacute;"}, {0xEA, "&ecirc;"}, {0xEB, "&euml;"},
    {0xEC, "&igrave;"}, {0xED, "&iacute;"}, {0xEE, "&icirc;"}, {0xEF, "&iuml;"},
    {0xF0, "&eth;"}, {0xF1, "&ntilde;"}, {0xF2, "&ograve;"}, {0xF3, "&oacute;"},
    {0xF4, "&ocirc;"}, {0xF5, "&otilde;"}, {0xF6, "&ouml;"},
    {0xF8, "&oslash;"}, {0xF9, "&ugrave;"}, {0xFA, "&uacute;"}, {0xFB, "&ucirc;"},
    {0xFC, "&uuml;"}, {0xFD, "&yacute;"}, {0xFF, "&yuml;"},
};
static_assert(std::size(kEncodeTable) == 77);

struct NameRow {
    const char* name;
    const char* text;
};

// Named entities (without "&" and ";") and their text, looked up in this order.
constexpr NameRow kNameTable[] = {
    {"nbsp", " "}, {"quot", "\""}, {"amp", "&"}, {"apos", "'"}, {"lt", "<"}, {"gt", ">"},
    {"le", "<="}, {"ge", ">="},
    {"trade", "\x99"},
    {"cent", "\xA2"}, {"pound", "\xA3"}, {"yen", "\xA5"}, {"copy", "\xA9"}, {"reg", "\xAE"},
    {"deg", "\xB0"}, {"plusmn", "\xB1"},
    {"alpha", "alpha"}, {"beta", "beta"}, {"gamma", "gamma"},
    {"micro", "\xB5"}, {"middot", "\xB7"},
    {"mdash", "-"}, {"ndash", "-"},
    {"frac12", "\xBD"},
    {"Agrave", "\xC0"}, {"Aacute", "\xC1"}, {"Acirc", "\xC2"}, {"Atilde", "\xC3"},
    {"Auml", "\xC4"}, {"Aring", "\xC5"}, {"AElig", "\xC6"}, {"Ccedil", "\xC7"},
    {"Egrave", "\xC8"}, {"Eacute", "\xC9"}, {"Ecirc", "\xCA"}, {"Euml", "\xCB"},
    {"Igrave", "\xCC"}, {"Iacute", "\xCD"}, {"Icirc", "\xCE"}, {"Iuml", "\xCF"},
    {"ETH", "\xD0"}, {"Ntilde", "\xD1"}, {"Ograve", "\xD2"}, {"Oacute", "\xD3"},
    {"Ocirc", "\xD4"}, {"Otilde", "\xD5"}, {"Ouml", "\xD6"},
    {"Oslash", "\xD8"}, {"Ugrave", "\xD9"}, {"Uacute", "\xDA"}, {"Ucirc", "\xDB"},
    {"Uuml", "\xDC"}, {"Yacute", "\xDD"},
    {"agrave", "\xE0"}, {"aacute", "\xE1"}, {"acirc", "\xE2"}, {"atilde", "\xE3"},
    {"auml", "\xE4"}, {"aring", "\xE5"}, {"aelig", "\xE6"}, {"ccedil", "\xE7"},
    {"egrave", "\xE8"}, {"eacute", "\xE9"}, {"ecirc", "\xEA"}, {"euml", "\xEB"},
    {"igrave", "\xEC"}, {"iacute", "\xED"}, {"icirc", "\xEE"}, {"iuml", "\xEF"},
    {"eth", "\xF0"}, {"ntilde", "\xF1"}, {"ograve", "\xF2"}, {"oacute", "\xF3"},
    {"ocirc", "\xF4"}, {"otilde", "\xF5"}, {"ouml", "\xF6"},
    {"oslash", "\xF8"}, {"ugrave", "\xF9"}, {"uacute", "\xFA"}, {"ucirc", "\xFB"},
    {"uuml", "\xFC"}, {"yacute", "\xFD"}, {"yuml", "\xFF"},
    {"#252", "\xFC"}, // never reached: a name beginning with "#" is read as a number
};
static_assert(std::size(kNameTable) == 84);

// Longer names cannot be in the table, so they are not looked up at all.
constexpr std::size_t kLongestName = 8;

// Greek letters 913 (Alpha) to 969 (omega); empty where no letter is defined.
constexpr const char* kGreek[] = {
    "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota", "Kappa",
    "Lambda", "Mu", "Nu", "Xi", "Omicron", "Pi", "Rho", "", "Sigma", "Tau", "Upsilon", "Phi",
    "Chi", "Psi", "Omega", "", "", "", "", "", "", "",
    "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa",
    "lambda", "\xB5", "nu", "xi", "omicron", "pi", "rho", "sigmaf", "sigma", "tau", "upsilon",
    "phi", "chi", "psi", "omega",
};
static_assert(std::size(kGreek) == 969 - 913 + 1);

const std::array<const char*, 256>& EncodeLookup()
{
    static const std::array<const char*, 256> lookup = [] {
        std::array<const char*, 256> t{};
        for (const EncodeRow& row : kEncodeTable)
            t[row.byte] = row.entity;
        return t;
    }();
    return lookup;
}

// The text of a character code, or nothing when the reference must stay.
std::optional<std::string> TextForCode(long code)
{
    if (code >= 1 && code <= 255)
        return std::string(1, static_cast<char>(code));
    if (code >= 913 && code <= 969) {
        const char* name = kGreek[code - 913];
        return std::string(*name ? name : "?");
    }
    if (code == 8242)
        return std::string("'");
    if (code == 8243)
        return std::string("''");
    if (code == 8482)
        return std::string("\x99");
    // Every other character is the program's byte for it (the curly quotes, the dashes, the
    // euro sign), or '?' where Windows-1252 has none.
    // Numbers beyond Unicode name no character and stay as written.
    if (code > 255 && code <= 0x10FFFF) {
        unsigned char byte = '?';
        UnicodeToCp1252(static_cast<char32_t>(code), byte);
        return std::string(1, static_cast<char>(byte));
    }
    return std::nullopt;
}

int DigitValue(char c, bool hex)
{
    if (IsAsciiDigit(c))
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// body is the text between "#" and ";". A reference is read only when it is all digits
// (after the "x" of a hexadecimal one): a "&#" far from the next ";" is no reference, and
// reading its leading digits would replace the whole text between them.
std::optional<std::string> DecodeNumber(std::string_view body)
{
    bool hex = !body.empty() && body.front() == 'x';
    if (hex)
        body.remove_prefix(1);
    if (body.empty())
        return std::nullopt;
    const long kCap = 0x7FFFFFFF; // huge numbers saturate here and give '?'
    long value = 0;
    for (char c : body) {
        int d = DigitValue(c, hex);
        if (d < 0)
            return std::nullopt;
        value = value > (kCap - d) / (hex ? 16 : 10) ? kCap : value * (hex ? 16 : 10) + d;
    }
    return TextForCode(value);
}

const char* DecodeName(std::string_view name)
{
    if (name.size() > kLongestName)
        return nullptr;
    for (const NameRow& row : kNameTable)
        if (name == row.name)
            return row.text;
    return nullptr;
}

} // namespace

void HtmlEntityEncode(std::ostream& out, const char* text)
{
    if (!text)
        return;
    HtmlEntityEncode(out, std::string_view(text));
}

void HtmlEntityEncode(std::ostream& out, std::string_view text)
{
    const auto& lookup = EncodeLookup();
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity = lookup[static_cast<unsigned char>(text[i])];
        if (!entity)
            continue;
        out.write(text.data() + runStart, static_cast<std::streamsize>(i - runStart));
        out << entity;
        runStart = i + 1;
    }
    out.write(text.data() + runStart, static_cast<std::streamsize>(text.size() - runStart));
}

void HtmlEntityEncodeTo(std::string& out, std::string_view text)
{
    const auto& lookup = EncodeLookup();
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity = lookup[static_cast<unsigned char>(text[i])];
        if (!entity)
            continue;
        out.append(text.data() + runStart, i - runStart);
        out += entity;
        runStart = i + 1;
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

std::string HtmlEntityEncoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    HtmlEntityEncodeTo(out, text);
    return out;
}

void HtmlEntityDecode(std::string& text)
{
    std::size_t replaced = 0;
    HtmlEntityDecode(text, replaced);
}

void HtmlEntityDecode(std::string& text, std::size_t& replaced)
{
    // The result is built beside the text: a replacement never holds a "&" that could start
    // another entity except the single "&" itself, after which the scan goes on behind the
    // replaced entity, so nothing is decoded twice.
    if (text.find('&') == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t semicolon = 0; // the first ";" at or after the current "&", once searched
    bool semicolonKnown = false;
    std::size_t scan = 0;
    while (true) {
        std::size_t amp = text.find('&', scan);
        if (amp == std::string::npos || amp + 1 >= text.size())
            break;
        scan = amp + 1;
        if (text.size() - scan < 3 || text[scan] == ' ')
            continue;
        if (!semicolonKnown || (semicolon != std::string::npos && semicolon < amp)) {
            semicolon = text.find(';', amp);
            semicolonKnown = true;
        }
        if (semicolon == std::string::npos)
            break; // no later "&" can find one either
        if (semicolon == scan)
            continue;
        std::string_view body(text.data() + scan, semicolon - scan);
        std::optional<std::string> replacement;
        if (body.front() == '#') {
            replacement = DecodeNumber(body.substr(1));
        } else if (const char* named = DecodeName(body)) {
            replacement = named;
        }
        if (!replacement)
            continue;
        if (*replacement == "?" && body != "#63" && body != "#x3F" && body != "#x3f")
            ++replaced;
        out.append(text, copied, amp - copied);
        out += *replacement;
        copied = semicolon + 1;
        scan = copied;
    }
    if (copied == 0)
        return;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}
