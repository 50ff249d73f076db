#pragma once
// Windows metafiles (WMF), as RTF transcripts and Windows clipboards hand over pictures.
//
// Only the bitmap records are drawn: META_STRETCHDIB, META_DIBSTRETCHBLT and META_DIBBITBLT
// with a source copy, the white and black fills of META_PATBLT, and the records that set up
// state without drawing (window origin and extent, modes, colours, objects, escapes). A
// metafile that draws anything else (lines, shapes, text, device-dependent bitmaps, other
// raster operations) is refused whole, never shown with parts missing.

#include <QImage>

#include <cstdint>
#include <vector>

// The bytes of a metafile: a standard header and its records, optionally preceded by the
// 22-byte placeable header.
class Metafile {
public:
    Metafile() = default;
    explicit Metafile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    bool IsEmpty() const { return bytes_.empty(); }

private:
    std::vector<std::uint8_t> bytes_;
};

// The metafile drawn onto a white 32-bit image of width by height pixels, its window (the
// window origin and extent records, else the placeable header's bounds, else the bounds of
// its bitmaps) stretched over the whole image. Raises XImagingError with the user's text
// when the metafile is damaged or holds records that are not drawn.
QImage ImgFromWMF(const Metafile& metafile, int width, int height);

// The size in pixels the metafile states for itself (placeable header bounds at its units
// per inch, shown at 96 dots per inch), else its window extent; empty when it states none.
QSize MetafileNaturalSize(const Metafile& metafile);
