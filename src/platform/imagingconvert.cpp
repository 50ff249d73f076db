/*
 * Converts pictures to one-bit black on white and to 24-bit colour, and flips, scales and widens
 * them. ImgReduceColors picks a converter by pixel format; each one draws its result from
 * NewBilevelImage, which checks the size and hands out a white page, so converters need only set
 * the black bits. Throughout, bit 0 is white and bit 1 black, with the leftmost pixel in the top
 * bit. IsBilevel recognises such pictures by their exact colour table, and ImgCopy and
 * PadImageWidth rely on it to keep them bilevel.
 */
#include "platform/imagingconvert.h"

#include "platform/imagingerror.h"

#include <QPainter>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

const QList<QRgb> kBilevelColours = {qRgb(255, 255, 255), qRgb(0, 0, 0)};

// The weights add up to 256, so white stays exactly 255 after the shift.
int Luminance(int r, int g, int b) { return (r * 77 + g * 150 + b * 29) >> 8; }

// A colour as it looks on white paper.
int LuminanceOnWhite(QRgb c)
{
    const int a = qAlpha(c);
    // Blends with white by alpha: a fully transparent pixel gives 255 whatever its colour, and
    // black at alpha 128 gives 127, which still counts as black.
    auto over = [a](int v) { return (v * a + 255 * (255 - a)) / 255; };
    return Luminance(over(qRed(c)), over(qGreen(c)), over(qBlue(c)));
}

bool IsBlack(int luminance) { return luminance < 128; }

// Zeroes (whitens) the bits past the width in each row, so that equal pictures have equal bytes.
void ClearTailBits(QImage& image)
{
    const int w = image.width();
    const int fullBytes = w / 8;
    const int rest = w % 8;
    const int used = (w + 7) / 8;
    for (int y = 0; y < image.height(); ++y) {
        std::uint8_t* row = image.scanLine(y);
        // For a width of 10, rest is 2 and the mask is 0xC0, which keeps the two real pixels of
        // the second byte.
        if (rest)
            row[fullBytes] &= static_cast<std::uint8_t>(0xFF << (8 - rest));
        std::memset(row + used, 0, static_cast<std::size_t>(image.bytesPerLine() - used));
    }
}

// Packs one row of per-pixel decisions (black(x) true for black) into bilevel bits.
template <class BlackAt>
void PackRow(std::uint8_t* out, int width, BlackAt black)
{
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        unsigned byte = 0;
        for (int b = 0; b < 8; ++b)
            byte = (byte << 1) | (black(x + b) ? 1u : 0u);
        *out++ = static_cast<std::uint8_t>(byte);
    }
    // The last one to seven pixels are shifted up to the top of their byte, leaving zero (white)
    // bits below. Bytes after this one are not touched, so the row must have been zeroed
    // beforehand.
    if (x < width) {
        unsigned byte = 0;
        int b = 0;
        for (; x < width; ++x, ++b)
            byte = (byte << 1) | (black(x) ? 1u : 0u);
        *out = static_cast<std::uint8_t>(byte << (8 - b));
    }
}

QImage FromMono(const QImage& source)
{
    // Format_MonoLSB keeps its first pixel in the lowest bit; the conversion puts the bits in the
    // order the output uses.
    QImage mono = source.format() == QImage::Format_Mono
                      ? source
                      : source.convertToFormat(QImage::Format_Mono);
    const QList<QRgb> table = mono.colorTable();
    const int l0 = table.size() > 0 ? LuminanceOnWhite(table[0]) : 255;
    const int l1 = table.size() > 1 ? LuminanceOnWhite(table[1]) : 0;
    QImage out = NewBilevelImage(mono.width(), mono.height());
    const int rowBytes = (mono.width() + 7) / 8;
    // Only the order of the two colours matters, not the black threshold, so two dark or two light
    // shades still give a readable picture. Equal shades are copied as they stand.
    const bool invert = l0 < l1;
    for (int y = 0; y < mono.height(); ++y) {
        const std::uint8_t* in = mono.constScanLine(y);
        std::uint8_t* o = out.scanLine(y);
        for (int i = 0; i < rowBytes; ++i)
            o[i] = invert ? static_cast<std::uint8_t>(~in[i]) : in[i];
    }
    // Must follow the loop, since inverting turns zero tail bits into ones.
    ClearTailBits(out);
    return out;
}

