/*
 * Filters link addresses and cell markup in left-to-right passes that append the output piece by
 * piece and keep nothing between calls. Addresses are judged by SchemeLength: EncodeWithLinks uses
 * it to find links in plain text, while IsSafeLinkAddress first decodes and compacts an address
 * and then asks IsLinkableUrl. SanitizeCellHtml takes the markup path: ReadTag parses a tag, the
 * name lists decide whether it is dropped with its content, dropped alone or kept, and RebuildTag
 * writes a kept one anew from its parsed parts. A stack of open names keeps the result nested.
 */
#include "export/html/htmlsafety.h"

#include "records/text/htmlentities.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <vector>

namespace {

// Changes A to Z and leaves other bytes as they are whatever the locale, so the bytes of multibyte
// characters survive.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

// prefix is lower case. Checked in place: every word start of an exported cell asks it.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != prefix[i])
            return false;
    return true;
}

std::string Encode(std::string_view text) { return HtmlEntityEncoded(text); }

// The colon is part of each entry, so "http:" does not match "https:" and the order of the list
// does not matter.
constexpr std::array<std::string_view, 3> kSchemes = {"http:", "https:", "ftp:"};

std::size_t SchemeLength(std::string_view text)
{
    if (text.empty())
        return 0;
    // EncodeWithLinks asks this at each position, so most are turned away on one letter. A scheme
    // with another initial added to kSchemes must be let through here too.
    const char first = LowerAscii(text[0]);
    if (first != 'h' && first != 'f')
        return 0;
    for (std::string_view scheme : kSchemes)
        if (StartsWithIgnoringCase(text, scheme))
            return scheme.size();
    return 0;
}

bool IsUrlEnd(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// ReadTag lowers tag names before they are looked up, so entries in these lists must be lower
// case.
constexpr std::array<std::string_view, 17> kInlineTags = {
    "b", "i", "u", "em", "strong", "sub", "sup", "br", "font", "span",
    "small", "big", "tt", "code", "s", "strike", "a"};
// Tags whose content goes with them.
constexpr std::array<std::string_view, 10> kDroppedWithContent = {
    "script", "style", "iframe", "object", "applet", "textarea", "select", "noscript", "title",
    "xml"};
// RebuildTag keeps one of these only if IsSafeLinkAddress accepts its value.
constexpr std::array<std::string_view, 6> kAddressAttributes = {
    "href", "src", "action", "background", "lowsrc", "dynsrc"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Filled in by ReadTag, which sets closing but does not clear it and appends to attributes, so
// each call needs a fresh object. After a false result the contents are partial.
struct Tag {
    std::string name; // lower case
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes; // names lower case
    std::size_t end = 0; // position after '>'
};

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

// Reads the tag starting at html[at] == '<'; false when no well-formed tag starts there.
bool ReadTag(std::string_view html, std::size_t at, Tag& tag)
{
    std::size_t i = at + 1;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i])))
        ++i;
    // In "a < b" a blank follows the bracket, so there is no name and the caller encodes the
    // bracket as text.
    if (i == nameStart)
        return false;
    tag.name = Lower(html.substr(nameStart, i - nameStart));
    // Each round ends the tag, skips a slash or reads one attribute; every path moves i forward or
    // returns, so the loop ends.
    while (i < html.size()) {
        while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i])))
            ++i;
        if (i >= html.size())
            return false;
        if (html[i] == '>') {
            tag.end = i + 1;
            return true;
        }
        if (html[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t attrStart = i;
        while (i < html.size() && IsNameChar(html[i]))
            ++i;
        // A stray quote or equals sign where a name should begin rejects the whole tag, not just
        // the attribute.
        if (i == attrStart)
            return false;
        std::string name = Lower(html.substr(attrStart, i - attrStart));
        std::string value;
        while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i])))
            ++i;
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i])))
                ++i;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                // Inside quotes a ">" belongs to the value and does not end the tag; a quote that
                // is not closed rejects the tag.
                const char quote = html[i++];
                const std::size_t close = html.find(quote, i);
                if (close == std::string_view::npos)
                    return false;
                value = std::string(html.substr(i, close - i));
                i = close + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < html.size() && !std::isspace(static_cast<unsigned char>(html[i])) &&
                       html[i] != '>')
                    ++i;
                value = std::string(html.substr(valueStart, i - valueStart));
            }
        }
        tag.attributes.emplace_back(std::move(name), std::move(value));
    }
    return false;
}

// Attributes of a closing tag are not written, and a slash before the end of an opening tag is
// lost in parsing, so br comes out in one form.
std::string RebuildTag(const Tag& tag)
{
    if (tag.closing)
        return "</" + tag.name + ">";
    std::string out = "<" + tag.name;
    for (const auto& [name, value] : tag.attributes) {
        if (name.rfind("on", 0) == 0 || name == "style")
            continue;
        if (Contains(kAddressAttributes, name) && !IsSafeLinkAddress(value))
            continue;
        std::string plain = value;
        // The value may already hold character references. Without decoding first, the ampersand
        // of "a&amp;b" would be encoded a second time.
        HtmlEntityDecode(plain);
        out += " " + name + "=\"" + Encode(plain) + "\"";
    }
    return out + ">";
}

} // namespace

