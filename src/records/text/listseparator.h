#pragma once
// The list separator of the user's locale, for exports that separate fields the way the
// user's other programs expect.

#include <string>

// The locales here name no list separator of their own, so it follows the decimal mark of
// the user's numeric locale (LC_ALL, LC_NUMERIC, LANG): ";" where the decimal mark is a comma,
// "," otherwise. When the user's locale cannot be loaded sep becomes "," and the result is
// false. The process locale is neither read nor changed.
bool GetListSeparator(std::string& sep);
