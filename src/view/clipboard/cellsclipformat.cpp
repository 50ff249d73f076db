/*
 * Writes a block of cells as a flat byte string and reads it back. Both directions go through the
 * header, the database code, the selection type, the dimensions and then the cell records in the
 * same order, so a change to one needs the same change in the other. Reading gives a complete
 * block or nothing.
 */
#include "view/clipboard/cellsclipformat.h"

#include "records/text/streamstring.h"
#include "view/clipboard/clipblockstream.h"

#include <sstream>

namespace {

constexpr std::string_view kMarker = "GXCE";
constexpr std::uint16_t kVersion = 1;
// The least a record can take is 65 bytes: 2 for each of the two strings, 1 for visibility and 60
// for the font. A 10 by 10 block thus needs at least 6500 bytes after its dimensions.
constexpr std::uint64_t kMinRecord = 2 + 1 + 2 + kClipFontSize;

} // namespace

std::string WriteCellsBlock(const CellBlock& block)
{
    std::ostringstream out;
    opstream os(out);
    WriteClipHeader(os, kMarker, kVersion);
    WriteStreamString(os, block.dbCode ? block.dbCode->c_str() : nullptr);
    os.writeU8(static_cast<std::uint8_t>(block.selectionType));
    WriteClipDimensions(os, block.rows, block.columns);
    for (const ClipCell& cell : block.cells) {
        WriteStreamString(os, cell.tag);
        os.writeU8(cell.columnVisible ? 1 : 0);
        WriteStreamString(os, cell.text ? cell.text->c_str() : nullptr);
        WriteClipFont(os, cell.font);
    }
    os.flush();
    return out.str();
}

std::optional<CellBlock> ReadCellsBlock(std::string_view bytes)
{
    std::istringstream in{std::string(bytes)};
    ipstream is(in);
    try {
        CellBlock block;
        ReadClipHeader(is, kMarker, kVersion);
        block.dbCode = ReadStreamStringOpt(is);
        block.selectionType = is.readU8();
        ReadClipDimensions(is, block, kMinRecord);
        for (std::uint64_t i = 0, n = std::uint64_t(block.rows) * std::uint64_t(block.columns); i < n; ++i) {
            ClipCell cell;
            ReadStreamStringInto(is, cell.tag);
            cell.columnVisible = is.readU8() != 0;
            cell.text = ReadStreamStringOpt(is);
            cell.font = ReadClipFont(is);
            // A read can fail by setting the stream's state as well as by throwing, so each record
            // is checked before it is kept.
            if (is.fail())
                return std::nullopt;
            block.cells.push_back(std::move(cell));
        }
        return block;
    } catch (const XStreamError&) {
        return std::nullopt;
    }
}
