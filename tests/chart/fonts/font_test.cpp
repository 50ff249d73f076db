/*
 * Checks how a font description is packed into a fixed-size record, read back, compared and kept
 * in a list. Font wraps one LOGFONT and writes or reads it through the object streams. FontList
 * holds the fonts that others refer to by index, starting with two defaults and reusing an entry
 * when an equal font is asked for. The tests share the fixture's settings file and the screen
 * resolution, which affect the default fonts.
 */
#include "chart/fonts/font.h"

#include "chartmodeltesting.h"

#include <cstring>

namespace {

LOGFONT MakeFont(const char* face, int height, int weight, int italic = 0)
{
    LOGFONT f;
    SetFaceName(f, face);
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfItalic = static_cast<std::uint8_t>(italic);
    return f;
}

std::string FontBytes(const Font& font)
{
    return StoredBy([&](opstream& os) { EXPECT_TRUE(font.Write(os)); });
}

// Compares more than Font::Set does, which ignores the character set, for example. The face is
// compared over all its bytes, so anything left behind the terminating zero also counts as a
// difference.
bool AllFieldsEqual(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::memcmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

class FontTest : public ChartModelTest {};

TEST_F(FontTest, RoundTripOfEveryField)
{
    struct Case {
        const char* name;
        LOGFONT font;
    };
    LOGFONT full = MakeFont("Times New Roman", -12, 700, 1);
    full.lfWidth = 7;
    full.lfEscapement = -900;
    full.lfOrientation = 900;
    full.lfUnderline = 1;
    full.lfStrikeOut = 1;
    full.lfCharSet = 238;
    full.lfOutPrecision = 3;
    full.lfClipPrecision = 2;
    full.lfQuality = 5;
    full.lfPitchAndFamily = 0x22;
    const Case cases[] = {
        {"zeros", LOGFONT{}},
        {"default normal", MakeFont("Arial", -12, 400)},
        {"every field", full},
        {"31-character face", MakeFont("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 20, 400)},
        {"largest 16-bit values", MakeFont("X", 32767, -32768)},
    };
    for (const Case& c : cases) {
        Font font(&c.font);
        const std::string bytes = FontBytes(font);
        // Must hold for every case, since the record has a fixed size whatever the length of the
        // face name.
        ASSERT_EQ(bytes.size(), kFontRecordSize) << c.name;
        std::istringstream in(bytes);
        ipstream is(in);
        Font back;
        ASSERT_TRUE(back.Read(is)) << c.name;
        ASSERT_NE(back.Get(), nullptr);
        EXPECT_TRUE(AllFieldsEqual(*back.Get(), c.font)) << c.name;
        EXPECT_EQ(back.IsModified(), 0);
    }
}

TEST_F(FontTest, HeightIsStoredInSixteenBitsAndSignExtended)
{
    const LOGFONT f = MakeFont("Arial", -12, 400);
    const std::string bytes = FontBytes(Font(&f));
    // -12 is 0xFFF4 in 16 bits and is stored low byte first, giving F4 and then FF. Reading must
    // extend the sign, or the height would come back as 65524.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xF4);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFF);
    std::uint8_t record[kFontRecordSize];
    std::memcpy(record, bytes.data(), kFontRecordSize);
    EXPECT_EQ(UnpackFontRecord(record).lfHeight, -12);
    // Packing keeps the low 16 bits of a 32-bit field.
    LOGFONT wide = f;
    // 0x10190 is 65536 + 400, so dropping the upper half leaves 400.
    wide.lfWeight = 0x10190; // 400 in the low 16 bits
    PackFontRecord(wide, record);
    EXPECT_EQ(UnpackFontRecord(record).lfWeight, 400);
}

TEST_F(FontTest, FaceNamesAreTerminatedAndBounded)
{
    // 31 characters are kept whole with their zero.
    const char* face31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
    LOGFONT f;
    SetFaceName(f, face31);
    EXPECT_EQ(FaceName(f), face31);
    const std::string bytes = FontBytes(Font(&f));
    // The face starts at byte 18, after five 16-bit numbers and eight single bytes. Its 31
    // characters fill 18 to 48, which leaves byte 49 for the zero.
    EXPECT_EQ(bytes.substr(18, 31), face31);
    EXPECT_EQ(bytes[49], '\0');
    // A longer name is cut to 31 characters.
    SetFaceName(f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_EQ(FaceName(f), face31);
    // A caller's font whose name fills all 32 bytes without a zero is terminated on copy.
    LOGFONT raw;
    std::memset(raw.lfFaceName, 'Q', LF_FACESIZE);
    Font font(&raw);
    EXPECT_EQ(FaceName(*font.Get()).size(), 31u);
    // A stored record whose name has no zero reads as its first 31 bytes, and what follows
    // the zero in a stored name does not survive.
    std::string stored(kFontRecordSize, '\0');
    for (int i = 18; i < 50; ++i)
        stored[static_cast<std::size_t>(i)] = 'Z';
    std::istringstream in(stored);
    ipstream is(in);
    Font back;
    ASSERT_TRUE(back.Read(is));
    EXPECT_EQ(FaceName(*back.Get()), std::string(31, 'Z'));
    EXPECT_EQ(back.Get()->lfFaceName[31], '\0');
    std::string trailing(kFontRecordSize, '\0');
    // The explicit length 8 is needed: without it the string would end at the embedded zero and
    // the junk behind it would never reach the record.
    trailing.replace(18, 8, std::string("Ab\0junk!", 8));
    std::istringstream in2(trailing);
    ipstream is2(in2);
    ASSERT_TRUE(back.Read(is2));
    EXPECT_EQ(FaceName(*back.Get()), "Ab");
    for (int i = 2; i < LF_FACESIZE; ++i)
        EXPECT_EQ(back.Get()->lfFaceName[i], '\0') << i;
}

TEST_F(FontTest, SetReportsChangesByFontEquality)
{
    const LOGFONT a = MakeFont("Arial", -12, 400);
    Font font(&a);
    EXPECT_FALSE(font.Set(&a));
    LOGFONT other = a;
    other.lfCharSet = 2; // not compared
    // A font differing only in fields outside the comparison reports no change.
    EXPECT_FALSE(font.Set(&other));
    other.lfUnderline = 1;
    EXPECT_TRUE(font.Set(&other));
    LOGFONT lower = a;
    SetFaceName(lower, "arial"); // case-sensitive
    EXPECT_TRUE(font.Set(&lower));
    // Null is accepted and leaves a font with an empty face name; it counts as a change here
    // because the font held "arial".
    EXPECT_TRUE(font.Set(nullptr));
    EXPECT_EQ(FaceName(*font.Get()), "");
}

TEST_F(FontTest, ACutRecordFailsAndLeavesTheFont)
{
    const LOGFONT a = MakeFont("Arial", -12, 400);
    const std::string bytes = FontBytes(Font(&a));
    // Tries every length from 0 to one byte short of the record. A failed read must leave the
    // earlier font whole, not half overwritten.
    for (std::size_t len = 0; len < bytes.size(); ++len) {
        std::istringstream in(bytes.substr(0, len));
        ipstream is(in);
        const LOGFONT before = MakeFont("Before", 1, 1);
        Font font(&before);
        EXPECT_FALSE(font.Read(is)) << len;
        EXPECT_TRUE(is.fail()) << len;
        EXPECT_EQ(FaceName(*font.Get()), "Before");
    }
    const int normal = RunHostileReads(bytes, [](ipstream& is) {
        Font font;
        if (font.Read(is)) {
            EXPECT_LT(FaceName(*font.Get()).size(), 32u);
        }
    });
    // Guards against a run in which every damaged record is rejected and the length check above
    // never executes.
    EXPECT_GT(normal, 0);
}

TEST_F(FontTest, WriteWithoutFontOrOnFailedStreamIsRefused)
{
    std::ostringstream out;
    opstream os(out);
    os.setFail();
    const LOGFONT a = MakeFont("Arial", -12, 400);
    EXPECT_FALSE(Font(&a).Write(os));
    EXPECT_TRUE(out.str().empty());
}

TEST_F(FontTest, HeightFromPointsRoundsLikeMulDiv)
{
    // The height is the negated points * pixels per inch / 72: 9 * 96 / 72 = 12, and at 120 pixels
    // per inch 9 * 120 / 72 = 15.
    EXPECT_EQ(HeightFromPoints(9), -12);
    SetScreenPixelsPerInchY(120);
    EXPECT_EQ(HeightFromPoints(9), -15);
    EXPECT_EQ(HeightFromPoints(10), -17); // 16.67 rounds to 17
    // The resolution is set outside the fixture object, so it must be put back or later tests
    // would compute other heights.
    SetScreenPixelsPerInchY(96);
}

TEST_F(FontTest, BuiltInDefaults)
{
    WriteIni("[DefaultFont]\nFontName=Courier\nFontItalic=1\n");
    // With false the list ignores the settings just written, so the face stays Arial and the fonts
    // upright.
    FontList list(false);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(FaceName(*list.GetFont(0)->Get()), "Arial");
    EXPECT_EQ(list.GetFont(0)->Get()->lfWeight, 700);
    EXPECT_EQ(list.GetFont(1)->Get()->lfWeight, 400);
    EXPECT_EQ(list.GetFont(1)->Get()->lfHeight, HeightFromPoints(9));
    EXPECT_EQ(list.GetFont(1)->Get()->lfItalic, 0);
    EXPECT_FALSE(list.IsModified());
    EXPECT_EQ(list.GetFont(2), nullptr);
    EXPECT_EQ(list.GetFont(-1), nullptr);
}

TEST_F(FontTest, DefaultsFromSettings)
{
    WriteIni("[DefaultFont]\nFontName=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\nFontHeight=-16\n"
             "FontItalic=1\nFontWeight=100\n");
    FontList list(true);
    // The face from the settings is cut to 30 characters, one fewer than a LOGFONT can hold.
    EXPECT_EQ(FaceName(*list.GetFont(0)->Get()), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"); // 30
    EXPECT_EQ(list.GetFont(0)->Get()->lfHeight, -16);
    EXPECT_EQ(list.GetFont(0)->Get()->lfItalic, 1);
    EXPECT_EQ(list.GetFont(1)->Get()->lfItalic, 1);
    // FontWeight has no effect: the two defaults differ by their fixed weights, 700 and 400.
    EXPECT_EQ(list.GetFont(0)->Get()->lfWeight, 700);
    EXPECT_EQ(list.GetFont(1)->Get()->lfWeight, 400);
    WriteIni("");
    FontList plain(true);
    EXPECT_EQ(FaceName(*plain.GetFont(1)->Get()), "Arial");
    EXPECT_EQ(plain.GetFont(1)->Get()->lfHeight, HeightFromPoints(9));
}

TEST_F(FontTest, FindOrAddAndModifiedFlags)
{
    FontList list(false);
    LOGFONT like1 = *list.GetFont(1)->Get();
    like1.lfCharSet = 161;
    // Only the character set differs, which equality ignores, so the existing index 1 comes back.
    // Nothing is added, and the list stays unmodified although the second argument is true.
    EXPECT_EQ(list.FindOrAdd(&like1, true), 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.IsModified());

    const LOGFONT big = MakeFont("Arial", -20, 400);
    // The second argument decides whether an added font marks itself and the list as modified;
    // false adds it silently.
    EXPECT_EQ(list.FindOrAdd(&big, false), 2);
    EXPECT_FALSE(list.IsModified());
    const LOGFONT italic = MakeFont("Arial", -20, 400, 1);
    EXPECT_EQ(list.FindOrAdd(&italic, true), 3);
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(list.GetFont(3)->IsModified(), 1);
    list.ClearModified();
    EXPECT_FALSE(list.IsModified());
    EXPECT_EQ(list.GetFont(3)->IsModified(), 0);
    EXPECT_TRUE(list.SetModified(1));
    EXPECT_FALSE(list.SetModified(0));
    // The list's own flag is clear at this point, so a single modified font is enough to make the
    // list report a change.
    list.GetFont(2)->SetModified(1);
    EXPECT_TRUE(list.IsModified());
}

TEST_F(FontTest, StoredFontsEqualUnderEqualityCollapse)
{
    FontList list(false);
    // Removes the built-in defaults, so that the final count covers the stored fonts alone.
    list.Flush();
    const LOGFONT a = MakeFont("Arial", -12, 400);
    LOGFONT b = a;
    b.lfQuality = 3;
    for (const LOGFONT* stored : {static_cast<const LOGFONT*>(&a), static_cast<const LOGFONT*>(&b)}) {
        const std::string bytes = FontBytes(Font(stored));
        std::istringstream in(bytes);
        ipstream is(in);
        Font temp;
        ASSERT_TRUE(temp.Read(is));
        list.FindOrAdd(temp.Get(), false);
    }
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(FontTest, AFontIndexThatNamesNoFontFallsBackToTheDefaultFont)
{
    FontList list(false);
    const LOGFONT big = MakeFont("Arial", -20, 400);
    list.FindOrAdd(&big, true);
    EXPECT_EQ(list.ResolveIndex(0), 0);
    EXPECT_EQ(list.ResolveIndex(2), 2);
    // Two defaults and the added font make 0 to 2 the valid indexes.
    EXPECT_EQ(list.ResolveIndex(3), FontList::kNormalDefault);
    EXPECT_EQ(list.ResolveIndex(65535), FontList::kNormalDefault);
    EXPECT_EQ(list.ResolveIndex(-1), FontList::kNormalDefault);
    EXPECT_EQ(list.GetFontOrDefault(40000), list.GetFont(1));
    list.Flush();
    // An empty list has no default to fall back to, hence -1 and a null font; callers must be
    // ready for both.
    EXPECT_EQ(list.ResolveIndex(0), -1);
    EXPECT_EQ(list.GetFontOrDefault(0), nullptr);
    list.FindOrAdd(&big, false);
    // With one font in the list the usual default index 1 does not exist either, so the fallback
    // goes to 0.
    EXPECT_EQ(list.ResolveIndex(5), 0);
}

} // namespace
