#pragma once
// TIFF files in memory through libtiff: the Group 4 form in which every chart picture is
// stored, and the decoding of any TIFF a user brings (first page only).
//
// Bilevel images here and throughout the imaging layer are QImage::Format_Mono with colour 0
// white and colour 1 black (see imagingconvert.h), so the rows map directly onto TIFF's
// "min-is-white" bits.

#include <QImage>

#include <cstdint>
#include <span>
#include <vector>

struct TiffInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;   // bits per sample times samples per pixel
    int pixelsPerMetre = 0; // horizontal; 0 when the file states no resolution
};

// The header fields of the first page; raises XImagingError when the bytes are not a TIFF.
TiffInfo ReadTiffInfo(std::span<const std::uint8_t> bytes);

// The first page: a bilevel image for one-bit single-sample pages, an 8-bit grey image
// (QImage::Format_Grayscale8, black 0) for 8-bit grey pages in strips with a lossless
// compression, otherwise 32-bit RGBA.
// Raises XImagingError for bytes that are not a readable TIFF or a page too large to hold.
QImage DecodeTiff(std::span<const std::uint8_t> bytes);

// A TIFF file of one page compressed with CCITT Group 4, of the bilevel image given, with the
// resolution in dots per inch (none written when dotsPerInch is 0). Raises XImagingError.
std::vector<std::uint8_t> EncodeGroup4Tiff(const QImage& bilevel, int dotsPerInch);

// A TIFF file of 24-bit RGB pixels (LZW compressed when compress is set), for writing image
// files. Raises XImagingError.
std::vector<std::uint8_t> EncodeRgbTiff(const QImage& image, int dotsPerInch, bool compress);
