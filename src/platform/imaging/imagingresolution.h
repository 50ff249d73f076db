#pragma once
// The resolution an image file states in its own header. Qt fills in a default when a file
// states none, but the image store must tell "no resolution" apart, so the few header fields
// are read here, only from the bytes that are really there.

#include <cstdint>
#include <span>

// Horizontal pixels per metre from a BMP file header (biXPelsPerMeter), a PNG "pHYs" chunk
// in metres, or a JPEG JFIF header in dots per inch or per centimetre; 0 when the bytes
// state none or are too short. Dots per inch are converted by truncation, so that the
// store's rounding up gives back the very figure the file states.
int BmpPixelsPerMetre(std::span<const std::uint8_t> bytes);
int PngPixelsPerMetre(std::span<const std::uint8_t> bytes);
int JpegPixelsPerMetre(std::span<const std::uint8_t> bytes);

// Dots per inch for pixels per metre, rounded up (11,811 gives 300, 1,000 gives 26).
int PixelsPerMetreToDpi(int pixelsPerMetre);
