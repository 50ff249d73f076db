#pragma once
// What the HTML outputs let through from a chart or a record: addresses only of the schemes a
// page may link to, links made from addresses in cell text, and cell text kept as HTML only
// after everything active and everything that could break the page's tables is taken out.

#include <string>
#include <string_view>

// http, https and ftp addresses (any case); every other scheme (javascript:, data:, file:,
// mailto: ...) and text without a scheme is refused.
bool IsLinkableUrl(std::string_view url);

// An address a page may link to: a linkable one, or a relative one (no scheme before its
// first '/', '?' or '#': a file beside the page, an anchor). Character references count as
// the characters they stand for, and blanks and control characters as nothing.
bool IsSafeLinkAddress(std::string_view address);

// The text HTML-encoded, with every http, https or ftp address in it made a link whose text is
// the address without its scheme and "//".
std::string EncodeWithLinks(std::string_view text);

// Cell text written as HTML: only inline markup (b, i, u, em, strong, sub, sup, br, font,
// span, small, big, tt, code, s, strike, a) stays; scripts, styles, frames, objects, forms and
// comments go with their content where they have any; attributes named on..., style
// attributes, and addresses that are not linkable go; every tag left open is closed; a "<"
// that opens no tag is encoded.
// Without allowLinks, "a" tags go too (for text that is already inside a link).
std::string SanitizeCellHtml(std::string_view html, bool allowLinks = true);
