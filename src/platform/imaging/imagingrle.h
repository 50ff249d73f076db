#pragma once
// Run-length compressed DIB rows (BI_RLE8, BI_RLE4), as screen captures and pictures pasted
// from paint programs carry them into RTF transcripts and metafiles.
//
// The stream is a sequence of byte pairs: a count and a colour (an encoded run; for RLE4 the
// colour byte holds two indices used in turn), or a zero and an escape: 0 end of line, 1 end
// of bitmap, 2 a delta (two more bytes: pixels right, rows up), 3 to 255 an absolute run of
// that many indices, padded to a 16-bit word. Rows run from the bottom up.
//
// Every byte is hostile: a run is cut at the end of its row, a delta or end of line past the
// last row ends the picture, and a stream that stops anywhere (without its end of bitmap, in
// the middle of a run) ends the picture there. Pixels the stream never reaches (those a delta
// or an end of line jumps over, and all after the end) are not part of the picture: Windows
// leaves the paper beneath them as it was, so the caller gives them the paper's white.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Pixels [first, last) the stream never reached, counted row by row from the bottom row's
// first pixel (the stream's own order).
struct RleGap {
    std::size_t first = 0;
    std::size_t last = 0;
};

// Decodes the stream into image (Format_Indexed8, the bitmap's width and height, rows from the
// top as QImage holds them): bitsPerPixel 8 for BI_RLE8, 4 for BI_RLE4. Returns the pixels it
// never reached, in order; their bytes in image are left as they were.
std::vector<RleGap> DecodeRunLengthRows(std::span<const std::uint8_t> stream, int bitsPerPixel,
                                        QImage& image);