QImage FromIndexed(const QImage& image)
{
    const QList<QRgb> table = image.colorTable();
    std::array<bool, 256> black{}; // indices outside the table stay white
    // Two different colours are told apart by which is darker: with greys 200 and 250, the 200
    // becomes black although both lie above the threshold. If they are equally light, index 1
    // becomes black. Other tables are judged entry by entry.
    if (table.size() == 2 && table[0] != table[1]) {
        const bool firstDarker = LuminanceOnWhite(table[0]) < LuminanceOnWhite(table[1]);
        black[0] = firstDarker;
        black[1] = !firstDarker;
    } else {
        for (int i = 0; i < table.size() && i < 256; ++i)
            black[static_cast<std::size_t>(i)] = IsBlack(LuminanceOnWhite(table[i]));
    }
    QImage out = NewBilevelImage(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = image.constScanLine(y);
        PackRow(out.scanLine(y), image.width(), [&](int x) { return black[in[x]]; });
    }
    return out;
}

// Eight grey bytes to one byte of bits, first pixel in the top bit, black (below 128) set.
// The multiplication gathers the eight top bits into the high byte without carries, since
// each lands on a bit of its own.
std::uint8_t PackEightGrey(const std::uint8_t* in)
{
    std::uint64_t v;
    std::memcpy(&v, in, 8);
    // Leaves a 1 in the lowest bit of each byte whose pixel is 128 or more, the light ones.
    const std::uint64_t tops = (v >> 7) & 0x0101010101010101ULL;
    // Pixel i sits at bit 8i, and the factor's bit 9(7 - i) carries it to bit 63 - i, so pixel 0
    // ends on top. The inversion makes dark pixels the set bits: one black pixel followed by seven
    // white ones gathers as 0x7F and comes out as 0x80.
    return static_cast<std::uint8_t>(~((tops * 0x8040201008040201ULL) >> 56));
}

QImage FromGrey(const QImage& image)
{
    static_assert(std::endian::native == std::endian::little, "pixel bytes are read little-endian");
    QImage out = NewBilevelImage(image.width(), image.height());
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = image.constScanLine(y);
        std::uint8_t* o = out.scanLine(y);
        int x = 0;
        for (; x + 8 <= width; x += 8)
            *o++ = PackEightGrey(in + x);
        // The remainder uses the same threshold of 128 as PackEightGrey, so the last columns match
        // the rest.
        if (x < width)
            PackRow(o, width - x, [&](int i) { return in[x + i] < 128; });
    }
    return out;
}

QImage FromColour(const QImage& image)
{
    // LuminanceOnWhite needs colour values not yet multiplied by alpha, so premultiplied formats
    // are converted too.
    const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        throw XImagingError(ImagingText(46101));
    QImage out = NewBilevelImage(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        PackRow(out.scanLine(y), argb.width(),
                [&](int x) { return IsBlack(LuminanceOnWhite(in[x])); });
    }
    return out;
}

} // namespace

QImage NewBilevelImage(int width, int height)
{
    CheckImageSize(width, height);
    QImage image(width, height, QImage::Format_Mono);
    if (image.isNull())
        throw XImagingError(ImagingText(46101));
    // IsBilevel compares against this very table, so a picture without it is not taken for
    // bilevel.
    image.setColorTable(kBilevelColours);
    // A new QImage holds undefined bytes. Index 0 is white, and zeroing also covers the padding
    // that PackRow leaves alone.
    image.fill(0);
    return image;
}

bool IsBilevel(const QImage& image)
{
    return !image.isNull() && image.format() == QImage::Format_Mono &&
           image.colorTable() == kBilevelColours;
}

