// The generic steps that rewrite the field text: input text and argument in, consumed flag
// and rewritten text out, and the developer warnings of unusable arguments.

#include "records/headlessmessages.h"
#include "steptesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TextCase {
    const char* step;
    std::string text;
    const char* arg;
    std::string expected;
};

void ExpectRewrites(const std::vector<TextCase>& cases)
{
    for (const auto& c : cases) {
        HeadlessMessages messages;
        TagDoc record;
        const FieldResult result = RunFieldStep(c.step, record, "TI", c.text, c.arg);
        EXPECT_FALSE(result.consumed) << c.step << " on \"" << c.text << '"';
        EXPECT_EQ(result.text, c.expected) << c.step << "(" << c.arg << ") on \"" << c.text << '"';
        EXPECT_TRUE(record.Items().empty()) << c.step;
        EXPECT_TRUE(messages.Messages().empty()) << c.step << "(" << c.arg << ")";
    }
}

} // namespace

// A wrapped entry's lines indented deeper than the field's first line join it; lines at the
// first line's indent start entries of their own.
TEST(JoinIndented, WrappedEntriesBecomeOneLineEach)
{
    ExpectRewrites({
        {"JoinIndented",
         "Vanderbilt-Hollingsworth, Margaret, Grosse Pointe Farms, MI,\n  UNITED STATES\n"
         "Lee, Anna, Ann Arbor, MI, UNITED STATES",
         "",
         "Vanderbilt-Hollingsworth, Margaret, Grosse Pointe Farms, MI, UNITED STATES\n"
         "Lee, Anna, Ann Arbor, MI, UNITED STATES"},
        // Lines under a label keep the first line's own indent.
        {"JoinIndented", " Sunshine Garden Co.,\r\n   Tampa, FL,\r\n   US\r\n Diaz, Maria", "",
         "Sunshine Garden Co., Tampa, FL, US\nDiaz, Maria"},
        {"JoinIndented", "One\nTwo\n\nThree  ", "", "One\nTwo\nThree"},
        // A first line indented deeper than the next: each line is its own entry.
        {"JoinIndented", "   first\nsecond", "", "first\nsecond"},
        {"JoinIndented", "", "", ""},
        {"JoinIndented", " \n\t\n", "", ""},
    });
}

TEST(SeparateEntries, OneEntryPerLine)
{
    ExpectRewrites({
        {"SeparateEntries", "  alpha ; beta;; gamma  ", ";", "alpha\nbeta\ngamma"},
        {"SeparateEntries", "one AND two and three", "and", "one\ntwo\nthree"},
        {"SeparateEntries", "aXb", "x", "a\nb"},
        {"SeparateEntries", "a;\r\n  b", ";", "a\nb"},
        {"SeparateEntries", "a;b;", ";", "a\nb"},
        {"SeparateEntries", "a  b; c   d", "; ", "a b\nc d"},
    });
}

TEST(SeparateEntries, WithoutAnEntryOnlyBlanksCollapse)
{
    ExpectRewrites({
        {"SeparateEntries", "  a   b  c ", ";", "a b c"},
        {"SeparateEntries", ";  a  b", ";", "; a b"}, // the separator has nothing before it
        {"SeparateEntries", "", ";", ""},
        // An empty separator would be found at one place forever; it splits nothing.
        {"SeparateEntries", "a   b", "", "a b"},
    });
}

TEST(RemoveLines, DropsTheFirstLines)
{
    ExpectRewrites({
        {"RemoveLines", "1\n2\n3\n4", "2", "3\n4"},
        {"RemoveLines", "1\n2\n3\n4", "0", "1\n2\n3\n4"},
        {"RemoveLines", "1\n2", "2", ""},
        {"RemoveLines", "1\n\n\n2\r\n3", "1", "2\n3"}, // empty lines are not counted
        {"RemoveLines", "1\n2\n3", "2 lines", "3"},
        {"RemoveLines", "1\n2", "x", "1\n2"},
        {"RemoveLines", "1\r\n\r\n2", "-1", "1\n2"}, // none dropped, the lines joined anew
        {"RemoveLines", "1\n2", "99999999999999999999", ""},
        {"RemoveLines", "", "1", ""},
    });
}

