/*
 * Converts between device-independent bitmaps in memory and QImage. Reading runs in a fixed order,
 * because a shared offset moves past the header and masks, then past the palette, to the pixels;
 * uncompressed rows and run-length streams then take separate paths. The header and palette steps
 * check the fields on which the later steps rely. Writing produces a 40-byte header with bottom-up
 * rows, at 1 bit per pixel for the bilevel form and 24 for everything else.
 */
#include "platform/imaging/imagingdib.h"

#include "platform/imaging/imagingconvert.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/imagingrle.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Being noreturn, it lets the checks below read straight on: what follows a failed test can take
// the tested condition as met.
[[noreturn]] void Bad(const char* why) { throw XImagingError(ImagingText(46106, {why})); }

// Reads little-endian whatever the host's byte order. There is no bounds check here, so the caller
// must know that four bytes exist at the offset. The casts to unsigned come before the shifts, so
// a top byte of 0x80 or more does not reach a sign bit.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

void Put16(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

struct DibHeader {
    std::uint32_t size = 0;
    // Wider than the 32-bit field, so that negating the lowest possible height cannot overflow.
    long long width = 0;
    long long height = 0; // negative: rows from the top down
    int bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0; // bytes of the rows; what a run-length stream holds
    std::uint32_t coloursUsed = 0;
    std::int32_t pixelsPerMetre = 0;
    std::uint32_t masks[3] = {0, 0, 0};
    // Set for the 12-byte header, whose palette entries take 3 bytes instead of 4.
    bool core = false;
};

constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;

bool IsRunLength(const DibHeader& h) { return h.compression == kBiRle8 || h.compression == kBiRle4; }

// Fills the header from the start of the block and leaves `at` just past the header and any
// separate masks, where the palette begins. On return the bit count is one that DecodeRow handles,
// a run-length bitmap has 4 or 8 bits and is not top-down, and the size has passed the layer's
// check.
DibHeader ReadHeader(std::span<const std::uint8_t> dib, std::size_t& at)
{
    // Twelve bytes cover the short header completely; the longer one is read only after its stated
    // size is found to fit in the block.
    if (dib.size() < 12)
        Bad("shorter than its header");
    DibHeader h;
    h.size = U32(dib, 0);
    if (h.size == 12) {
        h.core = true;
        // These fields are unsigned 16-bit, so this header cannot describe a top-down bitmap. Its
        // compression stays at the default 0, which is kBiRgb.
        h.width = U16(dib, 4);
        h.height = U16(dib, 6);
        h.bitCount = U16(dib, 10);
    } else if (h.size >= 40 && h.size <= dib.size()) {
        h.width = static_cast<std::int32_t>(U32(dib, 4));
        h.height = static_cast<std::int32_t>(U32(dib, 8));
        h.bitCount = U16(dib, 14);
        h.compression = U32(dib, 16);
        h.imageSize = U32(dib, 20);
        h.pixelsPerMetre = static_cast<std::int32_t>(U32(dib, 24));
        h.coloursUsed = U32(dib, 32);
    } else {
        Bad("unknown header");
    }
    at = h.size;
    if (h.compression == kBiBitfields) {
        if (h.bitCount != 16 && h.bitCount != 32)
            Bad("bit fields on a palette bitmap");
        // Offset 40 serves both layouts: directly behind a 40-byte header, or inside a header of
        // 52 bytes or more. Only in the first case must `at` move on to 52.
        std::size_t m = 40;
        if (h.size == 40) { // the three masks follow the short header
            if (dib.size() < 52)
                Bad("masks missing");
            at = 52;
        } else if (h.size < 52) {
            Bad("masks missing");
        }
        for (int i = 0; i < 3; ++i)
            h.masks[i] = U32(dib, m + 4 * static_cast<std::size_t>(i));
    } else if (IsRunLength(h)) {
        if (h.bitCount != (h.compression == kBiRle8 ? 8 : 4))
            Bad("run-length compression of another bit count");
        // A run-length stream is drawn from the bottom row up; Windows refuses it top-down.
        if (h.height < 0)
            Bad("top-down run-length bitmap");
    } else if (h.compression != kBiRgb) {
        Bad("compressed bitmaps are not supported");
    }
    switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: Bad("unsupported bits per pixel");
    }
    const long long rows = h.height < 0 ? -h.height : h.height;
    // True-colour rows are held at 32 bits per pixel, so they get the colour pictures' cap.
    if (h.bitCount > 8)
        CheckColourImageSize(h.width, rows);
    else
        CheckImageSize(h.width, rows);
    return h;
}

