// Grey TIFF pages as scanners write them: read straight into 8-bit grey when they are plain
// strips of a lossless compression, through RGBA otherwise, and never a crash on damage.

#include "platform/imaging/imagingconvert.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/imagingimage.h"
#include "platform/imaging/imagingresolution.h"
#include "platform/imaging/imagingtiff.h"
#include "platform/imagingpictures.h"
#include "testfolder.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

using namespace testpictures;

namespace {

// Brace lists fill these fields by position, so a new field belongs at the end. Fields left out
// keep their defaults: {"LZW", COMPRESSION_LZW} is a top-left, black-is-zero page in strips
// without a predictor.
struct GreyForm {
    const char* name;
    std::uint16_t compression = COMPRESSION_NONE;
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    std::uint16_t predictor = PREDICTOR_NONE;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    bool tiled = false;
};

// A grey ramp with the pattern's black pixels dark, so that every value 0..255 occurs and the
// picture still reduces to the pattern.
QImage GreyPage(const QImage& pattern)
{
    // Black pixels land in 0..127 and white ones in 128..255, so a cut between 127 and 128 gives
    // the pattern back. A black pixel at (3,4) becomes 7; a white one at (2,5) becomes 128 + 19 =
    // 147.
    QImage grey(pattern.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            grey.scanLine(y)[x] = static_cast<std::uint8_t>(
                pattern.pixelIndex(x, y) ? (x + y) % 128 : 128 + (x * 7 + y) % 128);
    return grey;
}

// The grey picture as a TIFF file written by libtiff in the given form, rows in file order.
std::vector<std::uint8_t> GreyTiff(const QImage& grey, const GreyForm& form, int dpi = 300)
{
    TestFolder folder;
    const std::string path = folder.File("page.tif");
    {
        TIFF* t = TIFFOpen(path.c_str(), "w");
        if (!t)
            return {};
        const auto w = static_cast<std::uint32_t>(grey.width());
        const auto h = static_cast<std::uint32_t>(grey.height());
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, form.photometric);
        TIFFSetField(t, TIFFTAG_COMPRESSION, form.compression);
        // Orientation is stored as a tag and the rows are still written in the order of the
        // picture, so a bottom-left page means the same picture upside down.
        TIFFSetField(t, TIFFTAG_ORIENTATION, form.orientation);
        // The predictor tag belongs to the codec and is known to libtiff once a compression such
        // as LZW has been set. It therefore follows TIFFTAG_COMPRESSION, and is left out for the
        // forms that have no predictor.
        if (form.predictor != PREDICTOR_NONE)
            TIFFSetField(t, TIFFTAG_PREDICTOR, form.predictor);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(dpi));
        TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(dpi));
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // A white-is-zero page stores the inverse, so 20 goes into the file as 235 and has to be
        // decoded as 20 again. Strips and tiles share this step, and the expected grey stays the
        // same for both photometric forms.
        auto sample = [&](std::uint32_t x, std::uint32_t y) {
            const std::uint8_t v = grey.constScanLine(static_cast<int>(y))[x];
            return form.photometric == PHOTOMETRIC_MINISWHITE ? static_cast<std::uint8_t>(255 - v) : v;
        };
        if (form.tiled) {
            TIFFSetField(t, TIFFTAG_TILEWIDTH, 16);
            TIFFSetField(t, TIFFTAG_TILELENGTH, 16);
            std::vector<std::uint8_t> tile(16 * 16);
            for (std::uint32_t ty = 0; ty < h; ty += 16)
                for (std::uint32_t tx = 0; tx < w; tx += 16) {
                    // The 256 cells run row by row: i = 35 is column 3 of row 2. Cells beyond the
                    // picture are set to 0, which also clears what the last tile left in the
                    // reused buffer. At width 37 the third tile has 5 real columns and 11 of
                    // padding.
                    for (std::uint32_t i = 0; i < 256; ++i) {
                        const std::uint32_t x = tx + i % 16, y = ty + i / 16;
                        tile[i] = x < w && y < h ? sample(x, y) : 0;
                    }
                    // libtiff finds the tile from the coordinates of a pixel in it, so the corner
                    // tx, ty is enough and no tile number is needed.
                    TIFFWriteTile(t, tile.data(), tx, ty, 0, 0);
                }
        } else {
            // Three rows to a strip give 41 rows 14 strips, the last with just 2 rows, so the
            // decoder has to cross strip borders and accept a short last strip.
            TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 3);
            std::vector<std::uint8_t> row(w);
            for (std::uint32_t y = 0; y < h; ++y) {
                for (std::uint32_t x = 0; x < w; ++x)
                    row[x] = sample(x, y);
                TIFFWriteScanline(t, row.data(), y, 0);
            }
        }
        // Closing writes the rest of the data and the directory. It has to come before the file is
        // read back below, or the bytes would be an incomplete TIFF.
        TIFFClose(t);
    }
    std::ifstream in(path, std::ios::binary);
    // The braces pick the constructor that takes an iterator pair, so the vector holds the content
    // of the file and no longer depends on the folder.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The grey value of every pixel of a decoded page, whatever its form.
