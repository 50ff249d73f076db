#include "platform/imaging/imagingtiff.h"

#include "platform/imaging/imagingconvert.h"
#include "platform/imaging/imagingerror.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

// One in-memory TIFF file: either bytes being read or a growing buffer being written, and the
// first message libtiff reported (libtiff's own handlers would print to stderr instead).
struct MemoryTiff {
    std::span<const std::uint8_t> input;
    std::vector<std::uint8_t>* output = nullptr;
    std::uint64_t pos = 0;
    std::string error;

    std::uint64_t Size() const { return output ? output->size() : input.size(); }
};

MemoryTiff& Ctx(thandle_t h) { return *static_cast<MemoryTiff*>(h); }

tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t size)
{
    MemoryTiff& m = Ctx(h);
    if (m.output || size <= 0 || m.pos >= m.input.size())
        return 0;
    const std::uint64_t n = std::min<std::uint64_t>(static_cast<std::uint64_t>(size),
                                                    m.input.size() - m.pos);
    std::memcpy(buf, m.input.data() + m.pos, n);
    m.pos += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t WriteProc(thandle_t h, void* buf, tmsize_t size)
{
    MemoryTiff& m = Ctx(h);
    if (!m.output || size < 0)
        return 0;
    const std::uint64_t end = m.pos + static_cast<std::uint64_t>(size);
    if (end > m.output->size())
        m.output->resize(end);
    std::memcpy(m.output->data() + m.pos, buf, static_cast<std::size_t>(size));
    m.pos = end;
    return size;
}

toff_t SeekProc(thandle_t h, toff_t offset, int whence)
{
    MemoryTiff& m = Ctx(h);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = m.pos;
    else if (whence == SEEK_END)
        base = m.Size();
    const std::uint64_t target = base + offset;
    // A seek far past the end can only come from a corrupt offset; refusing it keeps a
    // writer from growing its buffer to match.
    if (target < base || target > m.Size() + (1ULL << 32))
        return static_cast<toff_t>(-1);
    m.pos = target;
    return m.pos;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return Ctx(h).Size(); }

int MapProc(thandle_t h, void** base, toff_t* size)
{
    MemoryTiff& m = Ctx(h);
    if (m.output)
        return 0;
    *base = const_cast<std::uint8_t*>(m.input.data());
    *size = m.input.size();
    return 1;
}

void UnmapProc(thandle_t, void*, toff_t) {}

int ErrorHandler(TIFF*, void* user, const char* module, const char* fmt, va_list ap)
{
    auto* m = static_cast<MemoryTiff*>(user);
    if (m->error.empty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, fmt, ap);
        m->error = module && *module ? std::string(module) + ": " + text : std::string(text);
    }
    return 1; // handled: nothing goes to the process-wide handler
}

int WarningHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsFree {
    void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};

// libtiff never allocates more than this in one piece for us, whatever a header claims.
constexpr tmsize_t kMaxTiffAlloc = 256 * 1024 * 1024;

TiffPtr Open(MemoryTiff& m, const char* mode)
{
    std::unique_ptr<TIFFOpenOptions, OptionsFree> opts(TIFFOpenOptionsAlloc());
    if (!opts)
        throw XImagingError(ImagingText(46107, {"out of memory"}));
    TIFFOpenOptionsSetMaxSingleMemAlloc(opts.get(), kMaxTiffAlloc);
    TIFFOpenOptionsSetErrorHandlerExtR(opts.get(), ErrorHandler, &m);
    TIFFOpenOptionsSetWarningHandlerExtR(opts.get(), WarningHandler, &m);
    TIFF* t = TIFFClientOpenExt("memory", mode, &m, ReadProc, WriteProc, SeekProc, CloseProc,
                                SizeProc, MapProc, UnmapProc, opts.get());
    return TiffPtr(t);
}

[[noreturn]] void Fail(int id, const MemoryTiff& m, const char* fallback)
{
    throw XImagingError(ImagingText(id, {m.error.empty() ? std::string(fallback) : m.error}));
}

TiffPtr OpenForReading(MemoryTiff& m)
{
    TiffPtr t = Open(m, "r");
    if (!t)
        Fail(46107, m, "not a TIFF file");
    return t;
}

int PixelsPerMetre(TIFF* t)
{
    float xres = 0;
    std::uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres) || !(xres > 0) || xres > 1e6f)
        return 0;
    TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit == RESUNIT_INCH)
        return static_cast<int>(xres * 10000.0 / 254.0); // truncated: see PixelsPerMetreToDpi
    if (unit == RESUNIT_CENTIMETER)
        return static_cast<int>(xres * 100.0);
    return 0;
}

