#pragma once
// Valid device-independent bitmaps of every kind that clipboards, paint programs and word
// processors write, each built byte by byte with the colours it must show: the imaging
// layer's tests decode them, the RTF tests carry them in pictures. One 3 by 2 picture:
// top row red, green, blue; bottom row white, black, grey (two-colour kinds: black and white).

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace testpictures {

struct DibKind {
    std::string what;
    std::vector<std::uint8_t> dib;
    std::vector<QRgb> top, bottom; // the colours it shows, left to right
};

namespace dibdetail {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void Pad(Bytes& b, std::size_t rowStart)
{
    while ((b.size() - rowStart) % 4)
        b.push_back(0);
}

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255), kBlack = qRgb(0, 0, 0), kGrey = qRgb(128, 128, 128);

// BITMAPINFOHEADER; height negative for rows from the top down.
inline Bytes Info(int height, int bitCount, std::uint32_t compression, std::uint32_t colours,
                  std::uint32_t imageSize = 0, std::uint32_t headerSize = 40)
{
    Bytes b;
    Put32(b, headerSize);
    Put32(b, 3);
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(bitCount));
    Put32(b, compression);
    Put32(b, imageSize);
    Put32(b, 3780); // 96 dots per inch
    Put32(b, 3780);
    Put32(b, colours);
    Put32(b, 0);
    return b;
}

inline void Quad(Bytes& b, QRgb c) { Put32(b, c & 0xFFFFFF); } // blue, green, red, 0

// The six colours as a palette of indices 0 to 5, plus unused entries up to count.
inline void SixColours(Bytes& b, std::uint32_t count = 6)
{
    for (QRgb c : {kRed, kGreen, kBlue, kWhite, kBlack, kGrey})
        Quad(b, c);
    for (std::uint32_t i = 6; i < count; ++i)
        Quad(b, qRgb(1, 2, 3));
}

// 24-bit rows, bottom row first unless topDown.
inline void Rows24(Bytes& b, bool topDown)
{
    const std::vector<std::vector<QRgb>> rows = {{kWhite, kBlack, kGrey}, {kRed, kGreen, kBlue}};
    for (int r = 0; r < 2; ++r) {
        const std::size_t start = b.size();
        for (QRgb c : rows[static_cast<std::size_t>(topDown ? 1 - r : r)]) {
            b.push_back(static_cast<std::uint8_t>(qBlue(c)));
            b.push_back(static_cast<std::uint8_t>(qGreen(c)));
            b.push_back(static_cast<std::uint8_t>(qRed(c)));
        }
        Pad(b, start);
    }
}

} // namespace dibdetail

