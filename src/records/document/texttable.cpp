/*
 * Writes and reads a table as a flat run of 16-bit fields and strings. No field carries a name or
 * a length of its own, so Write and Read must keep exactly the same order, from the marker through
 * columns and rows down to the cells. WriteCell and ReadCell share the bit layout given by the
 * masks below.
 */
#include "records/document/texttable.h"

#include "records/document/storedfields.h"
#include "records/text/streamstring.h"

namespace {

constexpr const char* kTableMarker = "<TABLE>";
constexpr std::uint16_t kTableFormat = 1;

constexpr std::uint16_t kCellPresent = 0x8000;
constexpr std::uint16_t kCellSpanMask = 0x00FF;
constexpr std::uint16_t kCellFlagA = 0x0100;
constexpr std::uint16_t kCellFlagB = 0x0200;

// Smallest stored forms, for the checks of counts against the remaining input.
constexpr std::uint64_t kMinColumnBytes = 2;
constexpr std::uint64_t kMinRowBytes = 4;  // header flag and cell count
constexpr std::uint64_t kMinCellBytes = 2; // an empty place

void WriteCell(opstream& os, const std::optional<TextTableCell>& cell)
{
    // A bare 0 cannot be mistaken for a cell, because a cell's word has bit 15 set even when its
    // span is 0 and both flags are off.
    if (!cell) {
        os.writeU16(0);
        return;
    }
    // The span field holds 8 bits: a wider span keeps its low 8 bits, as it always was stored.
    std::uint16_t word = kCellPresent | (cell->span & kCellSpanMask);
    // A cell of span 2 with only flag A set is stored as 0x8102.
    if (cell->flagA)
        word |= kCellFlagA;
    if (cell->flagB)
        word |= kCellFlagB;
    os.writeU16(word);
    WriteStreamString(os, cell->text);
}

std::optional<TextTableCell> ReadCell(ipstream& is)
{
    const std::uint16_t word = is.readU16();
    if (word == 0)
        return std::nullopt;
    // Writers set bit 15 on every cell; a non-zero word without it is not a cell word.
    if (!(word & kCellPresent))
        throw XStreamError("corrupt table cell in stored paragraph text");
    TextTableCell cell;
    cell.span = word & kCellSpanMask;
    cell.flagA = (word & kCellFlagA) != 0;
    cell.flagB = (word & kCellFlagB) != 0;
    ReadStreamStringInto(is, cell.text);
    return cell;
}

void ReadRow(ipstream& is, TextTableRow& row)
{
    row.header = (is.readU16() & 1) != 0;
    const std::uint32_t cellCount = ReadCheckedCount(is, kMinCellBytes, "table row");
    // A failed stream only ends this loop; TextTable::Read turns the failure into an exception
    // once its own loops are done.
    for (std::uint32_t i = 0; i < cellCount && !is.fail(); ++i)
        row.cells.push_back(ReadCell(is));
}

} // namespace

void TextTable::Write(opstream& os) const
{
    // Each value is checked as its turn comes, so an exception for one that does not fit leaves
    // the earlier fields already written to the stream.
    WriteStreamString(os, kTableMarker);
    os.writeU16(kTableFormat);
    os.writeU16(tableFlag ? 1 : 0);
    WriteCheckedU16(os, ruleRow, "table rule row");
    WriteCheckedU16(os, columns.size(), "table column count");
    for (const TextTableCol& col : columns)
        WriteCheckedU16(os, col.width, "table column width");
    WriteCheckedU16(os, rows.size(), "table row count");
    for (const TextTableRow& row : rows) {
        os.writeU16(row.header ? 1 : 0);
        WriteCheckedU16(os, row.cells.size(), "table cell count");
        for (const std::optional<TextTableCell>& cell : row.cells)
            WriteCell(os, cell);
    }
}

void TextTable::Read(ipstream& is)
{
    *this = TextTable();
    const std::optional<std::string> marker = ReadStreamStringOpt(is);
    if (is.fail())
        throw XStreamError("stored table ends inside its marker");
    // An absent string also differs from the marker and takes this way out, leaving the table as
    // reset above.
    if (marker != kTableMarker)
        return;
    // The value is dropped, but the read is needed to move on to the table flag.
    is.readU16(); // format: only 1 was ever written
    tableFlag = (is.readU16() & 1) != 0;
    ruleRow = is.readU16();
    const std::uint32_t columnCount = ReadCheckedCount(is, kMinColumnBytes, "table");
    for (std::uint32_t i = 0; i < columnCount; ++i)
        columns.push_back(TextTableCol{is.readU16()});
    const std::uint32_t rowCount = ReadCheckedCount(is, kMinRowBytes, "table");
    // The row is created in the list first and filled in place, so an exception in ReadRow leaves
    // a partly filled table behind.
    for (std::uint32_t i = 0; i < rowCount; ++i)
        ReadRow(is, rows.emplace_back());
    if (is.fail())
        throw XStreamError("stored table ends early");
}
