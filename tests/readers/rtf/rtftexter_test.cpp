/*
 * Runs RTFTexter over small documents built in memory and over fixture files, and checks the
 * sequence of items it yields. ReadHeader comes first in each case; when it succeeds, the first
 * body item is already current. From there a test steps item by item with Next, takes whole
 * paragraphs with ReadParagraph, or jumps with Seek. Most expectations are lists of short strings
 * made by ItemsOf, where "T:" precedes a text and "P" stands for a paragraph end.
 */
#include "readers/rtf/rtftexter.h"

#include "rtftesthelpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace rtftest;
using Items = std::vector<std::string>;

// Each body is put into the wrapper of Document, which ends in "\f0 ", so the first character of a
// body is already content and not a delimiter. A brace ends the current text item, even when the
// group itself yields nothing, whereas formatting words such as \b leave the text in one piece.
TEST(RtfTexter, BodyItems)
{
    const struct {
        const char* what;
        std::string body;
        Items items;
    } cases[] = {
        {"one paragraph", "Hello\\par", {"T:Hello", "P"}},
        {"a group ends a text item", "Hello {\\b world}\\par", {"T:Hello ", "T:world", "P"}},
        {"\\line breaks too", "one\\line two\\par", {"T:one", "P", "T:two", "P"}},
        {"empty paragraphs", "\\par\\par x", {"P", "P", "T:x"}},
        {"a leading tab", "\\tab x", {"T:\tx"}},
        {"hex escape", "caf\\'e9", {"T:caf\xE9"}},
        {"escaped no-break spaces read as blanks", "a\\'a0b\\u160?c", {"T:a b c"}},
        {"control symbols", "a\\~b\\tab c", {"T:a b\tc"}},
        {"escaped specials", "\\\\ \\{\\}", {"T:\\ {}"}},
        {"raw no-break space reads as a blank", "nb\xA0sp \xA0x", {"T:nb sp  x"}},
        {"source line ends carry no text", "line one\r\ncontinues\n here", {"T:line onecontinues here"}},
        {"backslash before a line end breaks", "a\\\r\nb", {"T:a", "P", "T:b"}},
        {"unicode with its code page fallback", "\\u8226\\'95 x", {"T:\x95 x"}},
        {"unicode with a question mark fallback", "\\u233?t", {"T:\xE9t"}},
        {"unicode without fallback", "{\\uc0\\u8364 x}", {"T:\x80x"}},
        {"unicode the code page lacks keeps its fallback", "\\u1046?", {"T:?"}},
        {"negative unicode", "\\u-3913?", {"T:?"}}, // U+F0B7, not in the code page
        {"typographic words", "\\lquote q\\rquote\\emdash", {"T:\x91q\x92\x97"}},
        {"formatting words are no text", "\\b bold\\b0  plain", {"T:bold plain"}},
        {"a word ends at a non-letter", "\\tab.", {"T:\t."}},
        {"bookmarks are no text", "Before{\\*\\bkmkstart m1}{\\*\\bkmkend m1} after",
         {"T:Before", "T: after"}},
        {"ignorable destinations are skipped", "{\\*\\generator W 1.0;}text", {"T:text"}},
        {"page headers are skipped", "{\\header page head\\par}Body\\par", {"T:Body", "P"}},
        {"a break inside braces", "a{\\par}b", {"T:a", "P", "T:b"}},
        {"other fields leave nothing", "p {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} q\\par",
         {"T:p ", "T: q", "P"}},
        {"binary data is passed over", "a{\\*\\blob\\bin3 {}\\}b", {"T:a", "T:b"}},
        {"table cells are separated", "x\\cell y\\cell\\row", {"T:x\ty\t", "P"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemsOfDocument(Document(c.body)), c.items) << c.what;
}

// The blank after \pard only delimits the control word, so the text is "Hello" without a leading
// blank. No Next is needed before the first item.
TEST(RtfTexter, SmallestDocumentGivesTextParagraphEndAndEnd)
{
    std::istringstream in("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Hello\\par}");
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    EXPECT_EQ(texter.Kind(), Texter::kText);
    EXPECT_EQ(texter.Text(), "Hello");
    texter.Next();
    EXPECT_EQ(texter.Kind(), Texter::kParagraphEnd);
    texter.Next();
    EXPECT_EQ(texter.Kind(), Texter::kEnd);
    EXPECT_STREQ(texter.Name(), "RTFTexter");
}

// A document is refused when it ends before any body content, even if its header words are right.
TEST(RtfTexter, HeaderNeedsRtf1AnsiAndABody)
{
    const struct {
        std::string rtf;
        bool read;
    } cases[] = {
        {"{\\rtf1\\ansi x}", true},
        {"{\\rtf1\\ansi\\ansicpg1252 x}", true},
        {"{\\rtf1\\mac x}", false},
        {"{\\rtf2\\ansi x}", false},
        {"\\rtf1\\ansi x", false},
        {"plain text", false},
        {"", false},
        {"{\\rtf1\\ansi}", false},                     // no body
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}", false}, // ends within the header
    };
    for (const auto& c : cases) {
        std::istringstream in(c.rtf);
        RTFTexter texter(&in, true);
        EXPECT_EQ(texter.ReadHeader(), c.read) << c.rtf;
    }
    // A null stream is a permitted argument: the header is refused and the size is 0.
    RTFTexter none(nullptr, true);
    EXPECT_FALSE(none.ReadHeader());
    EXPECT_EQ(none.Size(), 0);
}

// A group after the header tables is not taken for another table merely because it opens with a
// brace: {\b Title} is the first body text.
TEST(RtfTexter, BodyMayBeginWithAFormattedGroup)
{
    EXPECT_EQ(ItemsOfDocument("{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}{\\colortbl;\\red0;}{\\b Title}\\par}"),
              (Items{"T:Title", "P"}));
    // A \par directly after the tables already belongs to the body, so an empty paragraph comes
    // first.
    EXPECT_EQ(ItemsOfDocument("{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}}\\par x\\par}"),
              (Items{"P", "T:x", "P"}));
}

TEST(RtfTexter, ReadsTheInfoGroup)
{
    // Two blanks follow \author: the first delimits the word, the second is trimmed from the
    // value. The \'fc in the operator's name is decoded to the byte 0xFC.
    std::istringstream in(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}{\\info{\\title Results}{\\author  QWEB RTF "
        "Generator}{\\operator M\\'fcller}{\\comment TX_RTF32 13.0}{\\creatim\\yr2004}}\\pard x}");
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    std::string value;
    EXPECT_TRUE(texter.GetAuthor(value));
    EXPECT_EQ(value, "QWEB RTF Generator");
    EXPECT_TRUE(texter.GetTitle(value));
    EXPECT_EQ(value, "Results");
    EXPECT_TRUE(texter.GetOperator(value));
    EXPECT_EQ(value, "M\xFCller");
    EXPECT_TRUE(texter.GetComment(value));
    EXPECT_EQ(value, "TX_RTF32 13.0");
    EXPECT_FALSE(texter.IsWordSaved());
    // Asking for the info values does not move the texter; the body is still read from its first
    // item.
    EXPECT_EQ(ItemsOf(texter), Items{"T:x"});

    std::istringstream bare("{\\rtf1\\ansi x}");
    RTFTexter plain(&bare, true);
    ASSERT_TRUE(plain.ReadHeader());
    EXPECT_FALSE(plain.GetAuthor(value));
    // The string still held the comment read above, so a missing entry must clear it as well as
    // return false.
    EXPECT_EQ(value, "");
}

TEST(RtfTexter, PanoseFontsMarkAWordFile)
{
    std::istringstream in(ReadFixture("wordsaved.rtf"));
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    EXPECT_TRUE(texter.IsWordSaved());
    std::string author;
    EXPECT_TRUE(texter.GetAuthor(author));
    EXPECT_EQ(author, "Some Body");
}

TEST(RtfTexter, WordFileReadsAsText)
{
    // Word's style: every run in its own group, break inside the groups, a picture in both
    // forms, and theme data at the end.
    std::istringstream in(ReadFixture("wordsaved.rtf"));
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    std::vector<std::string> lines;
    int pictures = 0;
    // The guard turns a texter that never reaches its end into a failed comparison instead of a
    // hanging test. Pictures are handled before ReadParagraph is called, and the loop itself steps
    // past them.
    for (int guard = 0; texter.Kind() != Texter::kEnd && guard < 1000; ++guard) {
        if (texter.Kind() == Texter::kPicture) {
            RTFPicture picture;
            EXPECT_TRUE(texter.ReadPict(picture));
            EXPECT_EQ(picture.format, "PNG");
            ++pictures;
            texter.Next();
            continue;
        }
        lines.push_back(texter.ReadParagraph());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "L1   ANSWER 1 OF 1  CAPLUS  COPYRIGHT 2004 ACS on STN", "AN   2004:1  CAPLUS",
                         ""}));
    // Both forms of the picture together count as one.
    EXPECT_EQ(pictures, 1);
}

