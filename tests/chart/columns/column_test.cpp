/*
 * Checks Column and ColumnList: building from a definition, editing, copying, searching, creating
 * cells in rows, and reading and writing the stored form. Stored bytes come from two sources:
 * StoreObject writes the current version from a live column, while OldColumn lays out versions 1
 * to 4 by hand, so that reading old data is tested apart from the writer. Loaded columns are
 * compared through ExpectSameStored. The last tests feed damaged, oversized and deeply nested
 * input to the same reader and expect a stream error or a normal end.
 */
#include "chart/columns/column.h"

#include "chart/rows/row.h"
#include "chartmodeltesting.h"

namespace {

class ColumnTest : public ChartModelTest {};

// The defaults are what OlderVersions expects back. In flags, 0x301 sets bits 0, 8 and 9; bit 0 is
// the visibility and bit 9 the full-text link. The negative sortType is written as the word 0xFFFE
// and must be read back with its sign.
struct OldColumnFields {
    std::string tag = "TI", title = "Title";
    int field = 5, width = 120, sortType = -2, rank = 1, id = 4, flags = 0x301, kind = 3;
    std::optional<std::string> note = std::string("note");
    int occurrences = 12, extra = 1;
};

// Writes the fields in stream order, adding what each version brought: the note and the
// occurrences from version 3, the extra word from version 4. The order and the version limits must
// match the reader, as a single word too many or too few shifts all that follows.
StoredBytes OldColumn(std::uint16_t version, const OldColumnFields& f,
                      const std::vector<StoredBytes>* subs = nullptr)
{
    StoredBytes b;
    b.Begin("Column", version).Str(f.tag).Str(f.title);
    b.U16(static_cast<std::uint16_t>(f.field)).U16(static_cast<std::uint16_t>(f.width));
    b.U16(static_cast<std::uint16_t>(f.sortType)).U16(static_cast<std::uint16_t>(f.rank));
    b.U16(static_cast<std::uint16_t>(f.id)).U16(static_cast<std::uint16_t>(f.flags));
    // In version 1 this word holds filler. A reader that took it for the display kind would return
    // 0x7777 where OlderVersions expects 0.
    b.U16(static_cast<std::uint16_t>(version < 2 ? 0x7777 : f.kind));
    if (version > 2) {
        // A missing note and an empty one are stored differently, so null can be told from "".
        if (f.note)
            b.Str(*f.note);
        else
            b.NoStr();
        b.U16(static_cast<std::uint16_t>(f.occurrences));
    }
    if (version > 3)
        b.U16(static_cast<std::uint16_t>(f.extra));
    if (subs) {
        // The word 1 announces a list, then come the count and, before each sub-column, its
        // position counted from 1. Without a list a single 0 is written.
        b.U16(1).U16(static_cast<std::uint16_t>(subs->size()));
        std::uint16_t position = 0;
        for (const StoredBytes& s : *subs)
            b.U16(++position).Append(s);
    } else {
        b.U16(0);
    }
    return b.End();
}

// Compares what both a reload and a copy must keep, going down into the sub-columns. Occurrences,
// growth and the modified flag are left to the callers, because CopyFrom resets the occurrences
// while a reload keeps them.
void ExpectSameStored(const Column& a, const Column& b)
{
    EXPECT_STREQ(a.GetTag(), b.GetTag());
    EXPECT_STREQ(a.GetTitle(), b.GetTitle());
    EXPECT_STREQ(a.GetNote(), b.GetNote());
    EXPECT_EQ(a.GetFieldWord(), b.GetFieldWord());
    EXPECT_EQ(a.GetWidth(), b.GetWidth());
    EXPECT_EQ(a.GetSortType(), b.GetSortType());
    EXPECT_EQ(a.GetSortRank(), b.GetSortRank());
    EXPECT_EQ(a.GetColumnId(), b.GetColumnId());
    EXPECT_EQ(a.IsVisible(), b.IsVisible());
    EXPECT_EQ(a.GetFurtherFlag(), b.GetFurtherFlag());
    EXPECT_EQ(a.GetLinkFullText(), b.GetLinkFullText());
    EXPECT_EQ(a.GetDisplayKind(), b.GetDisplayKind());
    EXPECT_EQ(a.GetExtraWord(), b.GetExtraWord());
    // This has to be an assertion that returns: if just one side had a list, the code below would
    // use a null pointer.
    ASSERT_EQ(a.GetSubColumns() != nullptr, b.GetSubColumns() != nullptr);
    if (a.GetSubColumns()) {
        ASSERT_EQ(a.GetSubColumns()->Count(), b.GetSubColumns()->Count());
        for (int i = 0; i < a.GetSubColumns()->Count(); ++i)
            ExpectSameStored(*a.GetSubColumns()->GetColumn(i), *b.GetSubColumns()->GetColumn(i));
    }
}

// Tests rely on the width of 100: SettersAndCopies sets 100 again and expects no change.
ColumnSpec Spec(const std::string& title, const std::string& tag)
{
    ColumnSpec s;
    s.title = title;
    s.tag = tag;
    s.width = 100;
    return s;
}

TEST_F(ColumnTest, Defaults)
{
    Column column;
    EXPECT_EQ(column.GetTag(), nullptr);
    EXPECT_EQ(column.GetTitle(), nullptr);
    EXPECT_EQ(column.GetWidth(), 0);
    EXPECT_EQ(column.GetSortType(), 1);
    EXPECT_EQ(column.GetSortRank(), 0);
    EXPECT_EQ(column.GetColumnId(), 0);
    EXPECT_TRUE(column.IsVisible());
    EXPECT_EQ(column.GetDefaultFont(), -1);
    EXPECT_FALSE(column.IsModified());
}

TEST_F(ColumnTest, MadeFromADefinition)
{
    // The title text also carries the sub-columns: up to the line break it is the column's own
    // title, after it come pairs of width and title separated by tabs. Here that gives First with
    // width 80 and Second with width 120, with tags and ids numbered from 1.
    ColumnSpec spec = Spec("Word\n80\tFirst\t120\tSecond", "TAB");
    spec.note = std::string("a note");
    spec.sortType = 5;
    spec.sortRank = 2;
    spec.visible = 0;
    spec.displayKind = 3;
    Column column(spec, 6, 9);
    EXPECT_STREQ(column.GetTitle(), "Word");
    EXPECT_STREQ(column.GetTag(), "TAB");
    EXPECT_STREQ(column.GetNote(), "a note");
    EXPECT_EQ(column.GetFieldWord(), 9);
    EXPECT_EQ(column.GetColumnId(), 6);
    EXPECT_EQ(column.GetSortType(), 5);
    EXPECT_EQ(column.GetSortRank(), 2);
    EXPECT_FALSE(column.IsVisible());
    EXPECT_EQ(column.GetDisplayKind(), 3);
    // The default font depends on the column id: 1 for id 6 here, 0 for id 0 below.
    EXPECT_EQ(column.GetDefaultFont(), 1);
    EXPECT_TRUE(column.IsModified());
    ASSERT_NE(column.GetSubColumns(), nullptr);
    ASSERT_EQ(column.GetSubColumns()->Count(), 2);
    const Column* first = column.GetSubColumns()->GetColumn(0);
    EXPECT_STREQ(first->GetTitle(), "First");
    EXPECT_STREQ(first->GetTag(), "sub1");
    EXPECT_EQ(first->GetColumnId(), 1);
    EXPECT_EQ(first->GetWidth(), 80);
    EXPECT_EQ(first->GetSortType(), 0);
    const Column* second = column.GetSubColumns()->GetColumn(1);
    EXPECT_STREQ(second->GetTag(), "sub2");
    EXPECT_EQ(second->GetColumnId(), 2);
    EXPECT_EQ(second->GetWidth(), 120);

    // "after" has no tab and so makes no pair; the column then has no list at all, not an empty
    // one.
    Column noSubs(Spec("Before\nafter", "X"), 0, 0);
    EXPECT_STREQ(noSubs.GetTitle(), "Before");
    EXPECT_EQ(noSubs.GetSubColumns(), nullptr);
    EXPECT_EQ(noSubs.GetDefaultFont(), 0);
    // Pairs with an empty title are passed over; an empty width is 0.
    Column gaps(Spec("T\n10\t\t\tNamed\t30", "X"), 1, 0);
    // The five parts are 10, empty, empty, Named and 30. The first pair has no title, the second
    // gives Named with width 0, and the last 30 lacks a title. Numbering counts the columns made,
    // so Named becomes sub1.
    ASSERT_EQ(gaps.GetSubColumns()->Count(), 1);
    EXPECT_STREQ(gaps.GetSubColumns()->GetColumn(0)->GetTitle(), "Named");
    EXPECT_EQ(gaps.GetSubColumns()->GetColumn(0)->GetWidth(), 0);
    EXPECT_STREQ(gaps.GetSubColumns()->GetColumn(0)->GetTag(), "sub1");
    Column emptyNote(Spec("T", "X"), 1, 0);
    EXPECT_EQ(emptyNote.GetNote(), nullptr);
}

TEST_F(ColumnTest, RoundTripOfVersion4)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Column>()> make;
    };
    const Case cases[] = {
        {"default", [] { return std::make_unique<Column>(); }},
        {"plain", [] { return std::make_unique<Column>(Spec("Title", "TI"), 0, 0); }},
        {"sub-columns", [] {
             return std::make_unique<Column>(Spec("Table\n50\tA\t60\tB\t70\tC", "/QIRN/PI"), 3, 2);
         }},
        {"every flag and word", [] {
             // The extremes check the sign of each word: -9 must come back negative, while 65535
             // must come back as a width and not as -1.
             auto c = std::make_unique<Column>(Spec("User", "^01"), 7, 0);
             c->SetSortType(-9);
             c->SetLinkFullText(true);
             c->SetVisible(false);
             c->SetExtraWord(1);
             c->SetDisplayKind(3);
             c->SetNote("note text");
             c->SetOccurrences(42);
             c->SetWidth(65535);
             return c;
         }},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Column> column = c.make();
        Column back;
        LoadObject(StoreObject(*column), back);
        SCOPED_TRACE(c.name);
        ExpectSameStored(back, *column);
        EXPECT_EQ(back.GetOccurrences(), column->GetOccurrences());
        // Loading is not an edit, and the default font is not part of the stored form, so it
        // returns to -1.
        EXPECT_FALSE(back.IsModified());
        EXPECT_EQ(back.GetGrowth(), 0);
        EXPECT_EQ(back.GetDefaultFont(), -1);
    }
}

