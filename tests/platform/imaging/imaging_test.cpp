/*
 * Checks the imaging layer from file bytes to pixels and back: TIFF, DIB, metafile, other picture
 * files, clipboard and drawing. Most tests build a small bilevel pattern, send it through an
 * encoder or conversion, and compare the outcome with the pattern. Others alter single bytes at
 * known offsets and expect an XImagingError, never a crash or a huge allocation. A file is first
 * opened, which reads its header, and then loaded, which decodes the pixels. In bilevel pictures
 * index 1 is black and index 0 is white throughout.
 */
#include "platform/imaging/imagingclipboard.h"
#include "platform/imaging/imagingconvert.h"
#include "platform/imaging/imagingdib.h"
#include "platform/imaging/imagingdraw.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/imagingexport.h"
#include "platform/imaging/imagingimage.h"
#include "platform/imaging/imagingmetafile.h"
#include "platform/imaging/imagingresolution.h"
#include "platform/imaging/imagingtiff.h"
#include "platform/imagingpictures.h"
#include "testfolder.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QClipboard>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

using namespace testpictures;

namespace {

// Pixel-by-pixel equality of two bilevel images (bits past the width do not count).
::testing::AssertionResult SamePixels(const QImage& a, const QImage& b)
{
    // Sizes are compared first, since the loop below reads both pictures at the same coordinates.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes " << a.width() << "x" << a.height()
                                             << " and " << b.width() << "x" << b.height();
    // Lightness divided by 128 is 0 for dark and 1 for light, so 90 and 10 count as equal while 90
    // and 200 do not. This lets a decoded grey or colour picture be compared with a bilevel one.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (QColor(a.pixel(x, y)).lightness() / 128 != QColor(b.pixel(x, y)).lightness() / 128)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    return ::testing::AssertionSuccess();
}


} // namespace

TEST(ImagingGroup4, BilevelRoundTripsPixelIdenticalAtOddWidths)
{
    // The widths lie around byte and 32-bit row boundaries, where leftover bits at the end of a
    // row are most easily mishandled.
    for (int width : {1, 7, 31, 33, 100, 1001}) {
        SCOPED_TRACE(width);
        const QImage pattern = Pattern(width, 37, static_cast<unsigned>(width));
        const std::vector<std::uint8_t> tiff = EncodeGroup4Tiff(pattern, 150);
        const TiffInfo info = ReadTiffInfo(tiff);
        EXPECT_EQ(info.width, width);
        EXPECT_EQ(info.bitsPerPixel, 1);
        // 150 dots per inch is about 5905.5 pixels per metre, not a whole number, so the way there
        // and back has to round to 150 again.
        EXPECT_EQ(PixelsPerMetreToDpi(info.pixelsPerMetre), 150);
        const QImage back = DecodeTiff(tiff);
        ASSERT_TRUE(IsBilevel(back));
        EXPECT_TRUE(SamePixels(back, pattern));
    }
}

TEST(ImagingGroup4, EncodingRefusesPicturesThatAreNotBilevel)
{
    // The encoder does not reduce colours by itself; a caller with a grey or colour picture has to
    // convert it first.
    EXPECT_THROW(EncodeGroup4Tiff(AsGrey(Pattern(40, 10)), 150), XImagingError);
}

TEST(ImagingGroup4, ColourTiffDecodesThroughRgba)
{
    const QImage colour = AsColour(Pattern(45, 12));
    const QImage back = DecodeTiff(EncodeRgbTiff(colour, 0, true));
    EXPECT_EQ(back.size(), colour.size());
    // Compares exact colours, which SamePixels would not: it tells dark from light and nothing
    // more.
    EXPECT_EQ(back.pixel(0, 0), colour.pixel(0, 0));
    EXPECT_EQ(back.pixel(5, 3), colour.pixel(5, 3));
}