TiffInfo InfoOf(TIFF* t)
{
    std::uint32_t w = 0, h = 0;
    std::uint16_t bps = 1, spp = 1;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TiffInfo info;
    info.width = static_cast<int>(std::min<std::uint32_t>(w, 0x7FFFFFFF));
    info.height = static_cast<int>(std::min<std::uint32_t>(h, 0x7FFFFFFF));
    // Both tags are 16-bit: their product, held in 32 bits, may not fit an int.
    info.bitsPerPixel = static_cast<int>(
        std::min<std::uint32_t>(std::uint32_t{bps} * spp, std::numeric_limits<int>::max()));
    info.pixelsPerMetre = PixelsPerMetre(t);
    return info;
}

QImage DecodeBilevel(TIFF* t, MemoryTiff& m, const TiffInfo& info)
{
    std::uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    TIFFGetFieldDefaulted(t, TIFFTAG_PHOTOMETRIC, &photometric);
    // Every byte of every row is written below, so the page is not whitened first.
    QImage image = NewBilevelImageUnfilled(info.width, info.height);
    const tmsize_t lineSize = TIFFScanlineSize(t);
    const int rowBytes = (info.width + 7) / 8;
    if (lineSize < rowBytes)
        Fail(46107, m, "scanline size");
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    // A row of one sample of one bit fits the image's own row, and is decoded straight into it.
    const bool direct = static_cast<std::size_t>(lineSize) <= stride;
    std::vector<std::uint8_t> line(direct ? 0 : static_cast<std::size_t>(lineSize));
    const bool invert = photometric != PHOTOMETRIC_MINISWHITE;
    std::uint8_t* const bits = image.bits();
    for (int y = 0; y < info.height; ++y) {
        std::uint8_t* row = bits + stride * static_cast<std::size_t>(y);
        if (TIFFReadScanline(t, direct ? row : line.data(), static_cast<std::uint32_t>(y), 0) < 0)
            Fail(46107, m, "damaged image data");
        if (!direct)
            std::memcpy(row, line.data(), static_cast<std::size_t>(rowBytes));
        if (invert)
            for (int i = 0; i < rowBytes; ++i)
                row[i] = static_cast<std::uint8_t>(~row[i]);
        std::memset(row + rowBytes, 0, stride - static_cast<std::size_t>(rowBytes));
    }
    return image;
}

QImage DecodeRgba(TIFF* t, MemoryTiff& m, const TiffInfo& info)
{
    CheckColourImageSize(info.width, info.height);
    char why[1024] = {};
    if (!TIFFRGBAImageOK(t, why))
        throw XImagingError(ImagingText(46107, {why}));
    QImage image(info.width, info.height, QImage::Format_RGBA8888);
    if (image.isNull() || image.bytesPerLine() != info.width * 4)
        throw XImagingError(ImagingText(46101));
    // libtiff packs each pixel as R in the low byte: RGBA in memory on this little-endian host.
    auto* raster = reinterpret_cast<std::uint32_t*>(image.bits());
    if (!TIFFReadRGBAImageOriented(t, static_cast<std::uint32_t>(info.width),
                                   static_cast<std::uint32_t>(info.height), raster,
                                   ORIENTATION_TOPLEFT, 0))
        Fail(46107, m, "damaged image data");
    return image;
}

// Whether the page is plain 8-bit grey in strips, as scanners write it, with a lossless
// compression whose rows decode one by one exactly as its strips do. Such a page is read
// straight into an 8-bit grey picture; every other page goes through RGBA, which handles
// orientations, palettes, tiles and the lossy codecs.
bool IsPlainGrey(TIFF* t)
{
    std::uint16_t bps = 1, spp = 1, photometric = 0, orientation = ORIENTATION_TOPLEFT;
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(t, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &compression);
    if (!TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric))
        return false;
    const bool lossless = compression == COMPRESSION_NONE || compression == COMPRESSION_LZW ||
                          compression == COMPRESSION_ADOBE_DEFLATE ||
                          compression == COMPRESSION_DEFLATE || compression == COMPRESSION_PACKBITS;
    return bps == 8 && spp == 1 && !TIFFIsTiled(t) && orientation == ORIENTATION_TOPLEFT &&
           lossless && (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE);
}

// The grey page of IsPlainGrey, or a null picture when a row cannot be decoded: the caller
// then reads the page through RGBA, which treats damaged strips its own way.
QImage DecodeGrey(TIFF* t, const TiffInfo& info)
{
    // Held to the pixel budget of colour pages, as when grey pages were read through RGBA, so
    // the same files load.
    CheckColourImageSize(info.width, info.height);
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
    if (TIFFScanlineSize(t) != info.width)
        return {};
    QImage image(info.width, info.height, QImage::Format_Grayscale8);
    if (image.isNull())
        throw XImagingError(ImagingText(46101));
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    const auto width = static_cast<std::size_t>(info.width);
    std::uint8_t* const bits = image.bits();
    for (int y = 0; y < info.height; ++y) {
        // A row of width bytes fits the picture's own row, and is decoded straight into it.
        std::uint8_t* row = bits + stride * static_cast<std::size_t>(y);
        if (TIFFReadScanline(t, row, static_cast<std::uint32_t>(y), 0) < 0)
            return {};
        if (photometric == PHOTOMETRIC_MINISWHITE)
            for (std::size_t x = 0; x < width; ++x)
                row[x] = static_cast<std::uint8_t>(255 - row[x]);
    }
    return image;
}

