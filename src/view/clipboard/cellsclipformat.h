#pragma once
// The cells clipboard format: every column of the copied block, hidden ones included, with
// each cell's column tag and visibility, text and font; a paste into a chart of the same
// database can then place each value in the column of the same tag.
//
// Form (numbers little-endian): "GXCE", version (16 bits, 1), database code (stream string),
// selection type (8 bits), rows, columns (32 bits each), then rows x columns records: tag
// (stream string), column visible (8 bits), text (stream string), font (60 bytes).

#include "view/clipboard/cellblock.h"

#include <optional>
#include <string>
#include <string_view>

std::string WriteCellsBlock(const CellBlock& block);
// The block, or nothing when the bytes are not a whole, well-formed block.
std::optional<CellBlock> ReadCellsBlock(std::string_view bytes);
