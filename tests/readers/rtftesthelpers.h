#pragma once
// Helpers of the RTF tests: documents built around a body, the items a texter yields as short
// texts, fixture files, and small pictures built byte by byte (JPEG, PNG, bitmaps, metafiles).

#include "readers/readerfixtures.h"
#include "readers/rtf/rtftexter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace rtftest {

using Bytes = std::vector<unsigned char>;

inline std::filesystem::path FixturePath(const std::string& name)
{
    return ReaderFixturePath("rtf", name);
}

inline std::string ReadFixture(const std::string& name)
{
    return ReadReaderFixture("rtf", name);
}

// A small RTF document around body, as terminal software writes one.
inline std::string Document(const std::string& body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\r\n\\pard\\f0 " + body +
           "}\r\n";
}

// The items from the current one to the end: "T:text", "P", "PIC", "IMG:path" ("IMG!" for a
// refused one), "LINK:url|text". At most limit items, so a texter that never ends shows.
inline std::vector<std::string> ItemsOf(RTFTexter& texter, int limit = 10000)
{
    std::vector<std::string> items;
    for (; texter.Kind() != Texter::kEnd && limit-- > 0; texter.Next()) {
        switch (texter.Kind()) {
        case Texter::kText: items.push_back("T:" + texter.Text()); break;
        case Texter::kParagraphEnd: items.push_back("P"); break;
        case Texter::kPicture: items.push_back("PIC"); break;
        case Texter::kImageReference: {
            std::string path;
            items.push_back(texter.GetImageReference(path) ? "IMG:" + path : "IMG!");
            break;
        }
        case Texter::kHyperlink: {
            std::string url, text;
            texter.GetHyperlink(url, text);
            items.push_back("LINK:" + url + "|" + text);
            break;
        }
        default: items.push_back("?" + std::to_string(texter.Kind()));
        }
    }
    if (limit < 0)
        items.push_back("...never ends");
    return items;
}

// The items of a whole document read from memory.
inline std::vector<std::string> ItemsOfDocument(const std::string& rtf,
                                                const std::filesystem::path& folder = {})
{
    std::istringstream in(rtf);
    RTFTexter texter(&in, true, folder);
    if (!texter.ReadHeader())
        return {"no header"};
    return ItemsOf(texter);
}

inline std::string Hex(const Bytes& bytes, std::size_t lineWidth = 0)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (lineWidth && i && i % lineWidth == 0)
            out += "\r\n";
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

inline void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

inline void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

inline void Append(Bytes& b, const Bytes& more)
{
    b.insert(b.end(), more.begin(), more.end());
}

// A JPEG-like file: its start marker, an embedded thumbnail that has its own end marker, and
// the file's end marker.
inline Bytes Jpeg()
{
    return {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x08, 0xFF, 0xD8, 0x01, 0xFF, 0xD9, 0x02,
            0x03, 0xFF, 0xDB, 0x04, 0x05, 0x06, 0xFF, 0xD9};
}

inline Bytes Png()
{
    return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
            0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0, 0x90, 0x77, 0x53, 0xDE};
}

// A packed bitmap: header, colour table (bit counts up to 8), pixel rows padded to 4 bytes.
struct DibLayout {
    std::int32_t width = 4;
    std::int32_t height = 2;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t headerSize = 40;
    std::int64_t pixelBytes = -1; // -1: as many as the rows need
};

inline Bytes Dib(const DibLayout& layout = {})
{
    Bytes b;
    Put32(b, layout.headerSize);
    Put32(b, static_cast<std::uint32_t>(layout.width));
    Put32(b, static_cast<std::uint32_t>(layout.height));
    Put16(b, 1);
    Put16(b, layout.bitCount);
    Put32(b, layout.compression);
    Put32(b, layout.imageSize);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, layout.colorsUsed);
    Put32(b, 0);
    const std::uint32_t colors =
        layout.colorsUsed ? layout.colorsUsed : (layout.bitCount <= 8 ? 1u << layout.bitCount : 0);
    for (std::uint32_t i = 0; i < colors; ++i)
        Put32(b, i * 0x010203u);
    std::int64_t pixels = layout.pixelBytes;
    if (pixels < 0) {
        const std::int64_t height = layout.height < 0 ? -std::int64_t{layout.height} : layout.height;
        pixels = (std::int64_t{layout.width} * layout.bitCount + 31) / 32 * 4 * height;
    }
    for (std::int64_t i = 0; i < pixels; ++i)
        b.push_back(static_cast<unsigned char>(i * 7));
    return b;
}

// One metafile record: size in words, function, parameters (padded to whole words).
inline Bytes Record(std::uint16_t function, Bytes parameters)
{
    if (parameters.size() % 2)
        parameters.push_back(0);
    Bytes b;
    Put32(b, static_cast<std::uint32_t>(3 + parameters.size() / 2));
    Put16(b, function);
    Append(b, parameters);
    return b;
}

inline Bytes StretchDibRecord(const Bytes& dib)
{
    Bytes parameters;
    Put32(parameters, 0x00CC0020); // SRCCOPY
    for (int i = 0; i < 9; ++i)
        Put16(parameters, 0);
    Append(parameters, dib);
    return Record(0x0F43, parameters);
}

// A metafile of the records and an end record. declaredWords (when not 0) replaces the
// size its header gives, the way some writers get it wrong.
inline Bytes Metafile(const std::vector<Bytes>& records, std::uint32_t declaredWords = 0)
{
    Bytes body;
    for (const Bytes& r : records)
        Append(body, r);
    Append(body, Record(0, {}));
    Bytes b;
    Put16(b, 1);
    Put16(b, 9);
    Put16(b, 0x300);
    Put32(b, declaredWords ? declaredWords : static_cast<std::uint32_t>((18 + body.size()) / 2));
    Put16(b, 0);
    Put32(b, 8);
    Put16(b, 0);
    Append(b, body);
    return b;
}

inline Bytes SetWindowExt()
{
    Bytes parameters;
    Put16(parameters, 16);
    Put16(parameters, 16);
    return Record(0x020C, parameters);
}

// A metafile holding the bitmap whose header leaves the end record out of its size: the data
// goes on past that size, so the bitmap is what is read.
inline Bytes MetafileHoldingDib(const Bytes& dib)
{
    const Bytes whole = Metafile({SetWindowExt(), StretchDibRecord(dib)});
    return Metafile({SetWindowExt(), StretchDibRecord(dib)},
                    static_cast<std::uint32_t>(whole.size() / 2 - 3));
}

} // namespace rtftest
