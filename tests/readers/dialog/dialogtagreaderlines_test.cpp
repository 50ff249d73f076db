/*
 * Feeds single lines to the parsing methods of DialogTAGReader and compares the results with
 * tables of expected values, so no transcript is ever read. Some of these methods leave state in
 * the reader that changes later answers: IsFormatSpec sets the tag format that ParseRecordHeader
 * goes by, ParseTagLine settles the layout of continuation lines, and IsRecordEnd remembers a line
 * that ended in a double bar. The tests of those methods therefore build a new reader per row and
 * make any preparing call before the one under test. ParseCopyright and EndsWithBar are static and
 * need no reader.
 */
#include "readers/dialog/dialogtagreader.h"

#include "readers/rawrecorditem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

DialogTAGReader MakeReader()
{
    // The stream is null, so only methods that work on the text passed to them can be called on
    // this reader. The path still matters: the image test expects files beside it and in a folder
    // named after it, so the two must change together.
    return DialogTAGReader(nullptr, "/data/session/run1.txt");
}

} // namespace

// Validity and tag format are separate answers. "5,K" is a valid spec that leaves the tag format
// off, while "5,KX" is valid and turns it on. A refused spec must leave it off too, even when the
// reader had it set before.
TEST(DialogTagLines, FormatSpecsAndTheTagFormatTheySet)
{
    const struct {
        const char* format;
        bool valid;
        bool tagFormat;
    } cases[] = {
        {"5", true, true},
        {"19", true, true},
        {"U5", true, true},
        {"u9", true, true},
        {"5,K", true, false},  // KWIC: not tagged
        {"5,k", true, false},
        {"7,H", true, false},
        {"TI,AB", true, true}, // letter pairs naming fields
        {"TI", true, true},
        {"5,TI,PN", true, true},
        {"A1,B2", true, true},
        {"TI,A", false, false}, // the letter codes end in a single letter
        {"TI,", false, false},
        {"TI,,AB", false, false},
        {"1A", false, false},
        {"5,", false, false},
        {"5,KX", true, true}, // a comma, then the pair KX
        {"", false, false},
        {"U", false, false},
        {"UT", true, true}, // no digit after U: the pair UT
    };
    for (const auto& c : cases) {
        DialogTAGReader reader = MakeReader();
        reader.IsFormatSpec("5"); // leaves tagFormat set: each check clears it first
        // This call has to come before the TagFormat check, which reads what it stored.
        EXPECT_EQ(reader.IsFormatSpec(c.format), c.valid) << c.format;
        EXPECT_EQ(reader.TagFormat(), c.tagFormat) << c.format;
    }
}

// The number comes back without the blanks around it and without the "(Item" part. The leading
// blank counts towards the minimum length: " 1/5/2" has six characters and passes, "3/5/1" has
// five and does not.
TEST(DialogTagLines, ItemLinesGiveTheRecordNumber)
{
    const struct {
        const char* line;
        // nullopt means the line is no item line. An optional holding an empty string would not
        // compare equal to it, so such a result would fail the row.
        std::optional<std::string> number;
    } cases[] = {
        {" 3/5/1     (Item 1 from file: 351)", "3/5/1"},
        {"3/5/12 (Item 12 from file: 5)", "3/5/12"},
        {"  4/TI,PN/3\t(Item 3 from file: 348)  ", "4/TI,PN/3"},
        {" 1/5/2", "1/5/2"},
        {" 1/5/2   ", "1/5/2"},
        {"12/U5/7", "12/U5/7"},
        {" 3/5,K/1     (Item 1 from file: 351)", "3/5,K/1"},
        {" 3/5/1 x   (Item 1 from file: 351)", std::nullopt}, // only white space before (Item
        {" 3/5/1     (item 1 from file: 351)", std::nullopt}, // "(Item " exactly
        {" 3/5/1 and more", std::nullopt},
        {" 3/5/1     (Item 1", std::nullopt}, // no ")": the whole rest must be blank
        {" 3//1", std::nullopt},
        {" 3/TI,A/1", std::nullopt},
        {"3/5/", std::nullopt},
        {"a/5/1 ", std::nullopt},
        {" /5/1 ", std::nullopt},
        {"3/5/1", std::nullopt}, // shorter than 6 characters
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        DialogTAGReader reader = MakeReader();
        EXPECT_EQ(reader.ParseItemLine(c.line), c.number) << c.line;
    }
}

