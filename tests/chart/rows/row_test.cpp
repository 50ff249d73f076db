/*
 * Tests chart rows and the RowList that holds them, with most weight on how a row is stored. Rows
 * go out through StoreObject and back through LoadObject, and OldRowBytes puts together the stored
 * forms of versions 1 to 4 around a given cell list. Growth records that a row no longer fits its
 * stored place, so the tests follow it through reading, repairs and URL changes. A header-only
 * write depends on cells stored earlier by the same Row object and must leave them, and whatever
 * follows them, untouched. The remaining tests cover cells made from columns, attaching columns
 * after a read, and numbering and reordering rows.
 */
#include "chart/rows/row.h"

#include "cells/cellbytes.h"
#include "chart/columns/column.h"
#include "chartmodeltesting.h"
#include "records/definitions/dbinfolist.h"
#include "records/document/tagitem.h"

namespace {

class RowTest : public ChartModelTest {};

struct OldRowFields {
    std::uint32_t key = 17;
    int db = 2, image = 3, flags = 1, flags2 = 1, status = 3, word1 = 8, word2 = 9;
    // A stored URL starts with "-", which marks it as set; an empty string means none is stored.
    std::string url = "-http://x";
};

// A stored row of the given version around a cell list.
std::string OldRowBytes(std::uint16_t version, const OldRowFields& f, const StoredBytes& cells)
{
    StoredBytes b;
    b.Begin("Row", version).U32(f.key);
    // The fields stand in stream order, so the status of version 2 comes after the flags that
    // version 1 already had. Up to the cells, the header data takes 8 bytes in version 1, 12 in
    // version 2 and 14 in version 3; version 4 adds two words and a string.
    if (version > 1)
        b.U16(static_cast<std::uint16_t>(f.db));
    if (version > 2)
        b.U16(static_cast<std::uint16_t>(f.image));
    b.U16(static_cast<std::uint16_t>(f.flags)).U16(static_cast<std::uint16_t>(f.flags2));
    if (version > 1)
        b.U16(static_cast<std::uint16_t>(f.status));
    if (version > 3)
        b.U16(static_cast<std::uint16_t>(f.word1)).U16(static_cast<std::uint16_t>(f.word2)).Str(f.url);
    return b.Append(cells).End().bytes;
}

StoredBytes OneTextCell(const char* text)
{
    // 4 and 2 are the current forms of cell and entry: a version 4 row around them reads back with
    // no growth.
    return CellList({OldCell(4, 0, 0, 0, EntryList({OldEntry(2, std::string(text), 0)}))});
}

// The two further words are left out because they do not come back the same: -1 is read as 65535.
// The round trip test compares them separately.
void ExpectSameHeader(const Row& a, const Row& b)
{
    EXPECT_EQ(a.GetRecordKey(), b.GetRecordKey());
    EXPECT_EQ(a.GetDatabaseIndex(), b.GetDatabaseIndex());
    EXPECT_EQ(a.GetImageNumber(), b.GetImageNumber());
    EXPECT_EQ(a.IsVisible(), b.IsVisible());
    EXPECT_EQ(a.GetFurtherFlag1(), b.GetFurtherFlag1());
    EXPECT_EQ(a.GetFurtherFlag2(), b.GetFurtherFlag2());
    EXPECT_EQ(a.IsGroupStart(), b.IsGroupStart());
    EXPECT_EQ(a.GetStatus(), b.GetStatus());
    EXPECT_EQ(a.GetStoredUrl(), b.GetStoredUrl());
}

TEST_F(RowTest, Defaults)
{
    Row row;
    EXPECT_TRUE(row.IsVisible());
    EXPECT_EQ(row.GetStatus(), 1);
    EXPECT_EQ(row.GetRecordKey(), 0);
    EXPECT_EQ(row.GetDatabaseIndex(), 0);
    EXPECT_EQ(row.GetImageNumber(), 0);
    // -1 marks a further word that was not set.
    EXPECT_EQ(row.GetFurtherWord1(), -1);
    EXPECT_EQ(row.GetFurtherWord2(), -1);
    EXPECT_EQ(row.GetGrowth(), 0);
    EXPECT_EQ(row.GetCellCount(), 0);
    EXPECT_FALSE(row.IsModified());
}

TEST_F(RowTest, RoundTripOfVersion4)
{
    struct Case {
        const char* name;
        std::function<void(Row&)> set;
    };
    const Case cases[] = {
        {"new row", [](Row&) {}},
        {"full header", [](Row& r) {
             r.SetRecordKey(123456789);
             r.SetDatabaseIndex(4);
             r.SetImageNumber(12);
             r.SetVisible(false);
             r.SetFurtherFlags(true, true);
             r.SetGroupStart(true);
             r.SetStatus(6);
             r.SetFurtherWords(100, 200);
             r.SetPublisherUrl("http://example.org/a");
         }},
        {"user row", [](Row& r) { r.SetDatabaseIndex(-1); }},
        {"empty user URL", [](Row& r) { r.SetPublisherUrl(""); }},
        {"cells", [](Row& r) {
             r.AddTextCell("Title\r\nline two");
             r.AddTextCell("second");
             r.AddImageCell(nullptr);
             r.GetCell(2)->SetImageNumber(5);
         }},
    };
    // Each case is stored from one row and read into a fresh one, so nothing carries over between
    // cases.
    for (const Case& c : cases) {
        Row row;
        c.set(row);
        Row back;
        LoadObject(StoreObject(row), back);
        SCOPED_TRACE(c.name);
        ExpectSameHeader(back, row);
        // The words are stored in 16 bits and read back without sign, so an unset -1 must compare
        // equal to 65535.
        EXPECT_EQ(back.GetFurtherWord1(), row.GetFurtherWord1() & 0xFFFF);
        EXPECT_EQ(back.GetFurtherWord2(), row.GetFurtherWord2() & 0xFFFF);
        ASSERT_EQ(back.GetCellCount(), row.GetCellCount());
        for (int i = 0; i < row.GetCellCount(); ++i) {
            EXPECT_EQ(back.GetCell(i)->GetKind(), row.GetCell(i)->GetKind());
            EXPECT_EQ(back.GetCell(i)->GetImageNumber(), row.GetCell(i)->GetImageNumber());
            // Text is compared for text cells; for image cells the kind and image number checked
            // above have to agree.
            if (!row.GetCell(i)->IsImageCell()) {
                EXPECT_STREQ(back.GetCell(i)->GetEntry(0)->GetText(),
                             row.GetCell(i)->GetEntry(0)->GetText());
            }
        }
        EXPECT_FALSE(back.IsModified());
        EXPECT_EQ(back.GetGrowth(), 0);
    }
}

TEST_F(RowTest, AUserRowsDatabaseIndexNeverNamesADatabase)
{
    Row row;
    row.SetDatabaseIndex(-1);
    const std::string bytes = StoreObject(row);
    // Two bytes, the three letters of "Row", a two-byte version and a four-byte key come first,
    // which puts the database word at offset 11.
    EXPECT_EQ(bytes.substr(2 + 3 + 2 + 4, 2), std::string("\xFF\xFF", 2)); // stored as 0xFFFF
    Row back;
    LoadObject(bytes, back);
    EXPECT_EQ(back.GetDatabaseIndex(), Row::kNoDatabase);
    DBInfoList databases;
    // Three databases give the valid indexes 0 to 2, so 2 is the last that is found and 3 already
    // gives null.
    for (int i = 0; i < 3; ++i)
        databases.AddNew();
    EXPECT_EQ(DatabaseFor(databases, back), nullptr);
    back.SetDatabaseIndex(2);
    EXPECT_EQ(DatabaseFor(databases, back), databases.GetAt(2));
    back.SetDatabaseIndex(3);
    EXPECT_EQ(DatabaseFor(databases, back), nullptr);
    // Any negative index given here ends up as kNoDatabase, not as the number passed in.
    back.SetDatabaseIndex(-7);
    EXPECT_EQ(back.GetDatabaseIndex(), Row::kNoDatabase);
}

TEST_F(RowTest, OlderVersions)
{
    const OldRowFields f;
    for (std::uint16_t v = 1; v <= 4; ++v) {
        Row back;
        // An earlier value shows that reading resets the URL: versions without one must leave it
        // empty, not keep this text.
        back.SetPublisherUrl("keep?");
        LoadObject(OldRowBytes(v, f, OneTextCell("cell")), back);
        SCOPED_TRACE(v);
        EXPECT_EQ(back.GetRecordKey(), 17);
        EXPECT_EQ(back.GetDatabaseIndex(), v > 1 ? 2 : 0);
        EXPECT_EQ(back.GetImageNumber(), v > 2 ? 3 : 0);
        // Version 1 stores no status, so the row has the default 1.
        EXPECT_EQ(back.GetStatus(), v > 1 ? 3 : 1);
        EXPECT_EQ(back.GetFurtherWord1(), v > 3 ? 8 : -1);
        EXPECT_EQ(back.GetFurtherWord2(), v > 3 ? 9 : -1);
        EXPECT_EQ(back.GetStoredUrl(), v > 3 ? "-http://x" : "");
        // The two flag words are both 1 and together give a visible row that starts a group.
        EXPECT_TRUE(back.IsVisible());
        EXPECT_TRUE(back.IsGroupStart());
        EXPECT_STREQ(back.GetCellEntry(0, 0)->GetText(), "cell");
        // An older (shorter) stored row is appended at its next write, never written over
        // the object stored after it.
        EXPECT_EQ(back.GetGrowth(), v < 4 ? 1 : 0);
        EXPECT_FALSE(back.IsModified());
    }
    // A current row with cells of an older form grows too.
    Row old;
    LoadObject(OldRowBytes(4, f, CellList({OldCell(2, 0, 0, 0, EntryList({OldEntry(1, std::string("x"), 0)}))})),
               old);
    EXPECT_EQ(old.GetGrowth(), 1);
}

TEST_F(RowTest, RepairedCellsMarkTheRowForAppending)
{
    Row back;
    // The entry has no text, which the reader repairs.
    LoadObject(OldRowBytes(4, OldRowFields(),
                           CellList({OldCell(4, 0, 0, 0, EntryList({OldEntry(2, std::nullopt, 0)}))})),
               back);
    // The repair moves the mark from the cell list to the row: the list is clean again, while the
    // row is modified and will be appended anew instead of written in place.
    EXPECT_TRUE(back.IsModified());
    EXPECT_EQ(back.GetGrowth(), Row::kGrowthAppendAnew);
    EXPECT_FALSE(back.GetCells()->IsModified());
}

TEST_F(RowTest, HeaderOnlyRewriteKeepsTheStoredCells)
{
    Row row;
    row.SetRecordKey(5);
    row.AddTextCell("keep me");
    std::stringstream file;
    opstream os(file);
    // With a value in front, the row does not start at offset 0, so a rewrite that assumed the
    // start of the stream would show.
    os.writeU32(0xAAAAAAAA); // something before the row
    const std::int64_t at = os.tellp();
    os.writeObject(row);
    os.writeU32(0xBBBBBBBB); // the object stored after it
    const std::string before = file.str();

    // Visibility and status are stored in fixed-size words, so the new header is as long as the
    // old one. The cell text changes too, to show that the cells are not written.
    row.SetVisible(false);
    row.SetStatus(3);
    row.GetCell(0)->GetEntry(0)->SetText("changed in memory only");
    // The stream has to stand at the row's old start before the header-only write.
    os.seekp(at);
    row.SetHeaderOnly(true);
    os.writeObject(row);
    ASSERT_TRUE(os.good());
    // The request holds for one write; the next one stores the whole row again unless it is set
    // anew.
    EXPECT_FALSE(row.IsHeaderOnly());
    const std::string after = file.str();
    // Equal length and an unchanged last word show that the write stopped before the object behind
    // the row.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(after.size() - 4), before.substr(before.size() - 4));

    std::istringstream in(after);
    ipstream is(in);
    is.seekg(at);
    Row back;
    is.readObject(back);
    EXPECT_FALSE(back.IsVisible());
    EXPECT_EQ(back.GetStatus(), 3);
    // The new header is read together with the old cells, since the text changed in memory never
    // reached the stream.
    EXPECT_STREQ(back.GetCellEntry(0, 0)->GetText(), "keep me");
}

TEST_F(RowTest, AHeaderOnlyRewriteThatWouldNotFitFailsTheStream)
{
    Row row;
    row.AddTextCell("cells");
    std::stringstream file;
    opstream os(file);
    os.writeObject(row);
    // The URL is part of the header. A longer one would run into the stored cells, so the write
    // must fail the stream instead of overwriting them.
    row.SetPublisherUrl("a longer header");
    os.seekp(0);
    row.SetHeaderOnly(true);
    os.writeObject(row);
    EXPECT_TRUE(os.fail());
    // A row whose stored cells are unknown cannot be rewritten header-only either.
    Row fresh;
    std::stringstream other;
    opstream os2(other);
    fresh.SetHeaderOnly(true);
    os2.writeObject(fresh);
    EXPECT_TRUE(os2.fail());
}

TEST_F(RowTest, PublisherUrl)
{
    Row row;
    FakeChartHost host;
    host.recordUrl = "http://record";
    row.SetRecordKey(1);
    // The first call asks the host for the record and the row keeps the answer, so the second call
    // leaves recordReads at 1.
    EXPECT_STREQ(row.GetPublisherUrl(&host), "http://record");
    EXPECT_STREQ(row.GetPublisherUrl(&host), "http://record");
    EXPECT_EQ(host.recordReads, 1);
    // An empty URL that was set is stored as "-", which keeps it apart from one never looked up;
    // the host's URL is no longer used. The return value tells whether something changed, so
    // setting the same again gives false.
    EXPECT_TRUE(row.SetPublisherUrl(""));
    EXPECT_EQ(row.GetStoredUrl(), "-");
    EXPECT_STREQ(row.GetPublisherUrl(&host), "");
    EXPECT_FALSE(row.SetPublisherUrl(""));
    EXPECT_TRUE(row.IsModified());

    Row user;
    EXPECT_EQ(user.GetPublisherUrl(&host), nullptr); // key 0: no record
    EXPECT_EQ(host.recordReads, 1);
    Row growth;
    growth.SetPublisherUrl("0123456789");
    // Ten characters and the leading "-" make 11. The twelve characters set next add the
    // difference of 2, which gives 13 and not 24.
    EXPECT_EQ(growth.GetGrowth(), 11);
    growth.SetPublisherUrl("012345678901");
    EXPECT_EQ(growth.GetGrowth(), 13);
    // Once a row is to be appended anew, neither adding to the growth nor setting it to 0 undoes
    // that; ClearGrowth does.
    growth.SetGrowth(Row::kGrowthAppendAnew);
    growth.AddGrowth(5);
    EXPECT_EQ(growth.GetGrowth(), Row::kGrowthAppendAnew);
    growth.SetGrowth(0);
    EXPECT_EQ(growth.GetGrowth(), Row::kGrowthAppendAnew);
    growth.ClearGrowth();
    EXPECT_EQ(growth.GetGrowth(), 0);
}

TEST_F(RowTest, StatusTextsAndTitle)
{
    Row row;
    // 4 and the out-of-range 0 share the text "Unknown".
    const std::pair<int, const char*> texts[] = {{1, "Unchanged"}, {2, "Added"}, {3, "Updated"},
                                                {4, "Unknown"},   {5, "User Data Changed"},
                                                {6, "Not in Added Results"}, {0, "Unknown"}};
    for (auto [status, text] : texts) {
        row.SetStatus(status);
        EXPECT_STREQ(row.GetStatusText(), text);
    }
    EXPECT_STREQ(row.GetTitle(), "");
    row.AddTextCell("First line\r\nSecond");
    // The title is the text of the first cell up to its line break, and empty while the row has no
    // cells.
    EXPECT_STREQ(row.GetTitle(), "First line");
    EXPECT_EQ(row.GetCell(0)->GetEntry(0)->GetFont(), 0);
    row.AddTextCell("x");
    // A text cell after the first gets font 1, the first one font 0.
    EXPECT_EQ(row.GetCell(1)->GetEntry(0)->GetFont(), 1);
}

TEST_F(RowTest, CreateCellsAndAttachColumns)
{
    ColumnList columns;
    ColumnSpec spec;
    spec.tag = "TI";
    spec.title = "Title";
    columns.AddColumn(std::make_unique<Column>(spec, 0, 0))->SetDefaultFont(-1);
    spec.tag = "AU";
    columns.AddColumn(std::make_unique<Column>(spec, 1, 0));
    Row row;
    // Without a record the row still gets one cell per column, each with an entry whose text is
    // null, so GetCellEntry can be used on it.
    row.CreateCells(nullptr, &columns);
    ASSERT_EQ(row.GetCellCount(), 2);
    EXPECT_EQ(row.GetCellEntry(0, 0)->GetText(), nullptr);
    EXPECT_EQ(row.GetCellEntry(0, 0)->GetFont(), 0);
    EXPECT_EQ(row.GetCellEntry(1, 0)->GetFont(), 1);
    EXPECT_EQ(row.GetCell(1)->GetColumn(), columns.GetColumn(1));
    EXPECT_TRUE(row.IsModified());

    TagDoc record;
    // The item is matched by tag, not by order: AU is the record's first item but the second
    // column.
    record.AddItem(std::make_unique<TagItem>("AU", "Smith"));
    Row filled;
    filled.CreateCells(&record, &columns);
    EXPECT_STREQ(filled.GetCellEntry(1, 0)->GetText(), "Smith");

    // After reading, columns are attached: fonts applied, images resolved, flags cleared.
    Row stored;
    stored.AddTextCell("a");
    stored.AddImageCell(nullptr);
    // An image cell is stored with its number. The picture itself is found when columns are
    // attached, where 1 names the first image added to the host.
    stored.GetCell(1)->SetImageNumber(1);
    Row back;
    LoadObject(StoreObject(stored), back);
    back.GetCell(0)->GetEntry(0)->SetFont(-1);
    back.GetCell(0)->SetHighlight(1);
    FakeChartHost host;
    ImageReference* image = host.AddImage(32, 32);
    back.AttachColumns(&host, &columns);
    EXPECT_EQ(back.GetCell(0)->GetColumn(), columns.GetColumn(0));
    EXPECT_EQ(back.GetCell(0)->GetEntry(0)->GetFont(), -1); // column default -1: unchanged
    EXPECT_EQ(back.GetCell(1)->GetPicture().GetImage(), image);
    EXPECT_TRUE(back.HasVisibleImageCell());
    Row header;
    EXPECT_TRUE(header.CopyHeaderFrom(&back));
    // A null source is refused and leaves the header as it was, which the comparison after it
    // confirms.
    EXPECT_FALSE(header.CopyHeaderFrom(nullptr));
    ExpectSameHeader(header, back);
}

TEST_F(RowTest, CellsRemovedThroughTheListAreNeverAnsweredAgain)
{
    Row row;
    row.AddTextCell("a");
    row.AddTextCell("b");
    ChartCell* first = row.GetCell(0);
    // This lookup comes before the removal on purpose: if the row remembered the cell it found,
    // the next lookup could answer with the removed one.
    EXPECT_STREQ(row.GetCellEntry(0, 0)->GetText(), "a");
    EXPECT_EQ(row.GetCells()->RemoveCell(first, 2), nullptr);
    EXPECT_STREQ(row.GetCellEntry(0, 0)->GetText(), "b");
    // The cell remains but has no entries, so the lookup gives null.
    row.GetCell(0)->GetEntryList()->Clear();
    EXPECT_EQ(row.GetCellEntry(0, 0), nullptr);
}

TEST_F(RowTest, RowList)
{
    RowList rows;
    EXPECT_EQ(rows.GetRow(0), nullptr);
    Row* a = rows.AddRow(nullptr);
    Row* b = rows.AddRow(nullptr);
    Row* c = rows.AddRow(nullptr);
    b->SetVisible(false);
    // Visible rows are numbered from 1 without gaps and hidden ones get 0, so a and c become 1 and
    // 2. The numbers are set by this call, so it has to follow the change in visibility.
    rows.NumberRows();
    EXPECT_EQ(a->GetDisplayNumber(), 1);
    EXPECT_EQ(b->GetDisplayNumber(), 0);
    EXPECT_EQ(c->GetDisplayNumber(), 2);
    EXPECT_EQ(rows.CountVisible(), 2);
    EXPECT_EQ(rows.GetRow(1), b);
    EXPECT_EQ(rows.GetRow(3), nullptr);
    a->AddTextCell("x");
    EXPECT_STREQ(rows.GetCellEntry(0, 0, 0)->GetText(), "x");
    // The second row has no cells, and asking for one gives null.
    EXPECT_EQ(rows.GetCell(1, 0), nullptr);
    EXPECT_EQ(rows.RemoveRow(b, 2), nullptr);
    // Removing b moves c up to index 1.
    EXPECT_EQ(rows.GetRow(1), c);
    Row* inserted = rows.InsertRow(0, nullptr);
    EXPECT_EQ(rows.GetRow(0), inserted);
    rows.Flush();
    EXPECT_EQ(rows.Count(), 0);
}

TEST_F(RowTest, HostileBytes)
{
    Row row;
    row.SetRecordKey(3);
    row.SetPublisherUrl("u");
    row.AddTextCell("a");
    row.AddImageCell(nullptr);
    EXPECT_GT(RunHostileObjectReads<Row>(StoreObject(row)), 0);
    // Version 1 is the shortest stored form and version 3 the last one without the further words
    // and URL.
    RunHostileObjectReads<Row>(OldRowBytes(1, OldRowFields(), OneTextCell("v1")));
    RunHostileObjectReads<Row>(OldRowBytes(3, OldRowFields(), OneTextCell("v3")));
}

} // namespace

TEST(RowListReorder, PutsTheRowsInTheGivenOrderOrChangesNothing)
{
    RowList rows;
    std::vector<Row*> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(rows.AddRow(nullptr));
        made.back()->SetRecordKey(i + 1);
    }
    // The list takes the same Row objects in a new order, so the pointers in made stay usable and
    // can be compared by address.
    ASSERT_TRUE(rows.Reorder({made[2], made[0], made[3], made[1]}));
    EXPECT_EQ(rows.GetRow(0), made[2]);
    EXPECT_EQ(rows.GetRow(3), made[1]);
    const std::vector<std::vector<Row*>> refused = {
        {made[0], made[1], made[2]},             // one short
        {made[0], made[0], made[1], made[2]},    // a row twice
        {made[0], made[1], made[2], nullptr},    // not a row of the list
    };
    for (const auto& order : refused) {
        EXPECT_FALSE(rows.Reorder(order));
        // The order from the successful call must still stand after each refusal.
        EXPECT_EQ(rows.GetRow(0), made[2]);
        EXPECT_EQ(rows.GetRow(1), made[0]);
        EXPECT_EQ(rows.Count(), 4);
    }
}
