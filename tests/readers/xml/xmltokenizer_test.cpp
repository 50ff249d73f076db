/*
 * Checks how a stream of XML is cut into tokens, and that each token carries the position in the
 * input where it starts. Most tests write the tokens as short strings and compare whole lists, so
 * a missing, extra or shifted token fails the case. Others cover decoding of text and attribute
 * values, the two blank and text switches, and going back with Seek. Switches such as the encoding
 * are set before the first token is read. Positions count input bytes, not decoded characters,
 * which is what lets a stored position be used for seeking.
 */
#include "readers/xml/xmltokenizer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// "kind:name|attributes@position" per token.
std::vector<std::string> Tokens(const std::string& text, bool keepText = true,
                                bool keepLeadingBlank = false)
{
    std::istringstream in(text);
    XMLTokenizer tokenizer(&in);
    tokenizer.SetKeepLeadingBlank(keepLeadingBlank);
    std::vector<std::string> tokens;
    XMLToken token;
    // One token object is used for all reads. NextToken gives false at the end of the input and
    // also for markup that is never closed, so the list simply stops there.
    while (tokenizer.NextToken(token, keepText))
        tokens.push_back(std::to_string(token.kind) + ":" + token.name + "|" + token.attributes +
                         "@" + std::to_string(token.position));
    return tokens;
}

using List = std::vector<std::string>;

} // namespace

