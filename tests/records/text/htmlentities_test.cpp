/*
 * Compares the decoder and the encoder of HTML entities with tables of byte strings. The decoder
 * rewrites its argument and the encoder writes to a stream, so two small helpers turn both into
 * functions from text to text. The last test runs one after the other and expects the letters
 * back.
 */
#include "records/text/htmlentities.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Takes its text by value because HtmlEntityDecode edits in place; the copy is what gets changed
// and returned.
std::string Decoded(std::string text)
{
    HtmlEntityDecode(text);
    return text;
}

std::string Encoded(std::string_view text)
{
    std::ostringstream out;
    HtmlEntityEncode(out, text);
    return out.str();
}

} // namespace

TEST(HtmlEntityDecode, Table)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // A well-formed number without a byte gives '?', while a malformed or zero reference stays as
    // written. Greek numbers become spelled-out names, except 956, which gives the micro byte. The
    // literal "\x93" "a..." is split because a hex escape takes in every hex digit that follows,
    // 'a' included.
    const Case cases[] = {
        {"&lt;b&gt; &amp; &#65;&#x42;", "<b> & AB"},
        {"&#945;", "alpha"},
        {"&#913;&#937;&#969;", "AlphaOmegaomega"},
        {"&#956;", "\xB5"},
        {"&#962;", "sigmaf"},
        {"&#930;", "?"}, // no Greek letter there
        {"&#940;", "?"},
        {"&#8482;", "\x99"},
        {"&trade;", "\x99"},
        {"&#8242;&#8243;", "'''"},
        {"&#12345;", "?"}, // no byte for it
        // Characters of the code page beyond Latin-1: curly quotes, dashes, the euro sign.
        {"Smith&#8217;s hinge &#8211; 5&#8364;", "Smith\x92s hinge \x96 5\x80"},
        {"&#x201C;a&#x201D; &#8212; &#x2026;", "\x93" "a\x94 \x97 \x85"},
        {"&#128512;&#x4E2D;", "??"},
        {"&#0;", "&#0;"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&#255;&#xe9;&#xE9;", "\xFF\xE9\xE9"},
        {"&#00065;", "A"},
        {"&Eacute;", "\xC9"},
        {"&EACUTE;", "&EACUTE;"}, // names are case-sensitive
        {"&eacute;&yuml;&AElig;&ETH;&eth;", "\xE9\xFF\xC6\xD0\xF0"},
        {"&nbsp;&quot;&apos;&le;&ge;", " \"'<=>="},
        {"&alpha;&beta;&gamma;", "alphabetagamma"},
        {"&mdash;&ndash;", "--"},
        {"&cent;&pound;&yen;&copy;&reg;&deg;&plusmn;&micro;&middot;&frac12;",
         "\xA2\xA3\xA5\xA9\xAE\xB0\xB1\xB5\xB7\xBD"},
        {"&amp;lt;", "&lt;"}, // never decoded twice
        {"&amp;amp;", "&amp;"},
        {"AT& T", "AT& T"},   // a blank after the ampersand
        {"a &; b", "a &; b"},
        {"end &", "end &"},
        {"&lt", "&lt"},
        {"&a;", "&a;"},       // fewer than three characters after the ampersand
        {"R&D costs; more", "R&D costs; more"},
        {"&unknown; &lt;", "&unknown; <"},
        {"&&lt;", "&<"},
        {"&#252;", "\xFC"},
        {"no entities", "no entities"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Decoded(c.text), c.expected);
    }
}

TEST(HtmlEntityDecode, HostileReferencesStayAsWritten)
{
    // Here nothing turns into '?': the whole text must come back. 0x100000041 is the same number
    // as 4294967361, that is 2^32 + 65.
    const char* cases[] = {
        "&#99999999999999999999999999;",   // saturates, no such code
        "&#x7FFFFFFFFFFFFFFFFFFFFF41;",
        "&#4294967361;",                    // would wrap to 65 in 32 bits
        "&#x100000041;",
        "&#-65;",
        "&#65abc;",                         // a reference is all digits
        "&#65 and so on; x",
        "&#x4G;",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Decoded(c), c);
    }
}

TEST(HtmlEntityDecode, ManyAmpersandsWithoutSemicolonFinishQuickly)
{
    // Searching to the end of the text from each ampersand would take about 2 * 10^12 steps here.
    std::string text(2'000'000, '&');
    HtmlEntityDecode(text);
    EXPECT_EQ(text, std::string(2'000'000, '&'));
    // Only the last ampersand belongs to "&lt;", so 999,999 of the million remain before the '<'.
    std::string later = std::string(1'000'000, '&') + "lt;";
    HtmlEntityDecode(later);
    EXPECT_EQ(later, std::string(999'999, '&') + "<");
}

TEST(HtmlEntityEncode, Table)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // A line feed becomes <BR>, and the bytes 0x1B and 0x1C become the opening and closing PRE
    // tags. The apostrophe stays a plain byte, although the decoder accepts &apos;.
    const Case cases[] = {
        {"Caf\xE9 & \"Co\"\n", "Caf&eacute; &amp; &quot;Co&quot;<BR>"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"\x1Bpre\x1C", "<PRE>pre</PRE>"},
        {"\x99\xA2\xA3\xA5\xA9\xAE\xB0\xB1\xB5\xB7\xBD",
         "&trade;&cent;&pound;&yen;&copy;&reg;&deg;&plusmn;&micro;&middot;&frac12;"},
        {"\xC0\xC6\xD0\xD6\xD8\xDD", "&Agrave;&AElig;&ETH;&Ouml;&Oslash;&Yacute;"},
        {"\xE0\xE6\xF0\xF6\xF8\xFD\xFF", "&agrave;&aelig;&eth;&ouml;&oslash;&yacute;&yuml;"},
        // bytes without an entity are written unchanged
        {"\xD7\xDE\xDF\xF7\xFE\xA0'", "\xD7\xDE\xDF\xF7\xFE\xA0'"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Encoded(c.text), c.expected);
    }
    std::ostringstream out;
    // Called directly rather than through Encoded, whose string_view must not be built from a null
    // pointer.
    HtmlEntityEncode(out, static_cast<const char*>(nullptr));
    EXPECT_EQ(out.str(), "");
}

TEST(HtmlEntities, EncodedLettersDecodeBack)
{
    std::string all;
    // The counter is an int, since an unsigned char could never exceed 0xFF and the loop would not
    // end. The range includes bytes without an entity, such as 0xD7, which must pass through both
    // ways unchanged.
    for (int b = 0xC0; b <= 0xFF; ++b)
        all += static_cast<char>(b);
    all += "<&>\"";
    EXPECT_EQ(Decoded(Encoded(all)), all);
}
