// Combining charts imported from two STN sessions: the same record in both keeps its newest
// version, records of one session only are unchanged or added, the user's own columns are
// joined, charts of two databases share columns through the groups file, and the combined
// chart opens untitled while the source charts stay as they were.
#include "combine/combinetesting.h"

#include "chart/file/chartdocheader.h"

#include <gtest/gtest.h>

namespace {

using combinetest::CombineTest;

// The first two sessions share the records 2004123456 and 2004133333, and each has one record of
// its own. The third is from another database and serves the tests of mixed charts.
constexpr const char* kFirst = "combine/stn_medline_first.txt";
constexpr const char* kAdded = "combine/stn_medline_added.txt";
constexpr const char* kCaplus = "combine/stn_caplus_added.txt";

// The record is read from the chart by way of the row. A row without one gives "(no record)", so a
// comparison fails with a readable text and not with a crash.
std::string AccessionOf(ChartDoc& chart, const Row& row)
{
    std::unique_ptr<TagDoc> record = chart.GetRowRecord(row);
    return record ? record->GetAccession() : "(no record)";
}

// The numbers are listed in row order, so one comparison checks the count, the order and the
// record behind each row.
std::vector<std::string> Accessions(ChartDoc& chart)
{
    std::vector<std::string> out;
    for (int r = 0; r < chart.GetRows().Count(); ++r)
        out.push_back(AccessionOf(chart, *chart.GetRows().GetRow(r)));
    return out;
}

// The newest version may be in either chart. That of 2004123456 is in the later chart, so the row
// gets status 3 and its changed title mark 1. That of 2004133333 is already in the first chart, so
// the row stays at status 1 although the later chart holds the record too.
TEST_F(CombineTest, NewestVersionWinsAndRowsAreMarked)
{
    ChartDoc& first = ImportChart(kFirst);
    ChartDoc& added = ImportChart(kAdded);
    ChartDoc* combined = Combine({&first, &added});
    ASSERT_NE(combined, nullptr) << error_;

    // The first chart's rows in their order, then the record only the later chart has.
    EXPECT_EQ(Accessions(*combined),
              (std::vector<std::string>{"2004123456", "2004133333", "2004144444", "2004155555"}));
    struct Case {
        const char* accession;
        int status;
        const char* text;
        const char* title;
        int titleMark;
    };
    const Case cases[] = {
        {"2004123456", 3, "Updated", "Aspirin in the primary prevention of cardiovascular disease: a revision.", 1},
        {"2004133333", 1, "Unchanged", "Platelet reactivity after low-dose aspirin.", 0},
        {"2004144444", 1, "Unchanged", "Aspirin and clopidogrel after ischaemic stroke.", 0},
        {"2004155555", 2, "Added", "Aspirin resistance in diabetic patients.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accession);
        const Row* row = RowOf(*combined, c.accession);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetStatus(), c.status);
        EXPECT_STREQ(row->GetStatusText(), c.text);
        // The status is kept twice, as the row's number and as text in the "#ROWSTAT" cell, and
        // the two have to agree.
        EXPECT_EQ(Cell(*combined, *row, "#ROWSTAT"), c.text);
        EXPECT_EQ(Cell(*combined, *row, "TI"), c.title);
        EXPECT_EQ(CellOf(*combined, *row, "TI")->GetChangeMark(), c.titleMark);
        // A field the later version did not change is not marked.
        EXPECT_EQ(CellOf(*combined, *row, "AU")->GetChangeMark(), 0);
    }
    // The combine's own status column is there, hidden; a single database needs no "#DBNAME".
    const Column* status = combined->GetColumns().FindByTag("#ROWSTAT");
    ASSERT_NE(status, nullptr);
    EXPECT_STREQ(status->GetTitle(), "Row Status");
    EXPECT_FALSE(status->IsVisible());
    EXPECT_EQ(combined->GetColumns().FindByTag("#DBNAME"), nullptr);
    EXPECT_EQ(combined->GetDatabases().Count(), 1);
}

// Without the option 2004144444 has status 1, as the test above shows. With it the row gets 6,
// which tells the user that the later search did not find the record.
TEST_F(CombineTest, MarkNotInResultsMarksRecordsOnlyTheFirstChartHas)
{
    ChartDoc& first = ImportChart(kFirst);
    ChartDoc& added = ImportChart(kAdded);
    MergeOptions options;
    options.markNotInResults = true;
    ChartDoc* combined = Combine({&first, &added}, options);
    ASSERT_NE(combined, nullptr) << error_;
    const Row* only = RowOf(*combined, "2004144444");
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->GetStatus(), 6);
    EXPECT_EQ(Cell(*combined, *only, "#ROWSTAT"), "Not in Added Results");
    // A record in both charts is not touched by the option.
    EXPECT_EQ(RowOf(*combined, "2004133333")->GetStatus(), 1);
}