// Returns an empty table above 8 bits per pixel; otherwise the table has exactly 2, 16 or 256
// entries. In both cases `at` ends at the first pixel byte.
QList<QRgb> ReadPalette(std::span<const std::uint8_t> dib, const DibHeader& h, std::size_t& at)
{
    QList<QRgb> table;
    if (h.bitCount > 8) {
        // A palette beside true-colour pixels is only an optimisation hint; skip it.
        if (!h.core)
            at += std::size_t{h.coloursUsed} * 4;
        if (at > dib.size())
            Bad("colour table longer than the block");
        return table;
    }
    const std::uint32_t maxColours = 1u << h.bitCount;
    // Zero stands for a full palette, for example 16 entries at 4 bits per pixel.
    const std::uint32_t count = h.coloursUsed ? h.coloursUsed : maxColours;
    if (count > maxColours)
        Bad("too many colours");
    const std::size_t entry = h.core ? 3 : 4;
    if (at + std::size_t{count} * entry > dib.size())
        Bad("colour table longer than the block");
    // Entries are stored blue, green, red; the fourth byte of the longer form is ignored.
    for (std::uint32_t i = 0; i < count; ++i, at += entry)
        table.push_back(qRgb(dib[at + 2], dib[at + 1], dib[at]));
    // A short palette is filled up with black, so that every index the pixels can hold has an
    // entry.
    while (table.size() < static_cast<int>(maxColours))
        table.push_back(qRgb(0, 0, 0));
    return table;
}

// Value of a bit-field channel scaled to 0..255.
int Channel(std::uint32_t pixel, std::uint32_t mask)
{
    // Without this return the loop below would never end, since a zero mask has no set bit to
    // find.
    if (!mask)
        return 0;
    int shift = 0;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    // After the shift the mask is also the channel's largest value, so it serves as the divisor.
    // Pixel 0x4000 with mask 0x7C00 gives shift 10, mask 31 and v 16, and 16 * 255 / 31 is 131.
    const std::uint32_t v = (pixel >> shift) & mask;
    return static_cast<int>(v * 255u / mask);
}

// Unpacks one stored row into row y of an image whose format DecodeRows chose for the same bit
// count. It checks no lengths itself; DecodeRows has made sure that all rows lie within the block.
void DecodeRow(const std::uint8_t* in, QImage& image, int y, const DibHeader& h)
{
    const int w = image.width();
    switch (h.bitCount) {
    case 1:
        // Both sides keep the leftmost pixel in the top bit, so the bytes carry over unchanged.
        std::memcpy(image.scanLine(y), in, static_cast<std::size_t>((w + 7) / 8));
        break;
    case 4: {
        std::uint8_t* out = image.scanLine(y);
        // The high half of a byte is the left pixel: 0x3A gives index 3, then 10. Each index gets
        // a byte of its own because the target is Format_Indexed8.
        for (int x = 0; x < w; ++x)
            out[x] = (x & 1) ? (in[x / 2] & 0x0F) : (in[x / 2] >> 4);
        break;
    }
    case 8:
        std::memcpy(image.scanLine(y), in, static_cast<std::size_t>(w));
        break;
    case 16: {
        // Without bit fields a 16-bit pixel has five bits per channel, red highest, and the top
        // bit is unused.
        const std::uint32_t r = h.compression == kBiBitfields ? h.masks[0] : 0x7C00;
        const std::uint32_t g = h.compression == kBiBitfields ? h.masks[1] : 0x03E0;
        const std::uint32_t b = h.compression == kBiBitfields ? h.masks[2] : 0x001F;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = static_cast<std::uint32_t>(in[2 * x] | in[2 * x + 1] << 8);
            out[x] = qRgb(Channel(p, r), Channel(p, g), Channel(p, b));
        }
        break;
    }
    case 24: {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
        break;
    }
    case 32: {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = static_cast<std::uint32_t>(in[4 * x]) | in[4 * x + 1] << 8 |
                                    in[4 * x + 2] << 16 | static_cast<std::uint32_t>(in[4 * x + 3]) << 24;
            out[x] = h.compression == kBiBitfields
                         ? qRgb(Channel(p, h.masks[0]), Channel(p, h.masks[1]), Channel(p, h.masks[2]))
                         : qRgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
        }
        break;
    }
    }
}