TEST(ImagingGroup4, HostileTiffBytesGiveErrors)
{
    std::vector<std::uint8_t> tiff = EncodeGroup4Tiff(Pattern(64, 64), 150);
    // In turn: no bytes, a little-endian TIFF mark without a directory offset, an offset far past
    // the end, a real file cut to a third, and bytes without any TIFF mark.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'I', 'I', '*', 0},
        {'I', 'I', '*', 0, 0xFF, 0xFF, 0xFF, 0x7F},
        std::vector<std::uint8_t>(tiff.begin(), tiff.begin() + static_cast<long>(tiff.size() / 3)),
        std::vector<std::uint8_t>(200, 0xAB),
    };
    for (const auto& bytes : cases)
        EXPECT_THROW(DecodeTiff(bytes), XImagingError) << bytes.size();
}

TEST(ImagingGroup4, RandomDamageNeverCrashes)
{
    ExpectDamagedTiffsDecodeOrAreRefused(EncodeGroup4Tiff(Pattern(200, 90), 150), 7);
}

TEST(ImagingConvert, EveryKindOfPictureReducesToTheSamePattern)
{
    const QImage pattern = Pattern(61, 23);
    const std::vector<std::pair<const char*, QImage>> cases = {
        {"bilevel", pattern},
        {"inverted 1-bit", AsInvertedMono(pattern)},
        {"grey", AsGrey(pattern)},
        {"colour", AsColour(pattern)},
        {"palette", AsPalette(pattern)},
        {"argb", AsColour(pattern).convertToFormat(QImage::Format_ARGB32)},
    };
    for (const auto& [name, image] : cases) {
        SCOPED_TRACE(name);
        // Form and content are checked separately below. A picture returned unreduced could still
        // match the pattern pixel by pixel, but it would not be bilevel.
        const QImage reduced = ImgReduceColors(image);
        EXPECT_TRUE(IsBilevel(reduced));
        EXPECT_TRUE(SamePixels(reduced, pattern));
    }
}

TEST(ImagingConvert, TwoColourPaletteKeepsItsColoursApart)
{
    // Both colours are darker than half brightness; the lighter still becomes white.
    QImage image(16, 1, QImage::Format_Indexed8);
    // As grey values these are about 30 and 9, so a fixed threshold of 128 would turn both black.
    // The two colours have to be judged against each other.
    image.setColorTable({qRgb(90, 0, 0), qRgb(0, 0, 60)});
    for (int x = 0; x < 16; ++x)
        image.setPixel(x, 0, x < 4 ? 1 : 0);
    const QImage reduced = ImgReduceColors(image);
    // The first four pixels use the blue entry, the darker of the two, and become black; the rest
    // become white.
    EXPECT_EQ(reduced.pixelIndex(0, 0), 1);
    EXPECT_EQ(reduced.pixelIndex(10, 0), 0);
}

TEST(ImagingConvert, TransparentPixelsCountAsWhitePaper)
{
    QImage image(8, 1, QImage::Format_ARGB32);
    // Transparent black: a conversion that ignored the alpha channel would make the whole row
    // black.
    image.fill(qRgba(0, 0, 0, 0));
    image.setPixel(3, 0, qRgba(0, 0, 0, 255));
    const QImage reduced = ImgReduceColors(image);
    EXPECT_EQ(reduced.pixelIndex(0, 0), 0);
    EXPECT_EQ(reduced.pixelIndex(3, 0), 1);
}

TEST(ImagingConvert, PaddingWidensWithWhiteToTheMultiple)
{
    QImage black = NewBilevelImage(100, 3);
    black.fill(1);
    // 100 is raised to the next multiple of 32, which is 128. Pixel 99 is the last of the old
    // black ones, and 100 to 127 are new and must be white.
    const QImage padded = PadImageWidth(black, 32);
    ASSERT_EQ(padded.width(), 128);
    EXPECT_TRUE(IsBilevel(padded));
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(padded.pixelIndex(99, y), 1);
        for (int x = 100; x < 128; ++x)
            EXPECT_EQ(padded.pixelIndex(x, y), 0) << x;
    }
    // A width that already is a multiple must not grow by another 32.
    const QImage exact = NewBilevelImage(128, 2);
    EXPECT_EQ(PadImageWidth(exact, 32).width(), 128);
}