TEST_F(CombineTest, TheOrderOfTheChartsChoosesTheBase)
{
    ChartDoc& first = ImportChart(kFirst);
    ChartDoc& added = ImportChart(kAdded);
    // Only the order of the charts is changed. The rows of the new base come first, in their own
    // order, and 2004144444, which the other chart alone has, follows. The dates still decide
    // which version is newest, so the statuses of the two shared records change places.
    ChartDoc* combined = Combine({&added, &first});
    ASSERT_NE(combined, nullptr) << error_;
    EXPECT_EQ(Accessions(*combined),
              (std::vector<std::string>{"2004155555", "2004123456", "2004133333", "2004144444"}));
    EXPECT_EQ(RowOf(*combined, "2004123456")->GetStatus(), 1); // the base holds the newest
    EXPECT_EQ(RowOf(*combined, "2004133333")->GetStatus(), 3); // the later chart does
    EXPECT_EQ(RowOf(*combined, "2004144444")->GetStatus(), 2);
}

// The options decide whether a row keeps the status its source chart gave it or gets the one the
// combine works out.
TEST_F(CombineTest, KeepChangeTypesLeaveTheSourceStatuses)
{
    ChartDoc& first = ImportChart(kFirst);
    ChartDoc& added = ImportChart(kAdded);
    // The user had set statuses in both charts.
    for (ChartDoc* chart : {&first, &added}) {
        // The charts get different numbers, 4 and 7, so a status found in the combined chart tells
        // which chart it came from.
        for (int r = 0; r < chart->GetRows().Count(); ++r)
            chart->GetRows().GetRow(r)->SetStatus(chart == &first ? 4 : 7);
        // The combine reads the chart files, so statuses set in memory have to be written and
        // flushed before it runs.
        chart->WriteRows(true);
        ASSERT_TRUE(chart->FlushChart());
    }
    struct Case {
        bool keepKey;
        bool keepAll;
        int updated;   // 2004123456, newest from the later chart
        int unchanged; // 2004133333, newest from the first chart
    };
    // With neither option the combine sets 3 and 1. With keepKeyChangeTypes the 4 of the first
    // chart stays but the 7 of the later one gives way to 3. With keepAllChangeTypes both the 7
    // and the 4 stay.
    for (const Case& c : {Case{false, false, 3, 1}, Case{true, false, 3, 4}, Case{false, true, 7, 4}}) {
        SCOPED_TRACE(testing::Message() << c.keepKey << c.keepAll);
        MergeOptions options;
        options.keepKeyChangeTypes = c.keepKey;
        options.keepAllChangeTypes = c.keepAll;
        ChartDoc* combined = Combine({&first, &added}, options);
        ASSERT_NE(combined, nullptr) << error_;
        EXPECT_EQ(RowOf(*combined, "2004123456")->GetStatus(), c.updated);
        EXPECT_EQ(RowOf(*combined, "2004133333")->GetStatus(), c.unchanged);
    }
}

