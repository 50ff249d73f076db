/*
 * Draws Windows metafiles made of bitmaps and plain black or white fills into an RGB image, and
 * works out their natural size. Parse walks the records once and lists the drawing operations,
 * each with the window in force when it came. ImgFromWMF then paints them in that order, mapping
 * each window onto the whole image. State records other than the window ones are passed over, and
 * a record of another kind raises an error, so no drawing is silently lost.
 */
#include "platform/imaging/imagingmetafile.h"

#include "platform/imaging/imagingdib.h"
#include "platform/imaging/imagingerror.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kWhiteness = 0x00FF0062;
constexpr std::uint32_t kBlackness = 0x00420009;

enum : std::uint16_t {
    kEof = 0x0000,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kOffsetWindowOrg = 0x020F,
    kPatBlt = 0x061D,
    kDibBitBlt = 0x0940,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
};

// Records that set up state without drawing anything themselves.
bool IsStateRecord(std::uint16_t f)
{
    // Parse skips what is listed here and raises for the rest. A drawing record added to this list
    // would vanish from the picture without an error.
    switch (f) {
    case 0x001E: case 0x0127:                                         // save and restore DC
    case 0x0035: case 0x0037: case 0x00F7: case 0x0234: case 0x0139: case 0x0436: // palettes
    case 0x0102: case 0x0103: case 0x0104: case 0x0105: case 0x0106: case 0x0107:
    case 0x0108: case 0x0201: case 0x0209: case 0x020A: case 0x012E: case 0x0231:
    case 0x0149:                                                      // modes and colours
    case 0x020D: case 0x020E: case 0x0211: case 0x0410: case 0x0412:  // viewport, scaling
    case 0x012D: case 0x01F0: case 0x02FA: case 0x02FB: case 0x02FC:
    case 0x0142: case 0x01F9: case 0x06FF:                            // objects
    case 0x0626:                                                      // escape
    case 0x0415: case 0x0416: case 0x0220: case 0x012C:               // clipping
    case 0x0214:                                                      // move to
        return true;
    default:
        return false;
    }
}

[[noreturn]] void Damaged(const char* why) { throw XImagingError(ImagingText(46111, {why})); }

// Reads little-endian numbers: the bytes D7 CD C6 9A give 0x9AC6CDD7. Nothing here checks the
// range, so callers must first make sure that the bytes are there.
struct Reader {
    std::span<const std::uint8_t> b;
    std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
    std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const { return U16(at) | static_cast<std::uint32_t>(U16(at + 2)) << 16; }
};

// A rectangle in logical units whose width or height may be negative (QRect would shift a
// negative extent by one when normalised).
struct LRect {
    int x = 0, y = 0, w = 0, h = 0;
    LRect Normalized() const
    {
        // For example, x 10 with width -4 becomes x 6 with width 4: the same span, counted from
        // its left edge.
        return {w < 0 ? x + w : x, h < 0 ? y + h : y, w < 0 ? -w : w, h < 0 ? -h : h};
    }
};

LRect Union(const LRect& a, const LRect& b)
{
    // An empty first rectangle yields the second, so a default LRect can start a running union.
    // Both must be normalised, since x + w is taken as the right edge.
    if (a.w == 0 || a.h == 0)
        return b;
    const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
    const int x2 = std::max(a.x + a.w, b.x + b.w), y2 = std::max(a.y + a.h, b.y + b.h);
    return {x1, y1, x2 - x1, y2 - y1};
}

// One drawing operation in logical coordinates.
struct Op {
    LRect dest;        // a negative width or height mirrors the bitmap
    LRect source;      // bitmap rows counted from the bottom, as Windows does
    // A view and not a copy, so the metafile's bytes must outlive the operation.
    std::span<const std::uint8_t> dib; // empty for a fill
    QRgb fill = 0;
    // Without one, ImgFromWMF uses the fallback window.
    std::optional<LRect> window;       // the window set when the operation came
};

struct Parsed {
    std::optional<LRect> placeableBounds;
    int unitsPerInch = 0;
    std::optional<LRect> firstWindow;
    std::vector<Op> ops;
};

// The window as the records have built it so far. An origin alone makes no window: Rect gives one
// only while the last extent set had both sides nonzero, so ToDevice never divides by zero because
// of it.
struct WindowState {
    int orgX = 0, orgY = 0, extX = 0, extY = 0;
    bool hasExt = false;
    std::optional<LRect> Rect() const
    {
        return hasExt ? std::optional<LRect>(LRect{orgX, orgY, extX, extY}) : std::nullopt;
    }
};

