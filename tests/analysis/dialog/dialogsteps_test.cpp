// The text-editing steps of Dialog tagged files: input text and argument in, consumed flag,
// rewritten text and the items written out.

#include "records/headlessmessages.h"
#include "steptesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

TEST(DialogSteps, RewriteTheFieldText)
{
    // StripLeading trims white space and then takes the argument's characters in turn: for **--*x
    // and *- the stars go first, then the dashes, and the last star stays. DialT:Sel passes a
    // field on only if its label fits the argument and a value follows; otherwise the field is
    // consumed, though its text has lost the label by then. Quotes around a JoinLines argument are
    // removed, which lets it hold blanks.
    const struct {
        const char* step;
        std::string text;
        const char* arg;
        bool consumed;
        std::string expected;
    } cases[] = {
        {"DialT:AN", "  000123 ", "", false, "123"},
        {"DialT:AN", "0000", "", false, ""},
        {"DialT:AN", "1020", "", false, "1020"},
        {"StripLeading", " **--*x ", "*-", false, "*x"},
        {"StripLeading", "--**x", "*-", false, "**x"}, // each character once, in order
        {"StripLeading", "  x  ", "", false, "x"},
        {"TabToSpace", "a\tb\t", "", false, "a b "},
        {"JoinLines", "a\nb\nc", "\"; \"", false, "a; b; c"},
        {"JoinLines", "a\nb", ",", false, "a,b"},
        {"DialT:Label", "<PY> 1999", "", false, "1999"},
        {"DialT:Label", "  plain", "", false, "plain"},
        {"DialT:Label", "", "", false, ""},
        {"DialT:Sel", "<py1> 1999", "PY1", false, "1999"},
        {"DialT:Sel", "<PY2> 1999", "PY1", true, "1999"},
        {"DialT:Sel", "<PY1>", "PY1", true, ""},
        {"DialT:Sel", "1999", "PY1", true, "1999"},
        {"DialT:Sel", "1999", "", false, "1999"}, // no label, and none asked for
        // The field's name printed before its value goes; a value that only begins with the
        // word, or another caption, stays.
        {"DialT:Caption", "Languages: ENGLISH", "Languages", false, "ENGLISH"},
        {"DialT:Caption", "  document TYPE:  Journal Article", "Document type", false,
         "Journal Article"},
        {"DialT:Caption", "Languages:", "Languages", false, ""},
        {"DialT:Caption", "Languages spoken at home", "Languages", false,
         "Languages spoken at home"},
        {"DialT:Caption", "Descriptors: Humans", "Languages", false, "Descriptors: Humans"},
        {"DialT:Caption", "Languages", "Languages", false, "Languages"},
        {"TabsTo", "a\tb", "; ", false, "a; b"},
        {"TabsTo", "a\tb", "", false, "ab"},
        {"TabsTo", "", "; ", true, ""},
    };
    for (const auto& c : cases) {
        // The message collector has to exist before the step runs, and a new one per case keeps a
        // warning from being counted against the next row.
        HeadlessMessages messages;
        TagDoc record;
        const FieldResult result = RunFieldStep(c.step, record, "TI", c.text, c.arg);
        EXPECT_EQ(result.consumed, c.consumed) << c.step << " on \"" << c.text << '"';
        EXPECT_EQ(result.text, c.expected) << c.step << "(" << c.arg << ") on \"" << c.text << '"';
        EXPECT_TRUE(record.Items().empty());
        EXPECT_TRUE(messages.Messages().empty()) << c.step;
    }
}

// With a tag as argument the accession number stands alone and the words after it (MEDLINE's
// PubMed number) go under that tag.
TEST(DialogSteps, AccessionNumberWithTheWordsAfterIt)
{
    // Leading zeros and outer blanks go from the number, and the words after the gap move to the
    // tag: 015012345 followed by a PMID gives 15012345 and a DN item. With no words after the
    // number no item is made.
    const struct {
        const char* text;
        const char* arg;
        std::string expected;
        Lines items;
    } cases[] = {
        {"015012345   PMID: 14987654", "DN", "15012345", {"DN|0|PMID: 14987654"}},
        {" 15012345 ", "DN", "15012345", {}},
        {"15012345   PMID: 14987654", "", "15012345   PMID: 14987654", {}},
    };
    for (const auto& c : cases) {
        TagDoc record;
        const FieldResult result = RunFieldStep("DialT:AN", record, "AN", c.text, c.arg);
        EXPECT_FALSE(result.consumed) << c.text;
        EXPECT_EQ(result.text, c.expected) << c.text;
        Lines items;
        // An item without a string shows as an empty value, as building a std::string from a null
        // pointer is undefined.
        for (const auto& item : record.Items())
            items.push_back(std::string(item->GetTag()) + "|" + std::to_string(item->GetType()) +
                            "|" + (item->GetString() ? item->GetString() : ""));
        EXPECT_EQ(items, c.items) << c.text;
    }
}

TEST(DialogSteps, JoinLinesAndCaptionWarnOfAnUnusableArgument)
{
    // JoinLines tells a missing argument from one that is only a pair of quotes and words its
    // warning differently; DialT:Caption uses one text for both.
    const struct {
        const char* step;
        const char* arg;
        const char* warning;
    } cases[] = {
        {"JoinLines", "", "JoinLines argument string is empty"},
        {"JoinLines", "\"\"", "JoinLines argument is empty"},
        {"DialT:Caption", "", "DialT:Caption argument is empty"},
        {"DialT:Caption", "\"\"", "DialT:Caption argument is empty"},
    };
    for (const auto& c : cases) {
        HeadlessMessages messages;
        TagDoc record;
        const FieldResult result = RunFieldStep(c.step, record, "TI", "a\nb", c.arg);
        // With no usable argument the field passes on unchanged, so a mistake in the setup costs
        // no data.
        EXPECT_FALSE(result.consumed);
        EXPECT_EQ(result.text, "a\nb");
        // Stops before the indexing below, which would read past the end of an empty list.
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].caption, "DEVELOPER WARNING");
        EXPECT_EQ(messages.Messages()[0].text, c.warning);
        EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::None);
    }
}

TEST(DialTAppend, LabelledFieldsBecomeLinesOfOneItem)
{
    TagDoc record;
    EXPECT_TRUE(RunFieldStep("DialT:Append", record, "NT", "<NOTE> first", "").consumed);
    EXPECT_EQ(ItemLines(record), (Lines{"NT|0|first"}));
    // Line feeds between label and value are dropped, so exactly one separates the two notes. The
    // two calls after this one carry no value; they are consumed and must not add an empty line.
    EXPECT_TRUE(RunFieldStep("DialT:Append", record, "NT", "<NOTE>\n\nsecond", "").consumed);
    EXPECT_TRUE(RunFieldStep("DialT:Append", record, "NT", "<NOTE>", "").consumed);
    EXPECT_TRUE(RunFieldStep("DialT:Append", record, "NT", "", "").consumed);
    EXPECT_EQ(ItemLines(record), (Lines{"NT|0|first\nsecond"}));
}

TEST(DialTAppend, NoLineFeedAfterAnEmptyValue)
{
    TagDoc record;
    // The separator depends on there being text, not on there being an item: an item that exists
    // but is empty takes the value without a leading line feed.
    AddString(record, "NT", "");
    EXPECT_TRUE(RunFieldStep("DialT:Append", record, "NT", "note", "").consumed);
    EXPECT_EQ(ItemLines(record), (Lines{"NT|0|note"}));
}
