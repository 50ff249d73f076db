// Run-length compressed DIBs: each hand-encoded stream gives, pixel by pixel, the picture of
// the same bitmap uncompressed (the pixels it skips or never reaches white, the paper beneath
// them); hostile streams stay inside the bitmap; and every other kind of valid DIB is read.

#include "platform/imaging/imagingconvert.h"
#include "platform/imaging/imagingdib.h"
#include "platform/imaging/imagingerror.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The sixteen colours of the palettes below: index 0 black (so that a pixel wrongly left at 0
// shows), 15 white, the others distinct.
QRgb Colour(int index)
{
    if (index == 15)
        return qRgb(255, 255, 255);
    return qRgb(index * 16, 255 - index * 13, (index * 71) % 256);
}

// A BITMAPINFOHEADER and colour table of 16 colours (the 8-bit bitmaps use only these).
Bytes InfoHeader(int width, int height, int bitCount, std::uint32_t compression,
                 std::uint32_t imageSize, int colours = 16)
{
    Bytes b;
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(bitCount));
    Put32(b, compression);
    Put32(b, imageSize);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, static_cast<std::uint32_t>(colours));
    Put32(b, 0);
    for (int i = 0; i < colours; ++i)
        Put32(b, Colour(i % 16) & 0xFFFFFF);
    return b;
}

// The uncompressed DIB of rows given top row first, one hex digit per pixel's index.
Bytes Uncompressed(const std::vector<std::string>& rows, int bitCount)
{
    const int width = static_cast<int>(rows[0].size());
    const int height = static_cast<int>(rows.size());
    const std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    Bytes b = InfoHeader(width, height, bitCount, 0, static_cast<std::uint32_t>(stride * height));
    for (int r = height - 1; r >= 0; --r) { // bottom row first
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const int v = std::stoi(std::string(1, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)]), nullptr, 16);
            if (bitCount == 8)
                row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v);
            else
                row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 ? v : v << 4);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

Bytes RunLength(int width, int height, int bitCount, const Bytes& stream, int sizeSlack = 0)
{
    Bytes b = InfoHeader(width, height, bitCount, bitCount == 8 ? 1 : 2,
                         static_cast<std::uint32_t>(static_cast<int>(stream.size()) + sizeSlack));
    b.insert(b.end(), stream.begin(), stream.end());
    return b;
}

::testing::AssertionResult SameColours(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes " << a.width() << "x" << a.height()
                                             << " and " << b.width() << "x" << b.height();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << ": " << std::hex << a.pixel(x, y)
                       << " against " << b.pixel(x, y);
    return ::testing::AssertionSuccess();
}

struct RleCase {
    const char* what;
    int bitCount;
    Bytes stream;
    std::vector<std::string> expected; // top row first; F where white paper shows
};

const std::vector<RleCase>& Cases()
{
    static const std::vector<RleCase> cases = {
        {"RLE8 encoded runs with end of line and end of bitmap", 8,
         {0x02, 0x00, 0x04, 0x01, 0x00, 0x00,   // bottom row
          0x06, 0x03, 0x00, 0x00,               // middle row
          0x03, 0x01, 0x03, 0x02, 0x00, 0x01},  // top row, end of bitmap
         {"111222", "333333", "001111"}},
        {"RLE8 absolute run of odd length padded to a word", 8,
         {0x00, 0x05, 0x01, 0x02, 0x03, 0x04, 0x05, 0x00, 0x00, 0x00,
          0x00, 0x03, 0x0A, 0x0B, 0x0C, 0x00, 0x02, 0x0E, 0x00, 0x01},
         {"ABCEE", "12345"}},
        {"RLE8 absolute run of even length without padding", 8,
         {0x00, 0x04, 0x06, 0x07, 0x08, 0x09, 0x01, 0x0A, 0x00, 0x00,
          0x05, 0x0B, 0x00, 0x01},
         {"BBBBB", "6789A"}},
        {"RLE8 delta within a row and to a later row", 8,
         {0x01, 0x01, 0x00, 0x02, 0x02, 0x00, 0x01, 0x02,  // bottom: 1, skip 2, 2
          0x00, 0x02, 0x00, 0x02,                          // up 2: the top row's fifth pixel
          0x01, 0x03, 0x00, 0x01},
         {"FFFF3", "FFFFF", "1FF2F"}},
        {"RLE8 end of line before the row is full", 8,
         {0x02, 0x04, 0x00, 0x00, 0x04, 0x05, 0x00, 0x00, 0x00, 0x01},
         {"5555", "44FF"}},
        {"RLE8 end of bitmap before the last row", 8,
         {0x04, 0x06, 0x00, 0x00, 0x01, 0x07, 0x00, 0x01},
         {"FFFF", "7FFF", "6666"}},
        {"RLE8 without its end of bitmap", 8,
         {0x03, 0x08, 0x00, 0x00, 0x03, 0x09, 0x00, 0x00},
         {"999", "888"}},
        {"RLE8 without its last end of line", 8,
         {0x03, 0x08, 0x00, 0x00, 0x03, 0x09},
         {"999", "888"}},
        {"RLE4 encoded runs alternate the two indices", 4,
         {0x05, 0x12, 0x00, 0x00, 0x04, 0x3C, 0x01, 0xD0, 0x00, 0x01},
         {"3C3CD", "12121"}},
        {"RLE4 absolute runs of odd and even byte counts", 4,
         {0x00, 0x03, 0x12, 0x30,                    // three indices in two bytes
          0x02, 0x44, 0x00, 0x00,
          0x00, 0x05, 0x56, 0x78, 0x90, 0x00,        // five indices in three bytes and a pad
          0x00, 0x01},
         {"56789", "12344"}},
        {"RLE4 delta", 4,
         {0x02, 0x11, 0x00, 0x02, 0x00, 0x01, 0x02, 0x22, 0x00, 0x01},
         {"FF22", "11FF"}},
    };
    return cases;
}

} // namespace