::testing::AssertionResult SameGrey(const QImage& decoded, const QImage& grey)
{
    // Comparing the sizes first keeps the pixel reads below inside both pictures.
    if (decoded.size() != grey.size())
        return ::testing::AssertionFailure() << "size " << decoded.width() << "x" << decoded.height();
    // qGray weighs red, green and blue as 11, 16 and 5 parts of 32, so equal channels of value v
    // give exactly v. That allows an exact comparison for RGBA and grey results alike.
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (qGray(decoded.pixel(x, y)) != grey.constScanLine(y)[x])
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": "
                                                     << qGray(decoded.pixel(x, y)) << " for "
                                                     << int(grey.constScanLine(y)[x]);
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ImagingGreyTiff, ScannerPagesDecodeStraightToGreyWithEveryValueKept)
{
    const std::vector<GreyForm> forms = {
        {"uncompressed"},
        {"LZW", COMPRESSION_LZW},
        {"LZW with differencing", COMPRESSION_LZW, PHOTOMETRIC_MINISBLACK, PREDICTOR_HORIZONTAL},
        {"Deflate", COMPRESSION_ADOBE_DEFLATE},
        {"PackBits", COMPRESSION_PACKBITS},
        {"white is zero", COMPRESSION_NONE, PHOTOMETRIC_MINISWHITE},
        {"white is zero, LZW", COMPRESSION_LZW, PHOTOMETRIC_MINISWHITE},
    };
    // None of these widths is a multiple of 4, while QImage pads its rows to 4 bytes: 45 pixels
    // take 48 bytes and 259 take 260. A decoder that ignored the padding would shear the picture.
    for (int width : {1, 45, 259}) {
        const QImage pattern = Pattern(width, 41, static_cast<unsigned>(width));
        const QImage grey = GreyPage(pattern);
        for (const GreyForm& form : forms) {
            SCOPED_TRACE(std::string(form.name) + " width " + std::to_string(width));
            const QImage back = DecodeTiff(GreyTiff(grey, form));
            EXPECT_EQ(back.format(), QImage::Format_Grayscale8);
            EXPECT_TRUE(SameGrey(back, grey));
            // Qt keeps whole dots per metre: 300 dpi becomes 11811, which is 299.9994 dpi on the
            // way back, so the conversion must round and not cut.
            EXPECT_EQ(PixelsPerMetreToDpi(back.dotsPerMeterX()), 300);
            EXPECT_TRUE(IsBilevel(ImgReduceColors(back)));
            // Both sides go through the same reduction, so the grey page must end up as the same
            // picture as the bilevel pattern it was made from.
            EXPECT_EQ(ImgReduceColors(back), ImgReduceColors(pattern));
        }
    }
}

