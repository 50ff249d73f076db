/*
 * Holds one picture of the chart as two-colour pixels and keeps it in memory only while needed.
 * New pictures from files, memory blocks, DIBs, metafiles, the clipboard or another picture end in
 * Adopt, which makes them the current, unsaved content. Saving encodes the pixels as TIFF and
 * notes their place as pending; Settle turns that place into the stored offset once the owner's
 * chart file reports that the save succeeded. From then on the pixels may be dropped, and
 * EnsureLoaded reads them back through the owner when drawing, printing or exporting asks for
 * them. Within one save, WriteImageData has to come before WriteEntry if the entry is to refer to
 * the bytes it wrote.
 */
#include "records/images/imagereference.h"

#include "platform/gxapp.h"
#include "platform/imaging/imagingclipboard.h"
#include "platform/imaging/imagingconvert.h"
#include "platform/imaging/imagingdib.h"
#include "platform/imaging/imagingdraw.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/imagingexport.h"
#include "platform/imaging/imagingimage.h"
#include "platform/imaging/imagingresolution.h"
#include "platform/imaging/imagingtiff.h"
#include "platform/profile.h"
#include "platform/stringtable.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "records/images/chartfileinput.h"
#include "records/images/imageowner.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

namespace {

constexpr char kClipMarker[8] = {'I', 'm', 'a', 'g', 'e', 'R', 'e', 'f'};
constexpr const char* kGroup4Options = "COMPRESS = ON\rTIFF_COMPRESS = GROUP4";
constexpr const char* kFileOptions = "COMPRESS = ON\rLOSSY_QUALITY = 99";
// Offset, length, width, height, resolution and the inline flag: 15 bytes. Write adds this to the
// entry's position to find where inline bytes begin, so it must change together with Write,
// WriteReference and Read.
constexpr std::size_t kEntryHeaderBytes = 4 + 4 + 2 + 2 + 2 + 1;

// [Preferences] ImageShowFast: scale pictures for the screen fast rather than smoothly.
ScaleMode ScreenScaleMode()
{
    // The setting is asked for anew at each call, but a copy already in the draw cache keeps the
    // mode it was scaled with. Without an application object the mode is smooth.
    const gxApp* app = gxApp::Instance();
    const bool fast = app && GetPrivateProfileInt("Preferences", "ImageShowFast", 0, app->IniPath()) != 0;
    return fast ? ScaleMode::Fast : ScaleMode::Smooth;
}

// Compares case-sensitively, so the caller passes text already in upper case and an upper-case
// suffix.
bool EndsWith(const std::string& upper, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return upper.size() >= n && upper.compare(upper.size() - n, n, suffix) == 0;
}

// The image format a path names by its ending; paths shorter than five characters are only
// tested for ".PN" (a name cut short by an 8.3 file system).
std::string FormatForPath(const std::string& path)
{
    const std::string up = ToAsciiUpper(path);
    // Five characters are the shortest name with a stem and a three-letter ending, such as
    // "A.BMP". A bare ".BMP" falls through and is taken for TIF, like any unknown ending.
    if (up.size() >= 5) {
        if (EndsWith(up, ".BMP")) return "BMP";
        if (EndsWith(up, ".JPG") || EndsWith(up, ".JPEG")) return "JPG";
        if (EndsWith(up, ".PNG")) return "PNG";
        if (EndsWith(up, ".GIF")) return "GIF";
    }
    if (EndsWith(up, ".PN")) return "PNG";
    return "TIF";
}

// Dots per inch of an image file: its pixels per metre rounded up; BMP files are halved
// (their stated resolution is that of the screen they were saved from, twice what the
// pictures were drawn at), and JPEG and PNG files that state less than 50 get 75, like files
// that state none.
int FileResolution(const std::string& format, int pixelsPerMetre)
{
    if (pixelsPerMetre <= 0)
        return ImageReference::kMemoryResolution;
    int dpi = PixelsPerMetreToDpi(pixelsPerMetre);
    if (format == "BMP")
        dpi /= 2;
    if ((format == "JPG" || format == "PNG") && dpi < 50)
        dpi = ImageReference::kMemoryResolution;
    // Halving can leave nothing: a BMP of 1 dpi becomes 0 in whole numbers and gets the default
    // instead.
    return dpi > 0 ? dpi : ImageReference::kMemoryResolution;
}

// Any picture in the store's form: two colours, the width padded with white.
QImage ToStoredForm(const QImage& image)
{
    const QImage bilevel = IsBilevel(image) ? image : ImgReduceColors(image);
    return PadImageWidth(bilevel, ImageReference::kPadMultiple);
}

// Dots per metre are dpi * 10000 / 254, cut to a whole number: 300 dpi gives 11811 and 75 dpi
// gives 2952. FileResolution's conversion rounds up, so these read back as 300 and 75. The product
// is taken in 64 bits so that it cannot overflow.
void SetResolution(QImage& image, int dpi)
{
    const int ppm = static_cast<int>(dpi * 10000LL / 254);
    image.setDotsPerMeterX(ppm);
    image.setDotsPerMeterY(ppm);
}

// Sizes too large for a 16-bit field are held at the limit rather than wrapped: 70000 is written
// as 65535, not as 4464.
std::uint16_t Word(int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 0xFFFF)); }

} // namespace