TEST(ImagingRle, StreamsGiveThePixelsOfTheSameBitmapUncompressed)
{
    for (const RleCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const int width = static_cast<int>(c.expected[0].size());
        const int height = static_cast<int>(c.expected.size());
        const QImage plain = ImgFromDIB(Uncompressed(c.expected, c.bitCount));
        const QImage decoded = ImgFromDIB(RunLength(width, height, c.bitCount, c.stream));
        EXPECT_TRUE(SameColours(decoded, plain));
        EXPECT_EQ(decoded.dotsPerMeterX(), 2835);
        // The chart's two-colour form of both is the same too.
        EXPECT_EQ(ImgReduceColors(decoded), ImgReduceColors(plain));
    }
}

// A stream that reaches every pixel keeps the bitmap's own palette: the very image the
// uncompressed bitmap gives.
TEST(ImagingRle, FullStreamGivesTheUncompressedImageItself)
{
    const RleCase& c = Cases()[0];
    const QImage plain = ImgFromDIB(Uncompressed(c.expected, 8));
    const QImage decoded = ImgFromDIB(RunLength(6, 3, 8, c.stream));
    EXPECT_EQ(decoded.format(), QImage::Format_Indexed8);
    EXPECT_EQ(decoded.colorTable(), plain.colorTable());
    EXPECT_EQ(decoded, plain);
}

