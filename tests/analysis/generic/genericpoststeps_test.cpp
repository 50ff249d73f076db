// The generic post steps on a finished record: which items remain, under which tags, with
// which values, and the developer warnings of "AddToTable".

#include "analysis/analysisclock.h"
#include "records/headlessmessages.h"
#include "steptesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

// Looks the step up by its registered name and calls it as a post step. The fatal assertion leaves
// only this helper, not the calling test, so after an unknown name the failure is reported and the
// test goes on with an unchanged record.
void RunPost(const char* name, TagDoc& record, TagItem* item, const char* arg)
{
    PostStepFn step = PostStep(name);
    ASSERT_NE(step, nullptr) << name;
    step(&record, item, arg);
}

// Compares addresses only and never reads the item, so it can also be asked about an item that a
// step has just deleted.
bool Holds(const TagDoc& record, const TagItem* item)
{
    return std::any_of(record.Items().begin(), record.Items().end(),
                       [&](const auto& held) { return held.get() == item; });
}

} // namespace

TEST(DiscardTag, RemovesTheItem)
{
    TagDoc record;
    AddString(record, "TI", "title");
    TagItem* item = AddString(record, "XX", "gone");
    // A second item with the same tag shows that the step removes the item it was given and not
    // whatever carries that tag.
    AddString(record, "XX", "second stays");
    RunPost("DiscardTag", record, item, "");
    EXPECT_EQ(ItemLines(record), (Lines{"TI|0|title", "XX|0|second stays"}));
}

TEST(UseAs, CopiesTheItemUnderANewTagWhenThatTagIsMissing)
{
    TagDoc record;
    TagItem* item = AddString(record, "PN", "US1234567");
    AddString(record, "TI", "title");
    RunPost("UseAs", record, item, "PNUM");
    EXPECT_EQ(ItemLines(record), (Lines{"PN|0|US1234567", "TI|0|title", "PNUM|0|US1234567"}));
    // The second run finds "PNUM" already present and adds nothing, so the count stays at three.
    RunPost("UseAs", record, item, "PNUM");
    EXPECT_EQ(record.Items().size(), 3u);
}

TEST(UseAs, TheCopyKeepsAParagraphValue)
{
    TagDoc record;
    auto text = std::make_unique<TagItemText>();
    text->AddText("An abstract.");
    // The record takes ownership and hands back a plain pointer. It stays usable when the copy is
    // added, because the record holds its items through pointers.
    TagItem* item = record.AddItem(std::make_unique<TagItem>("AB", std::move(text)));
    RunPost("UseAs", record, item, "ABS");
    ASSERT_EQ(record.Items().size(), 2u);
    // A new item goes to the end, so the copy is the last one. The count is asserted first, as
    // otherwise this could be the source item itself.
    const TagItem& copy = *record.Items().back();
    EXPECT_STREQ(copy.GetTag(), "ABS");
    EXPECT_EQ(copy.GetType(), TagItem::kTypeText);
    ASSERT_NE(copy.GetText(), nullptr);
    EXPECT_EQ(*copy.GetText(), *item->GetText());
}

TEST(AppendToPost, MovesTheValueToTheTargetAndDeletesTheItem)
{
    // A line feed goes between two values but not after an empty one: "first" and "second" give
    // "first\nsecond", while "" and "second" give just "second".
    const struct {
        const char* targetValue;
        const char* expected;
    } cases[] = {{"first", "first\nsecond"}, {"", "second"}};
    for (const auto& c : cases) {
        TagDoc record;
        AddString(record, "NT", c.targetValue);
        TagItem* item = AddString(record, "XN", "second");
        RunPost("AppendTo", record, item, "NT");
        EXPECT_EQ(ItemLines(record), (Lines{std::string("NT|0|") + c.expected}));
        // The step has deleted the item by now, so the pointer may be compared but no longer
        // dereferenced.
        EXPECT_FALSE(Holds(record, item));
    }
}

TEST(AppendToPost, WithoutTargetTheItemIsRenamedAndMovedToTheEnd)
{
    TagDoc record;
    TagItem* item = AddString(record, "XN", "note");
    AddString(record, "TI", "title");
    // With no "NT" item to append to, the item itself takes that tag and moves behind "TI". No
    // copy is made, so pointers to it stay valid.
    RunPost("AppendTo", record, item, "NT");
    EXPECT_EQ(ItemLines(record), (Lines{"TI|0|title", "NT|0|note"}));
    EXPECT_TRUE(Holds(record, item)); // the same item, still in the record
}

