#pragma once
// Test support: a picture written as a two-colour GIF file, as exporters write their
// front-page images into a ZIP beside their records.

#include <QImage>

#include <algorithm>
#include <string>

namespace testpictures {

// A two-colour GIF of the picture, as exporters write their front-page images. The LZW codes
// start the table afresh every two pixels, so that every code keeps its first width of three
// bits, which any decoder reads.
inline std::string GifOf(const QImage& picture)
{
    std::string out = "GIF89a";
    auto put16 = [&out](int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    put16(picture.width());
    put16(picture.height());
    out += '\x80'; // a global table of two colours
    out += std::string("\0\0\0\0\0\xFF\xFF\xFF", 8);
    out += ',';
    put16(0);
    put16(0);
    put16(picture.width());
    put16(picture.height());
    out += '\0';
    out += '\x02'; // the smallest code size
    std::string codes;
    unsigned pending = 0;
    int bits = 0;
    auto code = [&](unsigned c) {
        pending |= c << bits;
        bits += 3;
        for (; bits >= 8; bits -= 8, pending >>= 8)
            codes += static_cast<char>(pending & 0xFF);
    };
    int written = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x, ++written) {
            if (written % 2 == 0)
                code(4); // clear
            code(qGray(picture.pixel(x, y)) < 128 ? 0 : 1);
        }
    code(5); // end of information
    if (bits > 0)
        codes += static_cast<char>(pending & 0xFF);
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
        out += static_cast<char>(n);
        out += codes.substr(at, n);
    }
    out += '\0';
    out += ';';
    return out;
}

} // namespace testpictures
