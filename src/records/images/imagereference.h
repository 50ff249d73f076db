#pragma once
// ImageReference: one picture of a chart's image store. Every chart picture is bilevel, its
// width padded to a multiple of 32 pixels, and is stored in the chart file as a TIFF file
// with CCITT Group 4 compression at a recorded offset. Its pixels are loaded from the chart
// file only while somebody draws, prints, copies or exports it.
//
// No picture is ever lost: pixels that are not stored in the chart file (new, pasted, taken or
// changed pictures) are never released. A stored offset belongs to one file: bytes that a save
// of the owner's chart file wrote count as stored only once that save has succeeded (the
// chart file says so, see ChartFileInput); until then they are pending and the pixels stay.
// Into the owner's chart file a stored picture is written as a reference to its stored bytes;
// into any other stream (another chart file, a template, a memory buffer) the bytes go inline
// and nothing is marked stored. A stored picture that cannot be
// read back is reported (in a message box, once, and in LastError), never shown
// blank in silence.
//
// Messages are shown through the user-interface services (platform/uiservices.h) as message
// boxes without icon or owner window; each is also kept as LastError.
//
// Stored form (the persistent object body, class "ImageReference", version 2): offset (u32;
// 0 = no picture, nothing else follows), length (u32), width, height, resolution (u16 each),
// inline (u8; 1 when the TIFF bytes follow directly), the TIFF bytes when inline. Version 1
// entries have the same form; their width was not padded.
//
// Clipboard block: "ImageRef" (8 bytes), version (u16, 1), width, height, resolution (u16
// each), length (u32; 0 when encoding failed), the TIFF Group 4 bytes.

#include "platform/imaging/imagingmetafile.h"
#include "platform/pstream.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ChartFileInput;
class ImageOwner;

class ImageReference : public Streamable {
public:
    static constexpr const char* kStreamableName = "ImageReference";
    static constexpr std::uint16_t kVersion = 2;
    static constexpr int kMadeResolution = 150;   // dots per inch of a new picture
    static constexpr int kMemoryResolution = 75;  // of pictures from memory, DIBs, metafiles
    static constexpr int kPadMultiple = 32;       // pixels
    static constexpr int kMaxMetafileWidth = 1024;
    static constexpr std::size_t kReadPiece = 30000; // bytes read from the chart file at once

    explicit ImageReference(ImageOwner* owner = nullptr);
    ~ImageReference() override;
    ImageReference(const ImageReference&) = delete;
    ImageReference& operator=(const ImageReference&) = delete;

    int Number() const { return number_; }
    void SetNumber(int number) { number_ = number; }
    ImageOwner* Owner() const { return owner_; }
    void SetOwner(ImageOwner* owner) { owner_ = owner; }

    // Loaders: each replaces the picture only when it succeeds (a failure leaves the picture
    // as it was and says why in LastError), marks it modified and not yet stored.

    // An image file; the format comes from the path's ending (".BMP", ".JPG" or ".JPEG",
    // ".PNG" or ".PN", ".GIF", anything else TIFF). Resolution from the file (see the .cpp).
    bool LoadFromFile(const char* path);
    // Image file bytes of the named format (null or "" recognises the format from the bytes);
    // resolution 75. The block is the load's, whatever the outcome.
    bool LoadFromMemory(std::vector<std::uint8_t> block, const char* format);
    // A packed DIB, mirrored top to bottom when flip is set; resolution 75.
    bool LoadFromDib(std::vector<std::uint8_t> dib, bool flip);
    // A metafile drawn at width (rounded up to a multiple of 32, at most 1,024, the height
    // scaled alike) by height; resolution 75.
    bool LoadFromMetafile(Metafile metafile, int ignored, int width, int height);
    // The clipboard's raster picture or metafile.
    bool PasteFromClipboard();
    static bool ClipboardHasImage();
    bool CopyToClipboard();
    // Moves source's picture (loaded first) into this one with its size and resolution; true
    // at once when source is this picture, false when source has none.
    bool TakeImage(ImageReference& source);

    void GetSize(int out[2]) const;
    int GetResolution() const { return resolution_; }

    // Draws into the rectangle's left and top at the rectangle's width, scaled down but never
    // enlarged, and sets its right and bottom to the drawn size. Keeps one scaled copy. False
    // (and nothing drawn) for a rectangle without width or a picture that cannot be had.
    bool Draw(QPainter& dc, QRect& rect);
    // Prints the full picture: scaled down to a narrower rectangle, at its own size into a
    // wider one; the rectangle's right and bottom become the printed size.
    bool Print(QPainter& dc, QRect& rect);
    // A new copy at percent of the stored size (100: as stored); nothing when there is no
    // picture or the size comes to nothing.
    std::optional<QImage> GetDibAtZoom(int percent);
    // An image file scaled down to fit maxWidth and maxHeight (0: no limit), as 24-bit pixels
    // ("JPG": quality 99). True when the file was written.
    bool WriteImageFile(const char* path, const char* format, int maxWidth, int maxHeight);

