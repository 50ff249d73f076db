// "CA:PRAI" and its line splitter, with the [PatentsPrefs] CAPraiKind setting.

#include "analysis/ca/capriority.h"
#include "catesthelpers.h"
#include "platform/gxapp.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// The words are told apart by place and length. In "DE 2002-10248123 A 20021016" the first two
// make up the number, "A" is short enough for a kind and the eight digits are the date. "KINDXX"
// has six characters, one too many, so the kind stays empty and the date after it is still found.
TEST(SplitCaPriorityLine, NumberKindAndDateByWords)
{
    const struct {
        const char* line;
        const char* number;
        const char* kind;
        const char* date;
    } cases[] = {
        {"DE 2002-10248123  A  20021016", "DE 2002-10248123", "A", "20021016"},
        {"  US 2003-686543P   P   20030101  ", "US 2003-686543P", "P", "20030101"},
        {"WO2003EP11045 W 20031007", "WO2003EP11045", "W", "20031007"},
        {"US 60-123456", "US 60-123456", "", ""},
        {"JP", "JP", "", ""},
        {"", "", "", ""},
        {"DE 2002-1 A 2002", "DE 2002-1", "A", ""},      // a date needs 6 characters or more
        {"DE 2002-1 KINDXX 20021016", "DE 2002-1", "", "20021016"}, // a kind fewer than 6
        {"US 1996-712345 19960913", "US 1996-712345", "", "19960913"}, // no kind: older form
        {"US 1996-712345 ABCDEFG", "US 1996-712345", "", ""},          // nor a date there
        {"a b c d 20020101", "a b", "c", ""}, // only the first 5 words count
        {"a b c dddddd e 20020101", "a b", "c", "dddddd"},
        {"\xC4\xD6 2002-1 \xFC 20021016", "\xC4\xD6 2002-1", "\xFC", "20021016"},
    };
    for (const auto& c : cases) {
        // The old values show that all three results are overwritten, with empty text where the
        // line has no such part; otherwise a kind or date could carry over from the previous line.
        std::string number = "old", kind = "old", date = "old";
        SplitCaPriorityLine(c.line, number, kind, date);
        EXPECT_EQ(number, c.number) << c.line;
        EXPECT_EQ(kind, c.kind) << c.line;
        EXPECT_EQ(date, c.date) << c.line;
    }
}

struct Case {
    const char* text;
    const char* lines;
    Items items;
};

// Checks the rewritten lines and the items for one text. The setting is not applied here, only
// named in the messages; the caller must have put it in force.
void ExpectPriorities(const Case& c, const char* setting)
{
    TagDoc record;
    const CaFieldResult result = RunCaField("CA:PRAI", record, "PRAI", c.text);
    EXPECT_FALSE(result.consumed) << c.text;
    EXPECT_EQ(result.text, c.lines) << c.text << " with " << setting;
    EXPECT_EQ(CaItemLines(record), c.items) << c.text << " with " << setting;
}

// Blank lines disappear, and a line without a date keeps its tab. The text "20021399" stays in its
// line but is no calendar date, so it gives no PRD.
const Case kWithoutKind[] = {
    {"DE 2002-10248123  A  20021016", "DE 2002-10248123\t20021016", {"PRD|0|2002-10-16"}},
    {"DE 2002-10248123  A  20021016\nWO 2003-EP11045   W  20031007\n"
     "US 2001-123456P   P  20011231",
     "DE 2002-10248123\t20021016\nWO 2003-EP11045\t20031007\nUS 2001-123456P\t20011231",
     {"PRD|0|2001-12-31"}},
    {"\n\nUS 60-123456\n   \nXX 1 A 20021399", "US 60-123456\t\nXX 1\t20021399", {}},
    {"", "", {}},
};

// The kind follows the number after a blank; a line that has none must not end its number in a
// blank.
const Case kWithKind[] = {
    {"DE 2002-10248123  A  20021016", "DE 2002-10248123 A\t20021016", {"PRD|0|2002-10-16"}},
    {"US 1996-712345 19960913", "US 1996-712345\t19960913", {"PRD|0|1996-09-13"}},
};

TEST(CaPrai, WithoutAnApplicationTheKindIsLeftOut)
{
    // An application left over from elsewhere would bring its own setting, so the test stops if
    // there is one.
    ASSERT_EQ(gxApp::Instance(), nullptr);
    for (const Case& c : kWithoutKind)
        ExpectPriorities(c, "no application");
}

TEST(CaPrai, TheSettingAddsTheKindAndIsReadForEachField)
{
    TestFolder folder;
    const std::string ini = folder.File("grallix.ini");
    // One application serves all the rounds below, so a setting remembered from an earlier read
    // would make a later round fail.
    gxApp app(folder.Path().string(), ini);

    // The same key in [Other] is a decoy that would switch the kind on if the section were
    // ignored. The lower-case section name shows that letter case does not matter.
    const auto write = [&](const char* value) {
        folder.Write("grallix.ini",
                     std::string("[Other]\nCAPraiKind=1\n[patentsprefs]\n") + value + "\n");
    };
    // A missing, empty, zero or non-numeric value means off.
    for (const char* off : {"", "CAPraiKind=0", "CAPraiKind=", "CAPraiKind=no", "capraikind = 0"}) {
        write(off);
        for (const Case& c : kWithoutKind)
            ExpectPriorities(c, off);
    }
    // Any number other than zero means on, negative ones included, and "7x" counts by its leading
    // digit.
    for (const char* on : {"CAPraiKind=1", "capraikind = 2", "CAPraiKind=-1", "CAPraiKind=7x"}) {
        write(on);
        for (const Case& c : kWithKind)
            ExpectPriorities(c, on);
    }
}

} // namespace