TEST_F(ColumnTest, OlderVersions)
{
    const OldColumnFields f;
    for (std::uint16_t v = 1; v <= 4; ++v) {
        Column back;
        LoadObject(OldColumn(v, f).bytes, back);
        SCOPED_TRACE(v);
        EXPECT_STREQ(back.GetTag(), "TI");
        EXPECT_EQ(back.GetWidth(), 120);
        EXPECT_EQ(back.GetSortType(), -2);
        EXPECT_EQ(back.GetSortRank(), 1);
        EXPECT_EQ(back.GetColumnId(), 4);
        EXPECT_TRUE(back.IsVisible());
        // The upper flag bits count from version 4 on; the same 0x301 in an older column must
        // leave both settings off.
        EXPECT_EQ(back.GetFurtherFlag(), v > 3);
        EXPECT_EQ(back.GetLinkFullText(), v > 3);
        EXPECT_EQ(back.GetDisplayKind(), v > 1 ? 3 : 0);
        if (v > 2) {
            EXPECT_STREQ(back.GetNote(), "note");
            EXPECT_EQ(back.GetOccurrences(), 12);
        }
        EXPECT_EQ(back.GetExtraWord(), v > 3 ? 1 : 0);
        // A column read from a version before 4 is given growth 1, while one in the current
        // version has none.
        EXPECT_EQ(back.GetGrowth(), v < 4 ? 1 : 0);
    }
    OldColumnFields hidden = f;
    hidden.flags = 0x200; // bit 0 clear: hidden from version 4, visible before
    Column v3, v4;
    LoadObject(OldColumn(3, hidden).bytes, v3);
    LoadObject(OldColumn(4, hidden).bytes, v4);
    EXPECT_TRUE(v3.IsVisible());
    EXPECT_FALSE(v4.IsVisible());
    EXPECT_TRUE(v4.GetLinkFullText());
}