ImageReference::ImageReference(ImageOwner* owner) : owner_(owner) {}

ImageReference::~ImageReference() = default;

// Makes new pixels the current content. Clearing the stored and the pending place matters as much
// as setting the pixels: otherwise ReleaseFull could drop the new picture and the next load would
// bring back the old one from the file. Callers do all work that can throw before this runs, so a
// failed load leaves the previous picture as it was.
void ImageReference::Adopt(QImage bilevel, int resolution)
{
    image_ = std::move(bilevel);
    width_ = image_.width();
    height_ = image_.height();
    resolution_ = resolution;
    cache_ = DrawCache{};
    storedOffset_ = 0;
    storedLength_ = 0;
    pendingSave_ = 0;
    modified_ = true;
    needsPadding_ = false;
    failureShown_ = false;
    lastError_.clear();
}

void ImageReference::Fail(const std::string& text) const
{
    lastError_ = text;
}

// Also records the text as the last error, so when two boxes follow each other, LastError gives
// the second one.
void ImageReference::ShowMessage(const std::string& text, const std::string& caption) const
{
    lastError_ = text;
    MessageBoxRequest box; // no owner window, no icon, OK
    box.caption = caption;
    box.text = text;
    UserInterface().ShowMessageBox(box);
}

ChartFileInput* ImageReference::OwnerFile() const
{
    return owner_ ? owner_->ChartFile() : nullptr;
}

// Takes over the place written by a save once the chart file confirms that save. After a failed or
// unfinished save the earlier offset stays in force and the pending one is left until a later
// save, Adopt or Read replaces it. It is called lazily by whatever needs the stored place, so code
// that reads storedOffset_ directly should settle first.
void ImageReference::Settle() const
{
    if (pendingSave_ == 0)
        return;
    const ChartFileInput* file = OwnerFile();
    if (!file || !file->SaveSucceeded(pendingSave_))
        return;
    storedOffset_ = pendingOffset_;
    storedLength_ = pendingLength_;
    pendingSave_ = 0;
}

bool ImageReference::IsStored() const
{
    Settle();
    return storedOffset_ != 0;
}

std::uint32_t ImageReference::StoredOffset() const
{
    Settle();
    return storedOffset_;
}

std::uint32_t ImageReference::StoredLength() const
{
    Settle();
    return storedLength_;
}

bool ImageReference::Releasable() const
{
    // Only pixels that can be read back may go: those in the owner's chart file, read from it
    // or stored there by a save that succeeded (any change since has cleared the offset).
    Settle();
    return storedOffset_ != 0 && OwnerFile();
}

// Drops only the full pixels. Width, height, resolution and the scaled draw cache remain, so the
// size can be asked for and the picture redrawn at the same width without loading.
void ImageReference::ReleaseFull()
{
    if (Releasable())
        image_ = QImage();
}

