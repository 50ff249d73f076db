#pragma once
// An image file opened by the imaging layer: its bytes, its header information and, once
// loaded, its pixels. Opening reads only the header, so a picture too large to hold is refused
// before anything is decoded.
//
// Formats by name, case ignored: "BMP", "JPG" (or "JPEG"), "PNG", "GIF", "TIF" (or "TIFF").
// JPEG, PNG, GIF and BMP decode through QImage; TIFF through libtiff (imagingtiff.h).

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ImgInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;   // of the file before loading, of the pixels after
    int pixelsPerMetre = 0; // horizontal resolution; 0 when the file states none
    bool vector = false;    // a vector picture (metafile), drawn rather than decoded
};

// Image files larger than this are refused unread.
inline constexpr std::uintmax_t kMaxImageFileBytes = 512u * 1024 * 1024;

class ImgImage {
public:
    ImgImage() = default;

    const ImgInfo& Info() const { return info_; }
    const std::string& Format() const { return format_; } // the canonical format name
    bool IsLoaded() const { return !pixels_.isNull(); }
    const QImage& Pixels() const { return pixels_; }
    // Moves the pixels out; the image is then no longer loaded.
    QImage TakePixels();

private:
    friend ImgImage ImgOpenSolo(const std::filesystem::path& path, std::string_view format);
    friend ImgImage ImgOpenMem(std::vector<std::uint8_t> bytes, std::string_view format);
    friend void ImgLoad(ImgImage& image);

    std::span<const std::uint8_t> Bytes() const;
    void ReadHeader(std::string_view format);

    std::string format_;
    std::vector<std::uint8_t> bytes_; // the bytes handed to ImgOpenMem
    // The bytes ImgOpenSolo read from the file: storage not zeroed first, since the file's
    // bytes fill all of it; shared and never changed, so copies of the image may share them.
    std::shared_ptr<const std::uint8_t[]> fileBytes_;
    std::size_t fileSize_ = 0;
    ImgInfo info_;
    QImage pixels_;
};

// The canonical name ("BMP", "JPG", "PNG", "GIF", "TIF") of a format name, or "" when unknown.
std::string CanonicalImageFormat(std::string_view name);

// The format that image file bytes begin with, or "" when none of the five.
std::string RecogniseImageFormat(const std::vector<std::uint8_t>& bytes);

// Opens an image file of the named format without decoding its pixels. Raises XImagingError
// when the file cannot be read, is too large, is not of that format or declares a picture too
// large to hold.
ImgImage ImgOpenSolo(const std::filesystem::path& path, std::string_view format);

// The same for image file bytes in memory; an empty format name recognises the format from the
// bytes themselves.
ImgImage ImgOpenMem(std::vector<std::uint8_t> bytes, std::string_view format);

ImgInfo ImgGetInfo(const ImgImage& image);

// Decodes the whole picture; raises XImagingError when it is damaged or truncated.
void ImgLoad(ImgImage& image);