// Decoding and compacting come before the search for a colon, so "java&#10;script:x" is judged as
// "javascript:x" and refused. In "page.html#a:b" the "#" stands before the colon, so the address
// is relative and accepted, as is an empty one.
bool IsSafeLinkAddress(std::string_view address)
{
    std::string decoded(address);
    HtmlEntityDecode(decoded);
    std::string compact;
    for (char c : decoded)
        if (static_cast<unsigned char>(c) > 0x20)
            compact += c;
    const std::size_t colon = compact.find(':');
    const std::size_t stop = compact.find_first_of("/?#");
    if (colon == std::string::npos || (stop != std::string::npos && stop < colon))
        return true;
    return IsLinkableUrl(compact);
}

// Leading blanks are not skipped, and a bare "http:" is refused because nothing follows its five
// characters.
bool IsLinkableUrl(std::string_view url)
{
    const std::size_t scheme = SchemeLength(url);
    return scheme > 0 && scheme < url.size();
}

std::string EncodeWithLinks(std::string_view text)
{
    std::string out;
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t scheme = SchemeLength(text.substr(i));
        if (scheme == 0 || (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1]))))
            continue; // an address starts a word
        std::size_t end = i + scheme;
        while (end < text.size() && !IsUrlEnd(text[end]) && text[end] != '"' && text[end] != '<' &&
               text[end] != '>')
            ++end;
        if (end == i + scheme)
            continue; // a scheme with nothing after it is no address
        const std::string_view url = text.substr(i, end - i);
        std::string_view shown = url.substr(scheme);
        if (shown.substr(0, 2) == "//")
            shown.remove_prefix(2);
        HtmlEntityEncodeTo(out, text.substr(plain, i - plain));
        out += "<a href=\"";
        HtmlEntityEncodeTo(out, url);
        out += "\">";
        HtmlEntityEncodeTo(out, shown);
        out += "</a>";
        plain = end;
        // The loop adds one, so scanning goes on exactly at end.
        i = end - 1;
    }
    HtmlEntityEncodeTo(out, text.substr(plain));
    return out;
}

std::string SanitizeCellHtml(std::string_view html, bool allowLinks)
{
    std::string out;
    // Names of the tags written but not yet closed, innermost last.
    std::vector<std::string> open;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        // The input is already HTML, so character references in it are copied unchanged; a lone
        // ">" is encoded.
        if (c != '<') {
            out += c == '>' ? std::string("&gt;") : std::string(1, c);
            ++i;
            continue;
        }
        // Has to come before ReadTag, which would reject the "!" and let the comment show as text.
        // An unclosed comment takes the rest of the cell with it.
        if (html.substr(i, 4) == "<!--") {
            const std::size_t close = html.find("-->", i + 4);
            i = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        Tag tag;
        if (!ReadTag(html, i, tag)) {
            // Just the bracket is used up; what follows is scanned again and may hold tags of its
            // own.
            out += "&lt;";
            ++i;
            continue;
        }
        i = tag.end;
        // A closing tag of these names standing alone is not caught here; it is missing from
        // kInlineTags and so goes further down.
        if (!tag.closing && Contains(kDroppedWithContent, tag.name)) {
            // The content goes up to the matching closing tag (or the end of the text).
            const std::string close = "</" + tag.name;
            std::size_t search = i;
            std::size_t found = std::string_view::npos;
            while ((found = html.find('<', search)) != std::string_view::npos) {
                if (StartsWithIgnoringCase(html.substr(found), close))
                    break;
                search = found + 1;
            }
            if (found == std::string_view::npos) {
                i = html.size();
            } else {
                const std::size_t gt = html.find('>', found);
                i = gt == std::string_view::npos ? html.size() : gt + 1;
            }
            continue;
        }
        if (!Contains(kInlineTags, tag.name) || (!allowLinks && tag.name == "a"))
            continue; // the tag goes, its content stays
        if (tag.closing) {
            // Searched from the innermost tag outwards. With b and i open, a closing b writes the
            // end of i and then of b; a later closing i finds nothing open and is dropped.
            const auto it = std::find(open.rbegin(), open.rend(), tag.name);
            if (it == open.rend())
                continue; // closes nothing that is open here
            // Close what was opened inside it first, so that the markup stays nested.
            while (!open.empty()) {
                const std::string last = open.back();
                open.pop_back();
                out += "</" + last + ">";
                if (last == tag.name)
                    break;
            }
            continue;
        }
        out += RebuildTag(tag);
        // br has no content, so it is not stacked, and a closing br is dropped as unmatched.
        if (tag.name != "br")
            open.push_back(tag.name);
    }
    // Closed innermost first, so that a font or link left open in one cell cannot run on into the
    // rest of the page.
    while (!open.empty()) {
        out += "</" + open.back() + ">";
        open.pop_back();
    }
    return out;
}