// Runs the action with the pixels in memory and then restores the earlier state: a picture that
// was loaded before stays loaded. A picture that was padded while loading has lost its stored
// offset and therefore stays in memory too.
bool ImageReference::WithFullPicture(const std::function<bool()>& use)
{
    const bool wasLoaded = IsLoaded();
    if (!EnsureLoaded())
        return false;
    const bool done = use();
    if (!wasLoaded)
        ReleaseFull();
    return done;
}

bool ImageReference::EnsureLoaded()
{
    if (IsLoaded())
        return true;
    Settle();
    if (!storedOffset_) {
        Fail(ImagingText(46117, {std::to_string(number_)}));
        return false;
    }
    return LoadFromChartFile(owner_ ? owner_->ChartFile() : nullptr);
}

bool ImageReference::LoadFromFile(const char* path)
{
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(path, ec)) {
        Fail(ImagingText(46104));
        return false;
    }
    const std::string format = FormatForPath(path);
    try {
        ImgImage file = ImgOpenSolo(path, format);
        // The resolution is read from the opened file before its pixels are taken out of it.
        const int resolution = FileResolution(format, ImgGetInfo(file).pixelsPerMetre);
        ImgLoad(file);
        Adopt(ToStoredForm(file.TakePixels()), resolution);
        return true;
    } catch (const XImagingError& e) {
        Fail(e.what());
        return false;
    }
}

bool ImageReference::LoadFromMemory(std::vector<std::uint8_t> block, const char* format)
{
    QImage pixels;
    try {
        ImgImage file = ImgOpenMem(std::move(block), format ? format : "");
        ImgLoad(file);
        pixels = file.TakePixels();
    } catch (const XImagingError& e) {
        Fail(e.what());
        return false;
    }
    // Padded by drawing into a white picture of the padded width (one bit per pixel when the
    // picture has one, otherwise 24), then reduced. A picture that cannot be reduced cannot be
    // stored as Group 4, so that fails the load too. The drawing's failure is 46120, making
    // the one-bit picture to draw from is 46121.
    QImage source;
    try {
        source = pixels.depth() == 1 ? ImgReduceColors(pixels) : pixels;
    } catch (const XImagingError& e) {
        // Two boxes: first which step failed, then the imaging library's reason, which is also
        // what remains as the last error.
        ShowMessage(ResourceString(46121), ResourceString(46122));
        ShowMessage(e.what(), ResourceString(46123));
        return false;
    }
    QImage padded;
    try {
        padded = PadImageWidth(source, kPadMultiple);
    } catch (const XImagingError& e) {
        ShowMessage(ResourceString(46120), ResourceString(46122));
        ShowMessage(e.what(), ResourceString(46123));
        return false;
    }
    try {
        Adopt(IsBilevel(padded) ? padded : ImgReduceColors(padded), kMemoryResolution);
        return true;
    } catch (const XImagingError& e) {
        Fail(e.what());
        return false;
    }
}

bool ImageReference::LoadFromDib(std::vector<std::uint8_t> dib, bool flip)
{
    try {
        QImage pixels = ImgFromDIB(dib);
        if (flip)
            ImgMirror(pixels);
        Adopt(ToStoredForm(pixels), kMemoryResolution);
        return true;
    } catch (const XImagingError& e) {
        Fail(e.what());
        return false;
    }
}

bool ImageReference::LoadFromMetafile(Metafile metafile, int /*ignored*/, int width, int height)
{
    if (width <= 0 || height <= 0) {
        ShowMessage(ImagingText(46113), ResourceString(46123));
        return false;
    }
    // Rounds the width up to a multiple of kPadMultiple: one pixel more than a multiple goes to
    // the next, an exact multiple stays. No padding step follows the drawing, so kMaxMetafileWidth
    // has to be such a multiple as well for the stored width to be one.
    long long w = (width + static_cast<long long>(kPadMultiple) - 1) / kPadMultiple * kPadMultiple;
    long long h = height;
    if (w > kMaxMetafileWidth) {
        // The height shrinks in the same proportion as the width, and must be computed before w is
        // overwritten.
        h = h * kMaxMetafileWidth / w;
        w = kMaxMetafileWidth;
    }
    // A very wide, flat metafile can scale to a height of 0, so at least one row is kept.
    h = std::max(1LL, h);
    try {
        const QImage drawn = ImgFromWMF(metafile, static_cast<int>(w), static_cast<int>(std::min<long long>(h, kMaxImageSide)));
        Adopt(ImgReduceColors(drawn), kMemoryResolution);
        return true;
    } catch (const XImagingError& e) {
        ShowMessage(e.what(), ResourceString(46123));
        return false;
    }
}

