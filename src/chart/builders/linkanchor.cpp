/*
 * Turns a record's address into the HTML anchor shown in a chart cell, or into nothing.
 * MakeFullTextLink checks the scheme first and only then builds the text, passing the address
 * through the escaper so that it stays inside the quoted HREF value.
 */
#include "chart/builders/linkanchor.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

bool HasAllowedScheme(std::string_view url)
{
    constexpr std::array<std::string_view, 3> schemes = {"http://", "https://", "ftp://"};
    for (std::string_view scheme : schemes) {
        if (url.size() <= scheme.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
        if (same)
            return true;
    }
    return false;
}

void AppendEscaped(std::string& out, std::string_view url)
{
    for (char c : url) {
        switch (c) {
        case '"': out += "%22"; break;
        case '<': out += "%3C"; break;
        case '>': out += "%3E"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "%27"; break;
        default:
            // Control characters and blanks have no place in an address.
            if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
                // Two hex digits, high half first: a tab (0x09) becomes "%09".
                constexpr char hex[] = "0123456789ABCDEF";
                out += '%';
                out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
                out += hex[static_cast<unsigned char>(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
}

} // namespace

std::optional<std::string> MakeFullTextLink(const char* url)
{
    if (!url)
        return std::nullopt;
    const std::string_view view(url);
    if (!HasAllowedScheme(view))
        return std::nullopt;
    std::string anchor = "<A HREF=\"";
    AppendEscaped(anchor, view);
    anchor += "\">Full-text link</A>";
    return anchor;
}
