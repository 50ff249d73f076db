/*
 * Checks the text helpers: conversion between Windows-1252, UTF-8, UTF-16 and QString, and
 * character classes and case folding that touch ASCII only. Going from Windows-1252 to Unicode
 * loses nothing, so those tests make round trips over all 256 bytes. The other way can lose
 * characters, so those tests fix what becomes a question mark and how many replacements are
 * counted.
 */
#include "platform/text.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

std::string AllBytes()
{
    std::string s;
    // The counter is an int because an unsigned char would wrap to 0 and never reach 256.
    for (int b = 0; b < 256; ++b)
        s += static_cast<char>(b);
    return s;
}

} // namespace

TEST(Cp1252, HighControlRangeMapsToItsUnicodeCharacters)
{
    struct Case {
        unsigned char byte;
        char32_t codePoint;
    };
    // The 27 mapped bytes and the 5 undefined ones together cover the whole range 0x80 to 0x9F,
    // and each pair is checked in both directions.
    const Case cases[] = {
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
        {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160},
        {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019},
        {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153},
        {0x9E, 0x017E}, {0x9F, 0x0178},
        // the bytes the code page leaves undefined keep their own value
        {0x81, 0x81}, {0x8D, 0x8D}, {0x8F, 0x8F}, {0x90, 0x90}, {0x9D, 0x9D},
        // outside 0x80-0x9F the code page is Latin-1
        {0x41, 0x41}, {0x7F, 0x7F}, {0xA0, 0xA0}, {0xE9, 0xE9}, {0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.codePoint);
        unsigned char back = 0;
        EXPECT_TRUE(UnicodeToCp1252(c.codePoint, back));
        EXPECT_EQ(back, c.byte);
    }
}

TEST(Cp1252, EveryByteSurvivesUtf8AndQStringRoundTrips)
{
    const std::string bytes = AllBytes();
    // The trip starts from bytes, as this direction has a character for each of them; it includes
    // byte 0, so the conversions must go by length and not stop at a terminator.
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
    EXPECT_EQ(QStringToCp1252(Cp1252ToQString(bytes)), bytes);
}

TEST(Cp1252, Utf8OfKnownTexts)
{
    EXPECT_EQ(Cp1252ToUtf8("Caf\xE9 \x80 \x99"), "Caf\u00E9 \u20AC \u2122");
    EXPECT_EQ(Cp1252ToQString("\x93q\x94"), QString::fromUtf8("\u201Cq\u201D"));
    EXPECT_EQ(QStringToCp1252(QString::fromUtf8("\u2013 \u00FC")), "\x96 \xFC");
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks)
{
    struct Case {
        const char* utf8;
        const char* expected;
    };
    // A valid character that has no byte costs one question mark, however long its encoding, while
    // malformed input costs one per byte: the surrogate ED A0 80 gives three.
    const Case cases[] = {
        {"\u0391", "?"},             // Greek capital alpha
        {"a\u4E2Db", "a?b"},         // CJK
        {"\U0001F600", "?"},         // outside the basic plane: one code point, one '?'
        {"\u0080", "?"},             // C1 control whose byte holds the euro sign
        {"\u0085", "?"},
        {"\xC3", "?"},               // truncated sequence
        {"\x80x", "?x"},             // stray continuation byte
        {"\xC0\xAF", "??"},          // overlong form of '/'
        {"\xED\xA0\x80", "???"},     // encoded surrogate
        {"\xF4\x90\x80\x80", "????"} // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected);
    }
    unsigned char b = 0;
    EXPECT_FALSE(UnicodeToCp1252(0x0391, b));
    // Even on failure the output byte is set, so a caller that ignores the result still has a
    // replacement to write.
    EXPECT_EQ(b, '?');
}

TEST(Cp1252, QStringSurrogatesBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(QStringToCp1252(QString::fromUtf8("x\U0001F600y")), "x?y");
    // A high surrogate without its partner is replaced alone; the z after it must not be swallowed
    // as the second half of a pair.
    QString lone;
    lone += QChar(0xD800);
    lone += QChar('z');
    EXPECT_EQ(QStringToCp1252(lone), "?z");
}

