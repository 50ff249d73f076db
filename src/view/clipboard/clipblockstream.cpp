/*
 * Writes and reads the fields common to the private clipboard formats, in matching pairs that must
 * keep the same field order and sizes. The readers check what they get before the caller uses it
 * and report failure by throwing, so a format's reader can handle a bad block in one place.
 */
#include "view/clipboard/clipblockstream.h"

#include <cstring>
#include <limits>
#include <string>

void WriteClipHeader(opstream& os, std::string_view marker, std::uint16_t version)
{
    os.writeBytes(marker.data(), marker.size());
    os.writeU16(version);
}

std::uint16_t ReadClipHeader(ipstream& is, std::string_view marker, std::uint16_t maxVersion)
{
    std::string found(marker.size(), '\0');
    // A short read is rejected as well as a wrong marker, so a truncated block cannot pass for
    // this format.
    if (is.readBytes(found.data(), found.size()) != found.size() || found != marker)
        throw XStreamError("not a block of this clipboard format");
    const std::uint16_t version = is.readU16();
    // Version 0 is refused, and later versions are too, since their layout is not known here.
    if (is.fail() || version == 0 || version > maxVersion)
        throw XStreamError("clipboard block of an unknown version");
    return version;
}

void WriteClipFont(opstream& os, const LOGFONT& font)
{
    os.writeI32(font.lfHeight);
    os.writeI32(font.lfWidth);
    os.writeI32(font.lfEscapement);
    os.writeI32(font.lfOrientation);
    os.writeI32(font.lfWeight);
    // Five 32-bit numbers, these 8 bytes and the 32-byte face name make the 60 bytes of
    // kClipFontSize. ReadClipFont picks the bytes out by position, so their order is part of the
    // format.
    const std::uint8_t bytes[8] = {font.lfItalic,     font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
                                   font.lfOutPrecision, font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily};
    os.writeBytes(bytes, sizeof bytes);
    os.writeBytes(font.lfFaceName, LF_FACESIZE);
}

LOGFONT ReadClipFont(ipstream& is)
{
    is.requireRemaining(kClipFontSize);
    LOGFONT font;
    font.lfHeight = is.readI32();
    font.lfWidth = is.readI32();
    font.lfEscapement = is.readI32();
    font.lfOrientation = is.readI32();
    font.lfWeight = is.readI32();
    std::uint8_t bytes[8] = {};
    is.readBytes(bytes, sizeof bytes);
    font.lfItalic = bytes[0];
    font.lfUnderline = bytes[1];
    font.lfStrikeOut = bytes[2];
    font.lfCharSet = bytes[3];
    font.lfOutPrecision = bytes[4];
    font.lfClipPrecision = bytes[5];
    font.lfQuality = bytes[6];
    font.lfPitchAndFamily = bytes[7];
    // The extra zero byte ends the name even when all LF_FACESIZE bytes read are non-zero.
    char face[LF_FACESIZE + 1] = {};
    is.readBytes(face, LF_FACESIZE);
    SetFaceName(font, face); // terminated and zero-padded whatever the bytes held
    if (is.fail())
        throw XStreamError("clipboard font cut short");
    return font;
}

void WriteClipDimensions(opstream& os, int rows, int columns)
{
    os.writeU32(static_cast<std::uint32_t>(rows));
    os.writeU32(static_cast<std::uint32_t>(columns));
}

void ReadClipDimensions(ipstream& is, CellBlock& block, std::uint64_t minRecordSize)
{
    const std::uint32_t rows = is.readU32();
    const std::uint32_t columns = is.readU32();
    // The limit keeps the casts to int below from turning a large count negative.
    if (is.fail() || rows > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ||
        columns > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        throw XStreamError("clipboard block dimensions out of range");
    // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and slip through the size
    // check.
    const std::uint64_t records = std::uint64_t{rows} * columns;
    // Must come before the reserve, so that memory is set aside only for records the remaining
    // bytes could hold.
    is.requireRemaining(records, minRecordSize);
    block.rows = static_cast<int>(rows);
    block.columns = static_cast<int>(columns);
    block.cells.clear();
    block.cells.reserve(static_cast<std::size_t>(records));
}