TEST(RtfTexter, LineEndsOfTheSourceReadAlike)
{
    // The two "P" in a row are an empty paragraph. Blanks at the start of a text and doubled
    // blanks within it must survive.
    const Items expected{"T:Hello", "P", "P", "T:  Second paragraph with  two blanks", "P",
                         "T:Last line", "P"};
    for (const char* name : {"plain_crlf.rtf", "plain_lf.rtf", "plain_cr.rtf"})
        EXPECT_EQ(ItemsOfDocument(ReadFixture(name)), expected) << name;
}

TEST(RtfTexter, NestedGroupsAndDestinations)
{
    // The blanks around a group stay with the text on their side of the brace, as in "outer " and
    // " tail", so joining the items restores the line.
    EXPECT_EQ(ItemsOfDocument(ReadFixture("nested.rtf")),
              (Items{"T:Hello ", "T:world", "P", "T:outer ", "T:inner", "T: tail", "P", "T:Before",
                     "T: after", "P", "T:Body", "P"}));
}

TEST(RtfTexter, EscapesFixture)
{
    // A \x escape in a C++ literal swallows every hex digit after it. The characters that follow
    // one here, such as a blank, t or q, are none; keep to that when changing the texts.
    EXPECT_EQ(ItemsOfDocument(ReadFixture("escapes.rtf")),
              (Items{"T:caf\xE9 x\ty \\ { }", "P", "T:\x95 bullet", "P", "T:\xE9t\xE9", "P",
                     "T:\x80", "T:?", "P", "T:\x91q\x92\x97", "P", "T:nb sp", "P"}));
}