TEST(ImagingConvert, FastScalingKeepsBilevelAndSmoothGivesGrey)
{
    const QImage pattern = Pattern(300, 200);
    const QImage fast = ImgCopy(pattern, 150, 100, ScaleMode::Fast);
    EXPECT_TRUE(IsBilevel(fast));
    EXPECT_EQ(fast.size(), QSize(150, 100));
    const QImage smooth = ImgCopy(pattern, 150, 100, ScaleMode::Smooth);
    EXPECT_EQ(smooth.size(), QSize(150, 100));
    // Smooth scaling mixes black and white into greys, so its result has to be reduced again
    // before Group 4 encoding would accept it.
    EXPECT_FALSE(IsBilevel(smooth));
    EXPECT_THROW(ImgCopy(pattern, 0, 100, ScaleMode::Fast), XImagingError);
}

TEST(ImagingConvert, MirrorFlipsTopToBottom)
{
    QImage image = NewBilevelImage(32, 4);
    image.setPixel(5, 0, 1);
    ImgMirror(image);
    // The picture is changed in place: with four rows, row 0 moves to row 3.
    EXPECT_EQ(image.pixelIndex(5, 3), 1);
    EXPECT_EQ(image.pixelIndex(5, 0), 0);
}

TEST(ImagingResolution, HeadersStateTheirResolutionOrNone)
{
    QImage image = AsGrey(Pattern(40, 20));
    // 300 dots per inch divided by 0.0254 metres is 11811 pixels per metre.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    EXPECT_EQ(BmpPixelsPerMetre(FileBytes(image, "bmp")), 11811);
    EXPECT_EQ(PngPixelsPerMetre(FileBytes(image, "png")), 11811);
    EXPECT_EQ(PixelsPerMetreToDpi(11811), 300);
    // 1000 per metre is 25.4 per inch, and 26 is expected: the next whole number up, not the
    // nearest.
    EXPECT_EQ(PixelsPerMetreToDpi(1000), 26);
    // Zero means that no resolution is stated, in pixels per metre as well as in dots per inch.
    EXPECT_EQ(PixelsPerMetreToDpi(0), 0);

    std::vector<std::uint8_t> jpeg = FileBytes(image, "jpeg");
    ASSERT_GT(jpeg.size(), 20u);
    // The edits below use fixed offsets that hold only when a JFIF segment comes directly after
    // the start marker. Byte 13 is then the unit, and bytes 14 and 15 are the horizontal density,
    // high byte first.
    ASSERT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 10), "JFIF");
    jpeg[13] = 2; // dots per centimetre
    jpeg[14] = 0;
    jpeg[15] = 10;
    // 10 dots per centimetre are 1000 per metre.
    EXPECT_EQ(JpegPixelsPerMetre(jpeg), 1000);
    jpeg[13] = 1; // dots per inch
    jpeg[14] = 1;
    // 1 * 256 + 44 = 300.
    jpeg[15] = 44; // 300
    EXPECT_EQ(PixelsPerMetreToDpi(JpegPixelsPerMetre(jpeg)), 300);
    jpeg[13] = 0; // an aspect ratio only
    EXPECT_EQ(JpegPixelsPerMetre(jpeg), 0);

    std::vector<std::uint8_t> bmp = FileBytes(image, "bmp");
    // Offset 38 is the horizontal resolution: 14 bytes of file header plus 24 into the info
    // header. The vertical one keeps its value, and the answer must still be "none".
    bmp[38] = bmp[39] = bmp[40] = bmp[41] = 0;
    EXPECT_EQ(BmpPixelsPerMetre(bmp), 0);
    EXPECT_EQ(BmpPixelsPerMetre({}), 0);
    const std::vector<std::uint8_t> png = FileBytes(image, "png");
    // Twelve bytes hold the PNG signature and the length of the first chunk. The reader has to
    // stop there and report no resolution instead of throwing.
    EXPECT_EQ(PngPixelsPerMetre(std::vector<std::uint8_t>(png.begin(), png.begin() + 12)), 0);
}