TEST_F(ColumnTest, OldUserColumnTags)
{
    OldColumnFields f;
    // A tag made of two digits gets the "^" in front that user columns carry, so "07" becomes
    // "^07". "7A" is not all digits and must stay as it is.
    f.tag = "07";
    Column digits;
    LoadObject(OldColumn(4, f).bytes, digits);
    EXPECT_STREQ(digits.GetTag(), "^07");
    f.tag = "7A";
    Column other;
    LoadObject(OldColumn(4, f).bytes, other);
    EXPECT_STREQ(other.GetTag(), "7A");
}

TEST_F(ColumnTest, StoredSubColumns)
{
    OldColumnFields sub;
    sub.tag = "sub1";
    sub.title = "Sub";
    // Each sub-column carries its own version number, so a version 3 column may hold one of
    // version 2 and one of version 4, each read by its own layout.
    const std::vector<StoredBytes> subs = {OldColumn(2, sub), OldColumn(4, sub)};
    Column back;
    LoadObject(OldColumn(3, OldColumnFields(), &subs).bytes, back);
    ASSERT_NE(back.GetSubColumns(), nullptr);
    ASSERT_EQ(back.GetSubColumns()->Count(), 2);
    EXPECT_STREQ(back.GetSubColumns()->GetColumn(1)->GetTitle(), "Sub");
}