TEST(StripAN, OnlyTheFirstWordStays)
{
    ExpectRewrites({
        {"StripAN", "  AN123 extra words", "", "AN123"},
        {"StripAN", "AN123", "", "AN123"},
        {"StripAN", "   ", "", ""},
        {"StripAN", "", "", ""},
        {"StripAN", "a\tb c", "", "a\tb"},
    });
}

TEST(ReplaceText, ReplacesEveryOccurrence)
{
    ExpectRewrites({
        {"ReplaceText", "a b c", "\" \",\";\"", "a;b;c"},
        {"ReplaceText", "xax", "x,y", "yay"},
        {"ReplaceText", "xax", "X,y", "xax"}, // letter case counts
        {"ReplaceText", "aaaa", "aa,a", "aa"},
        {"ReplaceText", "a", "a,aa", "aa"}, // the search goes on after the inserted text
        // A comma inside a quoted part still splits there.
        {"ReplaceText", "x\"ay", "\"a,b\",c", "xb\",cy"},
    });
}

TEST(PrefixText, PrefixesANonEmptyText)
{
    ExpectRewrites({
        {"PrefixText", "123", "US", "US123"},
        {"PrefixText", "123", "", "123"},
        {"PrefixText", "", "US", ""},
    });
}

TEST(SplitColumns, SeparatorBecomesATab)
{
    ExpectRewrites({
        {"SplitColumns", "a;b;c", ";", "a\tb\tc"},
        {"SplitColumns", "a - b", "\" - \"", "a\tb"},
        {"SplitColumns", "abc", ";", "abc"},
    });
}

TEST(ConvertDate, SlashDatesBecomeYearMonthDay)
{
    ExpectRewrites({
        {"ConvertDate", "12/31/98", "", "1998-12-31"},
        {"ConvertDate", "31/12/05", "dmy", "2005-12-31"},
        {"ConvertDate", "31/12/05", "DMY", "2005-12-31"},
        {"ConvertDate", "1/5/99", "", "1999-1-5"}, // parts are not padded
        {"ConvertDate", "1/5/2001 (approx.)", "", "2001-1-5"},
        {"ConvertDate", "1/5/49", "", "2049-1-5"},
        {"ConvertDate", "1/5/50", "", "1950-1-5"},
        {"ConvertDate", "12/1998", "", "12/1998"},
        {"ConvertDate", "1998", "", "1998"},
        {"ConvertDate", "", "dmy", ""},
    });
}

TEST(Dehyphenate, HyphensBecomeBlanks)
{
    ExpectRewrites({
        {"Dehyphenate", "a-b--c", "", "a b  c"},
        {"Dehyphenate", "abc", "", "abc"},
    });
}

TEST(GenericTextSteps, UnusableArgumentsWarnTheDeveloperAndChangeNothing)
{
    const struct {
        const char* step;
        const char* arg;
        const char* warning;
    } cases[] = {
        {"ReplaceText", "", "ReplaceText argument string is empty"},
        {"ReplaceText", "abc", "ReplaceText argument string missing comma"},
        {"ReplaceText", "abc,", "ReplaceText argument string missing comma"},
        {"ReplaceText", ",x", "One or more ReplaceText arguments are empty"},
        {"ReplaceText", "\"\",x", "One or more ReplaceText arguments are empty"},
        {"ReplaceText", "x,\"\"", "One or more ReplaceText arguments are empty"},
        {"SplitColumns", "", "SplitColumns argument string is empty"},
        {"SplitColumns", "\"\"", "SplitColumns argument is empty"},
    };
    for (const auto& c : cases) {
        HeadlessMessages messages;
        TagDoc record;
        const FieldResult result = RunFieldStep(c.step, record, "TI", "x, y", c.arg);
        EXPECT_FALSE(result.consumed);
        EXPECT_EQ(result.text, "x, y") << c.step << "(" << c.arg << ")";
        ASSERT_EQ(messages.Messages().size(), 1u) << c.step << "(" << c.arg << ")";
        const HeadlessMessage& shown = messages.Messages().front();
        EXPECT_EQ(shown.caption, "DEVELOPER WARNING");
        EXPECT_EQ(shown.text, c.warning);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        EXPECT_EQ(shown.icon, MessageIcon::None);
        EXPECT_EQ(shown.owner, nullptr);
    }
}