// The file number is one to three digits, with blanks allowed before it and a colon required after
// it. What follows the colon is handed on as rest for a CZ header but dropped for an FN header, so
// "Derwent WPI|" gives an empty rest.
TEST(DialogTagLines, RecordHeadersGiveTheFileNumberAndRest)
{
    const struct {
        const char* itemFormat; // the format of the item line before the header
        const char* line;
        bool header;
        // In rows where header is false, this and rest are only fillers and are not compared.
        const char* database;
        const char* rest;
    } cases[] = {
        {"5", "FN- DIALOG(R)File 351:Derwent WPI|", true, "351", ""},
        {"5,K", "FN- DIALOG(R)File 351:Derwent WPI|", true, "351", ""},
        {"5", "FN- DIALOG(R) File 5:Biosis Previews(R)", true, "5", ""},
        {"5", "FN- DIALOG(R)File   2:INSPEC", true, "2", ""},
        {"5", "CZ- DIALOG(R)File 348:EUROPEAN PATENTS (c) 2006 EPO", true, "348",
         "EUROPEAN PATENTS (c) 2006 EPO"},
        {"5", "CZ- DIALOG(R)File 348:", true, "348", ""},
        // The bar that ends a tagged display's line is no part of the copyright.
        {"5", "CZ- DIALOG(R)File 348:EUROPEAN PATENTS (c) 2006 EPO. All rts. reserv.|", true,
         "348", "EUROPEAN PATENTS (c) 2006 EPO. All rts. reserv."},
        // A CZ header only after a tagged format.
        {"5,K", "CZ- DIALOG(R)File 348:EUROPEAN PATENTS (c) 2006 EPO", false, "", ""},
        {"5", "FN- DIALOG(R)File 3510:Four digits", false, "", ""},
        {"5", "FN- DIALOG(R)File :No number here", false, "", ""},
        {"5", "FN- DIALOG(R)File 351 Derwent WPI", false, "", ""},
        {"5", "FN- DIALOG(R)Files 351:Derwent", false, "", ""},
        {"5", "DIALOG(R)File 351:Derwent WPI", false, "", ""},
        {"5", "FN- DIALOG(R)File ", false, "", ""}, // shorter than 19 characters
    };
    for (const auto& c : cases) {
        DialogTAGReader reader = MakeReader();
        // Called for its effect on the reader, not for its result: the same CZ line is a header
        // after "5" and none after "5,K".
        reader.IsFormatSpec(c.itemFormat);
        const auto header = reader.ParseRecordHeader(c.line);
        ASSERT_EQ(header.has_value(), c.header) << c.line;
        if (header) {
            EXPECT_EQ(header->database, c.database) << c.line;
            EXPECT_EQ(header->rest, c.rest) << c.line;
        }
    }
}

