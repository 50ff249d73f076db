// The pictures of record text in RTF: a record's chart picture as a device-independent
// bitmap in hexadecimal, scaled to fit 6 by 4 inches.

#include "export/recordtext/rtfrecordwriter.h"

#include "platform/imaging/imagingdib.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/tagentry.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/images/imagereference.h"
#include "records/images/imagereflist.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

namespace {

// Pixels per inch assumed when the image states no positive resolution.
constexpr int kDefaultResolution = 150;
// Input bytes per line of hexadecimal, so a full line holds 256 digits.
constexpr std::size_t kHexBytesPerLine = 128;

// Builds the value from single bytes, low byte first, so neither alignment nor the machine's byte
// order matters. The caller must make sure that four bytes exist at that offset.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// What the RTF picture needs of a packed DIB: its header words and where its pixels start.
struct DibLayout {
    int bitsPerPixel = 0;
    int planes = 0;
    // Bytes in one padded row: 101 pixels at 24 bits are 2424 bits or 303 bytes, stored as 304.
    std::size_t rowBytes = 0;
    std::size_t headerBytes = 0; // header and colour table
    std::size_t pixelBytes = 0;
};

// Returns false when the header is too short or the parts it describes don't fit in the buffer;
// layout may then be partly filled and must not be used.
bool ReadDibLayout(std::span<const std::uint8_t> dib, int width, int height, DibLayout& layout)
{
    if (dib.size() < 40 || ReadU32(dib, 0) < 40)
        return false;
    // Offsets in the bitmap information header: 12 planes, 14 bits per pixel, 20 image size in
    // bytes, 32 colours used.
    layout.planes = ReadU16(dib, 12);
    layout.bitsPerPixel = ReadU16(dib, 14);
    const std::uint32_t stated = ReadU32(dib, 20);
    std::uint32_t colours = ReadU32(dib, 32);
    // Zero means the full palette at these depths: 8 bits give 256 entries of four bytes, so 1024
    // bytes follow the header.
    if (colours == 0 && layout.bitsPerPixel <= 8)
        colours = 1u << layout.bitsPerPixel;
    // Rows are padded to whole 32-bit words.
    layout.rowBytes =
        (static_cast<std::size_t>(width) * static_cast<std::size_t>(layout.bitsPerPixel) + 31) / 32 * 4;
    layout.headerBytes = ReadU32(dib, 0) + 4 * static_cast<std::size_t>(colours);
    layout.pixelBytes = stated ? stated : layout.rowBytes * static_cast<std::size_t>(height);
    // The header size is tested first so that the subtraction can't wrap below zero.
    return layout.headerBytes <= dib.size() && layout.pixelBytes <= dib.size() - layout.headerBytes;
}

void AppendHex(std::string& out, std::span<const std::uint8_t> bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
        if ((i + 1) % kHexBytesPerLine == 0 || i + 1 == bytes.size())
            out += '\n';
    }
}

} // namespace

// Checks the picture number and the image before writing the pending headers, so a record that
// refers to no picture adds no header.
void RtfRecordWriter::WriteImage(const RecordDescItem& item, const TagDoc& record,
                                 DBInformation& /*database*/)
{
    if (!images_ || !item.tagEntry)
        return;
    const TagItem* value = record.FindItem(item.tagEntry->tag.c_str());
    if (!value || value->GetType() != TagItem::kTypeInt || value->GetInt() <= 0)
        return;
    if (!images_->GetImage(value->GetInt()))
        return;
    WritePendingHeaders();
    WritePicture(value->GetInt());
    Control("\\par");
}

void RtfRecordWriter::WritePicture(int number)
{
    ImageReference* image = images_->GetImage(number);
    std::optional<QImage> picture = image ? image->GetDibAtZoom(100) : std::nullopt;
    if (!picture)
        return;
    const int w = picture->width();
    const int h = picture->height();
    const std::vector<std::uint8_t> dib = ImgGetDIB(*picture);
    DibLayout layout;
    if (w <= 0 || h <= 0 || !ReadDibLayout(dib, w, h, layout))
        return;
    const int resolution = image->GetResolution() > 0 ? image->GetResolution() : kDefaultResolution;
    double width = static_cast<double>(w) / resolution;
    double height = static_cast<double>(h) / resolution;
    // One factor for both sides keeps the proportions. 1800 by 600 pixels at 150 per inch are 12
    // by 4 inches; the factor is min(1, 0.5), giving 6 by 2 inches and goals of 8640 and 2880.
    if (height > 4 || width > 6) {
        const double factor = std::min(4 / height, 6 / width);
        width *= factor;
        height *= factor;
    }
    Control("{\\pict\\dibitmap0");
    Control("\\wbmbitspixel" + std::to_string(layout.bitsPerPixel));
    Control("\\wbmplanes" + std::to_string(layout.planes));
    Control("\\wbmwidthbytes" + std::to_string(layout.rowBytes));
    Control("\\picw" + std::to_string(w));
    Control("\\pich" + std::to_string(h));
    // The goals are in twips, 1440 to the inch, whereas the two sizes before them are in pixels.
    Control("\\picwgoal" + std::to_string(static_cast<long long>(width * 1440)));
    Control("\\pichgoal" + std::to_string(static_cast<long long>(height * 1440)));
    Control(" ");
    const std::span<const std::uint8_t> bytes(dib);
    std::string hex;
    AppendHex(hex, bytes.subspan(0, layout.headerBytes));
    Control(hex);
    // Called before the large string is built; the figure counts two digits per byte and leaves
    // out the line ends.
    CheckRoom(2 * static_cast<std::int64_t>(layout.pixelBytes));
    hex.clear();
    // Digits, one line end per 128 bytes and one more for a last, shorter line.
    hex.reserve(layout.pixelBytes * 2 + layout.pixelBytes / kHexBytesPerLine + 1);
    AppendHex(hex, bytes.subspan(layout.headerBytes, layout.pixelBytes));
    Control(hex);
    Control("}");
    Control("\n");
}
