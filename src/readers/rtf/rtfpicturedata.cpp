/*
 * Turns the bytes of one embedded picture into an RTFPicture, choosing the decoder by the first
 * declared type flag that is set. Metafile data is kept whole or searched for a bitmap, JPEG and
 * PNG data is accepted on its opening bytes, and a packed bitmap is measured from its header. Both
 * bitmap paths rely on PackedDibSize to say how many bytes the picture takes. A decoder ends
 * either in Take, which fills the picture, or in Fail, which empties it and leaves the reason in
 * message.
 */
#include "readers/rtf/rtfpicturedata.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kMetafileHeaderBytes = 18; // METAHEADER
constexpr std::uint32_t kMetafileHeaderWords = 9;
constexpr std::uint16_t kStretchDib = 0x0F43;
// A StretchDIB record: size (2 words), function (1), raster operation (2), nine parameters.
constexpr std::size_t kStretchDibFixedBytes = 28;
constexpr std::size_t kCoreHeaderBytes = 12;      // BITMAPCOREHEADER
constexpr std::size_t kDibHeaderBytes = 40;       // BITMAPINFOHEADER
constexpr std::uint32_t kLargestDibHeader = 124;  // BITMAPV5HEADER
// Bounds width and height in PackedDibSize. At 32 bits per pixel the largest bitmap takes 2^18
// bytes a row times 2^16 rows, 2^34 in all, so the 64-bit arithmetic cannot overflow before
// WholeDib refuses the total.
constexpr std::int64_t kLargestDimension = 1 << 16;

std::uint16_t U16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Assembled byte by byte as little-endian, so p needs no alignment. The bytes are widened before
// the shift because a high byte shifted by 24 could overflow a signed int.
std::uint32_t U32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t I32(const unsigned char* p)
{
    return static_cast<std::int32_t>(U32(p));
}

// Returns false so that callers can fail in one statement; resetting out keeps a half-filled
// picture from reaching the receiver.
bool Fail(RTFPicture& out, std::string& message, const char* text)
{
    out = RTFPicture{};
    message = text;
    return false;
}

// The cast to int relies on the callers having limited the size to the int maximum. The size is
// read before the move empties bytes.
void Take(RTFPicture& out, int kind, std::vector<unsigned char> bytes)
{
    out.kind = kind;
    out.size = static_cast<int>(bytes.size());
    out.data = std::move(bytes);
}

// The bitmap of the first StretchDIB record of a metafile whose records start after the
// header; the record walk stays within the words the header gives.
bool FindStretchDib(std::vector<unsigned char>& data, std::uint32_t metafileWords,
                    RTFPicture& out, std::string& message)
{
    std::int64_t remaining = static_cast<std::int64_t>(metafileWords) - kMetafileHeaderWords;
    std::size_t at = kMetafileHeaderBytes;
    for (;;) {
        if (remaining <= 0)
            return Fail(out, message, "read FAILED: no bitmap record in metafile\n");
        // Six bytes cover the size and function words read below. The subtraction cannot wrap:
        // DecodeMetafile has checked for a full header, and at only advances by amounts found to
        // fit.
        if (data.size() - at < 6)
            return Fail(out, message, "read FAILED: metafile data ends within a record\n");
        const std::uint32_t words = U32(&data[at]);
        if (words == 0)
            return Fail(out, message, "read FAILED: metafile record of size 0\n");
        // Three words are the size and function fields alone, the shortest record possible.
        // Smaller sizes would put the next step inside this record's own header.
        if (words < 3 || words > remaining)
            return Fail(out, message, "read FAILED: metafile record size out of range\n");
        if (U16(&data[at + 4]) == kStretchDib)
            break;
        const std::uint64_t bytes = 2ull * words;
        if (bytes > data.size() - at)
            return Fail(out, message, "read FAILED: metafile data ends within a record\n");
        at += static_cast<std::size_t>(bytes);
        remaining -= words;
    }
    // Room for the fixed part and the smallest bitmap header, 28 + 12 = 40 bytes, is needed before
    // dibStart can be used as an index.
    if (data.size() - at < kStretchDibFixedBytes + kCoreHeaderBytes)
        return Fail(out, message, "read FAILED: bitmap record is truncated\n");
    const std::size_t dibStart = at + kStretchDibFixedBytes;
    const std::optional<std::size_t> dibSize =
        PackedDibSize(&data[dibStart], data.size() - dibStart);
    if (!dibSize)
        return Fail(out, message, "read FAILED: bitmap header or size is not valid\n");
    std::vector<unsigned char> dib(data.begin() + static_cast<std::ptrdiff_t>(dibStart),
                                   data.begin() + static_cast<std::ptrdiff_t>(dibStart + *dibSize));
    message = "read SUCCESS:\n  bitmap of " + std::to_string(dib.size()) +
              " bytes found in metafile.\n";
    Take(out, RTFPicture::kDib, std::move(dib));
    return true;
}