// Skipped pixels of a full palette without white: the picture is held in true colour, the
// skipped pixels white, the others their palette colours.
TEST(ImagingRle, FullPaletteWithoutWhiteGivesTrueColour)
{
    Bytes dib;
    Put32(dib, 40); Put32(dib, 3); Put32(dib, 1); Put16(dib, 1); Put16(dib, 8);
    Put32(dib, 1); Put32(dib, 6); Put32(dib, 0); Put32(dib, 0); Put32(dib, 0); Put32(dib, 0);
    for (int i = 0; i < 256; ++i)
        Put32(dib, static_cast<std::uint32_t>(i)); // shades of blue, none white
    for (std::uint8_t b : {0x01, 0x07, 0x00, 0x02, 0x01, 0x00})
        dib.push_back(b);
    const QImage decoded = ImgFromDIB(dib);
    EXPECT_EQ(decoded.pixel(0, 0), qRgb(0, 0, 7));
    EXPECT_EQ(decoded.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(decoded.pixel(2, 0), qRgb(255, 255, 255));
}

// Hostile streams: every run stays in its row and every row in the bitmap, and a stream cut
// anywhere ends the picture there.
TEST(ImagingRle, HostileStreamsStayInsideTheBitmap)
{
    const struct {
        const char* what;
        int bitCount;
        Bytes stream;
        std::vector<std::string> expected;
    } cases[] = {
        {"encoded run past the row is cut at its end", 8,
         {0xFF, 0x01, 0x02, 0x02, 0x00, 0x00, 0x03, 0x03}, {"333", "111"}},
        {"RLE4 encoded run past the row", 4, {0xFF, 0x12, 0x00, 0x00, 0x03, 0x33}, {"333", "121"}},
        {"absolute run past the row", 8,
         {0x00, 0x06, 1, 2, 3, 4, 5, 6, 0x00, 0x00, 0x01, 0x07}, {"7FF", "123"}},
        {"delta past the row", 8, {0x01, 0x01, 0x00, 0x02, 0xC8, 0x00, 0x05, 0x05, 0x00, 0x00, 0x01, 0x02},
         {"2FF", "1FF"}},
        {"delta past the image ends the picture", 8,
         {0x01, 0x01, 0x00, 0x02, 0x00, 0xC8, 0x03, 0x04}, {"FFF", "1FF"}},
        {"end of line past the last row ends the picture", 8,
         {0x03, 0x01, 0x00, 0x00, 0x03, 0x02, 0x00, 0x00, 0x00, 0x00, 0x03, 0x03}, {"222", "111"}},
        {"stream cut within an absolute run", 8, {0x00, 0x05, 0x01, 0x02}, {"FFF", "12F"}},
        {"RLE4 stream cut within an absolute run", 4, {0x00, 0x06, 0x12}, {"FFF", "12F"}},
        {"stream cut within a delta", 8, {0x02, 0x01, 0x00, 0x02, 0x01}, {"FFF", "11F"}},
        {"stream of one byte", 8, {0x03}, {"FFF", "FFF"}},
        {"empty stream", 8, {}, {"FFF", "FFF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = static_cast<int>(c.expected[0].size());
        const int height = static_cast<int>(c.expected.size());
        const QImage plain = ImgFromDIB(Uncompressed(c.expected, c.bitCount));
        EXPECT_TRUE(SameColours(ImgFromDIB(RunLength(width, height, c.bitCount, c.stream)), plain));
    }
}

// The header's image size ends the stream: bytes after it (the rest of a metafile record, a
// clipboard block's slack) are not read as runs.
TEST(ImagingRle, ImageSizeEndsTheStream)
{
    const Bytes stream = {0x02, 0x01, 0x00, 0x00, 0x02, 0x02};
    Bytes dib = RunLength(2, 2, 8, stream, -2); // the size leaves out the top row's run
    dib.push_back(0x00);
    dib.push_back(0x01);
    EXPECT_TRUE(SameColours(ImgFromDIB(dib), ImgFromDIB(Uncompressed({"FF", "11"}, 8))));
}

TEST(ImagingRle, RefusedHeaders)
{
    const Bytes stream = {0x02, 0x01, 0x00, 0x01};
    auto with = [&stream](int width, int height, int bitCount, std::uint32_t compression) {
        Bytes b = InfoHeader(width, height, bitCount, compression, 4, bitCount == 1 ? 2 : 16);
        b.insert(b.end(), stream.begin(), stream.end());
        return b;
    };
    const struct {
        const char* what;
        Bytes dib;
    } cases[] = {
        {"top-down", with(2, -2, 8, 1)},
        {"RLE8 on a 4-bit bitmap", with(2, 2, 4, 1)},
        {"RLE4 on an 8-bit bitmap", with(2, 2, 8, 2)},
        {"RLE8 on a 1-bit bitmap", with(2, 2, 1, 1)},
        {"more pixels than any picture", with(65535, 65535, 8, 1)},
        {"wider than any picture", with(70000, 1, 8, 1)},
        {"no height", with(2, 0, 8, 1)},
    };
    for (const auto& c : cases)
        EXPECT_THROW(ImgFromDIB(c.dib), XImagingError) << c.what;
}

// A big picture within the caps decodes whole: a 4096 by 2048 RLE8 stream of full rows.
TEST(ImagingRle, BigPictureWithinTheCapsDecodes)
{
    const int width = 4096, height = 2048;
    Bytes stream;
    for (int row = 0; row < height; ++row) {
        for (int left = width; left > 0; left -= 255) {
            stream.push_back(static_cast<std::uint8_t>(std::min(left, 255)));
            stream.push_back(static_cast<std::uint8_t>(row % 2 ? 15 : 0));
        }
        stream.push_back(0);
        stream.push_back(0);
    }
    stream.push_back(0);
    stream.push_back(1);
    const QImage decoded = ImgFromDIB(RunLength(width, height, 8, stream));
    ASSERT_EQ(decoded.size(), QSize(width, height));
    EXPECT_EQ(decoded.pixel(0, height - 1), Colour(0)); // the bottom row: index 0
    EXPECT_EQ(decoded.pixel(width - 1, height - 2), Colour(15));
    EXPECT_EQ(decoded.pixel(width / 2, 0), Colour(15)); // top row, the 2048th: odd
}
