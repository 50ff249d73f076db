#pragma once
// Writing the text of one sub-table field back into its cell's whole text: the field's line
// and position are kept, and the separators of the sub-table (Tab, line feed, carriage return)
// typed into the field become spaces, so the edit never splits the table.

#include <string>
#include <string_view>

class SubTableField {
public:
    // The cell text with field `field` of line `line` (0-based) replaced; a line or a field the
    // text does not have yet is added with the separators it needs.
    static std::string Replace(std::string_view cellText, int subColumns, int line, int field, std::string_view newText);
    // The text of that field (empty when the line has no such field).
    static std::string Read(std::string_view cellText, int subColumns, int line, int field);
};
