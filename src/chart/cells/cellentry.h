#pragma once
// The content of a chart cell: text entries (CellEntry, in a CellEntryList) and
// the picture of an image cell (CellImage). An entry carries its text, its font (a position
// in the chart's FontList; one that names no font stands for the chart's default font,
// FontList::ResolveIndex) and its justification.
//
// Stored forms (inside the cell):
// - "CellEntry", class version 2: text (stream string, 0xFFFF absent), font index (16 bits),
//   justification (16 bits); version 1 has no justification.
// - entry list: count (16 bits), then per entry its position + 1 (16 bits) and the entry as an
//   object by reference.
// - "CellImage", class version 1: image number (16 bits).

#include "platform/pstream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QRect;

class ImageReference;

class CellEntry : public Streamable {
public:
    static constexpr const char* kStreamableName = "CellEntry";
    static constexpr std::uint16_t kVersion = 2;
    // Stored size estimate per entry beyond its text: framing, body and a margin.
    static constexpr int kStreamOverhead = 23;

    // Justification 0, then SetText(text): a new entry is modified.
    CellEntry(const char* text, int fontIndex);

    // The text, null when absent.
    const char* GetText() const { return text_ ? text_->c_str() : nullptr; }
    bool HasText() const { return text_.has_value(); }
    int GetTextLength() const { return text_ ? static_cast<int>(text_->size()) : 0; }
    int GetFont() const { return font_; }
    int GetJustify() const { return justify_; }

    // False when a text is present and equals text (case-sensitive); otherwise the text is
    // replaced (null leaves none), the entry is marked modified and the result is true.
    bool SetText(const char* text);
    // Store the value; true and modified only when it changed.
    bool SetFont(int index);
    bool SetJustify(int value);

    bool IsModified() const { return modified_; }
    bool SetModified(bool modified) { return modified_ = modified; }
    // Whether the entry was read from a form older (shorter) than the one written now.
    bool HasOlderStoredForm() const { return storedOlder_; }

    // Text length + 23, and 4 more for a text in the stream string's long form.
    int GetStreamSize() const
    {
        return GetTextLength() + kStreamOverhead + (GetTextLength() >= 0xFFFE ? 4 : 0);
    }

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kVersion; }
    void Write(opstream& os) const override;
    // Clears the modified flag; an absent stored text becomes an empty text and marks the
    // entry modified (a repair); the font index is read as an unsigned 16-bit value.
    void Read(ipstream& is, std::uint16_t version) override;

private:
    std::optional<std::string> text_;
    int font_ = 0;
    int justify_ = 0;
    bool modified_ = false;
    bool storedOlder_ = false;
};

class CellEntryList {
public:
    static constexpr int kStreamOverhead = 2;         // the count
    static constexpr int kEntryPositionOverhead = 2;  // each entry's position word

    CellEntryList() = default;
    CellEntryList(const CellEntryList&) = delete;
    CellEntryList& operator=(const CellEntryList&) = delete;

    // Appends a new entry; a negative font index becomes 1.
    CellEntry* AddEntry(const char* text, int fontIndex);
    // The entry at that position, null for a negative position or one past the end.
    CellEntry* GetEntry(int index) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }

    bool IsModified() const;
    void ClearModified();
    bool HasOlderStoredForm() const;

    int GetStreamSize() const;

    void Write(opstream& os) const;
    // Appends the stored entries to the list.
    void Read(ipstream& is);

private:
    std::vector<std::unique_ptr<CellEntry>> entries_;
};

class CellImage : public Streamable {
public:
    static constexpr const char* kStreamableName = "CellImage";
    static constexpr std::uint16_t kVersion = 1;
    static constexpr int kStreamSize = 19; // stored size estimate with its framing

    CellImage() = default;

    // Stores the number and detaches the image; the modified flag is not touched.
    void SetImageNumber(int number);
    // Attaches the image (null detaches): a different image forgets the size cache; the
    // number becomes the image's (0 for null); true and modified when the number changed.
    bool SetImage(ImageReference* image);
    int GetImageNumber() const { return number_; }
    ImageReference* GetImage() const { return image_; }

    // The height at which the image is shown in a column of that width; never enlarged; 0
    // without an attached image.
    int GetScaledHeight(int width);
    // Draws the attached image for the screen into the rectangle's left and top at the
    // rectangle's width (scaled down, never enlarged; the picture keeps one scaled copy), and
    // sets the rectangle's right and bottom to the drawn size; false without one.
    bool Draw(QPainter& dc, QRect& rect);
    // Prints the attached image into the rectangle; false without one.
    bool Print(QPainter& dc, QRect& rect);

    bool IsModified() const { return modified_; }
    bool SetModified(bool modified) { return modified_ = modified; }
    int GetStreamSize() const { return kStreamSize; }

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kVersion; }
    void Write(opstream& os) const override;
    // The number (unsigned 16 bits); no image attached, no size cache, not modified.
    void Read(ipstream& is, std::uint16_t version) override;

private:
    int number_ = 0;
    ImageReference* image_ = nullptr; // not owned: the chart's image list owns it
    int cachedWidth_ = 0;
    int cachedHeight_ = 0;
    bool modified_ = false;
};
