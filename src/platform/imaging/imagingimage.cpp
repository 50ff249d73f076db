/*
 * Opens picture files in two stages: the header at once, the pixels on request. ImgOpenSolo and
 * ImgOpenMem each fill one of two byte stores, and ReadHeader takes the format, size and
 * resolution from whichever is in use. ImgLoad decodes the same bytes and then releases them, so
 * once TakePixels has moved the pixels out they cannot be decoded again from that image. TIFF has
 * its own functions throughout, while the other formats go through QImageReader.
 */
#include "platform/imaging/imagingimage.h"

#include "platform/imaging/imagingerror.h"
#include "platform/imaging/imagingresolution.h"
#include "platform/imaging/imagingtiff.h"
#include "platform/text.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

const char* QtFormat(const std::string& format)
{
    if (format == "BMP") return "bmp";
    if (format == "JPG") return "jpeg";
    if (format == "PNG") return "png";
    if (format == "GIF") return "gif";
    // TIF ends here too, but ReadHeader and ImgLoad branch off for it before they ask.
    return nullptr;
}

int PixelsPerMetreOf(const std::string& format, std::span<const std::uint8_t> bytes)
{
    if (format == "BMP") return BmpPixelsPerMetre(bytes);
    if (format == "JPG") return JpegPixelsPerMetre(bytes);
    if (format == "PNG") return PngPixelsPerMetre(bytes);
    return 0; // GIF states none; TIFF is read by libtiff
}

// The bits per pixel of a format Qt named; 0 for none and for a value outside Qt's formats.
int BitsOf(QImage::Format f)
{
    if (f <= QImage::Format_Invalid || f >= QImage::NImageFormats)
        return 0;
    return QImage::toPixelFormat(f).bitsPerPixel();
}

// Reads the header through Qt: size and pixel format, without decoding.
void ReadQtInfo(std::span<const std::uint8_t> bytes, const char* qtFormat, ImgInfo& info)
{
    // fromRawData wraps the bytes without copying them, so they must stay alive and unchanged as
    // long as the buffer and reader are in use.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, qtFormat);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        throw XImagingError(ImagingText(46102, {reader.errorString().toStdString()}));
    const QSize size = reader.size();
    // The picture still opens, with width, height and depth left at 0; ImgLoad sets them if the
    // pixels can be decoded.
    if (!size.isValid())
        return; // a header cut short: the pixel format was never read either
    info.width = size.width();
    info.height = size.height();
    CheckImageSize(info.width, info.height);
    // Qt's JPEG reader leaves its format unset until a header was read whole, so the format
    // is asked for only once the size is known.
    info.bitsPerPixel = BitsOf(reader.imageFormat());
}

} // namespace

QImage ImgImage::TakePixels()
{
    QImage out = std::move(pixels_);
    // Assigning an empty image makes sure that IsLoaded answers false from now on.
    pixels_ = QImage();
    return out;
}

std::string CanonicalImageFormat(std::string_view name)
{
    const std::string n = ToAsciiUpper(name);
    if (n == "BMP" || n == "PNG" || n == "GIF" || n == "JPG" || n == "TIF")
        return n;
    if (n == "JPEG") return "JPG";
    if (n == "TIFF") return "TIF";
    return {};
}

namespace {

std::string RecogniseFormat(std::span<const std::uint8_t> b)
{
    // The length is passed in because the TIFF marks contain a zero byte, which would end a C
    // string early. Checking the size first keeps memcmp inside a short file.
    auto starts = [&b](const char* magic, std::size_t n) {
        return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
    };
    if (starts("II*\0", 4) || starts("MM\0*", 4)) return "TIF";
    if (starts("\x89PNG\r\n\x1A\n", 8)) return "PNG";
    if (starts("\xFF\xD8\xFF", 3)) return "JPG";
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return "GIF";
    if (starts("BM", 2)) return "BMP";
    return {};
}

} // namespace

std::string RecogniseImageFormat(const std::vector<std::uint8_t>& bytes)
{
    return RecogniseFormat(bytes);
}

ImgImage ImgOpenSolo(const std::filesystem::path& path, std::string_view format)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        throw XImagingError(ImagingText(46104));
    // Refused before the buffer is allocated, since the buffer takes its size from the file.
    if (size > kMaxImageFileBytes)
        throw XImagingError(ImagingText(46105));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw XImagingError(ImagingText(46104));
    std::shared_ptr<std::uint8_t[]> bytes =
        std::make_shared_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives fewer bytes. Raising here keeps the
    // unfilled end of the buffer from being read.
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        throw XImagingError(ImagingText(46104));
    ImgImage image;
    image.fileBytes_ = std::move(bytes);
    image.fileSize_ = static_cast<std::size_t>(size);
    image.ReadHeader(format);
    return image;
}

ImgImage ImgOpenMem(std::vector<std::uint8_t> bytes, std::string_view format)
{
    ImgImage image;
    image.bytes_ = std::move(bytes);
    image.ReadHeader(format);
    return image;
}

std::span<const std::uint8_t> ImgImage::Bytes() const
{
    // An image has at most one store filled. After ImgLoad both are empty, and so is the span.
    if (fileBytes_)
        return {fileBytes_.get(), fileSize_};
    return bytes_;
}

void ImgImage::ReadHeader(std::string_view format)
{
    const std::span<const std::uint8_t> bytes = Bytes();
    // Both ways give "" for a format they do not know, so one test covers an unknown name and
    // unrecognised bytes.
    format_ = format.empty() ? RecogniseFormat(bytes) : CanonicalImageFormat(format);
    if (format_.empty())
        throw XImagingError(ImagingText(46103, {std::string(format)}));
    if (format_ == "TIF") {
        const TiffInfo t = ReadTiffInfo(bytes);
        CheckImageSize(t.width, t.height);
        info_.width = t.width;
        info_.height = t.height;
        info_.bitsPerPixel = t.bitsPerPixel;
        info_.pixelsPerMetre = t.pixelsPerMetre;
    } else {
        ReadQtInfo(bytes, QtFormat(format_), info_);
        info_.pixelsPerMetre = PixelsPerMetreOf(format_, bytes);
    }
}

ImgInfo ImgGetInfo(const ImgImage& image)
{
    return image.Info();
}

void ImgLoad(ImgImage& image)
{
    // A second call does nothing, so callers need not check first.
    if (image.IsLoaded())
        return;
    QImage pixels;
    const std::span<const std::uint8_t> bytes = image.Bytes();
    if (image.format_ == "TIF") {
        pixels = DecodeTiff(bytes);
    } else {
        QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, QtFormat(image.format_));
        reader.setDecideFormatFromContent(false);
        if (!reader.read(&pixels) || pixels.isNull())
            throw XImagingError(ImagingText(46102, {reader.errorString().toStdString()}));
    }
    // The decoded size is checked again because the header may have given none. Until this passes
    // the image is unchanged, so a failure leaves its bytes and header information as they were.
    CheckImageSize(pixels.width(), pixels.height());
    image.info_.width = pixels.width();
    image.info_.height = pixels.height();
    // A 32-bit pixel without alpha carries 24 bits of colour and a spare byte, so it is reported
    // as 24; with alpha it stays 32.
    image.info_.bitsPerPixel = pixels.depth() == 32 && !pixels.hasAlphaChannel() ? 24 : pixels.depth();
    image.pixels_ = std::move(pixels);
    image.bytes_.clear();
    image.bytes_.shrink_to_fit();
    // Gives up this image's share only; copies that are not loaded yet keep the bytes alive.
    image.fileBytes_.reset();
    image.fileSize_ = 0;
}
