/*
 * Follows the text of a document item on its way into a chart cell. GetItemCellText turns
 * paragraphs or class pairs into plain lines, PrepareCellText tidies the line ends and shortens
 * the result unless the column's design forbids it, and TruncateCellText does the cutting by
 * words, sentences and lines. FilterSubColumns, tested apart, picks tab-separated fields by a bit
 * mask. Inputs are mostly generated with numbered words and lines, so a wrong cut shows exactly
 * where it happened.
 */
#include "chart/celltext/celltext.h"
#include "chart/planning/columndesigninfo.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemclasslist.h"
#include "records/document/tagitemtext.h"

#include "testfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Numbered words with one optional sentence end: Words(3, 2) gives "word1 word2. Word3", with the
// capital that the cut needs to recognise the end. With the default -1 neither the capital nor the
// full stop is ever produced, as i starts at 1.
std::string Words(int count, int sentenceEndAfter = -1)
{
    std::string text;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            text += ' ';
        text += i == sentenceEndAfter + 1 ? "Word" : "word";
        text += std::to_string(i);
        if (i == sentenceEndAfter)
            text += '.';
    }
    return text;
}

// No line feed follows the last line, so Lines(14) is exactly what remains of Lines(20) when it is
// cut after 14 lines.
std::string Lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + (i < count ? "\n" : "");
    return text;
}

} // namespace

TEST(CellText, LongTextsAreCutByWordsSentencesAndLines)
{
    const TruncationSettings settings;
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Defaults apply: 75 words fit, and of 100 words 75 remain unless a sentence ends earlier.
    // With an end after word 60 the cut moves back there, dropping words 61 to 75 too. The line
    // cases have two words a line, 40 at most, so just the line limit can act on them.
    const Case cases[] = {
        {"75 words stay whole", Words(75), Words(75)},
        {"100 words keep 75", Words(100), Words(75) + " [CONT.]"},
        {"cut at the last sentence end before the 75th word", Words(100, 60),
         Words(60, 60) + " [CONT.]"},
        {"a full stop before a small letter is no sentence end", Words(100, 200),
         Words(75) + " [CONT.]"},
        {"20 lines keep 14", Lines(20), Lines(14) + " [CONT.]"},
        {"14 lines stay whole", Lines(14), Lines(14)},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        const bool cut = TruncateCellText(text, settings);
        EXPECT_EQ(text, c.expected) << c.name;
        // The return value must agree with the text: true exactly when something was cut.
        EXPECT_EQ(cut, c.text != c.expected) << c.name;
    }
}

TEST(CellText, TruncationSettingsComeFromTheProfileWithABoundedMarker)
{
    TestFolder folder;
    const std::string ini = (folder.Path() / "grallix.ini").string();
    WriteFileBytes(ini, "[Builder]\r\nTruncateNumWords=3\r\nTruncateNumLines=2\r\n"
                        "TruncateMoreText=(more text follows here)\r\n");
    const TruncationSettings settings = TruncationSettings::FromProfile(ini);
    EXPECT_EQ(settings.words, 3);
    EXPECT_EQ(settings.lines, 2);
    // The marker is limited to 15 characters, so the profile's longer text is cut in the middle of
    // a word.
    EXPECT_EQ(settings.marker, "(more text foll");
    std::string text = "one two three four";
    EXPECT_TRUE(TruncateCellText(text, settings));
    // Four words exceed the limit of 3. The marker is joined with one space that does not count
    // towards its 15 characters.
    EXPECT_EQ(text, "one two three (more text foll");
}

TEST(CellText, PreparedTextLosesLeadingLineEndsAndGetsCrLf)
{
    const TruncationSettings settings;
    ColumnDesignInfo design;
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"\r\n\nfirst\nsecond\r\nthird\n", "first\r\nsecond\r\nthird\n"},
        {"\n\r\n", "\n\r\n"},
        {"plain", "plain"},
        {"a\n\nb", "a\r\n\r\nb"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        PrepareCellText(design, text, settings);
        EXPECT_EQ(text, c.out);
    }
    // Twenty lines would be cut after 14 in the default mode; with mode 3 the text stays whole, so
    // the marker is absent and the last line is present.
    design.truncMode = 3;
    std::string whole = Lines(20);
    PrepareCellText(design, whole, settings);
    EXPECT_EQ(whole.find("[CONT.]"), std::string::npos);
    EXPECT_NE(whole.find("line 20"), std::string::npos);
}