TEST(AppendToPost, AnItemIsNotAppendedToItself)
{
    // The search for the target "NT" finds the very item being processed. Appending it to itself
    // would give "note\nnote", and "AppendTo" would then delete the only item that holds the
    // value.
    for (const char* step : {"AppendTo", "AppendCopy"}) {
        TagDoc record;
        TagItem* item = AddString(record, "NT", "note");
        RunPost(step, record, item, "NT");
        EXPECT_EQ(ItemLines(record), (Lines{"NT|0|note"})) << step;
    }
}

TEST(AppendCopy, AppendsTheValueAndKeepsTheItem)
{
    TagDoc record;
    AddString(record, "NT", "first");
    TagItem* item = AddString(record, "XN", "second");
    // The target is extended in place and keeps its position before "XN". Unlike "AppendTo", the
    // step leaves the source item in the record.
    RunPost("AppendCopy", record, item, "NT");
    EXPECT_EQ(ItemLines(record), (Lines{"NT|0|first\nsecond", "XN|0|second"}));

    TagDoc alone;
    TagItem* only = AddString(alone, "XN", "value");
    // Without a target the value is copied into a new "NT" item at the end, and "XN" stays, where
    // "AppendTo" would have renamed it.
    RunPost("AppendCopy", alone, only, "NT");
    EXPECT_EQ(ItemLines(alone), (Lines{"XN|0|value", "NT|0|value"}));
}

TEST(SetPubDate, AParsedValueBecomesTheRecordDate)
{
    ScopedAnalysisClock clock(TDate(1, 6, 2020)); // the result must not depend on the day
    TagDoc record;
    TagItem* item = AddString(record, "PD", "2001-01-05");
    RunPost("SetPubDate", record, item, "");
    ASSERT_NE(record.GetDate(), nullptr);
    // TDate takes day, month and year in this order, so "2001-01-05" is expected as 5, 1, 2001.
    EXPECT_EQ(record.GetDate()->GetDate(), TDate(5, 1, 2001));
    EXPECT_FALSE(record.GetDate()->HasTime());

    // The same item now holds the compact form without separators, read as year 1999, month 03,
    // day 02.
    item->SetString("19990302");
    RunPost("SetPubDate", record, item, "");
    EXPECT_EQ(record.GetDate()->GetDate(), TDate(2, 3, 1999)); // a later parse replaces it
}

TEST(SetPubDate, AValueThatDoesNotParseChangesNothing)
{
    ScopedAnalysisClock clock(TDate(1, 6, 2020));
    TagDoc record;
    TagItem* item = AddString(record, "PD", "not a date");
    RunPost("SetPubDate", record, item, "");
    // The date must stay unset. A fallback to the current day would show here as 1 June 2020, the
    // day the clock is fixed at.
    EXPECT_EQ(record.GetDate(), nullptr);

    // From here on the record has a date, so the remaining calls show that a failed parse neither
    // clears nor replaces it.
    auto earlier = std::make_unique<DateTime>();
    ASSERT_TRUE(earlier->SetDate(5, 1, 2001));
    record.SetDate(std::move(earlier));
    RunPost("SetPubDate", record, item, "");
    EXPECT_EQ(record.GetDate()->GetDate(), TDate(5, 1, 2001));

    // An item with a null value has nothing to parse. The step must accept it and keep the earlier
    // date.
    TagItem* empty = record.AddItem(std::make_unique<TagItem>("PX", nullptr));
    RunPost("SetPubDate", record, empty, "");
    EXPECT_EQ(record.GetDate()->GetDate(), TDate(5, 1, 2001));
}