QImage ImgReduceColors(const QImage& image)
{
    if (image.isNull())
        throw XImagingError(ImagingText(46101));
    CheckImageSize(image.width(), image.height());
    QImage out;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        out = FromMono(image);
        break;
    case QImage::Format_Indexed8:
        out = FromIndexed(image);
        break;
    case QImage::Format_Grayscale8:
        out = FromGrey(image);
        break;
    case QImage::Format_Grayscale16:
        // FromGrey reads one byte per pixel, so 16-bit grey is narrowed first.
        out = FromGrey(image.convertToFormat(QImage::Format_Grayscale8));
        break;
    default:
        out = FromColour(image);
        break;
    }
    // The converters return new pictures that do not carry the source's resolution, so it is
    // copied here for all of them.
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    return out;
}

QImage ImgIncreaseColors(const QImage& image)
{
    // Checked before converting, as RGB888 takes 24 times the space of a one-bit picture.
    CheckColourImageSize(image.width(), image.height());
    QImage out = image.convertToFormat(QImage::Format_RGB888);
    if (out.isNull())
        throw XImagingError(ImagingText(46101));
    return out;
}

void ImgMirror(QImage& image)
{
    // Flips top to bottom; left and right stay. Moving the image in lets Qt reuse its pixels when
    // nobody else shares them.
    image = std::move(image).mirrored(false, true);
}

QImage ImgCopy(const QImage& image, int width, int height, ScaleMode mode)
{
    CheckImageSize(width, height);
    if (image.isNull())
        throw XImagingError(ImagingText(46101));
    QImage out;
    if (mode == ScaleMode::Fast) {
        // Pictures of up to 8 bits per pixel need only the general size check above; deeper ones
        // must also meet the colour limit.
        if (image.depth() > 8)
            CheckColourImageSize(width, height);
        out = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // Fast scaling of a bilevel picture must give Format_Mono back, so a result in another
        // format is reduced again.
        if (IsBilevel(image) && !out.isNull() && out.format() != QImage::Format_Mono)
            out = ImgReduceColors(out);
    } else {
        CheckColourImageSize(width, height);
        // Smooth scaling averages neighbouring pixels, which needs grey levels to hold the result;
        // a one-bit source therefore comes back as more than one bit.
        const QImage source = image.depth() == 1 ? image.convertToFormat(QImage::Format_Grayscale8)
                                                 : image;
        out = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (out.isNull())
        throw XImagingError(ImagingText(46101));
    return out;
}

QImage PadImageWidth(const QImage& image, int multiple)
{
    if (image.isNull() || multiple <= 1 || image.width() % multiple == 0)
        return image;
    // A width of 10 with multiple 32 gives 41 / 32 * 32 = 32. The sum is made in long long and
    // checked before it is narrowed to int.
    const long long padded = (image.width() + static_cast<long long>(multiple) - 1) / multiple * multiple;
    CheckImageSize(padded, image.height());
    const int width = static_cast<int>(padded);
    QImage out;
    if (IsBilevel(image)) {
        out = NewBilevelImage(width, image.height());
        const std::size_t rowBytes = static_cast<std::size_t>((image.width() + 7) / 8);
        // Only the source's own bytes are copied; the added columns are already white.
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(out.scanLine(y), image.constScanLine(y), rowBytes);
        // The copied rows carry the source's unused tail bits; they must read as white.
        const int rest = image.width() % 8;
        if (rest) {
            const std::size_t last = rowBytes - 1;
            for (int y = 0; y < image.height(); ++y)
                out.scanLine(y)[last] &= static_cast<std::uint8_t>(0xFF << (8 - rest));
        }
    } else {
        CheckColourImageSize(width, image.height());
        out = QImage(width, image.height(), QImage::Format_RGB32);
        if (out.isNull())
            throw XImagingError(ImagingText(46101));
        // Filled before drawing, so that the added columns are white and transparent parts of the
        // source show white.
        out.fill(Qt::white);
        QPainter painter(&out);
        painter.drawImage(0, 0, image);
    }
    // Pixels per metre stay the same, so padding makes the picture physically wider and does not
    // shrink its content.
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    return out;
}
