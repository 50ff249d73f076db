#pragma once
// Writing pictures out: to TIFF bytes in memory (the stored form of chart pictures) and to
// image files. What to write is said by an option block made from the image library's
// option text: lines "key = value" separated by CR, such as
// "COMPRESS = ON\rTIFF_COMPRESS = GROUP4" or "COMPRESS = ON\rLOSSY_QUALITY = 99".

#include <QImage>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ImgXOptBlk {
public:
    // Keys and values are compared without regard to case; blanks around them are dropped.
    explicit ImgXOptBlk(std::string_view text = {});
    // The value of key in upper case, or "" when the block has none.
    std::string Value(std::string_view key) const;
    bool IsOn(std::string_view key) const; // "ON", "YES", "TRUE" or "1"

private:
    std::map<std::string, std::string> values_;
};

ImgXOptBlk ImgXOptBlkCreate(std::string_view text);

// A TIFF file of the image in memory. With TIFF_COMPRESS = GROUP4 the image must be bilevel
// and is compressed with CCITT Group 4; otherwise it is written as 24-bit RGB, LZW compressed
// when COMPRESS is on. Raises XImagingError.
std::vector<std::uint8_t> ImgXWriteMem(std::string_view format, const QImage& image,
                                       int dotsPerInch, const ImgXOptBlk& options);

// Writes an image file of the named format ("JPG", "PNG", "BMP", "TIF"; LOSSY_QUALITY gives
// the JPEG quality, 75 by default). The file is written beside its final name and renamed
// into place, so a failure leaves any earlier file whole. Raises XImagingError.
void ImgXWriteImage(const std::string& path, std::string_view format, const QImage& image,
                    const ImgXOptBlk& options);