TEST(CellText, ParagraphsJoinRunInHeadingsAndStopAtTables)
{
    auto paragraphs = std::make_unique<TagItemText>();
    paragraphs->AddHeading("Left out");
    // A run-in heading is joined to the next text with ": ", while a subheading gets a line of its
    // own and a plain heading is left out.
    paragraphs->AddRunInHeading("Claim 1");
    paragraphs->AddText("A compound of formula I.");
    paragraphs->AddSubheading("Uses");
    paragraphs->AddText("Treating pain.");
    // The table ends the text: the paragraph added after it must not appear in the result.
    paragraphs->Paragraphs().push_back(TagItemPara(TagItemPara::kTable, false, ""));
    paragraphs->AddText("After the table");
    TagItem item("AB", std::move(paragraphs));
    std::string text;
    ASSERT_TRUE(GetItemCellText(item, text));
    EXPECT_EQ(text, "Claim 1: A compound of formula I.\nUses\nTreating pain.");
}

TEST(CellText, AParagraphTextPastTheLimitEndsWithTheMark)
{
    auto paragraphs = std::make_unique<TagItemText>();
    const std::string block(9000, 'x');
    paragraphs->AddText(block);
    paragraphs->AddText(block);
    paragraphs->AddText("never reached");
    TagItem item("AB", std::move(paragraphs));
    std::string text;
    ASSERT_TRUE(GetItemCellText(item, text));
    // Whole paragraphs are kept. After the first 9000 characters another is still taken; after
    // 18001, counting the line feed, the mark replaces what follows.
    EXPECT_EQ(text, block + "\n" + block + "\n[text truncated]");
}

TEST(CellText, ContentAndTextByKindOfItem)
{
    auto pairs = std::make_unique<TagItemClassList>();
    pairs->Add({"Main", "A61K"});
    pairs->Add({"Secondary", "C07D"});
    TagItem classes("IC", std::move(pairs));
    std::string text;
    EXPECT_TRUE(HasCellContent(classes));
    ASSERT_TRUE(GetItemCellText(classes, text));
    EXPECT_EQ(text, "Main: A61K\nSecondary: C07D");

    TagItem empty("TI", "");
    EXPECT_FALSE(HasCellContent(empty));
    // The string still holds the class lines from above, so the empty result shows that it is
    // overwritten. An empty text succeeds, unlike the image item below, which returns false.
    EXPECT_TRUE(GetItemCellText(empty, text));
    EXPECT_EQ(text, "");

    TagItem image("IMG", 3);
    EXPECT_FALSE(HasCellContent(image));
    EXPECT_FALSE(GetItemCellText(image, text));

    auto tableFirst = std::make_unique<TagItemText>();
    tableFirst->Paragraphs().push_back(TagItemPara(TagItemPara::kTable, false, ""));
    tableFirst->AddText("below the table");
    // Reading stops at the table, so the text below it does not count as content. A heading alone
    // does not count either, as headings are left out of cell text.
    EXPECT_FALSE(HasCellContent(TagItem("PI", std::move(tableFirst))));
    auto headingOnly = std::make_unique<TagItemText>();
    headingOnly->AddHeading("Heading");
    EXPECT_FALSE(HasCellContent(TagItem("PI", std::move(headingOnly))));
}

TEST(CellText, SubColumnsAreSelectedByTheMask)
{
    struct Case {
        std::string line;
        std::uint16_t mask;
        std::string out;
    } cases[] = {
        {"US 123\tA\t20010101\tUS 99", 5, "US 123\t20010101"},
        {"only", 5, "only\t"},
        {"a", 6, "\t"},
        {"a\tb", 0xFFFF, "a\tb" + std::string(14, '\t')},
        {"0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16", 0xFFFF,
         "0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15"},
        {"a\tb\tc", 0, ""},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        FilterSubColumns(line, c.mask);
        EXPECT_EQ(line, c.out) << c.line << " mask " << c.mask;
    }
}