bool ImageReference::PasteFromClipboard()
{
    try {
        ClipboardPicture picture = ImgFromClipboard();
        if (auto* metafile = std::get_if<Metafile>(&picture)) {
            // The size is taken before the metafile is moved into the call. Failures on this path
            // are shown in a message box, while those of a pasted bitmap are only recorded.
            const QSize size = MetafileNaturalSize(*metafile);
            return LoadFromMetafile(std::move(*metafile), 0, size.width(), size.height());
        }
        Adopt(ToStoredForm(std::get<QImage>(picture)), kMemoryResolution);
        return true;
    } catch (const XImagingError& e) {
        Fail(e.what());
        return false;
    }
}

bool ImageReference::ClipboardHasImage()
{
    return ImgClipboardHasImage();
}

bool ImageReference::CopyToClipboard()
{
    return WithFullPicture([this] {
        try {
            ImgToClipboard(image_);
            return true;
        } catch (const XImagingError& e) {
            Fail(e.what());
            return false;
        }
    });
}

// Moves the pixels instead of copying them. The source keeps its own stored offset, so a source
// that is stored can load itself again later. This picture counts as new and unsaved, even when
// the source was stored.
bool ImageReference::TakeImage(ImageReference& source)
{
    if (&source == this)
        return true;
    if (!source.EnsureLoaded()) {
        Fail(source.LastError());
        return false;
    }
    QImage taken = std::move(source.image_);
    source.image_ = QImage();
    source.cache_ = DrawCache{};
    const int resolution = source.resolution_;
    Adopt(std::move(taken), resolution);
    return true;
}

void ImageReference::GetSize(int out[2]) const
{
    out[0] = width_;
    out[1] = height_;
}

// Draws at the rectangle's width and sets the rectangle to the area covered; its height is not a
// limit. A picture of 1600 by 1200 in a rectangle 400 wide is drawn 400 by 300.
bool ImageReference::Draw(QPainter& dc, QRect& rect)
{
    const int want = rect.width();
    if (want <= 0)
        return false;
    // The cache is keyed by the width asked for, not by the width of the cached copy, so a picture
    // narrower than the rectangle also hits it on the next draw.
    if (cache_.askedWidth != want) {
        cache_ = DrawCache{};
        if (!EnsureLoaded())
            return false;
        if (image_.width() <= want) {
            // QImage shares pixel data between copies, so here ReleaseFull frees no memory until
            // the cache is dropped as well.
            cache_.image = image_; // never enlarged
        } else {
            const int h = std::max(1, static_cast<int>(static_cast<long long>(image_.height()) * want / image_.width()));
            try {
                cache_.image = ImgCopy(image_, want, h, ScreenScaleMode());
            } catch (const XImagingError& e) {
                Fail(e.what());
            }
        }
        // The width is noted only when a copy was made, so a failed scaling is tried again at the
        // next draw.
        if (!cache_.image.isNull())
            cache_.askedWidth = want;
        ReleaseFull();
    }
    if (cache_.image.isNull())
        return false;
    const QRect target(rect.left(), rect.top(), cache_.image.width(), cache_.image.height());
    ImgDrawImage(cache_.image, dc, target);
    rect.setRight(target.right());
    rect.setBottom(target.bottom());
    return true;
}