TEST(ImagingImage, OpensAndLoadsEveryFormatFromMemory)
{
    const QImage pattern = Pattern(50, 30);
    const QImage grey = AsGrey(pattern);
    // A zero in the last field marks the case that must be refused, here PNG bytes announced as
    // GIF. The JPEG is written at quality 100 so that its losses do not push a pixel across the
    // line between dark and light.
    const std::vector<std::tuple<const char*, std::vector<std::uint8_t>, int>> cases = {
        {"BMP", FileBytes(grey, "bmp"), 8},
        {"PNG", FileBytes(grey, "png"), 8},
        {"JPG", FileBytes(grey, "jpeg", 100), 8},
        {"GIF", FileBytes(pattern, "png"), 0}, // wrong format: refused
        {"TIF", EncodeGroup4Tiff(pattern, 200), 1},
    };
    for (const auto& [format, bytes, bits] : cases) {
        SCOPED_TRACE(format);
        if (bits == 0) {
            EXPECT_THROW(ImgOpenMem(bytes, format), XImagingError);
            continue;
        }
        ImgImage image = ImgOpenMem(bytes, format);
        // The size has to be known before ImgLoad, from the header alone.
        EXPECT_EQ(ImgGetInfo(image).width, 50);
        EXPECT_EQ(ImgGetInfo(image).height, 30);
        ImgLoad(image);
        ASSERT_TRUE(image.IsLoaded());
        EXPECT_TRUE(SamePixels(ImgReduceColors(image.Pixels()), pattern));
        // Recognised from the bytes as well.
        EXPECT_EQ(ImgOpenMem(bytes, "").Format(), format);
    }
}

TEST(ImagingImage, GifDecodes)
{
    // Qt writes no GIF; this is a 2x1 GIF with a black and a white pixel.
    const std::vector<std::uint8_t> gif = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,
        0, 0, 0, 255, 255, 255,             // colour table: black, white
        0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0,    // image descriptor
        2, 2, 0x44, 0x01, 0, 0x3B};         // LZW data, terminator
    ImgImage image = ImgOpenMem(gif, "GIF");
    ImgLoad(image);
    const QImage reduced = ImgReduceColors(image.Pixels());
    EXPECT_EQ(reduced.pixelIndex(0, 0), 1);
    EXPECT_EQ(reduced.pixelIndex(1, 0), 0);
}

TEST(ImagingImage, TruncatedAndGarbageFilesGiveErrors)
{
    const std::vector<std::uint8_t> png = FileBytes(AsGrey(Pattern(200, 200)), "png");
    const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // Opening and loading stand in one block because the refusal may come from either step.
    EXPECT_THROW({ ImgImage i = ImgOpenMem(truncated, "PNG"); ImgLoad(i); }, XImagingError);
    // A hundred equal bytes carry no known file signature, so they are refused both under a stated
    // format and when the format is to be recognised.
    EXPECT_THROW(ImgOpenMem(std::vector<std::uint8_t>(100, 0x42), "PNG"), XImagingError);
    EXPECT_THROW(ImgOpenMem(std::vector<std::uint8_t>(100, 0x42), ""), XImagingError);
    // The bytes are good here; the unknown format name alone must lead to the error.
    EXPECT_THROW(ImgOpenMem(png, "XYZ"), XImagingError);
    EXPECT_THROW(ImgOpenSolo("/nonexistent/picture.png", "PNG"), XImagingError);
}

TEST(ImagingImage, JpegCutAfterItsHeaderOpensWithoutSizeAndIsRefusedWhenLoaded)
{
    const std::vector<std::uint8_t> jpeg = FileBytes(AsGrey(Pattern(16, 16)), "jpeg");
    ASSERT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 10), "JFIF");
    // 2: the start-of-image marker alone (as an RTF "{\pict\jpegblip ffd8}" gives it);
    // 20: with the JFIF segment, before any frame header.
    for (const long cut : {2L, 20L}) {
        ImgImage image = ImgOpenMem(std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + cut), "JPG");
        // Opening succeeds, so code that reads the size of an opened picture must be ready for
        // zeros. The error comes with ImgLoad.
        EXPECT_EQ(ImgGetInfo(image).width, 0) << cut;
        EXPECT_EQ(ImgGetInfo(image).height, 0) << cut;
        EXPECT_EQ(ImgGetInfo(image).bitsPerPixel, 0) << cut;
        EXPECT_THROW(ImgLoad(image), XImagingError) << cut;
    }
}

