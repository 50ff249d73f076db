/*
 * Checks the data behind the layout dialogs, such as column and row properties and the row and
 * column lists, and the messages for display failures, with no window shown. The plain tests build
 * their values by hand. The fixture tests that need a chart call OpenChart first, since doc_ is
 * null until then. A list model is built from the document, changed through calls such as
 * SetChecked and Move, and carried back by Apply. The tests then look at the list order, the
 * visibility, the stream table entries and the dirty flag, because a move has to keep rows or
 * columns and their table entries in step.
 */
#include "view/layout/collistmodel.h"
#include "view/layout/displayfailure.h"
#include "view/layout/columnoptionarray.h"
#include "view/layout/columnpropertydata.h"
#include "view/layout/listorder.h"
#include "view/layout/ordersnapshot.h"
#include "view/layout/rowlistmodel.h"
#include "view/layout/rowpropertydata.h"
#include "view/layout/sorttypechoices.h"

#include "platform/xgrallixexception.h"
#include "records/definitions/dbinformation.h"

#include "layouttesting.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// --- Column Properties data

ColumnPropertyData DataOf(const char* title, int width, int sortType, bool link)
{
    // The column lives only inside this helper, so the data returned has to stand on its own once
    // FromColumn has read it.
    Column column;
    column.SetTitle(title);
    column.SetWidth(width);
    column.SetSortType(sortType);
    column.SetLinkFullText(link);
    return ColumnPropertyData::FromColumn(column);
}

// Confirm takes the width as the text typed into the field, so "120" has to compare equal to the
// stored number 120 for the change to stay empty.
TEST(ColumnPropertyData, OkWithoutAnyChangeReportsNoChange)
{
    ColumnPropertyData data = DataOf("Title", 120, 5, true);
    data.Confirm("Title", "120", 5, true);
    EXPECT_FALSE(data.HasChanges());
    EXPECT_TRUE(data.ToChange().IsEmpty());
}

TEST(ColumnPropertyData, EachEnteredValueBecomesAChangeOrUnchanged)
{
    // In an expected change, -1, an empty title and kKeepLink each stand for "leave as it is".
    // Every case starts from "Title", 120, 5, true and alters one value. Width "80" gives 80,
    // while "0" and "abc" are no usable widths and leave the column's width alone; sort code -1
    // likewise changes nothing.
    struct Case {
        const char* title;
        const char* width;
        int sortCode;
        bool link;
        ColumnPropertyChange expected;
    };
    const Case cases[] = {
        {"New", "120", 5, true, {-1, -1, -1, "New", ColumnPropertyChange::kKeepLink}},
        {"Title", "80", 5, true, {80, -1, -1, "", ColumnPropertyChange::kKeepLink}},
        {"Title", "0", 5, true, {-1, -1, -1, "", ColumnPropertyChange::kKeepLink}},
        {"Title", "abc", 5, true, {-1, -1, -1, "", ColumnPropertyChange::kKeepLink}},
        {"Title", "120", 2, true, {-1, 2, -1, "", ColumnPropertyChange::kKeepLink}},
        {"Title", "120", -1, true, {-1, -1, -1, "", ColumnPropertyChange::kKeepLink}},
        {"Title", "120", 5, false, {-1, -1, -1, "", 0}},
    };
    for (const Case& c : cases) {
        ColumnPropertyData data = DataOf("Title", 120, 5, true);
        data.Confirm(c.title, c.width, c.sortCode, c.link);
        EXPECT_EQ(data.ToChange(), c.expected) << c.title << " " << c.width << " " << c.sortCode;
        // HasChanges and ToChange have to agree in every case, including those where the input
        // differs but is dropped.
        EXPECT_EQ(data.HasChanges(), !c.expected.IsEmpty());
    }
}

