#pragma once
// Fonts of a chart's cell texts: Font, one LOGFONT, and FontList, the chart's
// owning list of them. A cell entry names its font by its 0-based position in the list;
// position 0 is the bold default font and position 1 the normal default font. The list is
// stored in table 4 of the chart file as fixed 50-byte records written as raw bytes (no object
// framing); each record follows its 16-bit entry word, which the section writer puts there.
//
// Stored font record (little-endian): lfHeight, lfWidth, lfEscapement, lfOrientation,
// lfWeight as int16 (the low 16 bits of each field; read back sign-extended), then the eight
// bytes lfItalic .. lfPitchAndFamily, then lfFaceName in 32 bytes, NUL-terminated and padded
// with zero bytes.
//
// Face names are always terminated and bounded: a face name holds at most 31 characters and
// everything after its terminating zero is zero, whatever a caller or a stored record gave.

#include "platform/pstream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int LF_FACESIZE = 32;

// The Windows font description, field for field (60 bytes).
struct LOGFONT {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

// Copies face into the font's face name, cut to 31 characters, terminated and zero-padded; a
// null face gives an empty name.
void SetFaceName(LOGFONT& font, const char* face);
// The face name up to its terminating zero, never reading past the 32 bytes.
std::string FaceName(const LOGFONT& font);

// The stored record: 50 bytes.
inline constexpr std::size_t kFontRecordSize = 50;
void PackFontRecord(const LOGFONT& font, std::uint8_t out[kFontRecordSize]);
LOGFONT UnpackFontRecord(const std::uint8_t in[kFontRecordSize]);

// Font equality as FontList::FindOrAdd and Font::Set use it: the same face name
// (case-sensitive), height, weight, italic byte and underline byte.
bool SameFont(const LOGFONT& a, const LOGFONT& b);

// Minus points times the screen's vertical resolution divided by 72, rounded (MulDiv).
int HeightFromPoints(int points);
// The screen's logical pixels per inch used by HeightFromPoints: 96 until the window part of
// the program sets the real screen's value.
int ScreenPixelsPerInchY();
void SetScreenPixelsPerInchY(int dpi);

class Font {
public:
    // A copy of font, or all zeros for null; not modified.
    explicit Font(const LOGFONT* font = nullptr);

    int IsModified() const { return modified_; }
    int SetModified(int modified) { return modified_ = modified; }

    // False, changing nothing, when the font exists and equals the given one; otherwise the
    // font becomes a (terminated) copy of it, zeros for null, and the result is true.
    bool Set(const LOGFONT* font);
    // The font, or null when there is none.
    const LOGFONT* Get() const { return font_.get(); }

    // The 50-byte record; false (nothing written) without a font or on a failed stream.
    bool Write(opstream& os) const;
    // Reads 50 bytes and sets the font from them; false (font unchanged) when the record is
    // cut off, which also fails the stream.
    bool Read(ipstream& is);

private:
    int modified_ = 0;
    std::unique_ptr<LOGFONT> font_;
};

class FontList {
public:
    static constexpr int kBoldDefault = 0;
    static constexpr int kNormalDefault = 1;
    static constexpr int kMaxSettingsFaceLength = 30;

    // The two default fonts: from [DefaultFont] FontName, FontHeight and FontItalic of the
    // program's INI file when fromSettings, else "Arial", HeightFromPoints(9), not italic.
    explicit FontList(bool fromSettings);
    FontList(const FontList&) = delete;
    FontList& operator=(const FontList&) = delete;

    int Count() const { return static_cast<int>(fonts_.size()); }
    // The font at that 0-based position; null for a negative position or one past the end.
    Font* GetFont(int index) const;
    // The position a cell entry's font index stands for: the index itself when it names a
    // font, otherwise the chart's normal default font (position 1, or 0 when only one font
    // exists); -1 only for an empty list.
    int ResolveIndex(int index) const;
    // The font a cell entry's font index stands for (ResolveIndex); null only for an empty list.
    Font* GetFontOrDefault(int index) const;

    // The position of the first equal font; otherwise a copy is appended, the new font's and
    // the list's modified flags become mark, and its position is returned.
    int FindOrAdd(const LOGFONT* font, bool mark);
    // Deletes every font (the chart loader empties the list before reading the stored fonts).
    void Flush() { fonts_.clear(); }

    bool IsModified() const;
    bool SetModified(int modified);
    void ClearModified();

private:
    int modified_ = 0;
    std::vector<std::unique_ptr<Font>> fonts_;
};
