/*
 * Helpers built on the virtual item calls alone, so they serve every kind of texter.
 */
#include "readers/texter.h"

#include <string_view>

Texter::~Texter() = default;

bool Texter::SkipToText()
{
    for (;;) {
        const int kind = Kind();
        if (kind == kEnd)
            return false;
        if (kind == kText)
            return true;
        Next();
    }
}

std::string Texter::LinkText()
{
    std::string url;
    std::string shown;
    if (Kind() == kHyperlink)
        GetHyperlink(url, shown);
    return shown;
}

bool Texter::StartsAsRtf()
{
    Seek(0);
    // The kind is tested first, so ReadParagraph is not called when the input opens with something
    // other than text.
    const bool rtf = Kind() == kText && std::string_view(ReadParagraph()).starts_with("{\\rtf");
    Seek(0);
    return rtf;
}
