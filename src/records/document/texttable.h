#pragma once
// TextTable: the table of a table paragraph (TagItemPara kind 2). Tables come only from
// records read from chart files; nothing in the analysis makes one, but every part of them is
// read, kept and written back. The renderers use the number of columns (every column gets the
// same width) and the rule row; the stored widths, the table flag and the cell flags are held
// unchanged.
//
// Stored form, inside the paragraph: the marker "<TABLE>" (stream string), format 1, the table
// flag, the rule row, the column count and one width per column, the row count, then per row
// its header flag, its cell count and one cell word per place (0 for an empty place; else
// bit 15, the span in bits 0-7, flag A in bit 8, flag B in bit 9, followed by the cell text).
// All fields are unsigned 16-bit.

#include "platform/pstream.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>

struct TextTableCol {
    std::int32_t width = 0;

    bool operator==(const TextTableCol&) const = default;
};

struct TextTableCell {
    std::uint16_t span = 1; // columns the cell covers; stored in 8 bits
    bool flagA = false;
    bool flagB = false;
    std::string text;

    bool operator==(const TextTableCell&) const = default;
};

struct TextTableRow {
    bool header = false; // the row's cells are header cells
    // A place without a cell is an empty place; it is stored and read back as such.
    std::list<std::optional<TextTableCell>> cells;

    bool operator==(const TextTableRow&) const = default;
};

class TextTable {
public:
    std::list<TextTableCol> columns;
    std::list<TextTableRow> rows;
    bool tableFlag = false;
    // The 1-based row under whose cells the RTF output draws a bottom border; 0 for none.
    std::int32_t ruleRow = 0;

    bool operator==(const TextTable&) const = default;

    // Raises XStreamError for counts, widths or a rule row that do not fit their fields.
    void Write(opstream& os) const;
    // Fills the table from the stream; after a marker other than "<TABLE>" nothing more is
    // read and the table stays empty. Raises XStreamError for corrupt or truncated input.
    void Read(ipstream& is);
};