TEST(ImagingImage, HeaderClaimingAHugePictureIsRefusedBeforeDecoding)
{
    std::vector<std::uint8_t> bmp = FileBytes(AsGrey(Pattern(8, 8)), "bmp");
    // Width and height are little-endian numbers at offsets 18 and 22. The bytes FF FF 01 00 make
    // 131071 for each, some 17 thousand million pixels claimed by a file holding 8 by 8.
    bmp[18] = bmp[19] = 0xFF; // width 65535 + ...
    bmp[20] = 0x01;
    bmp[22] = bmp[23] = 0xFF; // height
    bmp[24] = 0x01;
    EXPECT_THROW({ ImgImage i = ImgOpenMem(bmp, "BMP"); ImgLoad(i); }, XImagingError);
}

TEST(ImagingDib, BilevelAndColourRoundTrip)
{
    const QImage pattern = Pattern(45, 17);
    EXPECT_TRUE(SamePixels(ImgFromDIB(ImgGetDIB(pattern)), pattern));
    const QImage colour = AsColour(pattern);
    const QImage back = ImgFromDIB(ImgGetDIB(colour));
    EXPECT_EQ(back.pixel(3, 4), colour.pixel(3, 4));
    // Row 16 is the last of 17. Testing it beside an inner row shows that the row order of a DIB
    // is undone correctly.
    EXPECT_EQ(back.pixel(0, 16), colour.pixel(0, 16));
}

