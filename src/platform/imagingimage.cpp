/*
 * Opens image files in two stages: the header is read and checked first, the pixels are decoded
 * later on request. ImgOpenSolo reads a file whole and passes it to ImgOpenMem, which settles the
 * format name, fills in the image's info and keeps the encoded bytes. ImgLoad later decodes those
 * bytes, replaces the header's size and depth with those of the decoded picture and drops the
 * bytes. TIFF goes through its own reader at both stages, the other formats through Qt. Failures
 * are raised as XImagingError with a numbered text.
 */
#include "platform/imagingimage.h"

#include "platform/imagingerror.h"
#include "platform/imagingresolution.h"
#include "platform/imagingtiff.h"
#include "platform/text.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// Expects a canonical name. "TIF" gives nullptr, so callers branch to the TIFF reader before they
// get here.
const char* QtFormat(const std::string& format)
{
    if (format == "BMP") return "bmp";
    if (format == "JPG") return "jpeg";
    if (format == "PNG") return "png";
    if (format == "GIF") return "gif";
    return nullptr;
}

int PixelsPerMetreOf(const std::string& format, std::span<const std::uint8_t> bytes)
{
    if (format == "BMP") return BmpPixelsPerMetre(bytes);
    if (format == "JPG") return JpegPixelsPerMetre(bytes);
    if (format == "PNG") return PngPixelsPerMetre(bytes);
    return 0; // GIF states none; TIFF is read by libtiff
}

int BitsOf(QImage::Format f)
{
    return f == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(f).bitsPerPixel();
}

// Reads the header through Qt: size and pixel format, without decoding.
void ReadQtInfo(const std::vector<std::uint8_t>& bytes, const char* qtFormat, ImgInfo& info)
{
    // fromRawData does not copy, so bytes must stay alive and unchanged while the buffer and
    // reader are in use.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, qtFormat);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        throw XImagingError(ImagingText(46102, {reader.errorString().toStdString()}));
    const QSize size = reader.size();
    // When the header yields no valid size, width and height stay as they were and go unchecked
    // here; ImgLoad sets and checks them after decoding.
    if (size.isValid()) {
        info.width = size.width();
        info.height = size.height();
        CheckImageSize(info.width, info.height);
    }
    info.bitsPerPixel = BitsOf(reader.imageFormat());
}

} // namespace

QImage ImgImage::TakePixels()
{
    QImage out = std::move(pixels_);
    // Once ImgLoad has run, the encoded bytes are gone too, so pixels taken from here cannot be
    // decoded again from this object.
    pixels_ = QImage();
    return out;
}

// Case does not matter: "jpeg" gives "JPG" and "tiff" gives "TIF". An unknown name gives an empty
// string, which ImgOpenMem turns into an error.
std::string CanonicalImageFormat(std::string_view name)
{
    const std::string n = ToAsciiUpper(name);
    if (n == "BMP" || n == "PNG" || n == "GIF" || n == "JPG" || n == "TIF")
        return n;
    if (n == "JPEG") return "JPG";
    if (n == "TIFF") return "TIF";
    return {};
}

std::string RecogniseImageFormat(const std::vector<std::uint8_t>& b)
{
    auto starts = [&b](const char* magic, std::size_t n) {
        // The length is passed explicitly because the TIFF marks contain a NUL, and the size test
        // keeps memcmp within short input.
        return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
    };
    if (starts("II*\0", 4) || starts("MM\0*", 4)) return "TIF";
    if (starts("\x89PNG\r\n\x1A\n", 8)) return "PNG";
    if (starts("\xFF\xD8\xFF", 3)) return "JPG";
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return "GIF";
    if (starts("BM", 2)) return "BMP";
    return {};
}

ImgImage ImgOpenSolo(const std::filesystem::path& path, std::string_view format)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        throw XImagingError(ImagingText(46104));
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxImageFileBytes)
        throw XImagingError(ImagingText(46105));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw XImagingError(ImagingText(46104));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A short read, as when the file shrinks after its size was taken, is an error rather than a
    // partly filled buffer.
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        throw XImagingError(ImagingText(46104));
    return ImgOpenMem(std::move(bytes), format);
}

ImgImage ImgOpenMem(std::vector<std::uint8_t> bytes, std::string_view format)
{
    ImgImage image;
    // A format given by the caller wins over the content; the leading bytes decide only when none
    // is given.
    image.format_ = format.empty() ? RecogniseImageFormat(bytes) : CanonicalImageFormat(format);
    if (image.format_.empty())
        throw XImagingError(ImagingText(46103, {std::string(format)}));
    if (image.format_ == "TIF") {
        const TiffInfo t = ReadTiffInfo(bytes);
        CheckImageSize(t.width, t.height);
        image.info_.width = t.width;
        image.info_.height = t.height;
        image.info_.bitsPerPixel = t.bitsPerPixel;
        image.info_.pixelsPerMetre = t.pixelsPerMetre;
    } else {
        ReadQtInfo(bytes, QtFormat(image.format_), image.info_);
        image.info_.pixelsPerMetre = PixelsPerMetreOf(image.format_, bytes);
    }
    // Moved last, since the header readers above still need the bytes.
    image.bytes_ = std::move(bytes);
    return image;
}

ImgInfo ImgGetInfo(const ImgImage& image)
{
    return image.Info();
}

void ImgLoad(ImgImage& image)
{
    if (image.IsLoaded())
        return;
    QImage pixels;
    if (image.format_ == "TIF") {
        pixels = DecodeTiff(image.bytes_);
    } else {
        QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(image.bytes_.data()),
                                                  static_cast<qsizetype>(image.bytes_.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, QtFormat(image.format_));
        reader.setDecideFormatFromContent(false);
        if (!reader.read(&pixels) || pixels.isNull())
            throw XImagingError(ImagingText(46102, {reader.errorString().toStdString()}));
    }
    // Runs before any member changes, so a throw leaves the image as it was opened.
    CheckImageSize(pixels.width(), pixels.height());
    image.info_.width = pixels.width();
    image.info_.height = pixels.height();
    // 32-bit pixels without alpha carry only 24 bits of colour and are reported as 24; with alpha
    // they stay 32, and an 8-bit palette picture stays 8.
    image.info_.bitsPerPixel = pixels.depth() == 32 && !pixels.hasAlphaChannel() ? 24 : pixels.depth();
    image.pixels_ = std::move(pixels);
    image.bytes_.clear();
    image.bytes_.shrink_to_fit();
}