// Records store their parameters last first, so height comes before width and y before x. Each
// form checks its fixed length before reading: for kStretchDib 6 bytes of record header, 4 of
// raster operation, one skipped word and eight coordinates, 28 in all.
Op BitmapOp(const Reader& r, std::size_t at, std::size_t end, std::uint16_t f, const WindowState& w)
{
    Op op;
    op.window = w.Rect();
    std::size_t dibAt = 0;
    if (f == kStretchDib) {
        if (end - at < 28) Damaged("short bitmap record");
        op.source = LRect{r.I16(at + 18), r.I16(at + 16), r.I16(at + 14), r.I16(at + 12)};
        op.dest = LRect{r.I16(at + 26), r.I16(at + 24), r.I16(at + 22), r.I16(at + 20)};
        dibAt = at + 28;
    } else if (f == kDibStretchBlt) {
        if (end - at < 26) Damaged("short bitmap record");
        op.source = LRect{r.I16(at + 16), r.I16(at + 14), r.I16(at + 12), r.I16(at + 10)};
        op.dest = LRect{r.I16(at + 24), r.I16(at + 22), r.I16(at + 20), r.I16(at + 18)};
        dibAt = at + 26;
    } else { // kDibBitBlt
        if (end - at < 22) Damaged("short bitmap record");
        // This form has a single size for source and destination, so it does not scale in logical
        // units.
        const int h = r.I16(at + 14), wd = r.I16(at + 16);
        op.source = LRect{r.I16(at + 12), r.I16(at + 10), wd, h};
        op.dest = LRect{r.I16(at + 20), r.I16(at + 18), wd, h};
        dibAt = at + 22;
    }
    // The raster operation is read only now that the record is known to hold it: a bitmap
    // record of three words may be the last bytes of the metafile.
    const std::uint32_t rop = r.U32(at + 6);
    // The forms without a bitmap paint with the brush: not drawn here.
    if (rop != kSrcCopy || end - dibAt < 12) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X", f);
        throw XImagingError(ImagingText(46112, {code}));
    }
    op.dib = r.b.subspan(dibAt, end - dibAt);
    return op;
}

Parsed Parse(const Metafile& metafile)
{
    Reader r{metafile.Bytes()};
    Parsed p;
    std::size_t at = 0;
    // The placeable header is optional; without it the standard header starts at offset 0.
    if (r.b.size() >= 22 && r.U32(0) == kPlaceableKey) {
        const int left = r.I16(6), top = r.I16(8), right = r.I16(10), bottom = r.I16(12);
        p.placeableBounds = LRect{left, top, right - left, bottom - top};
        p.unitsPerInch = r.U16(14);
        at = 22;
    }
    // at is 22 only when there are at least 22 bytes, so the unsigned subtraction cannot wrap.
    if (r.b.size() - at < 18)
        Damaged("no header");
    const std::uint16_t type = r.U16(at), headerWords = r.U16(at + 2);
    if ((type != 1 && type != 2) || headerWords != 9)
        Damaged("not a metafile header");
    at += 18;

    WindowState window;
    // Six bytes are the smallest record: a 32-bit length in words and a 16-bit function. A
    // metafile that simply stops without an end record is accepted.
    while (r.b.size() - at >= 6) {
        const std::uint64_t words = r.U32(at);
        const std::uint16_t f = r.U16(at + 4);
        // The length is doubled in 64 bits: in 32, 0x80000003 words would wrap to 6 bytes and
        // pass. The minimum of 3 words makes every step move forward, where a length of 0 would
        // loop for ever.
        if (words < 3 || words * 2 > r.b.size() - at)
            Damaged("a record runs past the end");
        const std::size_t end = at + static_cast<std::size_t>(words * 2);
        if (f == kEof)
            break;
        switch (f) {
        case kSetWindowOrg:
        case kOffsetWindowOrg:
        case kSetWindowExt: {
            if (end - at < 10) Damaged("short window record");
            const int y = r.I16(at + 6), x = r.I16(at + 8);
            if (f == kSetWindowOrg) {
                window.orgX = x;
                window.orgY = y;
            } else if (f == kOffsetWindowOrg) {
                window.orgX += x;
                window.orgY += y;
            } else {
                window.extX = x;
                window.extY = y;
                // An extent with a zero side cancels the window, and later operations use the
                // fallback until a usable extent is set.
                window.hasExt = x != 0 && y != 0;
                // The origin is taken as it stands now, and later windows do not replace this one.
                // Only MetafileNaturalSize uses it.
                if (window.hasExt && !p.firstWindow)
                    p.firstWindow = window.Rect();
            }
            break;
        }
        case kPatBlt: {
            if (end - at < 18) Damaged("short fill record");
            const std::uint32_t rop = r.U32(at + 6);
            // These two fill with a fixed colour whatever brush is selected; brushes are not
            // tracked, so other operations are refused.
            if (rop != kWhiteness && rop != kBlackness)
                throw XImagingError(ImagingText(46112, {"061D"}));
            Op op;
            op.window = window.Rect();
            op.dest = LRect{r.I16(at + 16), r.I16(at + 14), r.I16(at + 12), r.I16(at + 10)};
            op.fill = rop == kWhiteness ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            p.ops.push_back(op);
            break;
        }
        case kStretchDib:
        case kDibStretchBlt:
        case kDibBitBlt:
            p.ops.push_back(BitmapOp(r, at, end, f, window));
            break;
        default:
            if (!IsStateRecord(f)) {
                char code[8];
                std::snprintf(code, sizeof code, "%04X", f);
                throw XImagingError(ImagingText(46112, {code}));
            }
        }
        at = end;
    }
    return p;
}