TEST(ImagingGreyTiff, OtherGreyPagesStillDecodeThroughRgba)
{
    const QImage pattern = Pattern(37, 29);
    const QImage grey = GreyPage(pattern);
    // Tiles and a bottom-up page take the general road; the bottom-up page comes out upright.
    const QImage tiled = DecodeTiff(GreyTiff(grey, {"tiled", COMPRESSION_LZW, PHOTOMETRIC_MINISBLACK,
                                                    PREDICTOR_NONE, ORIENTATION_TOPLEFT, true}));
    // The pixel format shows which way the page was decoded: the plain strips of the test above
    // give Format_Grayscale8.
    EXPECT_EQ(tiled.format(), QImage::Format_RGBA8888);
    EXPECT_TRUE(SameGrey(tiled, grey));
    const QImage bottomUp = DecodeTiff(GreyTiff(grey, {"bottom-up", COMPRESSION_NONE, PHOTOMETRIC_MINISBLACK,
                                                       PREDICTOR_NONE, ORIENTATION_BOTLEFT}));
    EXPECT_EQ(bottomUp.format(), QImage::Format_RGBA8888);
    // The first row in the file is the bottom row of a bottom-left page, so row 0 of the decoded
    // picture must be row 28 of the grey one.
    EXPECT_TRUE(SameGrey(bottomUp, grey.mirrored(false, true)));
}

TEST(ImagingGreyTiff, OpenedAndLoadedAsAnEightBitFile)
{
    const QImage pattern = Pattern(64, 20);
    const std::vector<std::uint8_t> tiff = GreyTiff(GreyPage(pattern), {"LZW", COMPRESSION_LZW}, 200);
    ImgImage image = ImgOpenMem(tiff, "");
    EXPECT_EQ(image.Format(), "TIF");
    // The depth is asked for before and after ImgLoad, and both answers have to be 8.
    EXPECT_EQ(ImgGetInfo(image).bitsPerPixel, 8);
    EXPECT_EQ(PixelsPerMetreToDpi(ImgGetInfo(image).pixelsPerMetre), 200);
    ImgLoad(image);
    EXPECT_EQ(ImgGetInfo(image).bitsPerPixel, 8);
    EXPECT_EQ(ImgReduceColors(image.Pixels()), ImgReduceColors(pattern));
}

TEST(ImagingGreyTiff, DamagedGreyPagesNeverCrash)
{
    const QImage grey = GreyPage(Pattern(90, 60));
    for (const GreyForm& form : {GreyForm{"uncompressed"}, GreyForm{"LZW", COMPRESSION_LZW}}) {
        SCOPED_TRACE(form.name);
        // The fixed seed repeats the same damage on each run. An exception other than
        // XImagingError is not caught by the helper and fails the test.
        ExpectDamagedTiffsDecodeOrAreRefused(GreyTiff(grey, form), 11);
    }
}

TEST(ImagingGreyTiff, PageDeclaringMorePixelsThanAreHeldIsRefused)
{
    std::vector<std::uint8_t> tiff = GreyTiff(GreyPage(Pattern(8, 8)), {"uncompressed"});
    // ImageWidth and ImageLength become 10,000: a grey page is held to the colour budget.
    const std::uint32_t ifd = tiff[4] | tiff[5] << 8 | tiff[6] << 16 | static_cast<std::uint32_t>(tiff[7]) << 24;
    const unsigned count = tiff[ifd] | tiff[ifd + 1] << 8;
    for (unsigned i = 0; i < count; ++i) {
        // The directory is a 2-byte count followed by entries of 12 bytes: tag (2), type (2),
        // count (4) and value (4). The value therefore starts 8 bytes into the entry.
        const std::size_t e = ifd + 2 + 12 * i;
        const unsigned tag = tiff[e] | tiff[e + 1] << 8;
        if (tag == TIFFTAG_IMAGEWIDTH || tag == TIFFTAG_IMAGELENGTH) {
            // 0x2710 is 10,000, low byte first. The two upper bytes of the field are already 0 for
            // a size of 8, so the change works for a 16-bit and a 32-bit entry.
            tiff[e + 8] = 0x10;
            tiff[e + 9] = 0x27;
        }
    }
    // The changed header must be readable as such, or the refusal below could have another cause.
    ASSERT_EQ(ReadTiffInfo(tiff).width, 10000);
    try {
        DecodeTiff(tiff);
        FAIL() << "decoded";
    } catch (const XImagingError& e) {
        // Damage of other kinds raises the same exception type, so the text is compared to be sure
        // that the pixel limit was the reason.
        EXPECT_EQ(std::string(e.what()), "The picture has more pixels than can be held.");
    }
}