void SetResolution(TIFF* t, int dotsPerInch)
{
    if (dotsPerInch <= 0)
        return;
    TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(dotsPerInch));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(dotsPerInch));
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
}

// Writes the rows that fill(y, buffer) provides and closes the file; the bytes are in out.
template <class Fill>
void WriteRows(TIFF* t, MemoryTiff& m, int height, std::size_t rowBytes, Fill fill)
{
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < height; ++y) {
        fill(y, row.data());
        if (TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(y), 0) < 0)
            Fail(46108, m, "row not written");
    }
    if (!TIFFWriteDirectory(t))
        Fail(46108, m, "directory not written");
}

// Writes picture as one TIFF image into memory: its rows as it holds them, rowBytes each,
// stored as setLayout's fields say (set after the size, so that they can depend on it).
// reserve is a first guess at the size of the result.
template <class SetLayout>
std::vector<std::uint8_t> EncodeRows(const QImage& picture, std::size_t rowBytes, int dotsPerInch,
                                     std::size_t reserve, SetLayout setLayout)
{
    std::vector<std::uint8_t> out;
    out.reserve(reserve);
    MemoryTiff m;
    m.output = &out;
    {
        TiffPtr t = Open(m, "w");
        if (!t)
            Fail(46108, m, "cannot create");
        TIFFSetField(t.get(), TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(picture.width()));
        TIFFSetField(t.get(), TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(picture.height()));
        TIFFSetField(t.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        setLayout(t.get());
        SetResolution(t.get(), dotsPerInch);
        WriteRows(t.get(), m, picture.height(), rowBytes, [&](int y, std::uint8_t* row) {
            std::memcpy(row, picture.constScanLine(y), rowBytes);
        });
    } // closing flushes the last bytes into out
    if (!m.error.empty())
        Fail(46108, m, "");
    return out;
}

} // namespace

TiffInfo ReadTiffInfo(std::span<const std::uint8_t> bytes)
{
    MemoryTiff m;
    m.input = bytes;
    TiffPtr t = OpenForReading(m);
    return InfoOf(t.get());
}

QImage DecodeTiff(std::span<const std::uint8_t> bytes)
{
    MemoryTiff m;
    m.input = bytes;
    TiffPtr t = OpenForReading(m);
    const TiffInfo info = InfoOf(t.get());
    CheckImageSize(info.width, info.height);
    QImage image;
    if (info.bitsPerPixel == 1 && !TIFFIsTiled(t.get())) {
        image = DecodeBilevel(t.get(), m, info);
    } else {
        if (IsPlainGrey(t.get())) {
            image = DecodeGrey(t.get(), info);
            if (image.isNull()) { // damaged: read anew through RGBA, as every other page
                t.reset();
                m.pos = 0;
                m.error.clear();
                t = OpenForReading(m);
            }
        }
        if (image.isNull())
            image = DecodeRgba(t.get(), m, info);
    }
    if (info.pixelsPerMetre > 0) {
        image.setDotsPerMeterX(info.pixelsPerMetre);
        image.setDotsPerMeterY(info.pixelsPerMetre);
    }
    return image;
}

std::vector<std::uint8_t> EncodeGroup4Tiff(const QImage& bilevel, int dotsPerInch)
{
    if (!IsBilevel(bilevel))
        throw XImagingError(ImagingText(46108, {"the picture is not bilevel"}));
    // A Group 4 page is rarely more than a tenth of its raw bits; start there.
    const auto reserve = static_cast<std::size_t>(bilevel.sizeInBytes() / 10 + 1024);
    const auto rowBytes = static_cast<std::size_t>((bilevel.width() + 7) / 8);
    return EncodeRows(bilevel, rowBytes, dotsPerInch, reserve, [&](TIFF* t) {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(bilevel.height()));
    });
}

std::vector<std::uint8_t> EncodeRgbTiff(const QImage& image, int dotsPerInch, bool compress)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        throw XImagingError(ImagingText(46101));
    const std::size_t rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
    return EncodeRows(rgb, rowBytes, dotsPerInch, 0, [&](TIFF* t) {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(t, TIFFTAG_COMPRESSION, compress ? COMPRESSION_LZW : COMPRESSION_NONE);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    });
}