QImage NewDibImage(int width, int rows, QImage::Format format)
{
    QImage image(width, rows, format);
    if (image.isNull())
        throw XImagingError(ImagingText(46101));
    return image;
}

QImage DecodeRows(std::span<const std::uint8_t> dib, std::size_t at, const DibHeader& h,
                  const QList<QRgb>& table)
{
    const int width = static_cast<int>(h.width);
    const int rows = static_cast<int>(h.height < 0 ? -h.height : h.height);
    // Rows are padded to whole 32-bit words: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 is
    // 8 words, so 32 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(h.bitCount) + 31) / 32 * 4;
    // The offset is tested first so that the unsigned subtraction cannot wrap round.
    if (at > dib.size() || stride * static_cast<std::size_t>(rows) > dib.size() - at)
        Bad("the rows are longer than the block");

    const QImage::Format format = h.bitCount == 1 ? QImage::Format_Mono
                                  : h.bitCount <= 8 ? QImage::Format_Indexed8
                                                    : QImage::Format_RGB32;
    QImage image = NewDibImage(width, rows, format);
    if (h.bitCount <= 8)
        image.setColorTable(table);
    for (int r = 0; r < rows; ++r) {
        // Stored row 0 is the bottom of the picture unless the height is negative.
        const int y = h.height < 0 ? r : rows - 1 - r;
        DecodeRow(dib.data() + at + stride * static_cast<std::size_t>(r), image, y, h);
    }
    return image;
}

// Gives the pixels a run-length stream never reached the white of the paper beneath them:
// the palette's own white when it has one, else a white entry added to it, else (a full
// palette without white) the picture held in true colour.
void PaintGapsWhite(QImage& image, const std::vector<RleGap>& gaps)
{
    if (gaps.empty())
        return;
    const QRgb white = qRgb(255, 255, 255);
    QList<QRgb> table = image.colorTable();
    int paper = static_cast<int>(table.indexOf(white));
    if (paper < 0 && table.size() < 256) {
        // A 4-bit palette has 16 entries, so white becomes index 16, which no 4-bit pixel can
        // hold; the pixels already drawn keep their colours.
        paper = static_cast<int>(table.size());
        table.push_back(white);
        image.setColorTable(table);
    }
    if (paper < 0) {
        // From here a negative `paper` means that the image holds 32-bit pixels, and the loop
        // below writes colours instead of indices.
        CheckColourImageSize(image.width(), image.height());
        image = image.convertToFormat(QImage::Format_RGB32);
        if (image.isNull())
            throw XImagingError(ImagingText(46101));
    }
    const std::size_t width = static_cast<std::size_t>(image.width());
    const int height = image.height();
    for (const RleGap& gap : gaps) {
        // Gap positions count pixels from the left end of the bottom row upwards, with `last`
        // exclusive, and a gap may span rows. At width 10 a gap from 25 to 32 is painted as 5
        // pixels from x = 5 in the third row from the bottom, then 2 pixels from x = 0 in the row
        // above.
        for (std::size_t p = gap.first; p < gap.last;) {
            const std::size_t x = p % width;
            const std::size_t n = std::min(width - x, gap.last - p);
            const int y = height - 1 - static_cast<int>(p / width);
            if (paper >= 0) {
                std::memset(image.scanLine(y) + x, paper, n);
            } else {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
                std::fill(row, row + n, white);
            }
            p += n;
        }
    }
}