TEST(XMLTokenizer, ClassifiesMarkupByItsFirstCharacter)
{
    // The leading number is the token's kind: 1 for a declaration or comment, 2 for a processing
    // instruction, 3 for a start tag, 4 for an end tag, 5 for an empty element and 6 for text.
    // White space between tags gives no token but still counts in the position, so b in "<a>\n<b>"
    // starts at 4. The closing "/" or "?" is not part of the attributes, though a blank before it
    // is.
    const struct {
        const char* text;
        List tokens;
    } cases[] = {
        {"<?xml version='1.0'?>", {"2:xml| version='1.0'@0"}},
        {"<?xml?>", {"2:xml|@0"}},
        {"<?a?>", {"2:a|@0"}},
        {"<a/>", {"5:a|@0"}},
        {"<a x='1'/>", {"5:a| x='1'@0"}},
        {"<br />", {"5:br| @0"}},
        {"</a>", {"4:a|@0"}},
        {"<a>\n<b>", {"3:a|@0", "3:b|@4"}},
        {"<!DOCTYPE x SYSTEM \"x.dtd\">", {"1:!DOCTYPE| x SYSTEM \"x.dtd\"@0"}},
        {"<!-- a > b -->", {"1:!--| a > b --@0"}},
        {"<a\n  id=\"7\"\tlang='en'>", {"3:a|\n  id=\"7\"\tlang='en'@0"}},
        {"<>", {"3:|@0"}},
        {"</>", {"4:|@0"}},
        {"</", {}},
        {"<a", {}},
        {"  <a>x</a>", {"3:a|@2", "6:x|@5", "4:a|@6"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

// Markup ends where XML ends it, whatever ">" it holds before.
TEST(XMLTokenizer, MarkupEndsWhereXmlEndsIt)
{
    // A name runs up to the first blank, so "<!---->" is all name and the comment's closing "--"
    // stays in the attributes of the others. CDATA gives a text token placed at its "<". Positions
    // count bytes before line ends are shortened: in "<a>x\r\ny\rz\n</a>" the text has seven bytes
    // from 3 on, so the end tag is at 10 although only six characters are kept.
    const struct {
        const char* text;
        List tokens;
    } cases[] = {
        {"<Family note=\"a > b\" number=\"2\">",
         {"3:Family| note=\"a > b\" number=\"2\"@0"}},
        {"<a x='1>2' y = \"'>'\">t</a>", {"3:a| x='1>2' y = \"'>'\"@0", "6:t|@21", "4:a|@22"}},
        {"<a x='1>2'/>", {"5:a| x='1>2'@0"}},
        {"<!-- old: <x>y</x> </Family> --><b/>",
         {"1:!--| old: <x>y</x> </Family> --@0", "5:b|@32"}},
        {"<!-- a -> b --><b/>", {"1:!--| a -> b --@0", "5:b|@15"}},
        {"<!----><b/>", {"1:!----|@0", "5:b|@7"}},
        {"<!--> still a comment --><b/>", {"1:!-->| still a comment --@0", "5:b|@25"}},
        {"<?pi a > b?><b/>", {"2:pi| a > b@0", "5:b|@12"}},
        {"<?xml version=\"1.0\" encoding='UTF-8'?>", {"2:xml| version=\"1.0\" encoding='UTF-8'@0"}},
        {"<![CDATA[<b>x</b> > y]]><b/>", {"6:<b>x</b> > y|@0", "5:b|@24"}},
        {"<![CDATA[a]]b]]>", {"6:a]]b|@0"}},
        {"<![CDATA[]]>", {"6:|@0"}},
        {"<!DOCTYPE x [ <!ENTITY e \"a>b\"> ]><a/>",
         {"1:!DOCTYPE| x [ <!ENTITY e \"a>b\"> ]@0", "5:a|@34"}},
        // A quote opens a value only after "=": a stray apostrophe takes nothing with it.
        {"<Don't>x</Don't>", {"3:Don't|@0", "6:x|@7", "4:Don't|@8"}},
        // Markup the input never closes gives no token.
        {"<a>x<!-- never closed", {"3:a|@0", "6:x|@3"}},
        {"<a>x<?pi >", {"3:a|@0", "6:x|@3"}},
        {"<a>x<![CDATA[ ]>", {"3:a|@0", "6:x|@3"}},
        {"<a>x<b y=\">", {"3:a|@0", "6:x|@3"}},
        // Line ends become LF in text, CDATA and attribute values.
        {"<a>x\r\ny\rz\n</a>", {"3:a|@0", "6:x\ny\nz\n|@3", "4:a|@10"}},
        {"<a\r\n b=\"1\r\n2\r3\"/>", {"5:a|\n b=\"1\n2\n3\"@0"}},
        {"<![CDATA[p\r\nq]]>", {"6:p\nq|@0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

// Attribute values are decoded like text: the recognisers read keys and file names from them.
TEST(XMLTokenizer, AttributeValuesDecodeReferencesAndEntities)
{
    // Character references become single Windows-1252 bytes, so 8217 gives 0x92, and an unknown
    // entity stays as written. The literal "\x80" "5" is in two parts because a hexadecimal escape
    // would otherwise take the 5 as a further digit.
    const struct {
        const char* markup;
        const char* name;
        const char* value;
    } cases[] = {
        {"<Family number=\"A&amp;1\">", "number", "A&1"},
        {"<a t='Smith&#8217;s &quot;x&quot; &lt;y&gt;'>", "t", "Smith\x92s \"x\" <y>"},
        {"<a t=\"&#x20AC;5 &unknown;\">", "t", "\x80" "5 &unknown;"},
        {"<a t=\"a > b\" u=\"2\">", "u", "2"},
        {"<a t=\"a > b\" u=\"2\">", "t", "a > b"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.markup);
        XMLTokenizer tokenizer(&in);
        XMLToken token;
        ASSERT_TRUE(tokenizer.NextToken(token, true)) << c.markup;
        std::string value;
        EXPECT_TRUE(token.GetAttribute(c.name, value)) << c.markup;
        EXPECT_EQ(value, c.value) << c.markup;
    }
}

// UTF-8, the XML default, and references give the same program text; a declared single-byte
// page is read as it stands.
TEST(XMLTokenizer, TextBecomesTheProgramsTextWhateverItsEncoding)
{
    // The u with two dots comes once as two UTF-8 bytes and once as a reference, and with Detect
    // both must end as the byte 0xFC. The Chinese character and the emoji have no place in the
    // program's single-byte text and become "?".
    const std::string text =
        "<In>M\xC3\xBCller</In><In>M&#252;ller</In><In a=\"\xE2\x82\xAC\"/>"
        "<T>\xE4\xB8\xAD\xF0\x9F\x98\x80 &#x4E2D;</T><T><![CDATA[\xC3\xA9]]></T>";
    // Detect replaces three characters: two written in UTF-8 and one given as a reference.
    // SingleByte passes the raw bytes through, so only the reference is replaced. The positions
    // agree in both lists since they count the same input bytes.
    const struct {
        ExportEncoding encoding;
        List tokens;
        std::size_t replaced;
    } cases[] = {
        {ExportEncoding::Detect,
         {"3:In|@0", "6:M\xFCller|@4", "4:In|@11", "3:In|@16", "6:M\xFCller|@20", "4:In|@31",
          "5:In| a=\"\x80\"@36", "3:T|@49", "6:?? ?|@52", "4:T|@68", "3:T|@72",
          "6:\xE9|@75", "4:T|@89"},
         3},
        {ExportEncoding::SingleByte,
         {"3:In|@0", "6:M\xC3\xBCller|@4", "4:In|@11", "3:In|@16", "6:M\xFCller|@20",
          "4:In|@31", "5:In| a=\"\xE2\x82\xAC\"@36", "3:T|@49",
          "6:\xE4\xB8\xAD\xF0\x9F\x98\x80 ?|@52", "4:T|@68", "3:T|@72", "6:\xC3\xA9|@75",
          "4:T|@89"},
         1},
    };
    for (const auto& c : cases) {
        std::istringstream in(text);
        XMLTokenizer tokenizer(&in);
        // The encoding has to be set before the first read, as it decides how every later byte of
        // text is taken.
        tokenizer.SetEncoding(c.encoding);
        List tokens;
        XMLToken token;
        while (tokenizer.NextToken(token, true))
            tokens.push_back(std::to_string(token.kind) + ":" + token.name + "|" +
                             token.attributes + "@" + std::to_string(token.position));
        EXPECT_EQ(tokens, c.tokens);
        EXPECT_EQ(tokenizer.ReplacedCharacters(), c.replaced);
    }
    // Bytes that are no UTF-8 stay Windows-1252 when nothing declared UTF-8.
    std::istringstream latin("<In>M\xFCller</In>");
    // The byte 0xFC followed by "l" cannot be UTF-8. The first read gives the In tag and the
    // second gives the text under test.
    XMLTokenizer tokenizer(&latin);
    XMLToken token;
    ASSERT_TRUE(tokenizer.NextToken(token, true));
    ASSERT_TRUE(tokenizer.NextToken(token, true));
    EXPECT_EQ(token.name, "M\xFCller");
}

TEST(XMLTokenizer, TextKeepsItsTrailingBlanksAndDecodesEntitiesOutsideCData)
{
    // Leading blanks are dropped and the position is that of the first character kept, so "one
    // two" starts at 5 and not at 3. In CDATA nothing is decoded, and only "]]>" ends it: with
    // "a]]]>" the first bracket belongs to the text.
    const struct {
        const char* text;
        List tokens;
    } cases[] = {
        {"<t>  one two  </t>", {"3:t|@0", "6:one two  |@5", "4:t|@14"}},
        {"<t>&amp; &lt;b&gt; &#252; &unknown;</t>", {"3:t|@0", "6:& <b> \xFC &unknown;|@3", "4:t|@35"}},
        {"<![CDATA[x > y]]>", {"6:x > y|@0"}},
        {"<![CDATA[&amp;]]>", {"6:&amp;|@0"}},
        {"<![CDATA[]]>", {"6:|@0"}},
        {"<![CDATA[a]]]>", {"6:a]|@0"}},
        {"<![CDATA[>>]] >]]>", {"6:>>]] >|@0"}},
        {"<![CDATA[never closed > ", {}},
        {"text at the end", {"6:text at the end|@0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(XMLTokenizer, LeadingBlankModeKeepsWordsOfMixedContentApart)
{
    // The mode changes only the text after the inner element, which gets its blank back as "
    // three". Its position stays 18, that of the "t", in both modes, so the kept blank is not
    // counted in it.
    const std::string text = "<p>one <i>two</i> three</p>";
    EXPECT_EQ(Tokens(text, true, true),
              (List{"3:p|@0", "6:one |@3", "3:i|@7", "6:two|@10", "4:i|@13", "6: three|@18",
                    "4:p|@23"}));
    EXPECT_EQ(Tokens(text, true, false),
              (List{"3:p|@0", "6:one |@3", "3:i|@7", "6:two|@10", "4:i|@13", "6:three|@18",
                    "4:p|@23"}));
}

TEST(XMLTokenizer, TextReadWithoutKeepingHasItsPositionButNoCharacters)
{
    // Unkept text still gives a token, so a caller sees that text was there and where. With the
    // leading blank mode on, that blank is all the second token holds.
    EXPECT_EQ(Tokens("<a>some text</a> more", false, false),
              (List{"3:a|@0", "6:|@3", "4:a|@12", "6:|@17"}));
    EXPECT_EQ(Tokens("<a>some text</a> more", false, true),
              (List{"3:a|@0", "6:|@3", "4:a|@12", "6: |@17"}));
    // CDATA is kept whatever.
    EXPECT_EQ(Tokens("<![CDATA[kept]]>", false), (List{"6:kept|@0"}));
}

TEST(XMLTokenizer, NewTokenGivesTheFirstTokenOrNothing)
{
    // The position 3 counts the CR, the LF and the blank before the instruction. Input of white
    // space alone has no token, and the result is then null.
    std::istringstream in("\r\n <?xml version=\"1.0\"?><root/>");
    XMLTokenizer tokenizer(&in);
    const auto first = tokenizer.NewToken(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, XMLToken::kProcessing);
    EXPECT_EQ(first->position, 3);
    std::istringstream empty("   \n");
    XMLTokenizer none(&empty);
    EXPECT_EQ(none.NewToken(true), nullptr);
}

TEST(XMLTokenizer, SeekReadsTheSameTokensAgainWhateverWasReadBefore)
{
    // Long enough that seeking back leaves the tokenizer's buffer.
    std::string text = "<r>";
    for (int i = 0; i < 20000; ++i)
        text += "<e n='" + std::to_string(i) + "'> word" + std::to_string(i) + " </e>\n";
    text += "</r>";
    std::istringstream in(text);
    XMLTokenizer tokenizer(&in);
    // With this mode on, the blank before each word is part of its text, as in " word5 ". The line
    // breaks between the elements lie directly before a tag and give no text token.
    tokenizer.SetKeepLeadingBlank(true);
    XMLToken token;
    // Both lists grow by one entry per element, so the same index means the same element in each.
    // The size checks below guard the indexing that follows.
    std::vector<long> starts;
    std::vector<std::string> texts;
    while (tokenizer.NextToken(token, true)) {
        if (token.kind == XMLToken::kStartTag && token.name == "e")
            starts.push_back(token.position);
        else if (token.kind == XMLToken::kText)
            texts.push_back(token.name);
    }
    ASSERT_EQ(starts.size(), 20000u);
    ASSERT_EQ(texts.size(), 20000u);
    EXPECT_EQ(texts[5], " word5 ");
    // The first seek comes after the input was read to its end, so the tokenizer must be readable
    // again from there. The order then goes far back to the first element and forward to the
    // middle.
    for (const std::size_t i : {std::size_t{19999}, std::size_t{0}, std::size_t{12345}}) {
        ASSERT_TRUE(tokenizer.Seek(starts[i]));
        // Tell must give the new position at once, before anything is read from it.
        EXPECT_EQ(tokenizer.Tell(), starts[i]);
        ASSERT_TRUE(tokenizer.NextToken(token, true));
        EXPECT_EQ(token.position, starts[i]);
        std::string attribute;
        EXPECT_TRUE(token.GetAttribute("n", attribute));
        EXPECT_EQ(attribute, std::to_string(i));
        ASSERT_TRUE(tokenizer.NextToken(token, true));
        EXPECT_EQ(token.name, texts[i]);
    }
    EXPECT_FALSE(tokenizer.Seek(-1));
    EXPECT_EQ(tokenizer.Size(), static_cast<std::int64_t>(text.size()));
}

TEST(XMLTokenizer, SkippedBlankStateDoesNotSurviveASeek)
{
    std::istringstream in("<a>x</a>   <b>y</b>");
    XMLTokenizer tokenizer(&in);
    tokenizer.SetKeepLeadingBlank(true);
    XMLToken token;
    // The four reads give the a tag, "x", the end tag and the b tag, so the blanks before b are
    // the last thing skipped. Position 3 is the "x" itself. If the note of those blanks outlived
    // the seek, the text would come back as " x".
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(tokenizer.NextToken(token, true)); // "   " before <b> was skipped
    ASSERT_TRUE(tokenizer.Seek(3));
    ASSERT_TRUE(tokenizer.NextToken(token, true));
    EXPECT_EQ(token.name, "x");
    EXPECT_FALSE(token.leadingBlank);
}

TEST(XMLTokenizer, SkipsAByteOrderMarkOnly)
{
    // With two of the mark's three bytes present, the first token is still the instruction right
    // after them, at position 2.
    const struct {
        std::string text;
        long position;
    } cases[] = {
        {"\xEF\xBB\xBF<?xml?>", 3},
        {"<?xml?>", 0},
        {"\xEF\xBB<?xml?>", 2},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        XMLTokenizer tokenizer(&in);
        // The mark can only be skipped while the input is still at its start, so this comes before
        // the first token.
        tokenizer.SkipPrefixBytes("\xEF\xBB\xBF");
        XMLToken token;
        ASSERT_TRUE(tokenizer.NextToken(token, true));
        EXPECT_EQ(token.position, c.position);
        EXPECT_EQ(token.name, "xml");
    }
}