// The first whole date after the host's caption; numbers, years and words are no dates.
TEST(SetFirstDate, TheFirstWholeDateOfTheValueBecomesTheRecordDate)
{
    ScopedAnalysisClock clock(TDate(1, 6, 2020));
    // In the first case two dates compete and the earlier in the text wins, 12 February and not 15
    // March. In the "PMID" case the number 14962525 has the eight digits of a date, but read as
    // year, month and day it would have month 25, so it is passed over and 20040212 is taken.
    const struct {
        const char* value;
        std::optional<TDate> date;
    } cases[] = {
        {"Entered STN: 20040212\nLast Updated on STN: 20040315", TDate(12, 2, 2004)},
        {"Record Date Created: 20040213", TDate(13, 2, 2004)},
        {"(20040301)", TDate(1, 3, 2004)},
        {"PMID 14962525 entered 20040212.", TDate(12, 2, 2004)},
        {"2004", std::nullopt},
        {"363 (9407) 441-9", std::nullopt},
        {"Entered STN:", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TagDoc record;
        TagItem* item = AddString(record, "ED", c.value);
        RunPost("SetFirstDate", record, item, "");
        // A case without a date expects the record to have none at all, which differs from a date
        // with some default value.
        if (c.date) {
            // A fatal assertion in the test body ends the whole test, so the next line cannot
            // dereference a null date.
            ASSERT_NE(record.GetDate(), nullptr);
            EXPECT_EQ(record.GetDate()->GetDate(), *c.date);
        } else {
            EXPECT_EQ(record.GetDate(), nullptr);
        }
        EXPECT_EQ(record.Items().size(), 1u); // the item stays as it is
        EXPECT_STREQ(item->GetString(), c.value);
    }
    TagDoc record;
    // A null value is a case of its own beside the empty string in the table above, and it must
    // leave the record without a date too.
    TagItem* empty = record.AddItem(std::make_unique<TagItem>("ED", nullptr));
    RunPost("SetFirstDate", record, empty, "");
    EXPECT_EQ(record.GetDate(), nullptr);
}

TEST(AddToTable, AddsALabelledLineJoinedByALineFeed)
{
    HeadlessMessages messages;
    TagDoc record;
    TagItem* kind = AddString(record, "KD", "A1");
    TagItem* date = AddString(record, "PD", "2001-01-05");
    // The argument is the tag of the table item, a comma and the label. As "TB" is missing, it is
    // created at the end, with label and value joined by a tab.
    RunPost("AddToTable", record, kind, "TB,Kind");
    EXPECT_EQ(ItemLines(record), (Lines{"KD|0|A1", "PD|0|2001-01-05", "TB|0|Kind\tA1"}));
    // Quotes around the two parts are stripped, so the tag is still TB and the existing item is
    // extended by a second line.
    RunPost("AddToTable", record, date, "\"TB\",\"Publication date\"");
    EXPECT_EQ(ItemLines(record).back(), "TB|0|Kind\tA1\nPublication date\t2001-01-05");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(AddToTable, NoLineFeedBeforeTheFirstLineOfAnEmptyTable)
{
    TagDoc record;
    // The table item exists but is empty. It must be filled where it stands, before "KD", and must
    // not start with a blank line.
    AddString(record, "TB", "");
    TagItem* item = AddString(record, "KD", "B2");
    RunPost("AddToTable", record, item, "TB,Kind");
    EXPECT_EQ(ItemLines(record), (Lines{"TB|0|Kind\tB2", "KD|0|B2"}));
}

TEST(AddToTable, UnusableArgumentsWarnTheDeveloperAndChangeNothing)
{
    // "TB," gets the missing comma warning although it has one, because nothing follows it. In the
    // last case something does follow, but it is empty once the quotes are stripped, so the other
    // warning is due.
    const struct {
        const char* arg;
        const char* warning;
    } cases[] = {
        {"", "AddToTable argument string is empty"},
        {"TB", "AddToTable argument string missing comma"},
        {"TB,", "AddToTable argument string missing comma"},
        {",Kind", "One or more AddToTable arguments are empty"},
        {"TB,\"\"", "One or more AddToTable arguments are empty"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the single message counted below belongs to this case alone.
        HeadlessMessages messages;
        TagDoc record;
        TagItem* item = AddString(record, "KD", "A1");
        RunPost("AddToTable", record, item, c.arg);
        EXPECT_EQ(ItemLines(record), (Lines{"KD|0|A1"})) << c.arg;
        ASSERT_EQ(messages.Messages().size(), 1u) << c.arg;
        EXPECT_EQ(messages.Messages()[0].caption, "DEVELOPER WARNING");
        EXPECT_EQ(messages.Messages()[0].text, c.warning);
        EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::None);
        EXPECT_EQ(messages.Messages()[0].owner, nullptr);
    }
}

namespace {

using Row = std::vector<std::optional<std::string>>;

// An item whose paragraph text opens with a table of a header row and the given rows.
TagItem* AddTableItem(TagDoc& record, const Row& header, const std::vector<Row>& rows)
{
    auto table = std::make_unique<TextTable>();
    auto addRow = [&](const Row& cells, bool isHeader) {
        TextTableRow row;
        row.header = isHeader;
        for (const auto& cell : cells) {
            // An absent cell still takes its place in the row. If it were skipped, the cells after
            // it would move one column to the left and the column masks would hit the wrong ones.
            if (cell)
                row.cells.push_back(TextTableCell{1, false, false, *cell});
            else
                row.cells.push_back(std::nullopt);
        }
        table->rows.push_back(std::move(row));
    };
    addRow(header, true);
    for (const Row& row : rows)
        addRow(row, false);
    // The paragraph gets an empty text of its own; its content is the table attached on the next
    // line.
    TagItemPara para(TagItemPara::kTable, false, "");
    para.table = std::move(table);
    auto text = std::make_unique<TagItemText>();
    text->Paragraphs().push_back(std::move(para));
    return record.AddItem(std::make_unique<TagItem>("TB", std::move(text)));
}

// Turns the table back into the form it was built from, header row first, so that a whole table
// can be compared at once. Text, first paragraph and table are dereferenced unchecked, so it may
// only be called on an item that opens with a table.
std::vector<Row> Cells(const TagItem& item)
{
    std::vector<Row> rows;
    for (const TextTableRow& row : item.GetText()->Paragraphs().front().table->rows) {
        Row cells;
        for (const auto& cell : row.cells)
            cells.push_back(cell ? std::optional<std::string>(cell->text) : std::nullopt);
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

TEST(CharToSpaceCols, ReplacesCharactersInTheMaskedColumns)
{
    // The header has hyphens in all three columns, so a step that touched the header row would be
    // noticed.
    const Row header{"a-b", "c-d", "e-f"};
    // The number is a bit mask with the lowest bit for the first column: 2 is binary 10 and means
    // the second column, 5 is binary 101 and means the first and third. Without a comma the hyphen
    // is replaced. What follows the comma is taken whole, so "2, -" looks for a blank and a hyphen
    // together and finds none in "3-4". An empty search text, a zero mask and a word change
    // nothing.
    const struct {
        const char* arg;
        std::vector<Row> expected; // the header first
    } cases[] = {
        {"2", {header, {"1-2", "3 4", "5-6"}, {std::nullopt, "x y", "z-z"}}},
        {"5", {header, {"1 2", "3-4", "5 6"}, {std::nullopt, "x-y", "z z"}}},
        {"2, -", {header, {"1-2", "3-4", "5-6"}, {std::nullopt, "x-y", "z-z"}}},
        {"0", {header, {"1-2", "3-4", "5-6"}, {std::nullopt, "x-y", "z-z"}}},
        {"7, ", {header, {"1-2", "3-4", "5-6"}, {std::nullopt, "x-y", "z-z"}}},
        {"7,", {header, {"1-2", "3-4", "5-6"}, {std::nullopt, "x-y", "z-z"}}},
        {"junk", {header, {"1-2", "3-4", "5-6"}, {std::nullopt, "x-y", "z-z"}}},
    };
    for (const auto& c : cases) {
        TagDoc record;
        TagItem* item = AddTableItem(record, header, {{"1-2", "3-4", "5-6"}, {std::nullopt, "x-y", "z-z"}});
        RunPost("CharToSpaceCols", record, item, c.arg);
        EXPECT_EQ(Cells(*item), c.expected) << c.arg;
    }
}

TEST(CharToSpaceCols, TheSearchResumesAtTheInsertedBlank)
{
    // Each match becomes one blank, and the search goes on at that blank, so it can be part of the
    // next match. In "x --y" the first " -" gives "x -y", and the new blank with the second hyphen
    // matches again, giving "x y". Resuming behind the blank would leave "x -y".
    const struct {
        const char* cell;
        const char* arg;
        const char* expected;
    } cases[] = {
        {"x --y", "1, -", "x y"},
        {"a - - b", "1, -", "a   b"},
        {"x  y", "1,  ", "x y"},
        {"-- --", "1,--", "   "},
        {"x- y", "1,- ", "x y"},
        {"--x-", "1,-", "  x "},
    };
    for (const auto& c : cases) {
        TagDoc record;
        TagItem* item = AddTableItem(record, {"h"}, {{c.cell}});
        RunPost("CharToSpaceCols", record, item, c.arg);
        // Row 0 is the header, so the cell of the case is in row 1, column 0.
        EXPECT_EQ(Cells(*item)[1][0], std::optional<std::string>(c.expected)) << c.cell << " / " << c.arg;
    }
}

TEST(CharToSpaceCols, OnlyATableOpeningTheTextIsTouched)
{
    TagDoc record;
    auto text = std::make_unique<TagItemText>();
    text->AddText("a-b");
    TagItem* paragraphs = record.AddItem(std::make_unique<TagItem>("TB", std::move(text)));
    RunPost("CharToSpaceCols", record, paragraphs, "1");
    EXPECT_EQ(paragraphs->GetText()->Paragraphs().front().text, "a-b");

    // A plain string item has no paragraphs to look into, and its hyphen must stay.
    TagItem* plain = AddString(record, "TC", "a-b");
    RunPost("CharToSpaceCols", record, plain, "1");
    EXPECT_STREQ(plain->GetString(), "a-b");

    // A text without paragraphs has no first one, so the step must test for that before it looks
    // for a table.
    TagItem* empty = record.AddItem(std::make_unique<TagItem>("TD", std::make_unique<TagItemText>()));
    RunPost("CharToSpaceCols", record, empty, "1");
    EXPECT_TRUE(empty->GetText()->Paragraphs().empty());
}
