/*
 * Finds the horizontal resolution in the raw header bytes of a BMP, PNG or JPEG. Each reader
 * checks the signature first, then tests lengths before it touches a field, and gives up with 0 at
 * the first thing that does not fit. The PNG and JPEG readers walk from block to block by the
 * stated lengths and stop where image data begins.
 */
#include "platform/imaging/imagingresolution.h"

#include <cstring>

namespace {

std::uint32_t Be32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// Out-of-range values become 0, not the nearest limit, so a negative or oversized figure reads as
// no resolution.
int Clamp(long long v) { return v > 0 && v <= 0x7FFFFFFF ? static_cast<int>(v) : 0; }

// 300 dpi gives 3000000 / 254 = 11811; PixelsPerMetreToDpi turns that back into 300.
int DpiToPixelsPerMetre(long long dpi) { return Clamp(dpi * 10000 / 254); }

} // namespace

int BmpPixelsPerMetre(std::span<const std::uint8_t> b)
{
    // BITMAPFILEHEADER (14 bytes), then an info header of at least 40 bytes whose
    // biXPelsPerMeter lies 24 bytes in; the 12-byte core header has no resolution.
    if (b.size() < 14 + 28 || b[0] != 'B' || b[1] != 'M')
        return 0;
    const std::uint32_t headerSize = b[14] | b[15] << 8 | b[16] << 16 | static_cast<std::uint32_t>(b[17]) << 24;
    if (headerSize < 40)
        return 0;
    const auto v = static_cast<std::int32_t>(b[38] | b[39] << 8 | b[40] << 16 |
                                             static_cast<std::uint32_t>(b[41]) << 24);
    return Clamp(v);
}

int PngPixelsPerMetre(std::span<const std::uint8_t> b)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || std::memcmp(b.data(), signature, 8) != 0)
        return 0;
    std::size_t at = 8;
    while (b.size() - at >= 12) {
        const std::uint32_t length = Be32(b.data() + at);
        const std::uint8_t* type = b.data() + at + 4;
        // The 12 bytes are length, type and checksum. This test keeps at within the buffer after
        // the step below, so the unsigned subtraction in the loop condition cannot wrap.
        if (length > b.size() - at - 12)
            return 0;
        if (std::memcmp(type, "pHYs", 4) == 0 && length >= 9)
            return type[4 + 8] == 1 ? Clamp(Be32(type + 4)) : 0; // unit 1: the metre
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            return 0; // pHYs must come before the image data
        at += 12 + std::size_t{length};
    }
    return 0;
}

int JpegPixelsPerMetre(std::span<const std::uint8_t> b)
{
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return 0;
    std::size_t at = 2;
    while (b.size() - at >= 4 && b[at] == 0xFF) {
        const std::uint8_t marker = b[at + 1];
        const std::size_t length = Be16(b.data() + at + 2);
        // A JPEG segment length counts its own two bytes but not the marker's two, hence the
        // minimum of 2.
        if (length < 2 || length > b.size() - at - 2)
            return 0;
        const std::uint8_t* body = b.data() + at + 4;
        if (marker == 0xE0 && length >= 2 + 12 && std::memcmp(body, "JFIF", 5) == 0) {
            const std::uint8_t units = body[7];
            const std::uint16_t density = Be16(body + 8);
            if (units == 1)
                return DpiToPixelsPerMetre(density);
            if (units == 2)
                return Clamp(static_cast<long long>(density) * 100);
            return 0; // an aspect ratio only
        }
        if (marker == 0xDA) // start of scan: no more headers
            return 0;
        at += 2 + length;
    }
    return 0;
}

int PixelsPerMetreToDpi(int pixelsPerMetre)
{
    if (pixelsPerMetre <= 0)
        return 0;
    // Widened first, because the product can exceed an int.
    return static_cast<int>((static_cast<long long>(pixelsPerMetre) * 254 + 9999) / 10000);
}
