// The generic field steps that act on the record: consumed flags, items written under their
// tags, header values, message boxes and the errors raised for the engine.

#include "analysis/xstringindexerror.h"
#include "platform/xgrallixexception.h"
#include "records/headlessmessages.h"
#include "steptesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

TEST(ForceException, RaisesTheProgramsExceptionExplicitly)
{
    // The lower-case "d" is among the arguments on purpose: the choice of the other exception
    // depends on letter case, so "d" still raises this one.
    for (const char* arg : {"", "x", "d", "fatal"}) {
        TagDoc record;
        std::string text = "field";
        try {
            FieldStep("ForceException")(&record, "TI", text, arg);
            // Reached only when the step returns normally, since an exception skips the rest of
            // the block.
            ADD_FAILURE() << "no exception for \"" << arg << '"';
        } catch (const XGrallixException& e) {
            EXPECT_EQ(e.MessageId(), 31534);
            EXPECT_EQ(e.Place(), "dummy exception");
            EXPECT_EQ(e.Detail(), "-unknown-");
        }
    }
}

TEST(ForceException, ArgumentBeginningWithDRaisesTheContinuableIndexError)
{
    for (const char* arg : {"D", "Dummy"}) {
        TagDoc record;
        std::string text = "field";
        // The lines after the handlers also run when nothing was thrown, so the flag is needed to
        // tell a caught index error from a step that simply returned.
        bool caught = false;
        try {
            // The handler for the fatal type stands first, so an exception that were of both types
            // would count as a failure and not pass as an index error.
            FieldStep("ForceException")(&record, "TI", text, arg);
        } catch (const XGrallixException&) {
            ADD_FAILURE() << "the fatal exception for \"" << arg << '"';
        } catch (const XStringIndexError& e) {
            caught = true;
            EXPECT_STREQ(e.what(), "String reference out of range");
        }
        EXPECT_TRUE(caught) << arg;
        EXPECT_TRUE(record.Items().empty());
    }
    // Both belong to the message exceptions, which the engine catches.
    std::string text;
    // The null record shows that the step throws before it touches the record. XMessage is the
    // common base, and EXPECT_THROW accepts types derived from the one named.
    EXPECT_THROW(FieldStep("ForceException")(nullptr, "TI", text, "D"), XMessage);
    EXPECT_THROW(FieldStep("ForceException")(nullptr, "TI", text, ""), XMessage);
}

TEST(Display, ShowsTheTextCaptionedWithTheTag)
{
    HeadlessMessages messages;
    TagDoc record;
    // The step only shows the field. It is not consumed and its text comes back unchanged, so the
    // field is still there for whatever handles it next.
    const FieldResult result = RunFieldStep("Display", record, "TI", "A title\nline 2", "");
    EXPECT_FALSE(result.consumed);
    EXPECT_EQ(result.text, "A title\nline 2");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].caption, "TI");
    EXPECT_EQ(messages.Messages()[0].text, "A title\nline 2");
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::None);
    EXPECT_EQ(messages.Messages()[0].owner, nullptr);
}

TEST(RemoveValues, ConsumesOnlyTheExactValue)
{
    // The comparison is exact: another letter case or one trailing blank is enough to keep the
    // field. An empty argument is no wildcard, as it consumes an empty text but not "x".
    const struct {
        const char* text;
        const char* arg;
        bool consumed;
    } cases[] = {
        {"N/A", "N/A", true}, {"n/a", "N/A", false}, {"N/A ", "N/A", false},
        {"", "", true},       {"x", "", false},
    };
    for (const auto& c : cases) {
        TagDoc record;
        const FieldResult result = RunFieldStep("RemoveValues", record, "TI", c.text, c.arg);
        EXPECT_EQ(result.consumed, c.consumed) << c.text << " / " << c.arg;
        EXPECT_EQ(result.text, c.text);
    }
}

TEST(IgnoreTag, ConsumesEveryField)
{
    TagDoc record;
    EXPECT_TRUE(RunFieldStep("IgnoreTag", record, "TI", "anything", "").consumed);
    EXPECT_TRUE(RunFieldStep("IgnoreTag", record, "TI", "", "").consumed);
    // A consumed field leaves no trace here, as the step itself writes no item either.
    EXPECT_TRUE(record.Items().empty());
}