// Hands over the full pixels and lets the target rectangle do the scaling, without the screen
// cache. Only a too narrow rectangle shrinks the picture: 2000 by 1000 in a width of 500 prints
// 500 by 250. If either side comes to 0, nothing is printed and the result is false.
bool ImageReference::Print(QPainter& dc, QRect& rect)
{
    if (!EnsureLoaded())
        return false;
    int w = image_.width(), h = image_.height();
    if (rect.width() < w) {
        h = static_cast<int>(static_cast<long long>(h) * std::max(0, rect.width()) / w);
        w = std::max(0, rect.width());
    }
    bool printed = false;
    if (w > 0 && h > 0) {
        const QRect target(rect.left(), rect.top(), w, h);
        ImgPrintImage(image_, dc, target);
        rect.setRight(target.right());
        rect.setBottom(target.bottom());
        printed = true;
    }
    // Unlike WithFullPicture, this also lets go of pixels that were in memory before the call,
    // provided they can be read back. Draw, when it rebuilds its cache, and GetDibAtZoom do the
    // same.
    ReleaseFull();
    return printed;
}

std::optional<QImage> ImageReference::GetDibAtZoom(int percent)
{
    if (!EnsureLoaded())
        return std::nullopt;
    std::optional<QImage> out;
    if (percent == 100) {
        out = image_;
    } else {
        const long long w = static_cast<long long>(image_.width()) * percent / 100;
        const long long h = static_cast<long long>(image_.height()) * percent / 100;
        try {
            // The sides are computed in 64 bits and held within 0 and 2^30, so the casts to int
            // cannot overflow at a huge zoom.
            out = ImgCopy(image_, static_cast<int>(std::clamp(w, 0LL, 1LL << 30)),
                          static_cast<int>(std::clamp(h, 0LL, 1LL << 30)), ScreenScaleMode());
        } catch (const XImagingError& e) {
            Fail(e.what());
        }
    }
    ReleaseFull();
    return out;
}

bool ImageReference::WriteImageFile(const char* path, const char* format, int maxWidth, int maxHeight)
{
    if (!path || !format)
        return false;
    return WithFullPicture([&] {
        return WriteScaledFile(path, format, maxWidth, maxHeight);
    });
}

bool ImageReference::WriteScaledFile(const char* path, const char* format, int maxWidth,
                                     int maxHeight)
{
    try {
        const long long w = image_.width(), h = image_.height();
        // A limit of 0 or less means no limit, and a limit larger than the picture never enlarges
        // it.
        const bool limitW = maxWidth > 0 && maxWidth < w;
        const bool limitH = maxHeight > 0 && maxHeight < h;
        QImage out = image_;
        if (limitW || limitH) {
            // The smaller scale factor wins: compare maxWidth / w with maxHeight / h.
            const bool byWidth = limitW && (!limitH || maxWidth * h <= maxHeight * w);
            const long long nw = byWidth ? maxWidth : std::max(1LL, w * maxHeight / h);
            const long long nh = byWidth ? std::max(1LL, h * maxWidth / w) : maxHeight;
            out = ImgCopy(image_, static_cast<int>(nw), static_cast<int>(nh), ScaleMode::Smooth);
        }
        out = ImgIncreaseColors(out);
        // Set on the final picture, after scaling and colour conversion have replaced it. The
        // resolution is not scaled along with the pixels.
        SetResolution(out, resolution_);
        ImgXWriteImage(path, format, out, ImgXOptBlkCreate(kFileOptions));
        return true;
    } catch (const XImagingError& e) {
        Fail(e.what());
        return false;
    }
}

// Returns an empty vector on failure, after showing the reason; callers take empty to mean that
// there is nothing to store.
std::vector<std::uint8_t> ImageReference::EncodeTiff() const
{
    try {
        return ImgXWriteMem("TIF", image_, resolution_, ImgXOptBlkCreate(kGroup4Options));
    } catch (const XImagingError& e) {
        ShowMessage(e.what(), ResourceString(46123));
        return {};
    }
}

bool ImageReference::WriteClipBlock(opstream& os)
{
    return WithFullPicture([&] {
        const std::vector<std::uint8_t> tiff = EncodeTiff();
        // The field order here is what ReadClipBlock expects. When encoding failed, the header is
        // still written with length 0, which ReadClipBlock rejects, and the result is false.
        os.writeBytes(kClipMarker, sizeof kClipMarker);
        os.writeU16(1);
        os.writeU16(Word(width_));
        os.writeU16(Word(height_));
        os.writeU16(Word(resolution_));
        os.writeU32(static_cast<std::uint32_t>(tiff.size()));
        os.writeBytes(tiff.data(), tiff.size());
        return !tiff.empty() && os.good();
    });
}