TEST(ImagingDib, FourAndSixteenBitDibsDecode)
{
    // 4-bit, 3 by 2, two colours used: row bytes "0x10 0x0." bottom-up.
    std::vector<std::uint8_t> dib;
    // The header field by field: its size 40, width 3, height 2, one plane, 4 bits per pixel.
    Put32(dib, 40); Put32(dib, 3); Put32(dib, 2); Put16(dib, 1); Put16(dib, 4);
    Put32(dib, 0); Put32(dib, 0); Put32(dib, 0); Put32(dib, 0); Put32(dib, 2); Put32(dib, 0);
    // Palette entry 0 is white and entry 1 black, so in this picture the palette index equals the
    // bilevel index after reduction.
    Put32(dib, 0x00FFFFFF); Put32(dib, 0);
    // Three 4-bit pixels take two bytes, and rows are padded to four. The high half of a byte is
    // the left pixel: 0x10 gives 1 then 0.
    const std::uint8_t rows[] = {0x10, 0x00, 0, 0, 0x01, 0x00, 0, 0}; // bottom row first
    dib.insert(dib.end(), rows, rows + 8);
    const QImage four = ImgReduceColors(ImgFromDIB(dib));
    EXPECT_EQ(four.pixelIndex(1, 0), 1); // top row: 0 1 0
    EXPECT_EQ(four.pixelIndex(0, 1), 1); // bottom row: 1 0 0
    EXPECT_EQ(four.pixelIndex(0, 0), 0);

    std::vector<std::uint8_t> d16;
    // A negative height means that rows run from the top down. Two 16-bit pixels fill four bytes,
    // so the row needs no padding.
    Put32(d16, 40); Put32(d16, 2); Put32(d16, -1); Put16(d16, 1); Put16(d16, 16);
    Put32(d16, 0); Put32(d16, 0); Put32(d16, 0); Put32(d16, 0); Put32(d16, 0); Put32(d16, 0);
    Put16(d16, 0x7C00); Put16(d16, 0x001F); // red, blue (5-5-5)
    const QImage sixteen = ImgFromDIB(d16);
    // Five bits at their maximum of 31 must widen to the full 255, not to 31 * 8 = 248.
    EXPECT_EQ(sixteen.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(sixteen.pixel(1, 0), qRgb(0, 0, 255));
}

TEST(ImagingDib, HostileDibsGiveErrors)
{
    const std::vector<std::uint8_t> good = ImgGetDIB(Pattern(64, 8));
    // Returns a copy of the good block with one 32-bit field overwritten, low byte first, so each
    // such case differs from a valid DIB in a single field.
    auto with = [&good](std::size_t at, std::uint32_t v) {
        std::vector<std::uint8_t> d = good;
        for (int i = 0; i < 4; ++i)
            d[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        return d;
    };
    // The offsets are header size at 0, width at 4, height at 8, compression at 16 and number of
    // colours at 32. A width of 60000 with 8 rows needs at least 60000 bytes even at one bit per
    // pixel, far more than a 64 by 8 picture holds.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"huge height", with(8, 0x7FFFFFFF)},
        {"huge width", with(4, 60000)},
        {"header larger than the block", with(0, 5000)},
        {"too many colours", with(32, 300)},
        {"run-length compressed", with(16, 1)},
        {"rows cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 5)},
    };
    for (const auto& [name, dib] : cases)
        EXPECT_THROW(ImgFromDIB(dib), XImagingError) << name;
}

TEST(ImagingMetafile, StretchDibIsDrawnOverTheWindow)
{
    QImage bitmap = NewBilevelImage(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            bitmap.setPixel(x, y, 1); // left half black
    // The 32 by 32 bitmap is stretched over a window of 1000 by 500, which is also the natural
    // size reported below.
    const Metafile wmf(StretchDibMetafile(ImgGetDIB(bitmap), 1000, 500, 32, 32));
    const QImage out = ImgFromWMF(wmf, 64, 32);
    ASSERT_EQ(out.size(), QSize(64, 32));
    // At a width of 64 the black half covers columns 0 to 31, so column 5 is black and column 60
    // white.
    EXPECT_EQ(qGray(out.pixel(5, 16)), 0);
    EXPECT_EQ(qGray(out.pixel(60, 16)), 255);
    EXPECT_EQ(MetafileNaturalSize(wmf), QSize(1000, 500));
}

TEST(ImagingMetafile, OtherDrawingIsRefusedWithItsRecord)
{
    const std::vector<std::uint8_t> dib = ImgGetDIB(NewBilevelImage(32, 32));
    std::vector<std::uint8_t> lineTo;
    // A line is real drawing that the converter does not reproduce. It must refuse the metafile
    // instead of returning a picture with the line missing.
    Record(lineTo, 0x0213, Words({10, 10}));
    try {
        ImgFromWMF(Metafile(StretchDibMetafile(dib, 100, 100, 32, 32, lineTo)), 32, 32);
        FAIL() << "a line was accepted";
    } catch (const XImagingError& e) {
        // The error text has to name the record's function number in hexadecimal, so a user's
        // report shows what was refused.
        EXPECT_NE(std::string(e.what()).find("0213"), std::string::npos) << e.what();
    }
    // A state record is no drawing and goes through.
    std::vector<std::uint8_t> bkMode;
    Record(bkMode, 0x0102, Words({1}));
    EXPECT_NO_THROW(ImgFromWMF(Metafile(StretchDibMetafile(dib, 100, 100, 32, 32, bkMode)), 32, 32));
}

TEST(ImagingMetafile, BitmapRecordOfThreeWordsAtTheVeryEndIsDamaged)
{
    // The standard header, then a bitmap record holding nothing but its size and function,
    // ending the bytes: no raster operation, no rectangles, no end record.
    const struct {
        const char* name;
        int function;
    } cases[] = {{"StretchDIB", 0x0F43}, {"DIBStretchBlt", 0x0B41}, {"DIBBitBlt", 0x0940}};
    for (const auto& c : cases) {
        // Nine words make the 18-byte header: type 1, header length 9 words, version 0x300. The
        // bare record adds three words, giving the 24 bytes asserted below, and any read beyond
        // its function number would leave the buffer.
        std::vector<std::uint8_t> bytes = Words({1, 9, 0x300, 0, 0, 0, 0, 0, 0});
        Record(bytes, static_cast<std::uint16_t>(c.function), {});
        ASSERT_EQ(bytes.size(), 24u);
        try {
            ImgFromWMF(Metafile(bytes), 16, 16);
            // A failure that does not end the test, so the remaining record kinds are still tried.
            ADD_FAILURE() << c.name << ": drawn";
        } catch (const XImagingError& e) {
            // Checking the text makes sure that the length check refused the record, not some
            // later error.
            EXPECT_NE(std::string(e.what()).find("short bitmap record"), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(ImagingMetafile, DamagedMetafilesGiveErrors)
{
    const std::vector<std::uint8_t> good = StretchDibMetafile(ImgGetDIB(Pattern(32, 8)), 100, 100, 32, 8);
    std::vector<std::uint8_t> overlong = good;
    // The bitmap record starts 20 bytes after the 18-byte header, and its first field is its
    // length in words. Setting the low half to 0xFFFF claims at least 65535 words.
    overlong[18 + 20] = 0xFF; // the bitmap record claims more words than there are
    overlong[18 + 21] = 0xFF;
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"no header", {1, 0, 9, 0}},
        {"record past the end", overlong},
        {"only a header", std::vector<std::uint8_t>(good.begin(), good.begin() + 18)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_THROW(ImgFromWMF(Metafile(bytes), 32, 32), XImagingError) << name;

    // The fixed seed makes the damage the same on every run, so a failing round can be repeated.
    std::mt19937 rng(3);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        // Damage may leave a drawable metafile or give an XImagingError; both are accepted. Any
        // other exception escapes and fails the test.
        try {
            ImgFromWMF(Metafile(bytes), 40, 40);
        } catch (const XImagingError&) {
        }
    }
}

TEST(ImagingExport, OptionTextIsReadAsKeysAndValues)
{
    // A carriage return separates the options, and blanks around the equals sign are dropped. Keys
    // are found regardless of case, and a missing key gives an empty value.
    const ImgXOptBlk options = ImgXOptBlkCreate("COMPRESS = ON\rTIFF_COMPRESS = GROUP4");
    EXPECT_TRUE(options.IsOn("compress"));
    EXPECT_EQ(options.Value("TIFF_COMPRESS"), "GROUP4");
    EXPECT_EQ(options.Value("LOSSY_QUALITY"), "");
    const std::vector<std::uint8_t> tiff = ImgXWriteMem("TIF", Pattern(40, 40), 150, options);
    // Decoding gives the exact pattern again, so the options must not lead to a lossy or wrongly
    // sized page.
    EXPECT_TRUE(SamePixels(DecodeTiff(tiff), Pattern(40, 40)));
}

TEST(ImagingExport, WritesFilesAndRefusesFormatsWithoutWriter)
{
    const TestFolder folder;
    const std::filesystem::path& dir = folder.Path();
    const ImgXOptBlk options("COMPRESS = ON\rLOSSY_QUALITY = 99");
    const QImage picture = ImgIncreaseColors(Pattern(70, 30));
    for (const char* format : {"JPG", "PNG", "BMP", "TIF"}) {
        const std::string path = (dir / (std::string("out.") + format)).string();
        ImgXWriteImage(path, format, picture, options);
        ImgImage back = ImgOpenSolo(path, format);
        EXPECT_EQ(ImgGetInfo(back).width, 70) << format;
    }
    // GIF can be read but not written. The refusal has to come before the file is created, as the
    // next check shows.
    EXPECT_THROW(ImgXWriteImage((dir / "out.gif").string(), "GIF", picture, options), XImagingError);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.gif"));
    // The folder does not exist, so this covers a failure to open the output file, reported by the
    // same exception type.
    EXPECT_THROW(ImgXWriteImage((dir / "missing" / "out.jpg").string(), "JPG", picture, options),
                 XImagingError);
}

TEST(ImagingDraw, DrawsStretchedIntoTheTarget)
{
    QImage canvas(100, 50, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QImage black = NewBilevelImage(32, 32);
    black.fill(1);
    {
        // The painter lives in its own block because it has to finish before the canvas is read.
        QPainter painter(&canvas);
        ImgDrawImage(black, painter, QRect(10, 10, 20, 10));
    }
    // The target covers columns 10 to 29 and rows 10 to 19: (15, 15) lies inside it and (40, 15)
    // outside, where the white must be untouched.
    EXPECT_EQ(qGray(canvas.pixel(15, 15)), 0);
    EXPECT_EQ(qGray(canvas.pixel(40, 15)), 255);
}

TEST(ImagingClipboard, WithoutApplicationThereIsNoClipboard)
{
    // This needs a process without a Qt application. The next test keeps its application local for
    // that reason; one created in main would make this assertion fail.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(ImgClipboardHasImage());
    EXPECT_THROW(ImgFromClipboard(), XImagingError);
    EXPECT_THROW(ImgToClipboard(Pattern(8, 8)), XImagingError);
}

TEST(ImagingClipboard, PicturesAndMetafilesComeBack)
{
    int argc = 1;
    char name[] = "imaging_test";
    char* argv[] = {name, nullptr};
    // Qt keeps referring to argc and argv for the life of the application, so they are declared
    // before it and outlive it.
    QGuiApplication app(argc, argv);
    const QImage pattern = Pattern(40, 20);
    ImgToClipboard(pattern);
    ASSERT_TRUE(ImgClipboardHasImage());
    ClipboardPicture picture = ImgFromClipboard();
    ASSERT_TRUE(std::holds_alternative<QImage>(picture));
    EXPECT_TRUE(SamePixels(ImgReduceColors(std::get<QImage>(picture)), pattern));

    const std::vector<std::uint8_t> wmf = StretchDibMetafile(ImgGetDIB(pattern), 40, 20, 40, 20);
    auto* data = new QMimeData; // the clipboard takes it over
    // The metafile travels as raw bytes under its own type and must come back as a Metafile with
    // identical bytes, not as a rendered image.
    data->setData(kMetafileMimeType, QByteArray(reinterpret_cast<const char*>(wmf.data()),
                                                static_cast<qsizetype>(wmf.size())));
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(ImgClipboardHasImage());
    picture = ImgFromClipboard();
    ASSERT_TRUE(std::holds_alternative<Metafile>(picture));
    EXPECT_EQ(std::get<Metafile>(picture).Bytes(), wmf);

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(ImgClipboardHasImage());
}

TEST(ImagingLimits, ColourPicturesAreHeldToTheirPixelBudget)
{
    // 16384 * 16384 is 268435456 pixels, allowed by the general limit but over the smaller budget
    // for colour.
    EXPECT_NO_THROW(CheckImageSize(16384, 16384));
    EXPECT_THROW(CheckColourImageSize(16384, 16384), XImagingError);
    // Here the side is too long, although 65536 pixels in total would be few.
    EXPECT_THROW(CheckImageSize(65536, 1), XImagingError);
    EXPECT_THROW(CheckImageSize(0, 10), XImagingError);
    // A bilevel page may be scaled fast far beyond what a smooth (grey) copy may take.
    const QImage page = NewBilevelImage(64, 64);
    // 256000000 pixels pass the general limit, but a smooth copy is grey and is held to the
    // stricter budget.
    EXPECT_THROW(ImgCopy(page, 16000, 16000, ScaleMode::Smooth), XImagingError);
}

TEST(ImagingLimits, TiffDeclaringAHugeColourPageIsRefused)
{
    std::vector<std::uint8_t> tiff = EncodeRgbTiff(AsColour(Pattern(8, 8)), 0, false);
    // ImageWidth and ImageLength become 10,000: within the bilevel limit, beyond the colour one.
    const TiffInfo before = ReadTiffInfo(tiff);
    ASSERT_EQ(before.width, 8);
    // Bytes 4 to 7 of the file header give the position of the first directory, read here as
    // little-endian. The top byte is cast first so that the shift by 24 stays unsigned.
    const std::uint32_t ifd = tiff[4] | tiff[5] << 8 | tiff[6] << 16 | static_cast<std::uint32_t>(tiff[7]) << 24;
    const unsigned count = tiff[ifd] | tiff[ifd + 1] << 8;
    for (unsigned i = 0; i < count; ++i) {
        // The directory starts with a two-byte count, followed by entries of 12 bytes: tag at 0,
        // type at 2, number of values at 4, and the value itself at 8.
        const std::size_t e = ifd + 2 + 12 * i;
        const unsigned tag = tiff[e] | tiff[e + 1] << 8;
        if (tag == 256 || tag == 257) {
            // 0x2710 is 10000, stored low byte first. The old value was 8, so any higher bytes are
            // already zero.
            tiff[e + 8] = 0x10;
            tiff[e + 9] = 0x27;
        }
    }
    // Reading the header alone still works and reports the claimed size; the refusal belongs to
    // decoding.
    EXPECT_EQ(ReadTiffInfo(tiff).width, 10000);
    try {
        DecodeTiff(tiff);
        FAIL() << "decoded";
    } catch (const XImagingError& e) {
        // The file holds data for 8 by 8 pixels, so decoding would fail in any case. The exact
        // text proves that the pixel budget stopped it before the missing data did.
        EXPECT_EQ(std::string(e.what()), "The picture has more pixels than can be held.");
    }
}
