#include "platform/imaging/imagingconvert.h"

#include "platform/imaging/imagingerror.h"

#include <QPainter>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const QList<QRgb> kBilevelColours = {qRgb(255, 255, 255), qRgb(0, 0, 0)};

int Luminance(int r, int g, int b) { return (r * 77 + g * 150 + b * 29) >> 8; }

// A colour as it looks on white paper.
int LuminanceOnWhite(QRgb c)
{
    const int a = qAlpha(c);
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
    QImage mono = source.format() == QImage::Format_Mono
                      ? source
                      : source.convertToFormat(QImage::Format_Mono);
    const QList<QRgb> table = mono.colorTable();
    const int l0 = table.size() > 0 ? LuminanceOnWhite(table[0]) : 255;
    const int l1 = table.size() > 1 ? LuminanceOnWhite(table[1]) : 0;
    QImage out = NewBilevelImage(mono.width(), mono.height());
    const int rowBytes = (mono.width() + 7) / 8;
    const bool invert = l0 < l1;
    for (int y = 0; y < mono.height(); ++y) {
        const std::uint8_t* in = mono.constScanLine(y);
        std::uint8_t* o = out.scanLine(y);
        for (int i = 0; i < rowBytes; ++i)
            o[i] = invert ? static_cast<std::uint8_t>(~in[i]) : in[i];
    }
    ClearTailBits(out);
    return out;
}

QImage FromIndexed(const QImage& image)
{
    const QList<QRgb> table = image.colorTable();
    std::array<bool, 256> black{}; // indices outside the table stay white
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
    const std::uint64_t tops = (v >> 7) & 0x0101010101010101ULL;
    return static_cast<std::uint8_t>(~((tops * 0x8040201008040201ULL) >> 56));
}

#if defined(__SSE2__)
// Sixteen grey bytes to two bytes of bits, as PackEightGrey does for eight. The bytes of each
// half are put in reverse order first, so that the sign-bit mask has the first pixel of each
// half in its top bit.
void PackSixteenGrey(const std::uint8_t* in, std::uint8_t* out)
{
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    const auto bits = static_cast<std::uint16_t>(~_mm_movemask_epi8(v));
    std::memcpy(out, &bits, 2); // little-endian: the first half's byte comes first
}
#endif

// One grey row to bilevel bits; the bytes past the width up to rowEnd become white.
void PackGreyRow(const std::uint8_t* in, int width, std::uint8_t* o, std::uint8_t* rowEnd)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16, o += 2)
        PackSixteenGrey(in + x, o);
#endif
    for (; x + 8 <= width; x += 8)
        *o++ = PackEightGrey(in + x);
    if (x < width)
        PackRow(o++, width - x, [&](int i) { return in[x + i] < 128; });
    std::memset(o, 0, static_cast<std::size_t>(rowEnd - o));
}

QImage FromGrey(const QImage& image)
{
    static_assert(std::endian::native == std::endian::little, "pixel bytes are read little-endian");
    // Every byte of every row is written below, so the page is not whitened first.
    QImage out = NewBilevelImageUnfilled(image.width(), image.height());
    const int width = image.width();
    const qsizetype stride = out.bytesPerLine();
    std::uint8_t* o = out.bits();
    for (int y = 0; y < image.height(); ++y, o += stride)
        PackGreyRow(image.constScanLine(y), width, o, o + stride);
    return out;
}

QImage FromColour(const QImage& image)
{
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

QImage NewBilevelImageUnfilled(int width, int height)
{
    CheckImageSize(width, height);
    QImage image(width, height, QImage::Format_Mono);
    if (image.isNull())
        throw XImagingError(ImagingText(46101));
    image.setColorTable(kBilevelColours);
    return image;
}

QImage NewBilevelImage(int width, int height)
{
    QImage image = NewBilevelImageUnfilled(width, height);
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
        out = FromGrey(image.convertToFormat(QImage::Format_Grayscale8));
        break;
    default:
        out = FromColour(image);
        break;
    }
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    return out;
}

QImage ImgIncreaseColors(const QImage& image)
{
    CheckColourImageSize(image.width(), image.height());
    QImage out = image.convertToFormat(QImage::Format_RGB888);
    if (out.isNull())
        throw XImagingError(ImagingText(46101));
    return out;
}

void ImgMirror(QImage& image)
{
    image = std::move(image).mirrored(false, true);
}

QImage ImgCopy(const QImage& image, int width, int height, ScaleMode mode)
{
    CheckImageSize(width, height);
    if (image.isNull())
        throw XImagingError(ImagingText(46101));
    QImage out;
    if (mode == ScaleMode::Fast) {
        if (image.depth() > 8)
            CheckColourImageSize(width, height);
        out = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (IsBilevel(image) && !out.isNull() && out.format() != QImage::Format_Mono)
            out = ImgReduceColors(out);
    } else {
        CheckColourImageSize(width, height);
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
    const long long padded = (image.width() + static_cast<long long>(multiple) - 1) / multiple * multiple;
    CheckImageSize(padded, image.height());
    const int width = static_cast<int>(padded);
    QImage out;
    if (IsBilevel(image)) {
        // Every byte of every row is written below, so the page is not whitened first.
        out = NewBilevelImageUnfilled(width, image.height());
        const std::size_t rowBytes = static_cast<std::size_t>((image.width() + 7) / 8);
        const auto stride = static_cast<std::size_t>(out.bytesPerLine());
        std::uint8_t* const bits = out.bits();
        // Rows of both are whole 32-bit words, so padding to a multiple of 32 keeps the row
        // length and the rows come over in one piece.
        if (static_cast<std::size_t>(image.bytesPerLine()) == stride)
            std::memcpy(bits, image.constBits(), stride * static_cast<std::size_t>(image.height()));
        const int rest = image.width() % 8;
        const auto tailMask = static_cast<std::uint8_t>(rest ? 0xFF << (8 - rest) : 0xFF);
        for (int y = 0; y < image.height(); ++y) {
            std::uint8_t* row = bits + stride * static_cast<std::size_t>(y);
            if (static_cast<std::size_t>(image.bytesPerLine()) != stride)
                std::memcpy(row, image.constScanLine(y), rowBytes);
            // The copied rows carry the source's unused tail bits; they must read as white.
            row[rowBytes - 1] &= tailMask;
            std::memset(row + rowBytes, 0, stride - rowBytes);
        }
    } else {
        CheckColourImageSize(width, image.height());
        out = QImage(width, image.height(), QImage::Format_RGB32);
        if (out.isNull())
            throw XImagingError(ImagingText(46101));
        out.fill(Qt::white);
        QPainter painter(&out);
        painter.drawImage(0, 0, image);
    }
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    return out;
}