TEST(Cp1252, QStringCountsTheCharactersItReplaced)
{
    QString lone;
    lone += QChar(0xDC00);
    lone += QChar('?');
    struct Case {
        QString text;
        const char* expected;
        std::size_t replaced;
    };
    const Case cases[] = {
        {QString::fromUtf8("Caf\u00E9 \u20AC"), "Caf\xE9 \x80", 0},
        {QString::fromUtf8("why?"), "why?", 0},                     // its own '?' is no loss
        {QString::fromUtf8("\u65E5\u672C name"), "?? name", 2},       // CJK
        {QString::fromUtf8("\u03A9\u03BC\u03AD\u03B3\u03B1"), "?????", 5}, // Greek
        {QString::fromUtf8("x\U0001F600y"), "x?y", 1},              // one code point, one count
        {lone, "??", 1},                                            // a lone surrogate, then '?'
        {QString(), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::size_t replaced = 99; // set, not added to
        EXPECT_EQ(QStringToCp1252(c.text, replaced), c.expected);
        EXPECT_EQ(replaced, c.replaced);
    }
    std::size_t replaced = 99;
    // The 256 bytes include a real question mark and the five undefined values, and none of them
    // may count as replaced.
    EXPECT_EQ(QStringToCp1252(Cp1252ToQString(AllBytes()), replaced), AllBytes());
    EXPECT_EQ(replaced, 0u);
}

TEST(CharClass, WhiteSpaceIsTheClassicSpaceClass)
{
    const std::string white = " \t\n\v\f\r";
    // Where char is signed, bytes from 0x80 up become negative, so the loop also covers values
    // that the C function isspace must not be given.
    for (int b = 0; b < 256; ++b) {
        char c = static_cast<char>(b);
        bool expected = white.find(c) != std::string::npos && b != 0;
        EXPECT_EQ(IsWhiteSpace(c), expected) << "byte " << b;
    }
    EXPECT_FALSE(IsWhiteSpace('\xA0')); // the non-breaking space is not white space
    EXPECT_FALSE(IsWhiteSpace('\x85'));
    EXPECT_TRUE(IsBlankOrTab('\t'));
    EXPECT_FALSE(IsBlankOrTab('\n'));
}

TEST(CharClass, TrimWhiteSpaceTakesTheClassicSpaceClassOffBothEnds)
{
    // The fields are string_view so that the case with zero bytes can state its length of 3; a
    // zero byte is not white space and stays.
    const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r\n\v\f", ""},
        {"  a b  ", "a b"},
        {"\xA0x\xA0", "\xA0x\xA0"}, // the non-breaking space stays
        {std::string_view("\0x\0", 3), std::string_view("\0x\0", 3)},
        {"x\r\n", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimWhiteSpace(c.text), c.trimmed) << c.text;
}

TEST(CharClass, CaseFoldingTouchesAsciiLettersOnly)
{
    // The characters [ and @ sit directly beside Z and A in ASCII, as ` and { do beside a and z,
    // so a range that is off by one shows up here.
    EXPECT_EQ(ToAsciiLower("AbZ\xC9\xE9[@"), "abz\xC9\xE9[@");
    EXPECT_EQ(ToAsciiUpper("abz\xE9`{"), "ABZ\xE9`{");
    EXPECT_TRUE(EqualsIgnoringAsciiCase("DWPI", "dwpi"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC9", "\xE9"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("ab", "abc"));
}

TEST(CharClass, CompareIgnoringCaseOrdersLikeLowerCase)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // The underscore 0x5F lies between Z (0x5A) and a (0x61), so folding to upper case would
    // reverse that case. Compared as signed chars, 0xE9 would be negative and sort before z.
    const Case cases[] = {
        {"abc", "ABC", 0}, {"abc", "ABD", -1}, {"b", "A", 1}, {"ab", "ABC", -1},
        {"_", "a", -1},    // folded to lower case, so '_' (0x5F) sorts before letters
        {"\xE9", "z", 1},  // bytes compare unsigned
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        int r = CompareIgnoringAsciiCase(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign is checked.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

TEST(Text, Utf8ToCp1252CountsWhatBecameQuestionMarks)
{
    // Some literals are split because a hex escape takes in all hex digits that follow: without
    // the split, the 5 after \xAC and the b after \xFF would become part of the escape.
    const struct {
        const char* utf8;
        const char* expected;
        std::size_t replaced;
    } cases[] = {
        {"M\xC3\xBCller", "M\xFCller", 0},
        {"\xE2\x80\x9CSoft\xE2\x80\x9D \xE2\x82\xAC" "5 \xE2\x80\x93", "\x93Soft\x94 \x80" "5 \x96", 0},
        {"\xE5\xB1\xB1\xE7\x94\xB0 \xF0\x9F\x98\x80", "?? ?", 3},
        {"a\xFF" "b\xC3", "a?b?", 2}, // malformed bytes count too
        {"?", "?", 0},                // a question mark of the text is no replacement
    };
    for (const auto& c : cases) {
        std::size_t replaced = 0;
        EXPECT_EQ(Utf8ToCp1252(c.utf8, replaced), c.expected) << c.utf8;
        EXPECT_EQ(replaced, c.replaced) << c.utf8;
    }
}

TEST(Text, IsValidUtf8)
{
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("M\xC3\xBCller \xE5\xB1\xB1 \xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("M\xFCller"));         // Windows-1252
    EXPECT_FALSE(IsValidUtf8("\xC3"));              // cut short
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // a surrogate
    EXPECT_FALSE(IsValidUtf8("\x80"));              // a stray continuation byte
}

TEST(Text, Utf16ToUtf8)
{
    // The length of 8 ends the input after the surrogate pair, before the a of the literal. The
    // pair D83D DE00 is 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600, stored low byte first as 3D D8
    // 00 DE.
    const std::string le("M\0\xFC\0\x3D\xD8\x00\xDE" "a\0", 8);
    EXPECT_EQ(Utf16ToUtf8(le, false), "M\xC3\xBC\xF0\x9F\x98\x80");
    const std::string be("\0M\0\xFC\xD8\x3D\xDE\x00", 8);
    EXPECT_EQ(Utf16ToUtf8(be, true), "M\xC3\xBC\xF0\x9F\x98\x80");
    // A lone surrogate is U+FFFD; a final odd byte is dropped.
    EXPECT_EQ(Utf16ToUtf8(std::string("\x00\xD8" "a\0b", 5), false), "\xEF\xBF\xBD" "a");
}
