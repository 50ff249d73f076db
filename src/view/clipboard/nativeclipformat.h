#pragma once
// The native clipboard format: the shown columns of the copied block with each cell's kind,
// text, font and, for an image cell that holds a picture, the picture's number in the source
// chart and its clip block; and the stamp of the source chart.
//
// Form (numbers little-endian): "GXN3", version (16 bits, 1), database code (stream string),
// selection type (8 bits), stamp (process, document: 64 bits unsigned; file: 64 bits signed),
// rows, columns (32 bits each), then rows x columns records: tag (stream string), kind (8 bits,
// 7 image cell, 0 otherwise), text (stream string), font (60 bytes), and for kind 7 a
// picture flag (8 bits) followed, when 1, by the image number and the clip block's length (32
// bits each) and the clip block.

#include "view/clipboard/cellblock.h"

#include <optional>
#include <string>
#include <string_view>

std::string WriteNativeBlock(const CellBlock& block);
// The block, or nothing when the bytes are not a whole, well-formed block.
std::optional<CellBlock> ReadNativeBlock(std::string_view bytes);
