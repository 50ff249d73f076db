/*
 * Packs a CellBlock into a string of bytes and unpacks it again. Both directions go through the
 * same fields in the same order: header, dbCode, selection type, stamp, dimensions and then the
 * cells, each with its picture if it has one. The cell fields carry no names, so a change to
 * WriteCell or WriteNativeBlock needs its counterpart in ReadCell or ReadNativeBlock. Reading
 * gives a complete block or nothing.
 */
#include "view/clipboard/nativeclipformat.h"

#include "records/text/streamstring.h"
#include "view/clipboard/clipblockstream.h"

#include <sstream>

namespace {

constexpr std::string_view kMarker = "GXN3";
constexpr std::uint16_t kVersion = 1;
// Tag and text lengths, kind and font: the least a record takes.
constexpr std::uint64_t kMinRecord = 2 + 1 + 2 + kClipFontSize;

void WriteCell(opstream& os, const ClipCell& cell)
{
    WriteStreamString(os, cell.tag);
    // 7 marks an image cell; the reader takes any other value as a cell without image.
    os.writeU8(cell.image ? 7 : 0);
    WriteStreamString(os, cell.text ? cell.text->c_str() : nullptr);
    WriteClipFont(os, cell.font);
    if (!cell.image)
        return;
    // An image cell without picture says so, so that reader and writer stay in step.
    os.writeU8(cell.imageBlock.empty() ? 0 : 1);
    if (cell.imageBlock.empty())
        return;
    os.writeU32(static_cast<std::uint32_t>(cell.imageNumber));
    os.writeU32(static_cast<std::uint32_t>(cell.imageBlock.size()));
    os.writeBytes(cell.imageBlock.data(), cell.imageBlock.size());
}

ClipCell ReadCell(ipstream& is)
{
    ClipCell cell;
    ReadStreamStringInto(is, cell.tag);
    cell.image = is.readU8() == 7;
    cell.text = ReadStreamStringOpt(is);
    cell.font = ReadClipFont(is);
    if (cell.image && is.readU8() == 1) {
        const std::uint32_t number = is.readU32();
        const std::uint32_t length = is.readU32();
        // The length comes from the data itself, so it is checked against what is left before
        // resize takes that much memory.
        is.requireRemaining(length);
        // A number beyond 16 bits becomes 0 while the picture is kept: 65535 stays, 65536 reads as
        // 0.
        cell.imageNumber = number <= 0xFFFF ? static_cast<int>(number) : 0;
        cell.imageBlock.resize(length);
        is.readBytes(cell.imageBlock.data(), length);
    }
    // The state is asked once after the last field. Throwing leaves the caller's loop at the first
    // incomplete cell.
    if (is.fail())
        throw XStreamError("clipboard cell cut short");
    return cell;
}

} // namespace

std::string WriteNativeBlock(const CellBlock& block)
{
    std::ostringstream out;
    opstream os(out);
    WriteClipHeader(os, kMarker, kVersion);
    WriteStreamString(os, block.dbCode ? block.dbCode->c_str() : nullptr);
    os.writeU8(static_cast<std::uint8_t>(block.selectionType));
    os.writeI64(static_cast<std::int64_t>(block.stamp.process));
    os.writeI64(static_cast<std::int64_t>(block.stamp.document));
    os.writeI64(block.stamp.file);
    WriteClipDimensions(os, block.rows, block.columns);
    for (const ClipCell& cell : block.cells)
        WriteCell(os, cell);
    // Must come before out.str(), so that nothing still held back in os is missing from the
    // result.
    os.flush();
    return out.str();
}

std::optional<CellBlock> ReadNativeBlock(std::string_view bytes)
{
    std::istringstream in{std::string(bytes)};
    ipstream is(in);
    try {
        CellBlock block;
        ReadClipHeader(is, kMarker, kVersion);
        block.dbCode = ReadStreamStringOpt(is);
        block.selectionType = is.readU8();
        // Written through a signed cast and cast back here, which restores the same 64 bits.
        block.stamp.process = static_cast<std::uint64_t>(is.readI64());
        block.stamp.document = static_cast<std::uint64_t>(is.readI64());
        block.stamp.file = is.readI64();
        ReadClipDimensions(is, block, kMinRecord);
        // Multiplied in 64 bits, since the product can exceed 32: 100000 rows by 100000 columns
        // are 10000000000 cells.
        for (std::uint64_t i = 0, n = std::uint64_t(block.rows) * std::uint64_t(block.columns); i < n; ++i)
            block.cells.push_back(ReadCell(is));
        if (is.fail())
            return std::nullopt;
        return block;
    } catch (const XStreamError&) {
        return std::nullopt;
    }
}