// The titles "Notes" and "NOTES" are taken as one column, since case does not count here. The
// base's spelling is kept, and no second user column "^02" appears.
TEST_F(CombineTest, UserColumnsOfTheSameTitleAreJoined)
{
    ChartDoc& first = ImportChart(kFirst);
    ChartDoc& added = ImportChart(kAdded);
    AddUserColumn(first, "Notes", {{"2004123456", "relevant"}, {"2004144444", "read"}});
    AddUserColumn(added, "NOTES", {{"2004123456", "check claims"}, {"2004133333", "follow up"}});
    ChartDoc* combined = Combine({&first, &added});
    ASSERT_NE(combined, nullptr) << error_;

    const Column* notes = combined->GetColumns().FindByTag("^01");
    ASSERT_NE(notes, nullptr);
    EXPECT_STREQ(notes->GetTitle(), "Notes");
    EXPECT_EQ(combined->GetColumns().FindByTag("^02"), nullptr);
    struct Case {
        const char* accession;
        const char* text;
        int mark;
        int status;
    };
    // Mark 2 stands on a cell that took in a note from another version. For 2004123456 the record
    // itself is newer too, so the row stays at status 3. For 2004133333 only the note is new,
    // which gives status 5. The note on 2004144444 was in the base already and changes nothing.
    const Case cases[] = {
        // Newest version first.
        {"2004123456", "check claims\r\n/Also:/\r\nrelevant", 2, 3},
        // The user's note of an older version is carried across: the row's data changed.
        {"2004133333", "follow up", 2, 5},
        {"2004144444", "read", 0, 1},
        {"2004155555", "", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accession);
        const Row* row = RowOf(*combined, c.accession);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Cell(*combined, *row, "^01"), c.text);
        EXPECT_EQ(CellOf(*combined, *row, "^01")->GetChangeMark(), c.mark);
        EXPECT_EQ(row->GetStatus(), c.status);
    }
    EXPECT_STREQ(RowOf(*combined, "2004133333")->GetStatusText(), "User Data Changed");
}

// With joining switched off, the newest version's note replaces the older one and gets mark 1
// instead of 2. An empty note is still filled from the older version, but that no longer counts as
// a change, so the row keeps status 1 where joining would give 5.
TEST_F(CombineTest, WithoutAppendUserCellsTheNewestNoteWins)
{
    ChartDoc& first = ImportChart(kFirst);
    ChartDoc& added = ImportChart(kAdded);
    AddUserColumn(first, "Notes", {{"2004123456", "relevant"}});
    AddUserColumn(added, "Notes", {{"2004123456", "check claims"}, {"2004133333", "follow up"}});
    MergeOptions options;
    options.appendUserCells = false;
    ChartDoc* combined = Combine({&first, &added}, options);
    ASSERT_NE(combined, nullptr) << error_;
    const Row* updated = RowOf(*combined, "2004123456");
    EXPECT_EQ(Cell(*combined, *updated, "^01"), "check claims");
    EXPECT_EQ(CellOf(*combined, *updated, "^01")->GetChangeMark(), 1);
    // An older version's note still fills the empty user cell.
    const Row* older = RowOf(*combined, "2004133333");
    EXPECT_EQ(Cell(*combined, *older, "^01"), "follow up");
    EXPECT_EQ(older->GetStatus(), 1);
}

// Columns are joined across charts only. Two columns of one title within a chart were made on
// purpose by the user, and joining them would mix notes meant to be apart. They keep their order
// as "^01" and "^02".
TEST_F(CombineTest, TwoUserColumnsOfOneTitleInOneChartStayTwo)
{
    ChartDoc& first = ImportChart(kFirst);
    ChartDoc& added = ImportChart(kAdded);
    AddUserColumn(first, "Notes", {{"2004123456", "first note"}});
    AddUserColumn(first, "Notes", {{"2004123456", "second note"}});
    ChartDoc* combined = Combine({&first, &added});
    ASSERT_NE(combined, nullptr) << error_;
    const Row* row = RowOf(*combined, "2004123456");
    EXPECT_EQ(Cell(*combined, *row, "^01"), "first note");
    EXPECT_EQ(Cell(*combined, *row, "^02"), "second note");
}