bool ImageReference::ReadClipBlock(ipstream& is)
{
    char marker[sizeof kClipMarker] = {};
    if (is.readBytes(marker, sizeof marker) != sizeof marker ||
        std::memcmp(marker, kClipMarker, sizeof marker) != 0) {
        ShowMessage(ResourceString(46118), ResourceString(46119));
        return false;
    }
    is.readU16(); // version: every version has this form
    is.readU16(); // width and height: the TIFF data's own are used
    is.readU16();
    const int resolution = is.readU16();
    const std::uint32_t length = is.readU32();
    // Checked before the buffer is allocated, so a damaged length cannot ask for up to 4 GB.
    if (is.fail() || length == 0 || length > is.remaining()) {
        Fail(ImagingText(46107, {"the block is shorter than it says"}));
        return false;
    }
    std::vector<std::uint8_t> tiff(length);
    if (is.readBytes(tiff.data(), tiff.size()) != tiff.size()) {
        Fail(ImagingText(46107, {"the block is shorter than it says"}));
        return false;
    }
    try {
        QImage image = DecodeTiff(tiff);
        Adopt(IsBilevel(image) ? std::move(image) : ImgReduceColors(image),
              resolution > 0 ? resolution : kMemoryResolution);
        return true;
    } catch (const XImagingError& e) {
        Fail(e.what());
        return false;
    }
}

// Writes the bare TIFF bytes at the stream's current position, without an entry. If the stream
// belongs to a save of the chart file, the place is kept as pending, and Write in the same save
// then puts only a reference to it. For other streams the bytes are written but not remembered.
bool ImageReference::WriteImageData(opstream& os, ChartFileInput* into)
{
    return WithFullPicture([&] {
        const std::vector<std::uint8_t> tiff = EncodeTiff();
        if (tiff.empty())
            return false;
        const std::int64_t at = os.tellp();
        // Offset 0 means "not stored" and offsets are 32-bit: neither can hold these bytes.
        if (at <= 0 || at + static_cast<std::int64_t>(tiff.size()) > std::numeric_limits<std::uint32_t>::max()) {
            Fail(ResourceString(46124));
            return false;
        }
        os.writeBytes(tiff.data(), tiff.size());
        if (!os.good())
            return false;
        const std::uint64_t save = into ? into->SaveWritingTo(os) : 0;
        if (save != 0) {
            pendingSave_ = save;
            pendingOffset_ = static_cast<std::uint32_t>(at);
            pendingLength_ = static_cast<std::uint32_t>(tiff.size());
            pendingIsData_ = true;
        }
        return true;
    });
}

// Copies the stored TIFF bytes without decoding them and gives the reason for a failure in why.
// The caller settles first, since the offset and length are used as they stand. The length is
// checked against what remains in the file before memory is taken for it.
bool ImageReference::ReadStoredBytes(ChartFileInput* file, std::vector<std::uint8_t>& tiff,
                                     std::string& why) const
{
    ipstream* is = file ? file->GetInputStream(ChartFileInput::kSeekCurrent) : nullptr;
    if (!is) {
        why = "the chart file is not open";
        return false;
    }
    // An earlier failed read must not make every later picture unreadable: the position is
    // set anew here.
    is->clear();
    is->seekg(storedOffset_);
    if (is->fail() || storedLength_ == 0 || storedLength_ > is->remaining()) {
        why = "the stored bytes lie beyond the end of the file";
        return false;
    }
    tiff.assign(storedLength_, 0);
    for (std::size_t at = 0; at < tiff.size();) {
        const std::size_t piece = std::min(kReadPiece, tiff.size() - at);
        if (is->readBytes(tiff.data() + at, piece) != piece) {
            why = "the stored bytes could not be read";
            return false;
        }
        at += piece;
    }
    return true;
}

