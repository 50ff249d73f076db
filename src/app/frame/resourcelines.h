#pragma once
// The line form shared by the menu, accelerator and toolbar data under resources/menus/: one
// entry a line, fields separated by tabs, lines that are empty or begin with "#" skipped.

#include <string>
#include <string_view>
#include <vector>

// The fields of each entry line, in order; a line's CR before its LF is not part of it.
std::vector<std::vector<std::string>> ResourceLines(std::string_view text);

// The decimal number of a field, or 0 when it is not one.
int ResourceNumber(const std::string& field);
