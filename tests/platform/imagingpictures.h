#pragma once
// Pictures made by the tests: bilevel patterns, the same pattern in grey, colour and palette
// form, image files in memory, DIB and metafile blocks. Nothing is read from disk.

#include "platform/imaging/imagingconvert.h"
#include "platform/imaging/imagingdib.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/imagingtiff.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testpictures {

// Damages copies of a good TIFF at random (changed bytes, cut ends): each must decode to a
// picture or be refused with XImagingError, never crash or give an empty picture.
inline void ExpectDamagedTiffsDecodeOrAreRefused(const std::vector<std::uint8_t>& good,
                                                unsigned seed)
{
    std::mt19937 rng(seed);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 6; ++i)
            bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        bytes.resize(rng() % (bytes.size() + 1));
        try {
            const QImage image = DecodeTiff(bytes);
            EXPECT_FALSE(image.isNull());
        } catch (const XImagingError&) {
        }
    }
}

// A bilevel picture with a frame, diagonals and a deterministic speckle, so that every row
// differs and Group 4 has real work.
inline QImage Pattern(int width, int height, unsigned seed = 1)
{
    QImage image = NewBilevelImage(width, height);
    std::uint32_t s = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            s = s * 1664525u + 1013904223u;
            const bool black = x == 0 || y == 0 || x == width - 1 || y == height - 1 ||
                               x == y || x == width - 1 - y % width || (s >> 28) == 0;
            image.setPixel(x, y, black ? 1 : 0);
        }
    return image;
}

// The pattern with black and white as the given two colours.
inline QImage Recoloured(const QImage& bilevel, QImage::Format format, QRgb dark, QRgb light)
{
    QImage out(bilevel.size(), format);
    if (format == QImage::Format_Indexed8) {
        // Four colours: two dark, two light, so that reduction has to judge brightness.
        out.setColorTable({light, dark, qRgb(30, 30, 90), qRgb(220, 230, 200)});
        for (int y = 0; y < bilevel.height(); ++y)
            for (int x = 0; x < bilevel.width(); ++x)
                out.setPixel(x, y, bilevel.pixelIndex(x, y) ? ((x & 1) ? 2 : 1) : ((y & 1) ? 3 : 0));
        return out;
    }
    for (int y = 0; y < bilevel.height(); ++y)
        for (int x = 0; x < bilevel.width(); ++x)
            out.setPixel(x, y, bilevel.pixelIndex(x, y) ? dark : light);
    return out;
}

inline QImage AsGrey(const QImage& b) { return Recoloured(b, QImage::Format_Grayscale8, qRgb(20, 20, 20), qRgb(240, 240, 240)); }
inline QImage AsColour(const QImage& b) { return Recoloured(b, QImage::Format_RGB32, qRgb(120, 0, 40), qRgb(250, 250, 160)); }
inline QImage AsPalette(const QImage& b) { return Recoloured(b, QImage::Format_Indexed8, qRgb(0, 0, 0), qRgb(255, 255, 255)); }

// The pattern as a 1-bit image whose colour 0 is black (as many files store it).
inline QImage AsInvertedMono(const QImage& b)
{
    QImage out = b.copy();
    out.invertPixels();
    out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return out;
}

inline std::vector<std::uint8_t> FileBytes(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    writer.write(image);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

inline void Put16(std::vector<std::uint8_t>& v, unsigned x)
{
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}
inline void Put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// A BMP file around a packed DIB.
inline std::vector<std::uint8_t> BmpFile(const std::vector<std::uint8_t>& dib)
{
    const std::uint32_t header = dib[0] | dib[1] << 8;
    const std::uint32_t bits = dib[14] | dib[15] << 8;
    const std::uint32_t used = dib[32] | dib[33] << 8;
    const std::uint32_t colours = bits > 8 ? 0 : used ? used : 1u << bits;
    std::vector<std::uint8_t> out = {'B', 'M'};
    Put32(out, static_cast<std::uint32_t>(14 + dib.size()));
    Put32(out, 0);
    Put32(out, 14 + header + colours * 4);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

// A metafile record: size in words, function, parameters.
inline void Record(std::vector<std::uint8_t>& wmf, std::uint16_t function, const std::vector<std::uint8_t>& params)
{
    Put32(wmf, static_cast<std::uint32_t>(3 + params.size() / 2));
    Put16(wmf, function);
    wmf.insert(wmf.end(), params.begin(), params.end());
}

inline std::vector<std::uint8_t> Words(std::initializer_list<int> words)
{
    std::vector<std::uint8_t> out;
    for (int w : words)
        Put16(out, static_cast<unsigned>(w) & 0xFFFF);
    return out;
}

// A metafile whose window is (0,0)-(w,h) and that stretches the DIB over all of it; extra
// records go between the bitmap and the end.
inline std::vector<std::uint8_t> StretchDibMetafile(const std::vector<std::uint8_t>& dib, int w, int h,
                                                    int srcW, int srcH,
                                                    const std::vector<std::uint8_t>& extra = {})
{
    std::vector<std::uint8_t> wmf;
    Put16(wmf, 1);
    Put16(wmf, 9);
    Put16(wmf, 0x300);
    Put32(wmf, 0); // total size: not relied on
    Put16(wmf, 0);
    Put32(wmf, 0);
    Put16(wmf, 0);
    Record(wmf, 0x020B, Words({0, 0}));
    Record(wmf, 0x020C, Words({h, w}));
    std::vector<std::uint8_t> p;
    Put32(p, 0x00CC0020);
    const auto rest = Words({0, srcH, srcW, 0, 0, h, w, 0, 0});
    p.insert(p.end(), rest.begin(), rest.end());
    p.insert(p.end(), dib.begin(), dib.end());
    if (p.size() % 2)
        p.push_back(0);
    Record(wmf, 0x0F43, p);
    wmf.insert(wmf.end(), extra.begin(), extra.end());
    Record(wmf, 0x0000, {});
    return wmf;
}

} // namespace testpictures