TEST_F(ColumnTest, SettersAndCopies)
{
    Column column(Spec("Title", "TI"), 2, 0);
    // A column made from a definition starts out modified, so the flag is cleared before each
    // check that depends on it.
    column.SetModified(false);
    EXPECT_FALSE(column.SetTitle("Title"));
    EXPECT_FALSE(column.IsModified());
    // A change of case alone counts as a change.
    EXPECT_TRUE(column.SetTitle("title"));
    EXPECT_TRUE(column.IsModified());
    column.SetModified(false);
    // Null on null changes nothing, but null to "" does, since the two are distinct notes.
    EXPECT_TRUE(column.SetNote(nullptr) == false);
    EXPECT_TRUE(column.SetNote(""));
    EXPECT_FALSE(column.SetWidth(100));
    EXPECT_TRUE(column.SetWidth(101));
    column.SetModified(false);
    column.IncrementOccurrences();
    EXPECT_EQ(column.GetOccurrences(), 1);
    EXPECT_TRUE(column.IsModified());
    column.DecrementOccurrences();
    EXPECT_EQ(column.GetOccurrences(), 0);
    column.SetGrowth(Column::kGrowthAppendAnew);
    // Adding 4 must not alter a growth of kGrowthAppendAnew; it stays until ClearGrowth.
    column.AddGrowth(4);
    EXPECT_EQ(column.GetGrowth(), Column::kGrowthAppendAnew);
    column.ClearGrowth();
    EXPECT_EQ(column.GetGrowth(), 0);

    Column table(Spec("T\n10\tA\t20\tB", "TAB"), 1, 0);
    table.SetOccurrences(12);
    Column copy;
    EXPECT_TRUE(copy.CopyFrom(&table));
    // A null source is refused and leaves the copy as it was, which the comparison below confirms.
    EXPECT_FALSE(copy.CopyFrom(nullptr));
    ExpectSameStored(copy, table);
    // The 12 occurrences of the source are not taken over; the copy starts from 0.
    EXPECT_EQ(copy.GetOccurrences(), 0);
    EXPECT_EQ(copy.GetGrowth(), 0);
    EXPECT_FALSE(copy.IsModified());
    // The copy has a sub-column list of its own, so later edits to one column do not reach the
    // other.
    EXPECT_NE(copy.GetSubColumns(), table.GetSubColumns());
}

TEST_F(ColumnTest, ColumnList)
{
    ColumnList list;
    Column* title = list.AddColumn(std::make_unique<Column>(Spec("Title", "TI"), 0, 0));
    Column* user = list.AddColumn(std::make_unique<Column>(Spec("Untitled", "^01"), 1, 0));
    Column* notUser = list.AddColumn(std::make_unique<Column>(Spec("Other", "AB"), 2, 0));
    notUser->SetVisible(false);
    notUser->SetSortRank(1);
    list.AddColumn(std::make_unique<Column>(Spec("Untitled2", "XY"), 3, 0))->SetVisible(false);
    // The search by title ignores case but looks at user columns, those with a "^" tag, so "other"
    // with tag AB is not found. The search by tag is case-sensitive.
    EXPECT_EQ(list.FindUserColumnByTitle("untitled"), user);
    EXPECT_EQ(list.FindUserColumnByTitle("other"), nullptr);
    EXPECT_EQ(list.FindByTag("TI"), title);
    EXPECT_EQ(list.FindByTag("ti"), nullptr);
    EXPECT_EQ(list.IndexOfTag("AB"), 2);
    EXPECT_EQ(list.IndexOf(notUser), 2);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_EQ(list.CountVisible(), 2);
    // Title and Untitled are visible, and Other counts through its sort rank although hidden.
    // Untitled2 is neither visible nor sorted.
    EXPECT_EQ(list.CountVisibleOrSorted(), 3);
    EXPECT_EQ(list.GetColumn(4), nullptr);
    EXPECT_EQ(list.RemoveColumn(user, 2), nullptr);
    // The later columns move up: Other goes from index 2 to 1.
    EXPECT_EQ(list.GetColumn(1), notUser);
    EXPECT_STREQ(SortTypeName(8), "Drug name");
    EXPECT_EQ(SortTypeName(10), nullptr);
}