// Decides between keeping the metafile and extracting its bitmap by comparing the declared length
// with the bytes present. With 100 words declared, exactly 200 bytes are kept whole; 199 or 201
// lead to the record search.
bool DecodeMetafile(const RTFPictParameters& parameters, std::vector<unsigned char> data,
                    std::int64_t room, RTFPicture& out, std::string& message)
{
    if (data.size() < kMetafileHeaderBytes)
        return Fail(out, message, "read FAILED: metafile header is truncated\n");
    const std::uint32_t headerWords = U16(&data[2]);
    const std::uint32_t words = U32(&data[6]); // the whole metafile, in 16-bit words
    // The word count is widened before doubling, since twice a large 32-bit count would wrap and
    // slip under room.
    if (2ll * static_cast<std::int64_t>(words) > room)
        return Fail(out, message,
                    "read FAILED: predicted end of image block is beyond file end\n");
    if (headerWords != kMetafileHeaderWords || words < kMetafileHeaderWords)
        return Fail(out, message, "read FAILED: metafile header is not valid\n");
    const std::uint64_t bytes = 2ull * words;
    if (bytes == data.size()) {
        if (bytes > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return Fail(out, message, "read FAILED: unable to allocate memory for picture_data\n");
        message = "read SUCCESS:\n  metafile size of " + std::to_string(bytes) + " was read.\n";
        Take(out, RTFPicture::kMetafile, std::move(data));
        // Negative sizes become 0 and sizes beyond int are capped. This follows Take, which leaves
        // both fields alone.
        out.picw = static_cast<int>(std::clamp<long>(parameters.picw, 0, std::numeric_limits<int>::max()));
        out.pich = static_cast<int>(std::clamp<long>(parameters.pich, 0, std::numeric_limits<int>::max()));
        return true;
    }
    // The data is not just the metafile the header describes: the picture is the bitmap that
    // a StretchDIB record inside it holds.
    return FindStretchDib(data, words, out, message);
}

// Checks only the opening bytes and the length; the image itself is not parsed. A PNG is also
// stored under kJpeg, so format is what tells the two apart.
bool DecodeEncoded(std::vector<unsigned char> data, const unsigned char* signature,
                   std::size_t signatureSize, const char* format, RTFPicture& out,
                   std::string& message, const char* badSignature)
{
    if (data.size() < signatureSize || std::memcmp(data.data(), signature, signatureSize) != 0)
        return Fail(out, message, badSignature);
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return Fail(out, message, "read FAILED: unable to allocate global memory for jpeg\n");
    message = std::string("read SUCCEEDED:\n  ") + (format[0] == 'J' ? "JPEG" : format) +
              " of " + std::to_string(data.size()) + " bytes loaded\n";
    Take(out, RTFPicture::kJpeg, std::move(data));
    out.format = format;
    return true;
}

bool IsDibBitCount(std::uint16_t bitCount)
{
    constexpr std::array<std::uint16_t, 6> kBitCounts{1, 4, 8, 16, 24, 32};
    return std::find(kBitCounts.begin(), kBitCounts.end(), bitCount) != kBitCounts.end();
}

// Accepts a computed size only if that many bytes are present and the count fits the int in
// RTFPicture::size.
std::optional<std::size_t> WholeDib(std::int64_t total, std::size_t available)
{
    if (total > static_cast<std::int64_t>(available) || total > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<std::size_t>(total);
}

// A bitmap with the core header of Windows 2 and OS/2 (BITMAPCOREHEADER), which metafiles and
// clipboards may still hand over: 16-bit sizes, rows from the bottom up, never compressed,
// three bytes per palette entry.
std::optional<std::size_t> CoreDibSize(const unsigned char* dib, std::size_t available)
{
    const std::int64_t width = U16(dib + 4);
    const std::int64_t height = U16(dib + 6);
    const std::uint16_t bitCount = U16(dib + 10);
    if (width == 0 || height == 0 || !IsDibBitCount(bitCount))
        return std::nullopt;
    const std::int64_t colors = bitCount <= 8 ? 1ll << bitCount : 0;
    // Rows are padded to whole 32-bit units. For 10 by 10 pixels at 4 bits, (40 + 31) / 32 * 4
    // gives 8 bytes a row; with 12 header bytes and 16 palette entries of 3 bytes the total is 12
    // + 48 + 80 = 140.
    const std::int64_t stride = (width * bitCount + 31) / 32 * 4;
    return WholeDib(kCoreHeaderBytes + 3 * colors + stride * height, available);
}

} // namespace

// Measures without copying. The header size field picks the layout, so the 12-byte core form must
// be recognised before 40 bytes are demanded; otherwise a tiny core bitmap would be turned away.
std::optional<std::size_t> PackedDibSize(const unsigned char* dib, std::size_t available)
{
    if (available < kCoreHeaderBytes)
        return std::nullopt;
    if (U32(dib) == kCoreHeaderBytes)
        return CoreDibSize(dib, available);
    if (available < kDibHeaderBytes)
        return std::nullopt;
    const std::uint32_t headerSize = U32(dib);
    const std::int64_t width = I32(dib + 4);
    const std::int64_t height = I32(dib + 8);
    const std::uint16_t bitCount = U16(dib + 14);
    const std::uint32_t compression = U32(dib + 16);
    const std::uint32_t imageSize = U32(dib + 20);
    const std::uint32_t colorsUsed = U32(dib + 32);

    if (headerSize < kDibHeaderBytes || headerSize > kLargestDibHeader)
        return std::nullopt;
    // Height may be negative, which marks rows stored from the top down; only its magnitude counts
    // for the size. Width has no such meaning and must be positive.
    if (width <= 0 || width > kLargestDimension || height == 0 ||
        height < -kLargestDimension || height > kLargestDimension)
        return std::nullopt;
    if (!IsDibBitCount(bitCount))
        return std::nullopt;
    // Run-length coding is tied to its own depth, 1 to 8 bits and 2 to 4 bits, and colour masks to
    // 16 or 32 bits. Other pairings are refused.
    const bool runLength = (compression == 1 && bitCount == 8) || (compression == 2 && bitCount == 4);
    const bool bitFields = compression == 3 && (bitCount == 16 || bitCount == 32);
    if (compression != 0 && !runLength && !bitFields)
        return std::nullopt;

    std::int64_t colors = 0;
    if (colorsUsed != 0) {
        // A palette bitmap has at most its bit count's colours; a true-colour one may carry a
        // palette for 256-colour displays of any length, which the size check below bounds.
        if (bitCount <= 8 && colorsUsed > (1u << bitCount))
            return std::nullopt;
        colors = colorsUsed;
    } else if (bitCount <= 8) {
        colors = 1ll << bitCount;
    }
    // With the 40-byte header the three colour masks follow it as 12 extra bytes; longer headers
    // already contain them.
    const std::int64_t masks = bitFields && headerSize == kDibHeaderBytes ? 12 : 0;

    // For 5 by 3 pixels at 24 bits, (120 + 31) / 32 * 4 gives 16 bytes a row, one of them padding,
    // and 48 bytes of pixels; with a 40-byte header the result is 88.
    const std::int64_t stride = (width * bitCount + 31) / 32 * 4;
    const std::int64_t pixels = stride * (height < 0 ? -height : height);
    // An uncompressed bitmap holds exactly its rows: writers that count biSizeImage without
    // the rows' padding, or with a few bytes more, still give a whole picture. Only a
    // run-length bitmap needs the count.
    const std::int64_t image = runLength ? imageSize : pixels;
    if (runLength && imageSize == 0)
        return std::nullopt;

    return WholeDib(headerSize + 4 * colors + masks + image, available);
}

bool DecodeRTFPicture(const RTFPictParameters& parameters, std::vector<unsigned char> data,
                      std::int64_t room, RTFPicture& out, std::string& message)
{
    static constexpr unsigned char kJpegStart[] = {0xFF, 0xD8};
    static constexpr unsigned char kPngStart[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Clears what an earlier picture left, since Take does not touch format, picw or pich.
    out = RTFPicture{};
    if (parameters.metafile)
        return DecodeMetafile(parameters, std::move(data), room, out, message);
    if (parameters.jpeg)
        return DecodeEncoded(std::move(data), kJpegStart, sizeof kJpegStart, "JPG", out, message,
                             "read FAILED: jpegblip data does not start with proper signature\n");
    if (parameters.png)
        return DecodeEncoded(std::move(data), kPngStart, sizeof kPngStart, "PNG", out, message,
                             "read FAILED: pngblip data does not start with proper signature\n");
    if (parameters.dib) {
        const std::optional<std::size_t> size = PackedDibSize(data.data(), data.size());
        if (!size)
            return Fail(out, message, "read FAILED: bitmap header or size is not valid\n");
        // Cuts off bytes after the measured bitmap. PackedDibSize never returns more than
        // data.size(), so this cannot add any.
        data.resize(*size);
        message = "read SUCCESS:\n  bitmap of " + std::to_string(data.size()) + " bytes read.\n";
        Take(out, RTFPicture::kDib, std::move(data));
        return true;
    }
    return Fail(out, message, "read FAILED: picture type is not read\n");
}