bool ImageReference::LoadFromChartFile(ChartFileInput* file)
{
    auto fail = [this](const std::string& why) {
        const std::string text = ImagingText(46116, {std::to_string(number_), why});
        // A picture that cannot be read would otherwise show a box at each repaint. Only the first
        // failure is shown; later ones are just recorded, until a load succeeds or new content
        // arrives.
        if (!failureShown_) {
            failureShown_ = true;
            ShowMessage(text, ResourceString(46119));
        } else {
            Fail(text);
        }
        return false;
    };
    Settle();
    if (!storedOffset_) {
        Fail(ImagingText(46117, {std::to_string(number_)}));
        return false;
    }
    std::vector<std::uint8_t> tiff;
    std::string why;
    if (!ReadStoredBytes(file, tiff, why))
        return fail(why);
    try {
        QImage image = DecodeTiff(tiff);
        if (!IsBilevel(image))
            image = ImgReduceColors(image);
        // Adopt clears the stored offset and marks the picture modified, so the padded pixels stay
        // in memory until a save has stored them.
        if (needsPadding_) {
            // Stored before widths were padded: pad now, and store the padded picture anew.
            image = PadImageWidth(image, kPadMultiple);
            const int resolution = resolution_;
            Adopt(std::move(image), resolution);
            return true;
        }
        // An ordinary load bypasses Adopt, because the stored place remains valid and nothing was
        // modified. The decoded size replaces that of the entry, whose 16-bit fields may have been
        // held at their limit.
        image_ = std::move(image);
        width_ = image_.width();
        height_ = image_.height();
        failureShown_ = false;
        return true;
    } catch (const XImagingError& e) {
        return fail(e.what());
    }
}

ImageReference& ImageReference::SetModified(bool modified)
{
    modified_ = modified;
    return *this;
}

// Without all, the scaled copy is kept, so drawing at the same width goes on without reading the
// file.
void ImageReference::Unload(bool all)
{
    ReleaseFull();
    if (all)
        cache_ = DrawCache{};
}

// The count never falls below 0, and a call at 0 still unloads. Pixels that are not stored survive
// even this, since ReleaseFull keeps them.
void ImageReference::Release()
{
    if (lockCount_ > 0)
        --lockCount_;
    if (lockCount_ == 0)
        Unload(true);
}

// writeObject takes only the object, so the target file reaches Write through writingInto_. It is
// null outside this call, and a picture written with the plain operator is therefore treated as
// going to no save of a chart file.
void ImageReference::WriteEntry(opstream& os, ChartFileInput* into) const
{
    writingInto_ = into;
    os.writeObject(*this);
    writingInto_ = nullptr;
}

void ImageReference::WriteReference(opstream& os, std::uint32_t offset, std::uint32_t length) const
{
    os.writeU32(offset);
    os.writeU32(length);
    os.writeU16(Word(width_));
    os.writeU16(Word(height_));
    os.writeU16(Word(resolution_));
    // Flag 0: the bytes lie elsewhere in the file and none follow this entry.
    os.writeU8(0);
}

// Pixels in memory are encoded; otherwise the stored TIFF is copied as it is, which neither loads
// nor recompresses the picture.
std::vector<std::uint8_t> ImageReference::InlineBytes() const
{
    if (!image_.isNull())
        return EncodeTiff();
    std::vector<std::uint8_t> tiff;
    std::string why;
    if (storedOffset_ != 0 && !ReadStoredBytes(OwnerFile(), tiff, why))
        Fail(ImagingText(46116, {std::to_string(number_), why}));
    return tiff;
}