TEST(DialogTagLines, CopyrightLines)
{
    const struct {
        const char* line;
        std::optional<std::string> copyright;
    } cases[] = {
        {"CZ- (c) 2005 Thomson Derwent. All rts. reserv.",
         "(c) 2005 Thomson Derwent. All rts. reserv."},
        {"CZ- (c) format only 2006 The Dialog Corp.", ""},
        {"CZ- (c) Format Only 2006 The Dialog Corp.", ""},
        {"CZ- (c) 2006", "(c) 2006"},
        {"CZ- (c) 2005 Thomson Derwent. All rts. reserv.|",
         "(c) 2005 Thomson Derwent. All rts. reserv."},
        {"CZ- (c) 2005 Thomson Derwent. All rts. reserv. | ",
         "(c) 2005 Thomson Derwent. All rts. reserv."},
        {"CZ- (c) 2005 Thomson Derwent.\xA6", "(c) 2005 Thomson Derwent."},
        {"CZ- (c) 2", std::nullopt}, // not longer than 9 characters
        {"CZ- (C) 2005 Thomson", std::nullopt},
        {"CR- (c) 2005 Thomson", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogTAGReader::ParseCopyright(c.line), c.copyright) << c.line;
}

// Once the layout is indented, a continuation loses at most four leading blanks: three blanks
// leave none, five leave one. A tag takes two columns and is trimmed, so "A - Short tag" gives
// "A".
TEST(DialogTagLines, TagLinesInTheIndentedLayout)
{
    const struct {
        const char* line;
        const char* tag;
        const char* text;
    } cases[] = {
        {"AB- The text", "AB", "The text"},
        {" AB- The text", "AB", "The text"}, // one leading blank: the same tag
        {"A - Short tag", "A", "Short tag"},
        {"TI-", "TI", ""},
        {"    continued text", "", "continued text"},
        {"   three blanks", "", "three blanks"},
        {"     five blanks", "", " five blanks"},
        {"  - dash", "", "dash"}, // no tag in blanks
        {"   - dash", "", "- dash"},
        {" A - x", "", "A - x"},
        {"{INSERT IMAGE \"a.gif\"}", "", "{INSERT IMAGE \"a.gif\"}"},
        {"abcd", "", "abcd"},
        {"abc", "", "abc"},
        {"ab", "", ""}, // shorter than 3 characters: nothing
    };
    for (const auto& c : cases) {
        DialogTAGReader reader = MakeReader();
        reader.ParseTagLine("    indented"); // learns the indented layout
        // Without this the rows could pass or fail under the wrong layout, as the line under test
        // might then decide it itself.
        ASSERT_TRUE(reader.IndentedContinuation());
        const auto parsed = reader.ParseTagLine(c.line);
        EXPECT_EQ(parsed.tag, c.tag) << c.line;
        EXPECT_EQ(parsed.text, c.text) << c.line;
    }
}

// A tagged line or an image line leaves the layout open for a later line to settle. Of the others,
// three or more leading blanks mean indented and fewer mean margin, where blanks are kept: "  two
// blanks" comes back whole.
TEST(DialogTagLines, TheFirstTellingLineDecidesTheLayout)
{
    const struct {
        const char* line;
        bool decided;
        // False both for a margin layout and for an undecided one; only the decided column tells
        // them apart.
        bool indented;
        const char* text;
    } cases[] = {
        {"TI- A title", false, false, "A title"},
        {"{INSERT IMAGE \"a\"}", false, false, "{INSERT IMAGE \"a\"}"},
        {"   AB- indented tag", true, true, "AB- indented tag"},
        {"    continued", true, true, "continued"},
        // A margin continuation keeps its first words: they are text, not an indent.
        {"and its sequence", true, false, "and its sequence"},
        {"  two blanks", true, false, "  two blanks"},
    };
    for (const auto& c : cases) {
        DialogTAGReader reader = MakeReader();
        const auto parsed = reader.ParseTagLine(c.line);
        EXPECT_EQ(reader.LayoutDecided(), c.decided) << c.line;
        EXPECT_EQ(reader.IndentedContinuation(), c.indented) << c.line;
        EXPECT_EQ(parsed.text, c.text) << c.line;
    }
}

// Where char is signed, '\xA6' is negative and never equals the int 0xA6, so a careless comparison
// would miss the broken bar. White space after the bar is ignored.
TEST(DialogTagLines, EndsWithBarComparesTheBrokenBarAsAByte)
{
    const struct {
        const char* line;
        bool ends;
    } cases[] = {
        {"text|", true}, {"text|  ", true}, {"text\xA6", true}, {"text\xA6\t", true},
        {"text", false}, {"|text", false},  {"", false},        {"text\xA7", false},
        {"text\x26", false}, // 0xA6 without its high bit is '&'
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogTAGReader::EndsWithBar(c.line), c.ends) << c.line;
}

// A double bar on a line of six or more characters only marks a possible end. After "AN- 1234||"
// the record goes on with "TI- tagged" but ends at "Cost: $1.95"; a single bar sets no such mark,
// so "more text" then continues the record.
TEST(DialogTagLines, RecordEnds)
{
    const struct {
        const char* previous; // the line before, read first (null: none)
        const char* line;
        bool end;
    } cases[] = {
        {nullptr, "", true},
        {nullptr, "?logoff", true},
        {nullptr, "AB- text", false},
        {nullptr, "plain continuation", false},
        {nullptr, " 3/5/2     (Item 2 from file: 351)", true},
        {nullptr, "FN- DIALOG(R)File 351:Derwent WPI|", true},
        {nullptr, "AN- 1234||", false}, // six characters and more: the next line decides
        {nullptr, "ab||", true},        // shorter: an end at once
        {nullptr, "AN- 1\xA6\xA6", false},
        {nullptr, "a\xA6\xA6", true},
        {nullptr, "AN- 1|\xA6", false}, // not two of a kind
        {"AN- 1234||", "TI- tagged", false},
        {"AN- 1234||", " TI- tagged", false},
        {"AN- 1234||", "Cost: $1.95", true},
        {"AN- 1234||", "?", true},
        {"AN- 1\xA6\xA6", "more text", true},
        {"AN- 1234|", "more text", false},
    };
    for (const auto& c : cases) {
        DialogTAGReader reader = MakeReader();
        if (c.previous) {
            // The call is needed to set the mark, and it must not report an end itself.
            EXPECT_FALSE(reader.IsRecordEnd(c.previous)) << c.previous;
        }
        EXPECT_EQ(reader.IsRecordEnd(c.line), c.end) << c.line;
    }
}

TEST(DialogTagLines, ATagAfterADoubleBarLineKeepsTheRecordUntilAnUntaggedLine)
{
    // One reader serves all four calls, as their order is what is tested. The second line is
    // tagged, so the record continues, but its own double bar renews the mark that the third line
    // then acts on.
    DialogTAGReader reader = MakeReader();
    EXPECT_FALSE(reader.IsRecordEnd("AN- 1234||"));
    EXPECT_FALSE(reader.IsRecordEnd("TI- a title||"));
    EXPECT_TRUE(reader.IsRecordEnd("untagged"));
    EXPECT_FALSE(reader.IsRecordEnd("untagged")); // the double bar is used up
}

// The two notations start from different folders: INSERT IMAGE from the one named after the
// transcript, an img tag from the transcript's own. A leading ".." is reduced to the bare file
// name, but "sub\..\..\x.gif", which climbs out further on, is refused.
TEST(DialogTagLines, ImageFieldsResolveBesideTheTranscriptOnly)
{
    // Expected paths are built with std::filesystem so that their separators follow the platform.
    const std::filesystem::path images = "/data/session/run1.img";
    const std::filesystem::path folder = "/data/session";
    const struct {
        const char* text;
        int kind;
        // The expected item text: the resolved path for kind 3, the unchanged input for kind 0.
        std::string path;
    } cases[] = {
        {"{INSERT IMAGE \"fig1.gif\"}", 3, (images / "fig1.gif").string()},
        {"{INSERT IMAGE \"sub\\fig1.gif\"}", 3, (images / "sub" / "fig1.gif").string()},
        {"{INSERT IMAGE \"fig1.gif", 3, (images / "fig1.gif").string()}, // no closing quote
        // A reference that names no file keeps its text, for the record's note of the loss.
        {"{INSERT IMAGE \"ab", 0, "{INSERT IMAGE \"ab"}, // the quote within the last 3 characters
        {"{INSERT IMAGE none}", 0, "{INSERT IMAGE none}"},
        // Leading "..", drive letters and absolute paths: the bare name in the folder.
        {"{INSERT IMAGE \"..\\x.gif\"}", 3, (images / "x.gif").string()},
        {"{INSERT IMAGE \"C:\\x.gif\"}", 3, (images / "x.gif").string()},
        {"{INSERT IMAGE \"\\\\srv\\x.gif\"}", 0, "{INSERT IMAGE \"\\\\srv\\x.gif\"}"},
        {"{INSERT IMAGE \"/etc/passwd\"}", 3, (images / "passwd").string()},
        {"{INSERT IMAGE \"sub\\..\\..\\x.gif\"}", 0, "{INSERT IMAGE \"sub\\..\\..\\x.gif\"}"},
        {"{insert image \"fig1.gif\"}", 0, "{insert image \"fig1.gif\"}"}, // case-sensitive
        {"<img src=\"fig2.png\">", 3, (folder / "fig2.png").string()},
        {"see <img alt=\"x\" src=\"pics/fig2.png\" width=\"3\">", 3,
         (folder / "pics" / "fig2.png").string()},
        {"<img src=\"../fig2.png\">", 3, (folder / "fig2.png").string()},
        {"<img src=\"http://host/fig2.png\">", 0, "<img src=\"http://host/fig2.png\">"},
        {"<img src=\"\">", 0, "<img src=\"\">"},
        {"<img src=\"a", 0, "<img src=\"a"}, // src=" within the last 6 characters
        {"<img alt=\"x\">", 0, "<img alt=\"x\">"},
        {"src=\"fig2.png\" <img", 0, "src=\"fig2.png\" <img"},
        {"Plain text", 0, "Plain text"},
    };
    const DialogTAGReader reader = MakeReader();
    for (const auto& c : cases) {
        // The conversion rewrites the item in place, so a new one is made per row.
        RawRecordItem item("IM", c.text);
        reader.ConvertImageItem(item);
        EXPECT_EQ(item.kind, c.kind) << c.text;
        EXPECT_EQ(item.text, c.path) << c.text;
        EXPECT_EQ(item.name, "IM");
    }
}

// A closing pair of bars is dropped along with blanks after it, and bars that remain become line
// feeds. So "one|||" loses two bars and ends in one line feed. Without bars, trailing blanks stay,
// as in "tail ".
TEST(DialogTagLines, CleanTextTurnsMarksIntoTabsAndLineFeeds)
{
    const struct {
        const char* text;
        const char* clean;
    } cases[] = {
        {"a_b^c", "a\tb\nc"},
        {"one|two||", "one\ntwo"},
        {"one|| ", "one"},
        {"one|||", "one\n"},
        {"one \xA6two", "one \ntwo"},
        {"tail ", "tail "},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        DialogTAGReader reader = MakeReader();
        reader.CleanText(text, false);
        EXPECT_EQ(text, c.clean) << c.text;
        // CleanText changes its argument, so the second call needs an untouched copy. For these
        // rows the flag must make no difference.
        std::string kept = c.text;
        reader.CleanText(kept, true);
        EXPECT_EQ(kept, c.clean) << c.text;
    }
}