TEST(TextToParas, RunsOfLinesBecomeParagraphs)
{
    // Lines are joined with a blank until an empty line ends the paragraph. Several empty lines in
    // a row make one break, so "a", "b", two empty lines and "c" give "a b" and "c". Lines of
    // blanks and tabs count as empty, and both kinds of line end are accepted.
    const struct {
        std::string text;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"line one\nline two\n\nline three", {"line one line two", "line three"}},
        {"a\r\nb\r\n\r\n\r\nc\n", {"a b", "c"}},
        {"\n\nonly\n", {"only"}},
        {"  \n \t\n", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TagDoc record;
        const FieldResult result = RunFieldStep("TextToParas", record, "AB", c.text, "");
        // The field is consumed even when it yields no paragraph, so a blank field does not come
        // back as plain text.
        EXPECT_TRUE(result.consumed);
        // Without a paragraph there must be no item at all, not one with an empty text. The checks
        // below need an item and are skipped.
        if (c.paragraphs.empty()) {
            EXPECT_TRUE(record.Items().empty()) << c.text;
            continue;
        }
        ASSERT_EQ(record.Items().size(), 1u) << c.text;
        const TagItem& item = *record.Items().front();
        EXPECT_STREQ(item.GetTag(), "AB");
        EXPECT_EQ(item.GetType(), TagItem::kTypeText);
        ASSERT_NE(item.GetText(), nullptr);
        std::vector<std::string> got;
        for (const TagItemPara& para : item.GetText()->Paragraphs()) {
            EXPECT_EQ(para.kind, TagItemPara::kText);
            got.push_back(para.text);
        }
        EXPECT_EQ(got, c.paragraphs) << c.text;
    }
}

TEST(AppendTerm, FieldsWithTheSameTargetMakeOneItemOfLines)
{
    TagDoc record;
    // The engine adds the first field, for which the step finds no item.
    FieldResult first = RunFieldStep("AppendTerm", record, "AU", "Smith", "");
    EXPECT_FALSE(first.consumed);
    // The test takes the part of the engine here and stores the text that the step handed back.
    // The next calls find this item by its tag.
    AddString(record, "AU", first.text.c_str());
    // Now the value is appended to the item found, and the field is reported as consumed so that
    // no second "AU" item is added for it.
    EXPECT_TRUE(RunFieldStep("AppendTerm", record, "AU", "Jones", "").consumed);
    EXPECT_TRUE(RunFieldStep("AppendTerm", record, "AU", "Brown", "").consumed);
    EXPECT_EQ(ItemLines(record), (Lines{"AU|0|Smith\nJones\nBrown"}));
}

TEST(AppendTerm, NoLineFeedAfterAnEmptyValue)
{
    TagDoc record;
    // An item with an empty value counts as found, so the field is consumed, but the line feed is
    // left out and the value is "Smith" alone.
    AddString(record, "AU", "");
    EXPECT_TRUE(RunFieldStep("AppendTerm", record, "AU", "Smith", "").consumed);
    EXPECT_EQ(ItemLines(record), (Lines{"AU|0|Smith"}));
}

TEST(UseAsUrl, TextBecomesTheRecordsUrl)
{
    // An argument beginning with "k" in either letter case keeps the field, and the URL is set all
    // the same. An empty text sets no URL, yet whether it is consumed still depends on the
    // argument alone.
    const struct {
        const char* text;
        const char* arg;
        bool consumed;
        const char* url;
    } cases[] = {
        {"http://example.org/r/1", "", true, "http://example.org/r/1"},
        {"http://example.org/r/1", "k", false, "http://example.org/r/1"},
        {"http://example.org/r/1", "Keep", false, "http://example.org/r/1"},
        {"", "", true, nullptr},
        {"", "k", false, nullptr},
    };
    for (const auto& c : cases) {
        TagDoc record;
        const FieldResult result = RunFieldStep("UseAsUrl", record, "UR", c.text, c.arg);
        EXPECT_EQ(result.consumed, c.consumed) << c.text << " / " << c.arg;
        EXPECT_EQ(result.text, c.text);
        // A null here means that the record must have no URL at all; an empty string would fail
        // the test.
        if (c.url)
            EXPECT_STREQ(record.GetURL(), c.url);
        else
            EXPECT_EQ(record.GetURL(), nullptr);
        EXPECT_TRUE(record.Items().empty());
    }
}