inline std::vector<DibKind> ValidDibKinds()
{
    using namespace dibdetail;
    const std::vector<QRgb> top = {kRed, kGreen, kBlue}, bottom = {kWhite, kBlack, kGrey};
    std::vector<DibKind> kinds;

    { // 1 bit: top row black white black, bottom white white black
        Bytes b = Info(2, 1, 0, 2);
        Quad(b, kWhite);
        Quad(b, kBlack);
        for (std::uint8_t row : {0x20, 0xA0}) {
            b.push_back(row);
            b.insert(b.end(), 3, 0);
        }
        kinds.push_back({"1-bit", b, {kBlack, kWhite, kBlack}, {kWhite, kWhite, kBlack}});
    }
    { // 4 bit, every colour of its table
        Bytes b = Info(2, 4, 0, 0);
        SixColours(b, 16);
        for (std::uint8_t first : {0x34, 0x01}) {
            b.push_back(first);
            b.push_back(first == 0x34 ? 0x50 : 0x20);
            b.insert(b.end(), 2, 0);
        }
        kinds.push_back({"4-bit", b, top, bottom});
    }
    { // 8 bit with a colour table of six entries
        Bytes b = Info(2, 8, 0, 6);
        SixColours(b);
        for (std::uint8_t first : {3, 0}) { // bottom row white black grey, top red green blue
            const std::size_t start = b.size();
            for (int i = 0; i < 3; ++i)
                b.push_back(static_cast<std::uint8_t>(first + i));
            Pad(b, start);
        }
        kinds.push_back({"8-bit, six colours used", b, top, bottom});
    }
    { // 8 bit, run-length compressed: an absolute run below, encoded runs above
        Bytes b = Info(2, 8, 1, 6, 16);
        SixColours(b);
        for (std::uint8_t v : {0x00, 0x03, 3, 4, 5, 0x00, 0x00, 0x00,
                               0x01, 0x00, 0x01, 0x01, 0x01, 0x02, 0x00, 0x01})
            b.push_back(v);
        kinds.push_back({"8-bit run-length", b, top, bottom});
    }
    { // 4 bit, run-length compressed
        Bytes b = Info(2, 4, 2, 6, 12);
        SixColours(b);
        for (std::uint8_t v : {0x00, 0x03, 0x34, 0x50, 0x00, 0x00, 0x02, 0x01, 0x01, 0x20, 0x00, 0x01})
            b.push_back(v);
        kinds.push_back({"4-bit run-length", b, top, bottom});
    }
    { // 16 bit 5-5-5 without masks
        Bytes b = Info(2, 16, 0, 0);
        for (const std::vector<std::uint32_t>& row :
             {std::vector<std::uint32_t>{0x7FFF, 0x0000, 0x4210}, std::vector<std::uint32_t>{0x7C00, 0x03E0, 0x001F}}) {
            const std::size_t start = b.size();
            for (std::uint32_t p : row)
                Put16(b, p);
            Pad(b, start);
        }
        kinds.push_back({"16-bit 5-5-5", b, top, {kWhite, kBlack, qRgb(131, 131, 131)}});
    }
    { // 16 bit 5-6-5 bit fields after a 40-byte header
        Bytes b = Info(2, 16, 3, 0);
        Put32(b, 0xF800);
        Put32(b, 0x07E0);
        Put32(b, 0x001F);
        for (const std::vector<std::uint32_t>& row :
             {std::vector<std::uint32_t>{0xFFFF, 0x0000, 0x8410}, std::vector<std::uint32_t>{0xF800, 0x07E0, 0x001F}}) {
            const std::size_t start = b.size();
            for (std::uint32_t p : row)
                Put16(b, p);
            Pad(b, start);
        }
        kinds.push_back({"16-bit 5-6-5 bit fields", b, top, {kWhite, kBlack, qRgb(131, 129, 131)}});
    }
    {
        Bytes b = Info(2, 24, 0, 0);
        Rows24(b, false);
        kinds.push_back({"24-bit", b, top, bottom});
    }
    {
        Bytes b = Info(-2, 24, 0, 0);
        Rows24(b, true);
        kinds.push_back({"24-bit top-down", b, top, bottom});
    }
    { // a true-colour bitmap may carry a palette for 256-colour displays, of any length
        Bytes b = Info(2, 24, 0, 300);
        for (int i = 0; i < 300; ++i)
            Quad(b, qRgb(i % 256, 0, 0));
        Rows24(b, false);
        kinds.push_back({"24-bit with a display palette of 300 colours", b, top, bottom});
    }
    { // 32 bit, the fourth byte unused
        Bytes b = Info(2, 32, 0, 0);
        for (QRgb c : {kWhite, kBlack, kGrey, kRed, kGreen, kBlue})
            Put32(b, c & 0xFFFFFF);
        kinds.push_back({"32-bit", b, top, bottom});
    }
    { // 32 bit with its masks inside a version 5 header, as clipboards write one
        Bytes b = Info(2, 32, 3, 0, 24, 124);
        Put32(b, 0x00FF0000);
        Put32(b, 0x0000FF00);
        Put32(b, 0x000000FF);
        Put32(b, 0xFF000000);
        Put32(b, 0x73524742); // 'sRGB'
        b.resize(124, 0);     // end points, gamma, intent, profile: all zero
        for (QRgb c : {kWhite, kBlack, kGrey, kRed, kGreen, kBlue})
            Put32(b, c | 0xFF000000);
        kinds.push_back({"32-bit bit fields, version 5 header", b, top, bottom});
    }
    { // the OS/2 and Windows 2 core header: 16-bit sizes, three-byte palette entries
        Bytes b;
        Put32(b, 12);
        Put16(b, 3);
        Put16(b, 2);
        Put16(b, 1);
        Put16(b, 8);
        for (QRgb c : {kRed, kGreen, kBlue, kWhite, kBlack, kGrey}) {
            b.push_back(static_cast<std::uint8_t>(qBlue(c)));
            b.push_back(static_cast<std::uint8_t>(qGreen(c)));
            b.push_back(static_cast<std::uint8_t>(qRed(c)));
        }
        for (int i = 6; i < 256; ++i)
            b.insert(b.end(), 3, 0);
        for (std::uint8_t first : {3, 0}) {
            const std::size_t start = b.size();
            for (int i = 0; i < 3; ++i)
                b.push_back(static_cast<std::uint8_t>(first + i));
            Pad(b, start);
        }
        kinds.push_back({"8-bit core header", b, top, bottom});
    }
    return kinds;
}

} // namespace testpictures