// The logical rectangle drawn over the whole image when no window was set.
LRect FallbackWindow(const Parsed& p)
{
    // The declared bounds come first, if they have an area; otherwise the window is the smallest
    // rectangle round all destinations.
    if (p.placeableBounds && p.placeableBounds->w != 0 && p.placeableBounds->h != 0)
        return *p.placeableBounds;
    LRect bounds;
    for (const Op& op : p.ops)
        bounds = Union(bounds, op.dest.Normalized());
    return bounds;
}

// The device rectangle, its width or height negative where the mapping mirrors.
QRectF ToDevice(const LRect& r, const LRect& window, int width, int height)
{
    const double sx = static_cast<double>(width) / window.w;
    const double sy = static_cast<double>(height) / window.h;
    // Both corners are mapped, so signs carry through. With the window 0, 0, 100, -50 on a 200 by
    // 100 image the scales are 2 and -2, and the rectangle 10, -30, 20, 10 becomes 20, 60, 40,
    // -20: drawn upside down. A negative height in both would cancel out.
    const double x1 = (r.x - window.x) * sx, y1 = (r.y - window.y) * sy;
    const double x2 = (r.x + r.w - window.x) * sx, y2 = (r.y + r.h - window.y) * sy;
    return QRectF(x1, y1, x2 - x1, y2 - y1);
}

void DrawOp(QPainter& painter, const Op& op, const LRect& window, int width, int height)
{
    QRectF target = ToDevice(op.dest, window, width, height);
    // The signs must be read before normalising, which removes them.
    const bool flipX = target.width() < 0, flipY = target.height() < 0;
    target = target.normalized();
    if (op.dib.empty()) {
        painter.fillRect(target, QColor(op.fill));
        return;
    }
    // Decoding here and not in Parse means that one decoded bitmap is held at a time, and that
    // MetafileNaturalSize decodes none.
    QImage bitmap = ImgFromDIB(op.dib);
    if (op.source.w <= 0 || op.source.h <= 0)
        Damaged("a bitmap with an empty source");
    // Turns a row counted from the bottom into one from the top: in a bitmap 100 high, 30 rows
    // from row 10 start at 100 - 10 - 30 = 60.
    const QRect source(op.source.x, bitmap.height() - op.source.y - op.source.h, op.source.w,
                       op.source.h);
    QImage part = bitmap.copy(source.intersected(bitmap.rect()));
    if (part.isNull())
        return; // the source lies outside the bitmap: Windows draws nothing either
    if (flipX || flipY)
        part = std::move(part).mirrored(flipX, flipY);
    painter.drawImage(target, part);
}

} // namespace

QImage ImgFromWMF(const Metafile& metafile, int width, int height)
{
    // Checked before parsing and allocating, as the caller chooses the size.
    CheckColourImageSize(width, height);
    const Parsed p = Parse(metafile);
    if (p.ops.empty())
        throw XImagingError(ImagingText(46113));
    const LRect fallback = FallbackWindow(p);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw XImagingError(ImagingText(46101));
    // A new QImage has undefined pixels, and the operations need not cover all of it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Op& op : p.ops) {
        const LRect window = op.window.value_or(fallback);
        // A window from the records has no zero side, so this catches a fallback without area
        // before ToDevice divides by it.
        if (window.w == 0 || window.h == 0)
            throw XImagingError(ImagingText(46113));
        DrawOp(painter, op, window, width, height);
    }
    return image;
}

QSize MetafileNaturalSize(const Metafile& metafile)
{
    const Parsed p = Parse(metafile);
    // The declared bounds are turned into pixels at 96 per inch: 2880 units at 1440 per inch give
    // 192. A result that rounds down to 0 falls through to the window.
    if (p.placeableBounds && p.unitsPerInch > 0) {
        const long long w = std::abs(p.placeableBounds->w) * 96LL / p.unitsPerInch;
        const long long h = std::abs(p.placeableBounds->h) * 96LL / p.unitsPerInch;
        if (w > 0 && h > 0)
            return QSize(static_cast<int>(w), static_cast<int>(h));
    }
    // With no physical size known, one logical unit counts as one pixel; abs allows for mirrored
    // windows.
    if (p.firstWindow)
        return QSize(std::abs(p.firstWindow->w), std::abs(p.firstWindow->h));
    // An invalid size tells the caller that the metafile states none.
    return QSize();
}