TEST(RtfTexter, ItemOffsetsFrameTheirText)
{
    // Offsets count from the start of the input, with ItemEnd one past the last byte, so they can
    // index this string directly. Size covers the whole input, including the line end after the
    // closing brace.
    const std::string rtf = Document("Hello\\par   {\\b second} line\\par");
    std::istringstream in(rtf);
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    EXPECT_EQ(texter.Size(), static_cast<long>(rtf.size()));
    EXPECT_EQ(rtf.substr(texter.ItemStart(), texter.ItemEnd() - texter.ItemStart()), "Hello");
    texter.Next(); // P
    EXPECT_EQ(rtf.substr(texter.ItemEnd() - 5, 5), "\\par "); // with its delimiter
    // Of the three blanks after \par, the first is its delimiter and the other two are text.
    texter.Next(); // the blanks before the group, but the delimiter
    EXPECT_EQ(texter.Text(), "  ");
    EXPECT_EQ(rtf.substr(texter.ItemStart(), 2), "  ");
}

TEST(RtfTexter, ReadParagraphJoinsItemsAndLinkTexts)
{
    std::istringstream in(Document(
        "Hello {\\b world}, see {\\field{\\*\\fldinst HYPERLINK \"http://x.org\"}{\\fldrslt "
        "the site}}.\\par\\par last"));
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    // A link contributes its shown text, not its address.
    EXPECT_EQ(texter.ReadParagraph(), "Hello world, see the site.");
    EXPECT_EQ(texter.ReadParagraph(), "");
    EXPECT_EQ(texter.ReadParagraph(), "last");
    EXPECT_EQ(texter.Kind(), Texter::kEnd);
    // An empty string means either an empty paragraph or the end, so a reading loop has to test
    // Kind. Text without a closing \par, like "last", still counts as a paragraph.
    EXPECT_EQ(texter.ReadParagraph(), "");
}

TEST(RtfTexter, SeekMakesTheItemThereCurrent)
{
    std::istringstream in(Document("first\\par second {\\i part}\\par third\\par"));
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    const long firstStart = texter.ItemStart();
    texter.ReadParagraph();
    // ReadParagraph has moved past the paragraph end, so this is the offset of "second ", a valid
    // target for Seek.
    const long secondStart = texter.ItemStart();
    EXPECT_EQ(texter.ReadParagraph(), "second part");
    EXPECT_EQ(texter.ReadParagraph(), "third");

    // All paragraphs have been read by now, so this seek also has to bring the texter back from
    // its end.
    texter.Seek(secondStart);
    EXPECT_EQ(texter.ReadParagraph(), "second part");
    texter.Seek(firstStart);
    EXPECT_EQ(texter.ReadParagraph(), "first");
    // The start of the input is the start of the body, never the RTF header.
    texter.Seek(0);
    EXPECT_EQ(texter.ItemStart(), firstStart);
    EXPECT_EQ(texter.ReadParagraph(), "first");
    // Past the end: nothing.
    texter.Seek(texter.Size() + 100);
    EXPECT_EQ(texter.Kind(), Texter::kEnd);
}

TEST(RtfTexter, GetTextOnlyForText)
{
    std::istringstream in(Document("x\\par"));
    RTFTexter texter(&in, true);
    ASSERT_TRUE(texter.ReadHeader());
    std::string out;
    EXPECT_TRUE(texter.GetText(out));
    EXPECT_EQ(out, "x");
    texter.Next();
    // On an item of another kind the getters return false and leave it to the caller to check.
    EXPECT_FALSE(texter.GetText(out));
    RTFPicture picture;
    EXPECT_FALSE(texter.ReadPict(picture)); // no picture here
}

// The second constructor argument decides where the header is looked for: at the stream's current
// position when false, at its very beginning when true.
TEST(RtfTexter, StartsAtTheStreamPositionUnlessFromStart)
{
    const std::string junk = "JUNK";
    std::istringstream in(junk + Document("x"));
    in.seekg(static_cast<std::streamoff>(junk.size()));
    RTFTexter texter(&in, false);
    ASSERT_TRUE(texter.ReadHeader());
    EXPECT_EQ(ItemsOf(texter), Items{"T:x"});

    std::istringstream again(junk + Document("x"));
    again.seekg(static_cast<std::streamoff>(junk.size()));
    RTFTexter fromStart(&again, true);
    // The stream stood at the document, but reading from the start meets "JUNK" first.
    EXPECT_FALSE(fromStart.ReadHeader());
}