    // The clipboard block; false when there is no picture or it could not be encoded.
    bool WriteClipBlock(opstream& os);
    // True only when a picture was read (then modified); a block without the marker shows
    // "Didn't find ImageRef next in stream". The old picture stays when no new one results.
    bool ReadClipBlock(ipstream& is);

    // Encodes the picture and writes the TIFF bytes at the stream's position. When os is the
    // output of a save of the chart file into, that position and the length become the
    // picture's pending stored offset and length, stored once the save has succeeded.
    bool WriteImageData(opstream& os, ChartFileInput* into = nullptr);
    // Writes the picture's entry (framing and body) as a save of the chart file into writes
    // it: a reference to bytes that this file holds or that this save wrote, else the bytes
    // inline, pending until the save has succeeded.
    void WriteEntry(opstream& os, ChartFileInput* into) const;
    // Reads the stored TIFF bytes from the chart file; true when a picture results.
    bool LoadFromChartFile(ChartFileInput* file);

    ImageReference& SetModified(bool modified);
    bool IsModified() const { return modified_; }

    // Releases the full picture (and with all the drawing copy too), to be read from the chart
    // file again when next needed; pixels that are not stored stay.
    void Unload(bool all);
    // Lowers the lock count (not below 0) and at 0 unloads everything.
    void Release();

    bool IsLoaded() const { return !image_.isNull(); }
    // Stored: committed by a save of the owner's chart file that succeeded (or read from it).
    bool IsStored() const;
    std::uint32_t StoredOffset() const;
    std::uint32_t StoredLength() const;
    // Written by a save that has not (yet) been reported as succeeded.
    bool IsPending() const { return pendingSave_ != 0; }
    bool NeedsPadding() const { return needsPadding_; }
    int LockCount() const { return lockCount_; }
    const std::string& LastError() const { return lastError_; }
    // The full picture when loaded (bilevel); null otherwise.
    const QImage& Pixels() const { return image_; }

    // Streamable: one image table entry.
    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kVersion; }
    void Write(opstream& os) const override;
    void Read(ipstream& is, std::uint16_t version) override;

private:
    struct DrawCache {
        int askedWidth = -1; // the rectangle width it was made for; -1: none
        QImage image;        // the full picture itself when that is no wider
    };

    void Adopt(QImage bilevel, int resolution);
    // Takes pending bytes as stored once the owner's chart file reports their save succeeded.
    void Settle() const;
    ChartFileInput* OwnerFile() const;
    void WriteReference(opstream& os, std::uint32_t offset, std::uint32_t length) const;
    // The TIFF bytes to write inline: the pixels encoded, or the stored bytes as they are.
    std::vector<std::uint8_t> InlineBytes() const;
    bool ReadStoredBytes(ChartFileInput* file, std::vector<std::uint8_t>& tiff, std::string& why) const;
    bool EnsureLoaded();
    // Runs use with the full picture loaded and returns what it returns (false when the
    // picture cannot be loaded). A picture loaded only for this is let go again afterwards,
    // so that a single copy or write does not keep its pixels in memory.
    bool WithFullPicture(const std::function<bool()>& use);
    // WriteImageFile's work on the loaded picture.
    bool WriteScaledFile(const char* path, const char* format, int maxWidth, int maxHeight);
    bool Releasable() const;
    void ReleaseFull();
    void Fail(const std::string& text) const;
    void ShowMessage(const std::string& text, const std::string& caption) const;
    std::vector<std::uint8_t> EncodeTiff() const;

    int number_ = 0;
    ImageOwner* owner_ = nullptr;
    // Committed: the bytes in the owner's chart file.
    mutable std::uint32_t storedOffset_ = 0;
    mutable std::uint32_t storedLength_ = 0;
    // Written by a save (its number) that has not been reported as succeeded yet.
    mutable std::uint64_t pendingSave_ = 0;
    mutable std::uint32_t pendingOffset_ = 0;
    mutable std::uint32_t pendingLength_ = 0;
    // The pending bytes were written on their own (WriteImageData), not inside an entry: an
    // entry written again in the same save refers to them. Bytes inside an entry may belong to
    // a try the chart file threw away, so an entry written again carries them again.
    mutable bool pendingIsData_ = false;
    mutable ChartFileInput* writingInto_ = nullptr; // set while WriteEntry writes
    int width_ = 0;
    int height_ = 0;
    int resolution_ = kMadeResolution;
    QImage image_;
    int lockCount_ = 0;
    DrawCache cache_;
    bool modified_ = false;
    bool needsPadding_ = false;
    mutable bool failureShown_ = false; // a stored picture's read failure is shown once
    mutable std::string lastError_;
};

// One image table entry as an object (framing and body), and read into an existing picture.
opstream& operator<<(opstream& os, const ImageReference& image);
ipstream& operator>>(ipstream& is, ImageReference& image);

// Registers "ImageReference" with the stream registry; part of the records' registration.
void RegisterImageReference();
