/*
 * Converts fonts between LOGFONT and a fixed byte record, and keeps a list of fonts addressed by
 * index. Font holds one LOGFONT and moves it to and from the streams by PackFontRecord and
 * UnpackFontRecord. FontList starts with two defaults and grows through FindOrAdd, where SameFont
 * decides whether an entry can be shared. Face names are bounded on the way in, so later string
 * calls find a terminator. The screen resolution is shared by the whole process and affects only
 * heights computed after it is set.
 */
#include "chart/fonts/font.h"

#include "platform/gxapp.h"
#include "platform/profile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

int screenDpiY = 96;

void PutI16(std::uint8_t* p, std::int32_t v)
{
    // Only the low 16 bits are kept: -12 is stored as F4 FF and comes back as -12, but 40000 would
    // come back as -25536.
    const auto u = static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xFFFF);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

std::int32_t GetI16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// Terminates and zero-pads the face name in place.
void BoundFaceName(LOGFONT& font)
{
    // The terminator must be set first, or strlen could run past the array.
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    const std::size_t len = std::strlen(font.lfFaceName);
    std::fill(font.lfFaceName + len, font.lfFaceName + LF_FACESIZE, '\0');
}

// MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long p = static_cast<long long>(a) * b;
    // Adding half the divisor before dividing rounds the magnitude: 11 * 96 / 72 gives (2112 + 72)
    // / 144 = 15, where plain division gives 14. The sign is put back afterwards.
    long long q = (std::llabs(p) * 2 + std::llabs(c)) / (2LL * std::llabs(c));
    if ((p < 0) != (c < 0))
        q = -q;
    return static_cast<int>(q);
}

} // namespace

void SetFaceName(LOGFONT& font, const char* face)
{
    std::fill(font.lfFaceName, font.lfFaceName + LF_FACESIZE, '\0');
    if (!face)
        return;
    const std::size_t len = strnlen(face, LF_FACESIZE - 1);
    std::memcpy(font.lfFaceName, face, len);
}

std::string FaceName(const LOGFONT& font)
{
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

// The five sizes and angles take two bytes each, low byte first, then come eight single bytes, and
// the face name starts at offset 18. UnpackFontRecord reads the same offsets, so the two must
// change together.
void PackFontRecord(const LOGFONT& font, std::uint8_t out[kFontRecordSize])
{
    PutI16(out + 0, font.lfHeight);
    PutI16(out + 2, font.lfWidth);
    PutI16(out + 4, font.lfEscapement);
    PutI16(out + 6, font.lfOrientation);
    PutI16(out + 8, font.lfWeight);
    out[10] = font.lfItalic;
    out[11] = font.lfUnderline;
    out[12] = font.lfStrikeOut;
    out[13] = font.lfCharSet;
    out[14] = font.lfOutPrecision;
    out[15] = font.lfClipPrecision;
    out[16] = font.lfQuality;
    out[17] = font.lfPitchAndFamily;
    // Bounding a copy leaves the caller's font alone and keeps leftover bytes behind the name's
    // zero out of the record.
    LOGFONT bounded = font;
    BoundFaceName(bounded);
    std::memcpy(out + 18, bounded.lfFaceName, LF_FACESIZE);
}

LOGFONT UnpackFontRecord(const std::uint8_t in[kFontRecordSize])
{
    LOGFONT font;
    font.lfHeight = GetI16(in + 0);
    font.lfWidth = GetI16(in + 2);
    font.lfEscapement = GetI16(in + 4);
    font.lfOrientation = GetI16(in + 6);
    font.lfWeight = GetI16(in + 8);
    font.lfItalic = in[10];
    font.lfUnderline = in[11];
    font.lfStrikeOut = in[12];
    font.lfCharSet = in[13];
    font.lfOutPrecision = in[14];
    font.lfClipPrecision = in[15];
    font.lfQuality = in[16];
    font.lfPitchAndFamily = in[17];
    std::memcpy(font.lfFaceName, in + 18, LF_FACESIZE);
    BoundFaceName(font); // a stored name without its zero is cut to 31 characters
    return font;
}

// Width, angles, character set, strikeout, precision, quality and pitch do not count. Fonts that
// differ only in those are one font to Set and FindOrAdd, which then keep what they already hold.
// Face names are compared case-sensitively.
bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
    return strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0 && a.lfHeight == b.lfHeight &&
           a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline;
}

int ScreenPixelsPerInchY() { return screenDpiY; }

void SetScreenPixelsPerInchY(int dpi)
{
    if (dpi > 0)
        screenDpiY = dpi;
}