namespace {

// A one-pixel TIFF page, uncompressed, with the given sample tags and a strip of one byte.
std::vector<std::uint8_t> OnePixelTiff(std::uint16_t bitsPerSample, std::uint16_t samplesPerPixel)
{
    // The 8-byte header points to a directory at offset 16. The single strip byte, 0x80, sits at
    // offset 8 and is followed by padding; StripOffsets below repeats that 8, so the two must
    // change together.
    std::vector<std::uint8_t> t = {'I', 'I', 42, 0, 16, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0};
    // TIFF wants the entries in ascending order of tag, so a new one has to go in its place by
    // number.
    const std::pair<std::uint16_t, std::uint32_t> entries[] = {
        {TIFFTAG_IMAGEWIDTH, 1}, {TIFFTAG_IMAGELENGTH, 1}, {TIFFTAG_BITSPERSAMPLE, bitsPerSample},
        {TIFFTAG_COMPRESSION, COMPRESSION_NONE}, {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK},
        {TIFFTAG_STRIPOFFSETS, 8}, {TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel},
        {TIFFTAG_ROWSPERSTRIP, 1}, {TIFFTAG_STRIPBYTECOUNTS, 1},
    };
    Put16(t, static_cast<unsigned>(std::size(entries)));
    for (const auto& [tag, value] : entries) {
        const bool isLong = tag == TIFFTAG_STRIPOFFSETS || tag == TIFFTAG_STRIPBYTECOUNTS;
        Put16(t, tag);
        Put16(t, isLong ? TIFF_LONG : TIFF_SHORT);
        Put32(t, 1);
        // A 16-bit value occupies the first two bytes of the 4-byte field. Written low byte first,
        // a value below 65536 lands there by itself, so one call serves both types.
        Put32(t, value);
    }
    // A next-directory offset of 0 ends the chain: the file has one page.
    Put32(t, 0);
    return t;
}

} // namespace

TEST(ImagingTiffHeader, BitsPerPixelOfAnySampleTagsFitAnInt)
{
    // The product is capped at the largest int. 32768 * 65535 is 2,147,450,880 and still fits,
    // 32,767 below the limit; one more bit per sample gives 2,147,516,415 and must be capped.
    const struct {
        std::uint16_t bitsPerSample, samplesPerPixel;
        int bitsPerPixel;
    } cases[] = {
        {8, 1, 8},
        {16, 65535, 16 * 65535},
        {65535, 65535, std::numeric_limits<int>::max()}, // 65535 * 65535 overflows an int
        {32768, 65535, 32768 * 65535},                    // the largest product that fits
        {32769, 65535, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> tiff = OnePixelTiff(c.bitsPerSample, c.samplesPerPixel);
        const TiffInfo info = ReadTiffInfo(tiff);
        EXPECT_EQ(info.width, 1);
        EXPECT_EQ(info.bitsPerPixel, c.bitsPerPixel) << c.bitsPerSample << " x " << c.samplesPerPixel;
        // The plain 8-bit page is not decoded here. The others declare far more bits than their
        // one strip byte holds and must be refused.
        if (c.bitsPerPixel > 64) {
            EXPECT_THROW(DecodeTiff(tiff), XImagingError) << c.bitsPerSample << " x " << c.samplesPerPixel;
        }
    }
}
