#pragma once
// Text that another program put on the clipboard, as the chart holds it. Outside text comes
// as Unicode (UTF-8 here: the text and HTML renderings) or in a code page of its own (the DIF
// of LibreOffice is written in the DOS code page 850); the chart keeps Windows-1252 bytes. A
// character the chart's code page lacks becomes "?", and every such character is counted per
// value, so that the paste can say how many were lost and where.

#include "view/clipboard/cliptext.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Rows of values in the chart's code page, with the count of replaced characters of each.
struct OutsideValues {
    TextGrid values;
    std::vector<std::vector<std::size_t>> replaced; // the same shape as values

    std::size_t Replaced(std::size_t row, std::size_t column) const;
};

// Malformed UTF-8 gives one "?" (counted) per bad sequence.
std::string ChartTextFromUtf8(std::string_view utf8, std::size_t& replaced);
std::string ChartTextFromCp850(std::string_view bytes, std::size_t& replaced);
// A cell's line ends: CR LF and CR alone become LF.
std::string CellLineEnds(std::string_view text);

OutsideValues ValuesFromUtf8(const TextGrid& utf8);
OutsideValues ValuesFromCp850(const TextGrid& cp850);
// Values already in the chart's code page (the program's own renderings): nothing replaced.
OutsideValues ValuesAsTheyAre(TextGrid cp1252);
