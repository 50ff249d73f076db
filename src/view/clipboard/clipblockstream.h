#pragma once
// The fields the program's own clipboard formats share: the block header (a marker naming the
// format and a version, checked on reading), the database code and selection type, the block's
// dimensions and a cell's font as the 60 bytes of its LOGFONT. Readers raise XStreamError for
// anything that does not fit the bytes at hand.

#include "chart/fonts/font.h"
#include "platform/pstream.h"
#include "view/clipboard/cellblock.h"

#include <cstdint>
#include <string_view>

inline constexpr std::size_t kClipFontSize = 60;

void WriteClipHeader(opstream& os, std::string_view marker, std::uint16_t version);
// Raises XStreamError unless the marker and a version up to maxVersion follow.
std::uint16_t ReadClipHeader(ipstream& is, std::string_view marker, std::uint16_t maxVersion);

void WriteClipFont(opstream& os, const LOGFONT& font);
LOGFONT ReadClipFont(ipstream& is);

// Rows and columns as 32-bit words; reading checks that the bytes left hold rows x columns
// records of at least minRecordSize bytes each.
void WriteClipDimensions(opstream& os, int rows, int columns);
void ReadClipDimensions(ipstream& is, CellBlock& block, std::uint64_t minRecordSize);
