#pragma once
// Position reads for the number and code normalisers. Their inputs are field text from any
// host, of any length and with any bytes, so every read past the end gives a NUL, which
// belongs to no character class, instead of reading outside the text.

#include "platform/text.h"

#include <cstddef>
#include <string_view>

// The byte at pos, or '\0' when pos lies at or beyond the end of text.
constexpr char CharAt(std::string_view text, std::size_t pos)
{
    return pos < text.size() ? text[pos] : '\0';
}

constexpr bool IsAsciiLetterOrDigit(char c)
{
    return IsAsciiAlpha(c) || IsAsciiDigit(c);
}