// Tries the cheapest form first: a reference to bytes written earlier in this save, then one to
// bytes already in the same file, then a lone 0 for no picture, and last the bytes inline.
// References are used only for a save of the chart file, because an offset means nothing in
// another stream.
void ImageReference::Write(opstream& os) const
{
    Settle();
    ChartFileInput* into = writingInto_;
    const std::uint64_t save = into ? into->SaveWritingTo(os) : 0;
    // pendingIsData_ limits this to bytes from WriteImageData; bytes that an entry wrote inline
    // earlier in the same save are not referred to here.
    if (save != 0 && pendingSave_ == save && pendingIsData_) {
        WriteReference(os, pendingOffset_, pendingLength_); // the bytes this save wrote
        return;
    }
    if (save != 0 && storedOffset_ != 0 && into == OwnerFile()) {
        // Stored in this very file: a reference, whether or not the pixels are in memory.
        WriteReference(os, storedOffset_, storedLength_);
        return;
    }
    if (image_.isNull() && storedOffset_ == 0) {
        os.writeU32(0); // no picture at all
        return;
    }
    const std::vector<std::uint8_t> tiff = InlineBytes();
    const std::int64_t entry = os.tellp();
    // The bytes start right after the 15-byte header: an entry at 100 has its data at 115. Even an
    // entry at position 0 gets offset 15, so it is never mistaken for the 0 that means no picture.
    const std::int64_t data = entry + static_cast<std::int64_t>(kEntryHeaderBytes);
    if (tiff.empty() || entry < 0 ||
        data + static_cast<std::int64_t>(tiff.size()) > std::numeric_limits<std::uint32_t>::max()) {
        // The entry stays readable, and the failed stream makes the save fail, so that the
        // picture is not lost from the file without a word.
        if (!tiff.empty())
            ShowMessage(ResourceString(46124), ResourceString(46123));
        os.writeU32(0);
        os.setFail();
        return;
    }
    os.writeU32(static_cast<std::uint32_t>(data));
    os.writeU32(static_cast<std::uint32_t>(tiff.size()));
    os.writeU16(Word(width_));
    os.writeU16(Word(height_));
    os.writeU16(Word(resolution_));
    os.writeU8(1); // inline: the bytes follow
    os.writeBytes(tiff.data(), tiff.size());
    // The inline bytes become the stored place once this save succeeds, just as those of
    // WriteImageData do.
    if (os.good() && save != 0) {
        pendingSave_ = save;
        pendingOffset_ = static_cast<std::uint32_t>(data);
        pendingLength_ = static_cast<std::uint32_t>(tiff.size());
        pendingIsData_ = false;
    }
}

// Reads only the entry and leaves the pixels to be loaded on demand. All earlier state is cleared
// first, so an object that is read into again keeps neither old pixels nor a pending save. A first
// field of 0 ends the entry, as Write wrote nothing after it.
void ImageReference::Read(ipstream& is, std::uint16_t version)
{
    if (version < 1 || version > kVersion)
        throw XStreamError("unknown version of a stored picture");
    image_ = QImage();
    cache_ = DrawCache{};
    lockCount_ = 0;
    modified_ = false;
    needsPadding_ = false;
    failureShown_ = false;
    lastError_.clear();
    pendingSave_ = 0;
    storedOffset_ = is.readU32();
    storedLength_ = 0;
    width_ = height_ = 0;
    if (storedOffset_ == 0) {
        if (is.fail())
            throw XStreamError("truncated picture entry");
        return;
    }
    storedLength_ = is.readU32();
    width_ = is.readU16();
    height_ = is.readU16();
    resolution_ = is.readU16();
    const std::uint8_t inlineData = is.readU8();
    if (is.fail())
        throw XStreamError("truncated picture entry");
    if (inlineData == 1) {
        // Inline bytes are skipped, since the offset already points at them. The length is checked
        // first so that the seek cannot leave the stream.
        is.requireRemaining(storedLength_);
        is.seekg(is.tellg() + storedLength_);
    } else if (inlineData != 0) {
        throw XStreamError("corrupt picture entry");
    }
    // Only entries of version 1 can hold unpadded widths; LoadFromChartFile does the padding when
    // the pixels are first needed.
    needsPadding_ = version == 1 && width_ % kPadMultiple != 0;
}

opstream& operator<<(opstream& os, const ImageReference& image)
{
    os.writeObject(image);
    return os;
}

ipstream& operator>>(ipstream& is, ImageReference& image)
{
    is.readObject(image);
    return is;
}

void RegisterImageReference()
{
    // The factory makes an empty picture; its content comes from Read.
    StreamableRegistry::Instance().Register(ImageReference::kStreamableName,
                                            [] { return std::make_unique<ImageReference>(); });
}