TEST_F(ColumnTest, CreateCellsGivesEveryRowACell)
{
    RowList rows;
    for (int i = 0; i < 2; ++i) {
        Row* row = rows.AddRow(nullptr);
        for (int c = 0; c < 3; ++c)
            row->AddTextCell("x");
        // Cleared so that the check below sees the change made by CreateCells and not the one from
        // adding the cells.
        row->SetModified(false);
    }
    Column column;
    // The column id is also the cell index. The rows have cells 0 to 2, so id 3 puts the new cell
    // right behind them.
    column.SetColumnId(3);
    EXPECT_TRUE(column.CreateCells(&rows));
    for (int i = 0; i < 2; ++i) {
        Row* row = rows.GetRow(i);
        ASSERT_EQ(row->GetCellCount(), 4);
        EXPECT_EQ(row->GetCell(3)->GetEntry(0)->GetFont(), 1);
        EXPECT_EQ(row->GetCell(3)->GetEntry(0)->GetText(), nullptr);
        EXPECT_EQ(row->GetCell(3)->GetColumn(), &column);
        EXPECT_EQ(row->GetGrowth(), Row::kGrowthAppendAnew);
        EXPECT_TRUE(row->IsModified());
    }
    RowList empty;
    empty.AddRow(nullptr);
    Column first;
    first.CreateCells(&empty);
    // Column id 0 gives font 0 where id 3 gave font 1, the same rule as for the default font.
    EXPECT_EQ(empty.GetRow(0)->GetCell(0)->GetEntry(0)->GetFont(), 0);
}

TEST_F(ColumnTest, HostileBytes)
{
    Column table(Spec("T\n10\tA\t20\tB", "TAB"), 1, 0);
    table.SetNote("n");
    // For n bytes this makes 4n runs: n cuts and three changes to each byte. Some must end
    // normally, such as a changed letter in a title; a reader that refused everything would fail
    // here.
    EXPECT_GT(RunHostileObjectReads<Column>(StoreObject(table)), 0);
    RunHostileObjectReads<Column>(OldColumn(1, OldColumnFields()).bytes);
    // A sub-column count far beyond the input is refused before anything is made.
    StoredBytes huge;
    // All fields are well-formed up to the list, which claims 0xFFFF sub-columns but is followed
    // by just one position word.
    huge.Begin("Column", 4).Str("T").Str("T").U16(0).U16(0).U16(0).U16(0).U16(0).U16(1).U16(0)
        .NoStr().U16(0).U16(0).U16(1).U16(0xFFFF).U16(1);
    huge.End();
    Column back;
    EXPECT_THROW(LoadObject(huge.bytes, back), XStreamError);
}

TEST_F(ColumnTest, DeeplyNestedSubColumnsAreRefused)
{
    // Columns nested far deeper than any writer makes: the stream's nesting bound refuses
    // them with a stream error instead of exhausting the stack.
    std::string inner = OldColumn(4, OldColumnFields()).bytes;
    // Each pass wraps the bytes so far as the single sub-column of a new column, which makes 101
    // levels with the innermost. Marker, count and position are all 1 and match the content, so
    // the depth is what the reader has to refuse.
    for (int depth = 0; depth < 100; ++depth) {
        StoredBytes b;
        b.Begin("Column", 4).Str("T").Str("T").U16(0).U16(0).U16(0).U16(0).U16(0).U16(1).U16(0)
            .NoStr().U16(0).U16(0).U16(1).U16(1).U16(1).Append(inner);
        inner = b.End().bytes;
    }
    Column back;
    EXPECT_THROW(LoadObject(inner, back), XStreamError);
}

} // namespace
