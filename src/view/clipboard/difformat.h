#pragma once
// Cell blocks in the Data Interchange Format (DIF) that spreadsheets exchange: a header
// (TABLE, VECTORS with the number of columns, TUPLES with the number of rows, DATA), then one
// tuple per row, each opened by "-1,0" and "BOT", with a pair of lines per value ("1,0" and the
// quoted text, or "0,<number>" and "V"), and "-1,0" "EOD" at the end.
//
// Reading takes CR LF, LF-only and CR-only line ends. A quoted text runs over line ends of its
// own until its closing quote; its CR LF become LF, its doubled quotes single ones. The block
// is what the data holds, row by row: the header's counts are only what the writer claimed, so
// a count that disagrees with the data (or is 0) never decides how much is read or pasted.

#include "view/clipboard/cliptext.h"

#include <optional>
#include <string>
#include <string_view>

std::string WriteDif(const TextGrid& grid);
// The rows of the data; nothing when the text has no DATA section or no tuple.
std::optional<TextGrid> ReadDif(std::string_view text);