// The sign of a sort type holds the direction and its magnitude the kind. The dialog offers the
// kind alone, so confirming 5 on a column of type -5 must count as no change (-1); storing 5 would
// turn the column to ascending. A type without an entry, such as 42, falls back to choice 0.
TEST(ColumnPropertyData, DescendingSortTypeShowsItsKindAndKeepsItsDirection)
{
    ColumnPropertyData data = DataOf("Title", 120, -5, false);
    EXPECT_STREQ(kSortTypeChoices[static_cast<std::size_t>(SortTypeChoiceIndex(-5))].name, "Date");
    data.Confirm("Title", "120", 5, false);
    EXPECT_EQ(data.sortType, -1);
    EXPECT_EQ(SortTypeChoiceIndex(42), 0);
}

// --- Column option arrays and reordering

TEST(ColumnOptionArray, OnlyAPermutationGivesSources)
{
    // Each entry names the target position of the column at its own index, and the result is the
    // inverse. Entry 0 goes to 2, entry 1 to 0 and entry 2 to 1, so target 0 is filled from 1,
    // target 1 from 2 and target 2 from 0.
    EXPECT_EQ(ColumnOptionArray({{2, true}, {0, false}, {1, true}}).SourcesByTarget(), (std::vector<int>{1, 2, 0}));
    // A target used twice, one past the end or a negative one is no permutation. The sources then
    // come back empty rather than partly filled, and an array without entries still counts as a
    // permutation.
    EXPECT_TRUE(ColumnOptionArray({{0, true}, {0, true}}).SourcesByTarget().empty());
    EXPECT_TRUE(ColumnOptionArray({{0, true}, {5, true}}).SourcesByTarget().empty());
    EXPECT_FALSE(ColumnOptionArray({{-1, true}}).IsPermutation());
    EXPECT_TRUE(ColumnOptionArray().IsPermutation());
}

TEST(ListOrder, AnOrderThatIsNoPermutationChangesNothing)
{
    RowList rows;
    Row* a = rows.AddRow(std::make_unique<Row>());
    Row* b = rows.AddRow(std::make_unique<Row>());
    Row stranger;
    // The wanted order must name each row of the list exactly once. A row from elsewhere, a
    // repeated row and an order that is too short are each refused, and the checks after them show
    // that none of the three moved or dropped a row.
    EXPECT_FALSE(ReorderRows(rows, {a, &stranger}));
    EXPECT_FALSE(ReorderRows(rows, {a, a}));
    EXPECT_FALSE(ReorderRows(rows, {a}));
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.GetRow(0), a);
    EXPECT_TRUE(ReorderRows(rows, {b, a}));
    EXPECT_EQ(rows.GetRow(0), b);
    EXPECT_EQ(rows.GetRow(1), a);
}

