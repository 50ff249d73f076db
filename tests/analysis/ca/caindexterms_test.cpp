// "CA:IT": index terms, their roles and notes as paragraphs of one item.

#include "analysis/ca/caindexterms.h"
#include "catesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// The first line is the term, of kind 1. A role starts only where a line opens with "RL:" right
// after the term or at the start of the text, and gives a bold paragraph of kind 4 and its text in
// kind 1. In "Term\nRL: ROLE\nRL: again" the second "RL:" comes too late for that, so it is joined
// to the role's text as plain words.
TEST(CaIt, TermRoleAndNoteBecomeParagraphs)
{
    const struct {
        const char* text;
        Items items;
    } cases[] = {
        {"Inflammation", {"IT|1|[1:Inflammation]"}},
        {"Kinase\ninhibitors   of  p38", {"IT|1|[1:Kinase inhibitors of p38]"}},
        {"Inflammation\n   (treatment of; kinase\n   inhibitors)",
         {"IT|1|[1:Inflammation][1:(treatment of; kinase inhibitors)]"}},
        {"675123-45-6P\nRL: PAC (Pharmacological activity);\nTHU (Therapeutic use)\n"
         "   (preparation of\n   kinase inhibitors)",
         {"IT|1|[1:675123-45-6P][B4:RL:][1:PAC (Pharmacological activity); THU (Therapeutic "
          "use)][1:(preparation of kinase inhibitors)]"}},
        // Roles are taken only after the term, the note only once.
        {"Term\n   note\nRL: not a role\n   more",
         {"IT|1|[1:Term][1:note RL: not a role more]"}},
        {"Term\nRL: ROLE\nRL: again", {"IT|1|[1:Term][B4:RL:][1:ROLE RL: again]"}},
        // A note's continuation lines lose their indent, never their text.
        {"Term\n   note\n   \nabc\n      abcdef", {"IT|1|[1:Term][1:note abc abcdef]"}},
        // Parts that are empty give no paragraph.
        {"RL: ROLE", {"IT|1|[B4:RL:][1:ROLE]"}},
        {"Term\nRL: \n   ", {"IT|1|[1:Term]"}},
        {"   note only", {"IT|1|[1:note only]"}},
        {"\r\n\r\n", {}},
        {"   ", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TagDoc record;
        const CaFieldResult result = RunCaField("CA:IT", record, "IT", c.text);
        // The field counts as consumed even when its text is empty or blank and no item comes of
        // it.
        EXPECT_TRUE(result.consumed) << c.text;
        EXPECT_EQ(CaItemLines(record), c.items) << c.text;
    }
}

// One paragraph item holds the terms of all the record's IT fields.
TEST(CaIt, LaterFieldsJoinTheFirstItem)
{
    // All four calls share this record. The empty field must neither add a paragraph nor close the
    // list, and "CT" gets an item of its own because the list is looked up by tag.
    TagDoc record;
    RunCaField("CA:IT", record, "IT", "First");
    RunCaField("CA:IT", record, "IT", "");
    RunCaField("CA:IT", record, "IT", "Second\n   note");
    RunCaField("CA:IT", record, "CT", "Other tag");
    EXPECT_EQ(CaItemLines(record),
              (Items{"IT|1|[1:First][1:Second][1:note]", "CT|1|[1:Other tag]"}));
}

TEST(CaIt, AnItemWithoutParagraphsGetsTheList)
{
    TagDoc record;
    // This first IT item has neither string nor paragraphs, so it turns from type 0 to type 1 when
    // the term arrives. The second one holds a string and must keep it.
    record.AddItem(std::make_unique<TagItem>("IT", static_cast<const char*>(nullptr)));
    record.AddItem(std::make_unique<TagItem>("IT", "a string"));
    RunCaField("CA:IT", record, "IT", "Term");
    EXPECT_EQ(CaItemLines(record), (Items{"IT|1|[1:Term]", "IT|0|a string"}));
}

TEST(AddIndexTermParagraphs, NullListAddsNothing)
{
    // There is nothing to inspect after this call; returning from it is the test.
    AddIndexTermParagraphs(nullptr, "Term\nRL: ROLE");
    TagItemText paragraphs;
    // The paragraph already there must survive, since terms are appended to the list.
    paragraphs.AddText("before");
    AddIndexTermParagraphs(&paragraphs, "Term");
    // The assertion stops the test here on a wrong size, because back() on an empty list is
    // undefined.
    ASSERT_EQ(paragraphs.Paragraphs().size(), 2u);
    EXPECT_EQ(paragraphs.Paragraphs().back().text, "Term");
}

} // namespace