TEST(HtmlUrl, LinkCellsLeaveTheirAddress)
{
    const struct {
        const char* text;
        const char* text2;
        const char* url;
    } cases[] = {
        {"|URL:http://db.example/rec?ID=123|Record 123", "http://db.example/rec?ID=123",
         "http://db.example/rec?ID=123"},
        {"|URL:http://x/a|b|cell", "http://x/a|b", "http://x/a|b"},
        {"|URL:http://x/a", "http://x/a", "http://x/a"},
        {"http://x/plain", "http://x/plain", "http://x/plain"},
        {"https://x/secure", "https://x/secure", "https://x/secure"},
        {"Record 123", "", nullptr},
        {"|URL:", "", nullptr},
        {"", "", nullptr},
    };
    for (const auto& c : cases) {
        TagDoc record;
        const FieldResult result = RunFieldStep("HTML:URL", record, "UR", c.text, "");
        EXPECT_FALSE(result.consumed);
        EXPECT_EQ(result.text, c.text2) << c.text;
        if (c.url)
            EXPECT_STREQ(record.GetURL(), c.url) << c.text;
        else
            EXPECT_EQ(record.GetURL(), nullptr) << c.text;
        // The first address contains "ID=123", but without the argument "A" it must not become the
        // accession number.
        EXPECT_STREQ(record.GetAccession(), "");
        EXPECT_TRUE(record.Items().empty());
    }
}

TEST(HtmlUrl, WithATheIdOfTheAddressBecomesTheAccessionNumber)
{
    // The parameter name is found in either letter case, while the value keeps its own, as "A-9"
    // shows. An empty id is treated like a missing one.
    const struct {
        const char* text;
        const char* accession;
    } cases[] = {
        {"|URL:http://db.example/rec?ID=123|Record", "123"},
        {"http://db.example/rec?id=A-9", "A-9"},
        {"http://db.example/rec?ID=", ""},
        {"http://db.example/rec", ""},
    };
    for (const auto& c : cases) {
        TagDoc record;
        RunFieldStep("HTML:URL", record, "UR", c.text, "A");
        EXPECT_STREQ(record.GetAccession(), c.accession) << c.text;
        // Tests the first character, so this branch is for a non-empty number, which must also
        // appear as an "AN" item. Otherwise no item may be added.
        if (*c.accession)
            EXPECT_EQ(ItemLines(record), (Lines{std::string("AN|0|") + c.accession}));
        else
            EXPECT_TRUE(record.Items().empty()) << c.text;
    }
}

TEST(HtmlUrl, AnEarlierAccessionNumberAndAnItemStay)
{
    TagDoc record;
    // A number already set on the record wins: it is not replaced, and no "AN" item is added for
    // the id found.
    record.SetAccession("OLD");
    RunFieldStep("HTML:URL", record, "UR", "http://x/?ID=1", "A");
    EXPECT_STREQ(record.GetAccession(), "OLD");
    EXPECT_TRUE(record.Items().empty());

    TagDoc withItem;
    // The reverse case: the item exists but the record has no number yet. The number is set from
    // the address, and the item keeps its value and gets no second beside it.
    AddString(withItem, "AN", "item");
    RunFieldStep("HTML:URL", withItem, "UR", "http://x/?ID=1", "A");
    EXPECT_STREQ(withItem.GetAccession(), "1");
    EXPECT_EQ(ItemLines(withItem), (Lines{"AN|0|item"}));
}

TEST(AppendToField, AppendsToTheArgumentsItemOrAddsIt)
{
    TagDoc record;
    // The target is the tag in the argument, not the field's own "TI". With no such item the step
    // adds it itself, so even the first field is consumed, unlike with "AppendTerm".
    EXPECT_TRUE(RunFieldStep("AppendTo", record, "TI", "first", "AB").consumed);
    EXPECT_EQ(ItemLines(record), (Lines{"AB|0|first"}));
    EXPECT_TRUE(RunFieldStep("AppendTo", record, "TI", "second", "AB").consumed);
    EXPECT_EQ(ItemLines(record), (Lines{"AB|0|first\nsecond"}));
    // An empty field is consumed but appends nothing, not even a line feed.
    EXPECT_TRUE(RunFieldStep("AppendTo", record, "TI", "", "AB").consumed);
    EXPECT_EQ(ItemLines(record), (Lines{"AB|0|first\nsecond"}));
}

TEST(AppendToField, TheLineFeedIsWrittenEvenAfterAnEmptyValue)
{
    TagDoc record;
    // Here "AppendTo" differs from "AppendTerm": the same empty item would become "text" there,
    // but gets a leading line feed here.
    AddString(record, "AB", "");
    EXPECT_TRUE(RunFieldStep("AppendTo", record, "TI", "text", "AB").consumed);
    EXPECT_EQ(ItemLines(record), (Lines{"AB|0|\ntext"}));
}