TEST(ListOrder, TableEntriesAreStoredFromTheStartAsFarAsTheTableReaches)
{
    // The table has room for two entries, so the 9 is dropped instead of growing the table. The
    // cursor must be back at 0 afterwards, and a null table is accepted and ignored.
    StreamTable table(2);
    StoreTableEntries(&table, {7, 8, 9});
    EXPECT_EQ(table.Entries(), (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(table.Cursor(), 0);
    StoreTableEntries(nullptr, {1});
}

// --- Display Rows list

class RowListModelTest : public LayoutChartTest {};

TEST_F(RowListModelTest, LongTitlesEndAfterTheWordAtPosition100)
{
    // Each word takes 11 characters with its space, so the tenth covers positions 99 to 108.
    // Position 100 falls inside it, and the cut waits for the end of that word: 109 characters,
    // then " ...".
    const std::string word(10, 'w');
    std::string title;
    while (title.size() < 130)
        title += word + " ";
    const std::string shown = RowListModel::ShortTitle(title.c_str());
    EXPECT_EQ(shown, title.substr(0, 109) + " ...");
    // Without a space after position 100 there is no place to cut, so the whole title stays.
    EXPECT_EQ(RowListModel::ShortTitle(std::string(120, 'x').c_str()), std::string(120, 'x'));
    EXPECT_EQ(RowListModel::ShortTitle(nullptr), "");
}

TEST_F(RowListModelTest, NoCheckedRowIsRefusedAndChangesNothing)
{
    OpenChart();
    RowListModel list(*doc_);
    EXPECT_EQ(list.StatusText(), "   4 rows,    4 selected");
    // All four rows start checked, and in that state SelectAll unchecks them all.
    list.SelectAll();
    EXPECT_EQ(list.CheckedCount(), 0);
    // The flag is cleared just before Apply, so that a set flag afterwards could come only from
    // the refused call.
    doc_->SetDirty(false);
    EXPECT_EQ(list.Apply(), RowListModel::ApplyResult::NoneChecked);
    EXPECT_FALSE(doc_->IsDirty());
    EXPECT_EQ(RowTitles(*doc_), (Strings{"row 0 col 0", "row 1 col 0", "row 2 col 0", "row 3 col 0"}));
}

TEST_F(RowListModelTest, OnlyChecksKeepTableAndGroupStartsAndMarkModifiedOnlyOnChange)
{
    OpenChart();
    doc_->GetRows().GetRow(2)->SetGroupStart(true);
    // The entries are read before any Apply, to show later that changing checks alone leaves the
    // table untouched.
    const std::vector<std::int32_t> table = doc_->GetChartFile()->Table(kRowTable)->Entries();
    doc_->SetDirty(false);
    {
        // An Apply with nothing altered still answers Applied; only the dirty flag tells it from
        // one that changed the chart.
        RowListModel unchanged(*doc_);
        EXPECT_EQ(unchanged.Apply(), RowListModel::ApplyResult::Applied);
        EXPECT_FALSE(doc_->IsDirty());
    }
    RowListModel list(*doc_);
    list.SetChecked(1, false);
    EXPECT_EQ(list.Apply(), RowListModel::ApplyResult::Applied);
    EXPECT_TRUE(doc_->IsDirty());
    EXPECT_EQ(RowTitles(*doc_), (Strings{"row 0 col 0", "[row 1 col 0]", "row 2 col 0", "row 3 col 0"}));
    EXPECT_EQ(doc_->GetChartFile()->Table(kRowTable)->Entries(), table);
    EXPECT_TRUE(doc_->GetRows().GetRow(2)->IsGroupStart());
}

TEST_F(RowListModelTest, MovingRowsTakesTheirTableEntriesAlongAndClearsGroupStarts)
{
    OpenChart();
    doc_->GetRows().GetRow(2)->SetGroupStart(true);
    const std::vector<std::int32_t> table = doc_->GetChartFile()->Table(kRowTable)->Entries();
    RowListModel list(*doc_);
    // Both arguments are list positions. With four rows the last valid one is 3, so the move to 4
    // is refused and the order from the first move stands.
    EXPECT_TRUE(list.Move(3, 0));
    EXPECT_FALSE(list.Move(0, 4));
    EXPECT_EQ(list.Apply(), RowListModel::ApplyResult::Applied);
    EXPECT_EQ(RowTitles(*doc_), (Strings{"row 3 col 0", "row 0 col 0", "row 1 col 0", "row 2 col 0"}));
    EXPECT_EQ(doc_->GetChartFile()->Table(kRowTable)->Entries(),
              (std::vector<std::int32_t>{table[3], table[0], table[1], table[2]}));
    // The row marked at position 2 is at position 3 after the move. Its mark is gone because a
    // group start describes the old order, unlike in the checks-only case, where it is kept.
    EXPECT_FALSE(doc_->GetRows().GetRow(3)->IsGroupStart());
    // The headers are written before ReadBack, which flushes and copies the working copy, so the
    // new order is compared as a second document reads it.
    doc_->WriteRowHeaders(false);
    auto again = ReadBack();
    EXPECT_EQ(RowTitles(*again), RowTitles(*doc_));
}

// --- Display Columns list

TEST(IsAddedColumnTag, UserAndProgramColumnsOnly)
{
    struct Case {
        const char* tag;
        bool added;
    };
    for (const Case& c : {Case{"^01", true}, Case{"#DBNAME", true}, Case{"#ROWSTAT", true}, Case{"#RNUM", false},
                          Case{"#LINK", false}, Case{"TI", false}, Case{"", false}, Case{nullptr, false}})
        EXPECT_EQ(IsAddedColumnTag(c.tag), c.added) << (c.tag ? c.tag : "null");
}

// The tests below use list positions, which differ from column positions: A is not listed and C
// only sometimes. With C left out, items 0, 1 and 2 are columns 1, 3 and 4.
class ColListModelTest : public LayoutChartTest {
protected:
    // Columns A (first), B, C, D, E; C is empty and hidden; every other column has content.
    void OpenFiveColumns()
    {
        OpenChart(2, 5);
        const char* titles[] = {"A", "B", "C", "D", "E"};
        for (int i = 0; i < 5; ++i) {
            Column* column = doc_->GetColumns().GetColumn(i);
            column->SetTitle(titles[i]);
            column->SetOccurrences(i == 2 ? 0 : 3);
            column->SetVisible(i != 2);
        }
    }
    static Strings Texts(const ColListModel& list)
    {
        // Brackets mark an unchecked item here, as they mark a hidden column in ColumnTitles.
        Strings texts;
        for (int i = 0; i < list.Count(); ++i)
            texts.push_back(list.Item(i).checked ? list.Item(i).text : "[" + list.Item(i).text + "]");
        return texts;
    }
};

// The status text counts the listed columns, three of the five. OffersEmptyColumns is true because
// C could still be added to the list.
TEST_F(ColListModelTest, FirstColumnAndEmptyHiddenColumnsAreNotListed)
{
    OpenFiveColumns();
    ColListModel list(*doc_, false);
    EXPECT_EQ(Texts(list), (Strings{"B", "D", "E"}));
    EXPECT_TRUE(list.OffersEmptyColumns());
    EXPECT_FALSE(list.HasSourceColumn());
    EXPECT_EQ(list.StatusText(), "   3 columns,    3 selected");
}

// A column left out of the list has no position of its own to move, so it travels with the column
// before it. Moving B from item 0 to item 2 gives A, D, E, B, C, and the table entries follow in
// the same order: 0, 3, 4, 1, 2.
TEST_F(ColListModelTest, EmptyHiddenColumnStaysAfterItsColumnWhenColumnsMove)
{
    OpenFiveColumns();
    const std::vector<std::int32_t> table = doc_->GetChartFile()->Table(kColumnTable)->Entries();
    ColListModel list(*doc_, false);
    ASSERT_TRUE(list.Move(0, 2)); // B after E
    EXPECT_TRUE(list.Apply());
    EXPECT_EQ(ColumnTitles(*doc_), (Strings{"A", "D", "E", "B", "[C]"}));
    EXPECT_EQ(doc_->GetChartFile()->Table(kColumnTable)->Entries(),
              (std::vector<std::int32_t>{table[0], table[3], table[4], table[1], table[2]}));
}

// With the source column on (a chart of several databases) a column linked to its database
// shows that database's abbreviation; the program's and the user's columns say so.
TEST_F(ColListModelTest, TheSourceColumnShowsAColumnsDatabase)
{
    OpenFiveColumns();
    DBInformation* other = doc_->GetDatabases().AddNew();
    other->SetDBCode("INPADOC");
    other->SetDBAbbr("INPA");
    doc_->GetColumns().GetColumn(1)->SetDatabase(other);
    // A database without an abbreviation shows nothing of its own.
    DBInformation* plain = doc_->GetDatabases().AddNew();
    plain->SetDBCode("NOABBR");
    doc_->GetColumns().GetColumn(4)->SetDatabase(plain);
    doc_->GetColumns().GetColumn(3)->SetTag("^01");
    ColListModel list(*doc_, false);
    // Item 1 is D, whose user tag gives "User", and item 2 is E, whose database has no
    // abbreviation and so leaves the source empty.
    ASSERT_TRUE(list.HasSourceColumn());
    ASSERT_EQ(Texts(list), (Strings{"B", "D", "E"}));
    EXPECT_EQ(list.Item(0).source, "INPA");
    EXPECT_FALSE(list.Item(0).user);
    EXPECT_EQ(list.Item(1).source, "User");
    EXPECT_EQ(list.Item(2).source, "");
}

// The second constructor argument lists empty columns at once. C is unchecked because it is
// hidden, and its text gains a suffix that tells it from a column with content.
TEST_F(ColListModelTest, ShowAllListsEmptyColumnsFromTheStart)
{
    OpenFiveColumns();
    ColListModel list(*doc_, true);
    EXPECT_EQ(Texts(list), (Strings{"B", "[C  (empty)]", "D", "E"}));
}

// The second argument is the position of an item to follow, and the result is where that item ends
// up. Listing C at 1 pushes D from 1 to 2; when the followed item itself leaves the list, the
// result is -1.
TEST_F(ColListModelTest, ShowEmptyTogglesAndKeepsTheChoiceOfAHiddenOne)
{
    OpenFiveColumns();
    ColListModel list(*doc_, false);
    EXPECT_EQ(list.ShowEmptyColumns(true, 1), 2); // D moves down by one
    EXPECT_EQ(Texts(list), (Strings{"B", "[C  (empty)]", "D", "E"}));
    list.SetChecked(1, true);
    EXPECT_EQ(list.ShowEmptyColumns(false, 1), 1); // checked: stays listed
    EXPECT_EQ(Texts(list), (Strings{"B", "C  (empty)", "D", "E"}));
    list.SetChecked(1, false);
    EXPECT_EQ(list.ShowEmptyColumns(false, 1), -1);
    EXPECT_EQ(Texts(list), (Strings{"B", "D", "E"}));
    // Shown again, the column comes back unchecked, as it was left.
    list.ShowEmptyColumns(true, 0);
    EXPECT_EQ(Texts(list), (Strings{"B", "[C  (empty)]", "D", "E"}));
}

// C starts visible here, so it is listed and checked although it is empty. Its unchecked state
// must outlive its removal from the list, or Apply would leave the column visible.
TEST_F(ColListModelTest, UncheckedVisibleEmptyColumnTakenOutOfTheListIsHidden)
{
    OpenFiveColumns();
    doc_->GetColumns().GetColumn(2)->SetVisible(true);
    ColListModel list(*doc_, false);
    ASSERT_EQ(Texts(list), (Strings{"B", "C  (empty)", "D", "E"}));
    list.SetChecked(1, false);
    list.ShowEmptyColumns(false, 0);
    EXPECT_TRUE(list.Apply());
    EXPECT_EQ(ColumnTitles(*doc_), (Strings{"A", "B", "[C]", "D", "E"}));
}

// Unlike the row list, the column list's Apply returns false when there is nothing to change.
TEST_F(ColListModelTest, NoChangeIsNoApply)
{
    OpenFiveColumns();
    doc_->SetDirty(false);
    ColListModel list(*doc_, false);
    EXPECT_FALSE(list.Apply());
    EXPECT_FALSE(doc_->IsDirty());
}

// Tagged columns are enough to turn the source column on; no database has to be linked to a
// column. B has neither a tag nor a linked database, so its source stays empty.
TEST_F(ColListModelTest, UserColumnsGetASourceLabel)
{
    OpenFiveColumns();
    doc_->GetColumns().GetColumn(3)->SetTag("^01");
    doc_->GetColumns().GetColumn(4)->SetTag("#DBNAME");
    ColListModel list(*doc_, false);
    ASSERT_TRUE(list.HasSourceColumn());
    EXPECT_EQ(list.Item(1).source, "User");
    EXPECT_TRUE(list.Item(1).user);
    EXPECT_EQ(list.Item(2).source, "Vorlin");
    EXPECT_EQ(list.Item(0).source, "");
}

// --- Row Properties data

class RowPropertyDataTest : public LayoutChartTest {};

TEST_F(RowPropertyDataTest, UserAddedRowShowsNoRecord)
{
    OpenChart();
    Row* row = doc_->InsertRowAfter(doc_->GetRows().GetRow(0));
    // Without a database index the row has no record to read from, so the date and accession show
    // dashes.
    row->SetDatabaseIndex(Row::kNoDatabase);
    RowPropertyData data = RowPropertyData::FromRow(*doc_, *row);
    EXPECT_EQ(data.database, "User-added row");
    EXPECT_EQ(data.date, "---");
    EXPECT_EQ(data.accession, "---");
    // Confirming the empty address the row already had is no change; only a differing one sets
    // urlChanged.
    data.Confirm("");
    EXPECT_FALSE(data.urlChanged);
    data.Confirm("http://example.org/a");
    EXPECT_TRUE(data.urlChanged);
    EXPECT_EQ(data.url, "http://example.org/a");
}

TEST_F(RowPropertyDataTest, RowWithRecordShowsItsDatabaseAndAccession)
{
    OpenChart();
    RowPropertyData data = RowPropertyData::FromRow(*doc_, *doc_->GetRows().GetRow(1));
    EXPECT_EQ(data.database, "Patent index (WPIDS)");
    EXPECT_EQ(data.accession, "AN-1");
    EXPECT_EQ(data.status, doc_->GetRows().GetRow(1)->GetStatusText());
}

// --- Order snapshots

TEST(OrderSnapshot, HoldsRowsWithTheirEntriesAndVisibility)
{
    RowList rows;
    Row* a = rows.AddRow(std::make_unique<Row>());
    Row* b = rows.AddRow(std::make_unique<Row>());
    b->SetVisible(false);
    // The table holds one entry for two rows, so the second row's snapshot entry falls back to 0.
    StreamTable table(1);
    table.Set(40, 0);
    OrderSnapshot snapshot = OrderSnapshot::OfRows(rows, &table);
    ASSERT_EQ(snapshot.Count(), 2);
    EXPECT_EQ(snapshot.At(0), (OrderEntry{a, nullptr, 40, true, false}));
    EXPECT_EQ(snapshot.At(1), (OrderEntry{b, nullptr, 0, false, false}));
    EXPECT_TRUE(snapshot.MatchesRows(rows));
    EXPECT_TRUE(snapshot.HoldsSameRows(rows));
    b->SetVisible(true);
    // MatchesRows compares visibility too, so showing b again is enough to break the match.
    // HoldsSameRows is about which rows there are, and a third row makes it fail.
    EXPECT_FALSE(snapshot.MatchesRows(rows));
    rows.AddRow(std::make_unique<Row>());
    EXPECT_FALSE(snapshot.HoldsSameRows(rows));
}

} // namespace

namespace {

// --- Display failures

TEST(DisplayFailure, EachCodeHasItsMessage)
{
    // A code with its own message gets fixed text, and code 0 gives the "unknown error" text.
    // Others, such as 55, get a format whose %d still has to be filled with the code.
    struct Case {
        DisplayPart part;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {DisplayPart::Rows, 37729, "Cannot allocate memory for the row display.\nPerhaps the Windows resources are low."},
        {DisplayPart::Columns, 37730, "Cannot display columns at this time.\nPerhaps the Windows resources are low."},
        {DisplayPart::Columns, 0, "Unknown error occurred in the Column Display."},
        {DisplayPart::Rows, 55, "There was an unhandled problem (#%d).\n\nThe rows will not be displayed."},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(DisplayFailureFormat(c.part, c.code), c.text) << c.code;
}

class DisplayFailureTest : public LayoutChartTest {};

TEST_F(DisplayFailureTest, ReportBeepsAndNamesTheCode)
{
    try {
        throw XGrallixException(4242);
    } catch (...) {
        // The exception is handed over from inside the handler, because std::current_exception
        // returns null once no exception is being handled.
        ReportDisplayFailure(DisplayPart::Columns, std::current_exception());
    }
    try {
        throw std::logic_error("anything");
    } catch (...) {
        ReportDisplayFailure(DisplayPart::Rows, std::current_exception());
    }
    ASSERT_EQ(ui_->Messages().size(), 2u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Chart View");
    EXPECT_EQ(ui_->Messages()[0].text, "There was an unhandled problem (#4242).\n\nThe columns will not be displayed.");
    // A standard exception carries no code of this program, so the report uses the "unknown error"
    // text and drops what() altogether.
    EXPECT_EQ(ui_->Messages()[1].text, "Unknown error occurred in the Row Display.");
    EXPECT_EQ(ui_->Beeps().size(), 2u);
}

} // namespace
