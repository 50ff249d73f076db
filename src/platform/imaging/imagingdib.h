#pragma once
// Device-independent bitmaps (packed DIBs: header, colour table, rows from the bottom up), the
// form in which RTF transcripts and Windows clipboards hand over bitmaps.
//
// The reader treats the block as hostile: every size the header declares is checked against
// the bytes that are really there before anything is allocated.

#include <QImage>

#include <cstdint>
#include <span>
#include <vector>

// The bitmap of a packed DIB: 1-, 4-, 8-, 16-, 24- and 32-bit, uncompressed or with bit-field
// masks, bottom-up or top-down, with a core (12-byte) or info (40-byte and later) header; and
// 8-bit and 4-bit run-length compressed ones (bottom-up only, as Windows has them), decoded to
// the pixels of the same bitmap uncompressed, with the pixels the stream skips or never
// reaches white (imagingrle.h). Raises XImagingError for anything else.
QImage ImgFromDIB(std::span<const std::uint8_t> dib);

// A packed DIB of the image: a bilevel image as one bit per pixel with its two colours, any
// other as 24 bits per pixel; the resolution goes into the header.
std::vector<std::uint8_t> ImgGetDIB(const QImage& image);