QImage DecodeRunLength(std::span<const std::uint8_t> stream, const DibHeader& h,
                       const QList<QRgb>& table)
{
    // The image size, when the header gives it, is where the stream ends; a block that ends
    // sooner ends the stream sooner.
    if (h.imageSize > 0 && h.imageSize < stream.size())
        stream = stream.first(h.imageSize);
    // The height needs no sign handling, since ReadHeader refuses top-down run-length bitmaps.
    // Streams of 4 bits also decode into one byte per pixel.
    QImage image = NewDibImage(static_cast<int>(h.width), static_cast<int>(h.height),
                               QImage::Format_Indexed8);
    image.setColorTable(table);
    // A new QImage has undefined pixels; this gives each one a valid index before the stream is
    // drawn.
    image.fill(0);
    PaintGapsWhite(image, DecodeRunLengthRows(stream, h.bitCount, image));
    return image;
}

} // namespace

QImage ImgFromDIB(std::span<const std::uint8_t> dib)
{
    std::size_t at = 0;
    const DibHeader h = ReadHeader(dib, at);
    const QList<QRgb> table = ReadPalette(dib, h, at);
    QImage image = IsRunLength(h) ? DecodeRunLength(dib.subspan(at), h, table)
                                  : DecodeRows(dib, at, h, table);
    // Without a positive resolution in the header the image keeps the one QImage gave it.
    if (h.pixelsPerMetre > 0) {
        image.setDotsPerMeterX(h.pixelsPerMetre);
        image.setDotsPerMeterY(h.pixelsPerMetre);
    }
    return image;
}

std::vector<std::uint8_t> ImgGetDIB(const QImage& image)
{
    // Only the exact white-then-black form is written as 1 bit; a Format_Mono image with other
    // colours goes out as 24 bits.
    const bool bilevel = IsBilevel(image);
    const QImage source = bilevel ? image : image.convertToFormat(QImage::Format_RGB888);
    if (source.isNull())
        throw XImagingError(ImagingText(46101));
    const int w = source.width(), h = source.height();
    const int bits = bilevel ? 1 : 24;
    const std::size_t stride = (static_cast<std::size_t>(w) * bits + 31) / 32 * 4;
    std::vector<std::uint8_t> dib;
    dib.reserve(40 + 8 + stride * static_cast<std::size_t>(h));
    Put32(dib, 40);
    Put32(dib, static_cast<std::uint32_t>(w));
    // The positive height declares bottom-up rows, which the loop below must match.
    Put32(dib, static_cast<std::uint32_t>(h));
    Put16(dib, 1);
    Put16(dib, static_cast<std::uint32_t>(bits));
    Put32(dib, kBiRgb);
    Put32(dib, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(h)));
    Put32(dib, static_cast<std::uint32_t>(source.dotsPerMeterX()));
    Put32(dib, static_cast<std::uint32_t>(source.dotsPerMeterY()));
    Put32(dib, bilevel ? 2 : 0);
    Put32(dib, 0);
    if (bilevel) {
        // Same order as the bilevel form, so the bits need no inverting and ImgFromDIB gives back
        // an image that IsBilevel accepts.
        Put32(dib, 0x00FFFFFF); // colour 0 white
        Put32(dib, 0x00000000); // colour 1 black
    }
    const std::size_t rowsAt = dib.size();
    // The zero fill also sets the padding bytes at the end of each row, which the loop does not
    // write.
    dib.resize(rowsAt + stride * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = dib.data() + rowsAt + stride * static_cast<std::size_t>(h - 1 - y);
        const std::uint8_t* in = source.constScanLine(y);
        if (bilevel) {
            std::memcpy(out, in, static_cast<std::size_t>((w + 7) / 8));
        } else {
            for (int x = 0; x < w; ++x) { // RGB in the image, BGR in the DIB
                out[3 * x] = in[3 * x + 2];
                out[3 * x + 1] = in[3 * x + 1];
                out[3 * x + 2] = in[3 * x];
            }
        }
    }
    return dib;
}