// A negative LOGFONT height asks for character height rather than cell height. At 96 pixels per
// inch, 9 points give -12.
int HeightFromPoints(int points) { return -MulDiv(points, ScreenPixelsPerInchY(), 72); }

// ---------------------------------------------------------------------------------------------
// Font

Font::Font(const LOGFONT* font) : font_(std::make_unique<LOGFONT>())
{
    if (font) {
        *font_ = *font;
        BoundFaceName(*font_);
    }
}

bool Font::Set(const LOGFONT* font)
{
    // A null font stands for a default-constructed LOGFONT, not for "no change".
    LOGFONT next;
    if (font) {
        next = *font;
        BoundFaceName(next);
    }
    if (font_ && SameFont(*font_, next))
        return false;
    // The previous LOGFONT is freed here, so pointers to it end. The argument was copied into next
    // beforehand and may therefore point at the font being replaced.
    font_ = std::make_unique<LOGFONT>(next);
    return true;
}

bool Font::Write(opstream& os) const
{
    if (!font_ || !os.good())
        return false;
    std::uint8_t record[kFontRecordSize];
    PackFontRecord(*font_, record);
    os.writeBytes(record, sizeof record);
    return os.good();
}

bool Font::Read(ipstream& is)
{
    std::uint8_t record[kFontRecordSize] = {};
    // A short read leaves the current font as it was.
    if (is.readBytes(record, sizeof record) != sizeof record)
        return false;
    const LOGFONT font = UnpackFontRecord(record);
    // Whether the font changed is not reported: Read returns true for a complete record even when
    // Set kept the old font.
    Set(&font);
    return true;
}

// ---------------------------------------------------------------------------------------------
// FontList

FontList::FontList(bool fromSettings)
{
    LOGFONT base;
    SetFaceName(base, "Arial");
    base.lfHeight = HeightFromPoints(9);
    const gxApp* app = gxApp::Instance();
    if (fromSettings && app) {
        char face[kMaxSettingsFaceLength + 1] = {};
        GetPrivateProfileString("DefaultFont", "FontName", "Arial", face, sizeof face,
                                app->IniPath());
        SetFaceName(base, face);
        base.lfHeight = GetPrivateProfileInt("DefaultFont", "FontHeight", HeightFromPoints(9),
                                             app->IniPath());
        base.lfItalic = static_cast<std::uint8_t>(
            GetPrivateProfileInt("DefaultFont", "FontItalic", 0, app->IniPath()));
    }
    // The weight is not taken from the settings: index 0 is always the 700 default and index 1 the
    // 400 one, otherwise alike.
    base.lfWeight = 700;
    fonts_.push_back(std::make_unique<Font>(&base));
    base.lfWeight = 400;
    fonts_.push_back(std::make_unique<Font>(&base));
}

Font* FontList::GetFont(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return fonts_[static_cast<std::size_t>(index)].get();
}

int FontList::ResolveIndex(int index) const
{
    if (index >= 0 && index < Count())
        return index;
    // A bad index falls back to the normal default, then to entry 0 in a shorter list. An empty
    // list gives -1, which GetFont turns into null.
    if (Count() > kNormalDefault)
        return kNormalDefault;
    return Count() > 0 ? 0 : -1;
}

Font* FontList::GetFontOrDefault(int index) const { return GetFont(ResolveIndex(index)); }

int FontList::FindOrAdd(const LOGFONT* font, bool mark)
{
    LOGFONT wanted;
    if (font) {
        wanted = *font;
        BoundFaceName(wanted);
    }
    // The first match wins, and it is returned without being marked, whatever mark says. A null
    // font searches for the default LOGFONT.
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        const LOGFONT* have = fonts_[i]->Get();
        if (have && SameFont(*have, wanted))
            return static_cast<int>(i);
    }
    auto added = std::make_unique<Font>(&wanted);
    added->SetModified(mark ? 1 : 0);
    if (mark)
        modified_ = 1;
    // New fonts go to the end, so indices handed out earlier stay valid.
    fonts_.push_back(std::move(added));
    return Count() - 1;
}

bool FontList::IsModified() const
{
    if (modified_)
        return true;
    return std::any_of(fonts_.begin(), fonts_.end(),
                       [](const std::unique_ptr<Font>& f) { return f->IsModified() != 0; });
}

bool FontList::SetModified(int modified)
{
    modified_ = modified;
    // Clearing only the list's own flag can still return true, because a marked font keeps the
    // list modified. ClearModified resets both levels.
    return IsModified();
}

void FontList::ClearModified()
{
    modified_ = 0;
    for (auto& f : fonts_)
        f->SetModified(0);
}
