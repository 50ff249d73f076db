/*
 * Encodes a picture in memory and, for files, then saves the finished bytes. TIFF goes through
 * ImgXWriteMem, where the option block picks the compression; JPEG, PNG and BMP go through Qt's
 * writer into a buffer. The target file is opened only after encoding has succeeded.
 */
#include "platform/imaging/imagingexport.h"

#include "platform/imaging/imagingerror.h"
#include "platform/imaging/imagingimage.h"
#include "platform/imaging/imagingresolution.h"
#include "platform/imaging/imagingtiff.h"
#include "platform/text.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <charconv>

namespace {

// Option names and values are matched trimmed and in capitals.
std::string Trimmed(std::string_view s)
{
    return ToAsciiUpper(TrimWhiteSpace(s));
}

int DpiOf(const QImage& image) { return PixelsPerMetreToDpi(image.dotsPerMeterX()); }

} // namespace

ImgXOptBlk::ImgXOptBlk(std::string_view text)
{
    std::size_t start = 0;
    // A start equal to the size is one last empty line, after which start passes the end and the
    // loop stops. The empty line between CR and LF has no "=" and is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos) {
            // The first "=" splits the line, so a value may hold more of them. When a key is
            // repeated, the last line wins.
            const std::string key = Trimmed(line.substr(0, eq));
            if (!key.empty())
                values_[key] = Trimmed(line.substr(eq + 1));
        }
        start = end + 1;
    }
}

std::string ImgXOptBlk::Value(std::string_view key) const
{
    const auto it = values_.find(Trimmed(key));
    return it == values_.end() ? std::string() : it->second;
}

bool ImgXOptBlk::IsOn(std::string_view key) const
{
    const std::string v = Value(key);
    return v == "ON" || v == "YES" || v == "TRUE" || v == "1";
}

ImgXOptBlk ImgXOptBlkCreate(std::string_view text)
{
    return ImgXOptBlk(text);
}

std::vector<std::uint8_t> ImgXWriteMem(std::string_view format, const QImage& image,
                                       int dotsPerInch, const ImgXOptBlk& options)
{
    if (CanonicalImageFormat(format) != "TIF")
        throw XImagingError(ImagingText(46110, {std::string(format)}));
    // GROUP4 decides alone; COMPRESS matters only for the RGB form.
    if (options.Value("TIFF_COMPRESS") == "GROUP4")
        return EncodeGroup4Tiff(image, dotsPerInch);
    return EncodeRgbTiff(image, dotsPerInch, options.IsOn("COMPRESS"));
}

void ImgXWriteImage(const std::string& path, std::string_view format, const QImage& image,
                    const ImgXOptBlk& options)
{
    const std::string canonical = CanonicalImageFormat(format);
    QByteArray bytes;
    if (canonical == "TIF") {
        const std::vector<std::uint8_t> tiff = ImgXWriteMem(canonical, image, DpiOf(image), options);
        bytes = QByteArray(reinterpret_cast<const char*>(tiff.data()), static_cast<qsizetype>(tiff.size()));
    } else if (canonical == "JPG" || canonical == "PNG" || canonical == "BMP") {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, canonical == "JPG" ? "jpeg" : canonical == "PNG" ? "png" : "bmp");
        if (canonical == "JPG") {
            int quality = 75;
            const std::string q = options.Value("LOSSY_QUALITY");
            // from_chars leaves quality alone when the text is missing or is no number, so 75
            // stays. The clamp then turns "0" into 1 and "250" into 100.
            std::from_chars(q.data(), q.data() + q.size(), quality);
            writer.setQuality(std::clamp(quality, 1, 100));
        }
        if (!writer.write(image))
            throw XImagingError(ImagingText(46109, {writer.errorString().toStdString()}));
    } else {
        throw XImagingError(ImagingText(46110, {std::string(format)}));
    }
    QSaveFile file(QString::fromLocal8Bit(path.c_str()));
    // The order matters: commit puts the new file in place, and it is reached only when every byte
    // was written. After an earlier failure QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw XImagingError(ImagingText(46109, {file.errorString().toStdString()}));
}
