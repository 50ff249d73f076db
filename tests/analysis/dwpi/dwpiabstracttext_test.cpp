// How DWPI abstracts are cut into paragraphs at their headings, and which items their
// sections give.

#include "analysis/dwpi/dwpiabstracttext.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitemtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// One line per paragraph: its kind, ":", its text.
Lines Paragraphs(const TagItemText& text)
{
    // A kind prints as its number, so in the expectations below "5:" is the subheading, "4:" a
    // heading and "1:" plain text.
    Lines lines;
    for (const TagItemPara& p : text.Paragraphs())
        lines.push_back(std::to_string(p.kind) + ":" + p.text);
    return lines;
}

// Items are compared by tag and string alone, in the order the record holds them. An item without
// a string prints "-", because building a std::string from a null pointer is undefined.
Lines StringItems(const TagDoc& record)
{
    Lines lines;
    for (const auto& item : record.Items())
        lines.push_back(std::string(item->GetTag()) + "|" +
                        (item->GetString() ? item->GetString() : "-"));
    return lines;
}

// The last field is the number of characters the heading takes from the start of the text, its
// separator included; 0 means no match.
struct MatchCase {
    const char* heading;
    const char* text;
    std::size_t taken;
};

TEST(DwpiAbstractText, HeadingMatchesWithItsSeparator)
{
    // The blank after a dash is not counted: "NOVELTY - A panel" gives 7 letters plus " -", so 9,
    // while a tab or colon directly after the word gives 8. The heading must match in capitals and
    // as a whole, so USE does not match "USES - " or "USE/ADVANTAGE - ", and a bare heading
    // without separator gives 0.
    const MatchCase cases[] = {
        {"NOVELTY", "NOVELTY - A panel", 9},
        {"NOVELTY", "NOVELTY\tA panel", 8},
        {"NOVELTY", "NOVELTY \tA panel", 9},
        {"NOVELTY", "NOVELTY: A panel", 8},
        {"NOVELTY", "NOVELTY A panel", 0},
        {"NOVELTY", "NOVELTY", 0},
        {"NOVELTY", "NOVELTY ", 0},
        {"NOVELTY", "Novelty - A panel", 0},
        {"USE", "USES - As drugs", 0},
        {"USES", "USES - As drugs", 6},
        {"USE", "USE/ADVANTAGE - x", 0},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(dwpi::MatchAbstractHeading(c.heading, c.text), c.taken) << c.text;
}

// A first line becomes the subheading when it is short and contains titleMark; a null titleMark
// accepts a short first line without looking for a mark.
struct SplitCase {
    const char* name;
    std::string text;
    const char* titleMark;
    bool formFeeds;
    Lines paragraphs;
};

TEST(DwpiAbstractText, SplitsAtHeadingsIndentsAndDrawingLines)
{
    // Cases about later lines use the mark "Q", which occurs in none of their texts, so "XYZ"
    // stays plain text instead of becoming a subheading. Line feeds inside a paragraph turn into
    // blanks, as in "As kinase inhibitors."
    const SplitCase cases[] = {
        {"STN abstract with its update line",
         "WO2004035123 A UPAB: 20040428\n     NOVELTY - Pyrazoles (I) are new.\n"
         "     USE - As kinase\ninhibitors.\n     Dwg.0/0",
         "UPAB", false,
         {"5:WO2004035123 A UPAB: 20040428", "4:NOVELTY", "1:Pyrazoles (I) are new.", "4:USE",
          "1:As kinase inhibitors.", "1:Dwg.0/0"}},
        {"a short first line without the mark is text", "A short line\nNOVELTY - New.", "UPAB",
         false, {"1:A short line", "4:NOVELTY", "1:New."}},
        {"no mark: every short first line is the subheading", "NOVELTY - A panel.", nullptr,
         false, {"5:NOVELTY - A panel."}},
        {"a first line of 36 characters is never a subheading",
         "WO2004035123 A UPAB: 20040428 123456", "UPAB", false,
         {"1:WO2004035123 A UPAB: 20040428 123456"}},
        {"a blank line ends a paragraph", "XYZ\nfirst\n   \nsecond", "Q", false,
         {"1:XYZ first", "1:second"}},
        {"four blanks begin a paragraph", "XYZ\nfirst\n    second", "Q", false,
         {"1:XYZ first", "1:second"}},
        {"a form feed begins a paragraph", "XYZ\fsecond\nthird", "Q", true,
         {"1:XYZ", "1:second third"}},
        {"without form feeds they are text", "XYZ\fsecond", "Q", false, {"1:XYZ\fsecond"}},
        {"a heading without separator is text", "XYZ\nADVANTAGE", "Q", false,
         {"1:XYZ ADVANTAGE"}},
        {"a heading with only its separator", "XYZ\nADVANTAGE -", "Q", false,
         {"1:XYZ", "4:ADVANTAGE"}},
        {"the longer heading first", "XYZ\nDESCRIPTION OF DRAWING(S) - Fig. 1 shows it.", "Q",
         false, {"1:XYZ", "4:DESCRIPTION OF DRAWING(S)", "1:Fig. 1 shows it."}},
    };
    for (const SplitCase& c : cases) {
        TagItemText out;
        dwpi::SplitAbstractText(c.text, out, c.titleMark, c.formFeeds);
        EXPECT_EQ(Paragraphs(out), c.paragraphs) << c.name;
    }
}

// With dashMode a piece ends at " - ", without it at a tab; a line feed ends one in both modes.
struct RunInCase {
    const char* name;
    std::string text;
    bool dashMode;
    Lines paragraphs;
};

TEST(DwpiAbstractText, RunInHeadingsAtSeparatorsAndLineFeeds)
{
    // A piece closed by a separator is a heading, one closed by a line feed or the end of the text
    // is plain text. So "Preferred cells." becomes a heading in tab mode, but "Preferred Method:"
    // stays text in dash mode, since a colon does not separate. In " - A -  - BB - CC" the empty
    // pieces and the single character A vanish, leaving BB as heading and CC as text.
    const RunInCase cases[] = {
        {"dash mode", "ORGANIC CHEMISTRY - Preferred Method: by coupling.\nMore text", true,
         {"4:ORGANIC CHEMISTRY", "1:Preferred Method: by coupling.", "1:More text"}},
        {"tab mode", "BIOTECHNOLOGY\tPreferred cells.\tMore\n", false,
         {"4:BIOTECHNOLOGY", "4:Preferred cells.", "1:More"}},
        {"adjacent separators and one at the start", " - A -  - BB - CC", true,
         {"4:BB", "1:CC"}},
        {"one last character is dropped", "AB - C", true, {"4:AB"}},
        {"nothing but separators", " -  -  - ", true, {}},
    };
    for (const RunInCase& c : cases) {
        TagItemText out;
        dwpi::SplitRunInHeadings(c.text, out, c.dashMode);
        EXPECT_EQ(Paragraphs(out), c.paragraphs) << c.name;
    }
}

struct SectionCase {
    const char* name;
    std::string text;
    Lines items;
};

TEST(DwpiAbstractText, SectionsBecomeItems)
{
    // Paragraphs of one section are joined by line feeds. The leading text becomes DESC only where
    // the other sections leave room for it, and is then written after USE and ADV although it
    // stands first in the abstract. The joint section puts the same text, marked "USE/ADV.: ",
    // into both items. Text under EXAMPLE or TECHNOLOGY FOCUS does not leak into DESC.
    const SectionCase cases[] = {
        {"novelty suppresses the description",
         "XYZ\nNOVELTY - A panel.\nUSE - In displays.\nADVANTAGE - Bright.",
         {"NOV|A panel.", "USE|In displays.", "ADV|Bright."}},
        {"use and advantage only: the text before them is the description",
         "XYZ\n    A panel is new.\nUSE - In displays.\nADVANTAGE - Bright.",
         {"USE|In displays.", "ADV|Bright.", "DESC|XYZ\nA panel is new."}},
        {"the joint section gives both, a later USES no second USE",
         "XYZ\nNOVELTY - N.\nUSE/ADVANTAGE - As drugs; safe.\nUSES - Again.",
         {"NOV|N.", "USE|USE/ADV.: As drugs; safe.", "ADV|USE/ADV.: As drugs; safe."}},
        {"a drawing line ends a section's text",
         "XYZ\nNOVELTY - A clamp.\nmore words\nDwg.1/3\nafter",
         {"NOV|A clamp. more words"}},
        {"several plain paragraphs of one section",
         "XYZ\nDETAILED DESCRIPTION - First.\n    Second.",
         {"DESC|First.\nSecond."}},
        {"headings without code make no item", "XYZ\nEXAMPLE - Mix.\nTECHNOLOGY FOCUS - Chem.",
         {"DESC|XYZ"}},
        {"mechanism and activity", "XYZ\nACTIVITY - Antiinflammatory.\nMECHANISM OF ACTION - "
                                   "Kinase inhibitor.",
         {"ACT|Antiinflammatory.", "MECH|Kinase inhibitor."}},
    };
    for (const SectionCase& c : cases) {
        TagItemText text;
        // The extraction works on the split paragraphs and not on the raw text, so a change in how
        // the splitter assigns kinds also shows up here.
        dwpi::SplitAbstractText(c.text, text, "Q", false);
        TagDoc record;
        dwpi::ExtractAbstractSections(record, text);
        EXPECT_EQ(StringItems(record), c.items) << c.name;
    }
}

TEST(DwpiAbstractText, ExampleTextAfterTheExampleHeading)
{
    TagItemText text;
    // The example runs from its heading to the next one: the indented line is a second paragraph
    // and is kept, the text under USE is not.
    dwpi::SplitAbstractText("XYZ\nEXAMPLE - Mix (I) with water.\n    Heat it.\nUSE - Drugs.", text,
                            "Q", false);
    TagDoc record;
    dwpi::ExtractExampleText(record, text);
    EXPECT_EQ(StringItems(record), (Lines{"EXPL|Mix (I) with water.\nHeat it."}));

    // Without an EXAMPLE heading the record must get no item at all, not an EXPL item with empty
    // text.
    TagItemText none;
    dwpi::SplitAbstractText("XYZ\nUSE - Drugs.", none, "Q", false);
    TagDoc empty;
    dwpi::ExtractExampleText(empty, none);
    EXPECT_TRUE(empty.Items().empty());
}

} // namespace
