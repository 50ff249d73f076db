#pragma once
// The program's string resources: numbered texts, loaded from every resources/strings/*.txt.
//
// File form, one string per line: the decimal id, a tab, the text. In the text "\n", "\t"
// and "\\" stand for a line feed, a tab and a backslash. Lines that are empty or begin with
// "#" are comments. Texts are Windows-1252 bytes, like all text in the model.

#include <optional>
#include <string>

// The text of string resource id, or nothing when no file defines it.
std::optional<std::string> LoadResourceString(int id);

// The text of string resource id, or an empty string when there is none.
std::string ResourceString(int id);