TEST_F(CombineTest, ChartsOfTwoDatabasesShareTheGroupsColumns)
{
    // The group names the databases it covers, and each COLUMN line says which field of each
    // database goes into a shared column. The shared tag is built from both names, so COLUMN TI of
    // the group LITERATURE becomes "/LITERATURE/TI".
    WriteFileBytes((folder_.Path() / "patent.gdf").string(),
                   "GROUP LITERATURE\r\nCONTAINS CABS MEDL\r\n"
                   "COLUMN TI = CABS/TI MEDL/TI\r\nCOLUMN AU = CABS/AU MEDL/AU\r\nEND\r\n");
    ChartDoc& first = ImportChart(kFirst);
    ChartDoc& caplus = ImportChart(kCaplus);
    ChartDoc* combined = Combine({&first, &caplus});
    ASSERT_NE(combined, nullptr) << error_;

    ColumnList& columns = combined->GetColumns();
    ASSERT_GE(columns.Count(), 2);
    EXPECT_STREQ(columns.GetColumn(1)->GetTag(), "#DBNAME");
    EXPECT_STREQ(columns.GetColumn(1)->GetTitle(), "Database");
    EXPECT_TRUE(columns.GetColumn(1)->IsVisible());
    EXPECT_EQ(combined->GetDatabases().Count(), 2);
    ASSERT_EQ(combined->GetRows().Count(), 4);
    // The three rows of the first chart come first, so row 3 is the one from the other database.
    const Row& medline = *combined->GetRows().GetRow(0);
    const Row& cabs = *combined->GetRows().GetRow(3);
    EXPECT_EQ(Cell(*combined, medline, "#DBNAME"), "MEDLINE");
    EXPECT_EQ(Cell(*combined, cabs, "#DBNAME"), "CAplus");
    EXPECT_EQ(Cell(*combined, medline, "/LITERATURE/TI"),
              "Aspirin in the primary prevention of cardiovascular disease.");
    EXPECT_EQ(Cell(*combined, cabs, "/LITERATURE/TI"), "Aspirin resistance of platelets in diabetic patients");
    EXPECT_EQ(cabs.GetStatus(), 2);
    // The record keeps its database: the row names the merged list's CAplus.
    EXPECT_STREQ(DatabaseFor(combined->GetDatabases(), cabs)->GetDBCode(), "CABS");
    std::unique_ptr<TagDoc> record = combined->GetRowRecord(cabs);
    ASSERT_NE(record, nullptr);
    // The index is a position in the merged list of databases. The record has to get the same one
    // as its row, because an index carried over from the source chart could name the wrong
    // database.
    EXPECT_EQ(record->GetDatabaseIndex(), cabs.GetDatabaseIndex());
    // A field only one database has is the later chart's, hidden.
    const Column* dn = columns.FindByTag("%CABS/DN");
    ASSERT_NE(dn, nullptr);
    EXPECT_FALSE(dn->IsVisible());
}

// No groups file is written here. Even fields with equal tags are not paired by guesswork; the
// combine is refused with a reason.
TEST_F(CombineTest, TwoDatabasesWithoutAGroupCannotBeCombined)
{
    ChartDoc& first = ImportChart(kFirst);
    ChartDoc& caplus = ImportChart(kCaplus);
    EXPECT_EQ(Combine({&first, &caplus}), nullptr);
    EXPECT_EQ(error_, "Unable to find instructions for grouping these databases");
}

TEST_F(CombineTest, CombinedChartOpensUntitledAndTheSourcesStayAsTheyWere)
{
    ChartDoc& first = ImportChart(kFirst);
    ChartDoc& added = ImportChart(kAdded);
    AddUserColumn(added, "Notes", {{"2004123456", "check claims"}});
    // The bytes are read after the user column has been added, so that edit is part of what must
    // not change and only the combine can cause a difference.
    const std::string firstBytes = ReadFileBytes(first.GetChartFile()->Path());
    const std::string addedBytes = ReadFileBytes(added.GetChartFile()->Path());
    ChartDoc* combined = Combine({&first, &added});
    ASSERT_NE(combined, nullptr) << error_;
    EXPECT_TRUE(combined->GetDocPath().empty());
    EXPECT_TRUE(combined->GetChartFile()->IsWorkingCopy());
    EXPECT_EQ(ReadFileBytes(first.GetChartFile()->Path()), firstBytes);
    EXPECT_EQ(ReadFileBytes(added.GetChartFile()->Path()), addedBytes);
    // The base chart's title, and every record readable in the new chart.
    EXPECT_STREQ(combined->GetChartTitle(), first.GetChartTitle());
    // The records were copied from two files into a new one, so each row's key has to find its
    // record there.
    for (int r = 0; r < combined->GetRows().Count(); ++r)
        EXPECT_NE(combined->GetRowRecord(*combined->GetRows().GetRow(r)), nullptr) << r;
}

} // namespace
