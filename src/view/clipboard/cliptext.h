#pragma once
// Cell blocks as plain text, the way spreadsheets put them on the clipboard and read them
// back: rows separated by a line end, the values of a row by a tab. A value that holds a tab
// or a line end, or begins with a double quote, is written inside double quotes with its own
// quotes doubled, so that a spreadsheet pastes exactly the copied block (and a single cell
// pasted into a text editor is its text unchanged when it needs no quotes).

#include <string>
#include <string_view>
#include <vector>

// Rows of values; rows may have different lengths (a missing value is empty).
using TextGrid = std::vector<std::vector<std::string>>;

std::string WriteClipText(const TextGrid& grid);
// Reads tab-separated text, quoted values included (a quoted value's CR LF becomes LF, as in
// cell texts). A line end at the very end makes no further row. Empty text gives no rows.
TextGrid ReadClipText(std::string_view text);
// The widest row's length.
int GridColumns(const TextGrid& grid);
