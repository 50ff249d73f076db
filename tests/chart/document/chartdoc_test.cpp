/*
 * Checks how a ChartDoc opens a chart file, changes it, saves it, reverts it and recovers what is
 * damaged. Most tests build a SampleChart in memory, store it with WriteChart, sometimes spoil a
 * few bytes, and open the file. Opening normally makes a working copy; edits reach it through
 * WriteRows, WriteColumns and FlushChart, and Commit then makes the user's file from it. A second
 * ChartDoc opened on that file shows what really reached the disk. The tests read messages and
 * progress windows back from ui_. Some tests near the end need no file and work on an empty
 * document.
 */
#include "chart/cells/cellentry.h"
#include "chart/document/chartdocview.h"
#include "chart/file/chartfilenames.h"
#include "chart/manager/gxdocmanager.h"
#include "chart/sections/rowsection.h"
#include "platform/paths.h"
#include "platform/stringtable.h"
#include "chartdoctesting.h"

#include <filesystem>

namespace {

// Keeps the event numbers in the order they arrive, so a test can ask both whether an event came
// and which was last.
class RecordingView : public ChartDocView {
public:
    void DocumentNotify(int event, long) override { events.push_back(event); }
    std::vector<int> events;
};

// Gives null when the cell has no entry, but the row itself must exist. The text belongs to the
// document, so use it before the cell is changed.
const char* CellText(ChartDoc& doc, int row, int columnId)
{
    const CellEntry* entry = doc.GetRows().GetRow(row)->GetCellEntry(columnId, 0);
    return entry ? entry->GetText() : nullptr;
}

using ChartDocOpenTest = ChartDocTest;

TEST_F(ChartDocOpenTest, OpensEverySectionIntoAWorkingCopy)
{
    SampleChart chart(4, 3);
    const std::string path = WriteChart(chart);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    EXPECT_EQ(doc.GetRows().Count(), 4);
    EXPECT_EQ(doc.GetColumns().Count(), 3);
    EXPECT_STREQ(doc.GetChartTitle(), "Untitled");
    EXPECT_EQ(doc.GetUserColumnCounter(), 3);
    EXPECT_STREQ(doc.GetSingleDBCode(), "WPIDS");
    EXPECT_EQ(doc.GetPageSetup()->scalePercent, 80);
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_FALSE(doc.IsNeverSaved());
    EXPECT_EQ(doc.GetDocPath(), std::filesystem::absolute(path).string());
    EXPECT_TRUE(IsTempChartName(doc.GetWorkingPath().c_str()));
    EXPECT_STREQ(CellText(doc, 2, 0), "row 2 col 0");
    const std::unique_ptr<TagDoc> record = doc.GetRowRecord(*doc.GetRows().GetRow(2));
    ASSERT_TRUE(record);
    EXPECT_STREQ(record->GetAccession(), "AN-2");
    // A document that never opened a file is made and destroyed while this one is open. Its
    // destructor must not delete a working copy that is not its own.
    const std::string working = doc.GetWorkingPath();
    { ChartDoc gone; }
    EXPECT_TRUE(std::filesystem::exists(working));
}

TEST_F(ChartDocOpenTest, DestroyingTheDocumentClosesViewsAndDeletesTheWorkingCopy)
{
    SampleChart chart;
    const std::string path = WriteChart(chart);
    // The view is declared outside the block because the document still notifies it while being
    // destroyed.
    RecordingView view;
    std::string working;
    {
        ChartDoc doc;
        doc.AttachView(&view);
        ASSERT_TRUE(doc.Open(0, path.c_str()));
        working = doc.GetWorkingPath();
        // The title change gives the view an event before the closing one, so the test can tell
        // the last event from the only event.
        doc.SetChartTitle("Another");
    }
    // Only the temporary copy is deleted with the document. The uncommitted title is lost with it,
    // and the user's file stays.
    EXPECT_FALSE(std::filesystem::exists(working));
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_FALSE(view.events.empty());
    EXPECT_EQ(view.events.back(), kEventClose);
    EXPECT_NE(std::find(view.events.begin(), view.events.end(), kEventChartTitle), view.events.end());
}

struct DamagedCase {
    std::vector<int> shortRows; // rows stored with two cells of five
    std::string text;
};

class ChartDocDamagedRowsTest : public ChartDocTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(ChartDocDamagedRowsTest, ShortRowsArePaddedReportedAndWrittenBack)
{
    SampleChart chart(10, 5);
    for (int r : GetParam().shortRows) {
        Row* row = chart.rows.GetRow(r);
        // Cells are taken from the end until two of five are left, so columns 0 and 1 keep their
        // text and 2 to 4 are the ones that have to be padded.
        while (row->GetCellCount() > 2)
            row->RemoveCell(row->GetCells()->GetCell(row->GetCellCount() - 1), 2);
    }
    const std::string path = WriteChart(chart);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    // All damaged rows share one message; a box for each row would make two in the second case.
    const auto boxes = MessagesCaptioned("Damaged Chart Rows Recovered");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GetParam().text);
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    for (int r : GetParam().shortRows) {
        EXPECT_EQ(doc.GetRows().GetRow(r)->GetCellCount(), 5);
        EXPECT_STREQ(CellText(doc, r, 2), "[Recovered]");
        EXPECT_STREQ(CellText(doc, r, 4), "[Recovered]");
    }
    // Written back at once: a copy of the working copy opens without a message.
    const std::string copy = folder_.File("copy.chp");
    ASSERT_TRUE(CopyChartFile(doc.GetWorkingPath().c_str(), copy.c_str(), false));
    ChartDoc again;
    ASSERT_TRUE(again.Open(0, copy.c_str()));
    // The messages of both documents are counted together. The count is still 1 because the second
    // opening found full rows and added none.
    EXPECT_EQ(MessagesCaptioned("Damaged Chart Rows Recovered").size(), 1u);
    EXPECT_STREQ(CellText(again, GetParam().shortRows[0], 3), "[Recovered]");
}

const std::string kRecoveredTail =
    "\n\nOne or more cells were not read.  Recovered cells\nnow contain the text \"[Recovered]\".\n\n"
    "We recommend that you save this chart to a new name\nusing the Save As command.";

// Messages count rows from 1, so index 3 is reported as row #4. For the indexes 6 and 8 the text
// gives the number of damaged rows and the first of them, row 7, although row 8 between them is
// sound.
INSTANTIATE_TEST_SUITE_P(
    Messages, ChartDocDamagedRowsTest,
    testing::Values(DamagedCase{{3}, "There was a problem reading row #4\nfrom the chart file." + kRecoveredTail},
                    DamagedCase{{6, 8},
                                "There was a problem reading 2 rows\nfrom the chart file, starting at row 7."
                                    + kRecoveredTail}));

// Once the hole is skipped, a row's index in memory no longer equals its old place in the table:
// the third stored row is now row 1. Writing the edited row by its index into the old table would
// leave its former version beside it, so the reopened chart is checked for exactly three rows.
TEST_F(ChartDocOpenTest, AHoleInTheRowTableShiftsNoRowWhenRowsAreWritten)
{
    SampleChart chart(4, 2);
    const std::string path = WriteChart(chart);
    std::string bytes = ReadFileBytes(path);
    // An entry of 0 in the table means that there is no row at that place.
    SetFileWord32(bytes, TableEntryOffset(bytes, kRowTable, 1), 0);
    WriteFileBytes(path, bytes);
    {
        ChartDoc doc;
        ASSERT_TRUE(doc.Open(0, path.c_str()));
        ASSERT_EQ(doc.GetRows().Count(), 3);
        EXPECT_STREQ(CellText(doc, 1, 0), "row 2 col 0");
        Row* row = doc.GetRows().GetRow(1);
        row->GetCellEntry(0, 0)->SetText("edited");
        // WriteRows(false) is meant for changed rows, so a row edited directly has to be marked as
        // modified or the edit may stay in memory.
        row->SetModified(true);
        doc.WriteRows(false);
        ASSERT_TRUE(doc.FlushChart());
        doc.SetDirty(true);
        ASSERT_TRUE(doc.Commit(false));
    }
    ChartDoc again;
    ASSERT_TRUE(again.Open(0, path.c_str()));
    ASSERT_EQ(again.GetRows().Count(), 3);
    EXPECT_STREQ(CellText(again, 0, 0), "row 0 col 0");
    EXPECT_STREQ(CellText(again, 1, 0), "edited");
    EXPECT_STREQ(CellText(again, 2, 0), "row 3 col 0");
}

// The column after the hole sits at index 1 but keeps the id 2, because the id is the position of
// its cells in each row. Saving must keep that id, or the column would show the cells of the
// dropped one.
TEST_F(ChartDocOpenTest, AColumnAfterAHoleInTheColumnTableIsKeptBySaves)
{
    SampleChart chart(3, 3);
    const std::string path = WriteChart(chart);
    std::string bytes = ReadFileBytes(path);
    SetFileWord32(bytes, TableEntryOffset(bytes, kColumnTable, 1), 0);
    WriteFileBytes(path, bytes);
    {
        ChartDoc doc;
        ASSERT_TRUE(doc.Open(0, path.c_str()));
        ASSERT_EQ(doc.GetColumns().Count(), 2);
        // The table was made with three places and now has two, so the hole was closed when the
        // chart was opened.
        EXPECT_EQ(doc.GetChartFile()->Table(kColumnTable)->Capacity(), 2);
        doc.SetDirty(true);
        ASSERT_TRUE(doc.Commit(false));
    }
    ChartDoc again;
    ASSERT_TRUE(again.Open(0, path.c_str()));
    ASSERT_EQ(again.GetColumns().Count(), 2);
    EXPECT_STREQ(again.GetColumns().GetColumn(0)->GetTag(), "TI");
    EXPECT_STREQ(again.GetColumns().GetColumn(1)->GetTag(), "F2");
    EXPECT_EQ(again.GetColumns().GetColumn(1)->GetColumnId(), 2);
}

// A row whose entry lies past the end of the file (or whose bytes are no row) is a row of the
// chart all the same: it is kept in its place with every cell "[Recovered]", reported, written
// back, and the chart is changed.
TEST_F(ChartDocOpenTest, ARowEntryPastTheEndOfTheFileIsRecoveredAndReported)
{
    // The two passes damage the same row in different ways: first its table entry points 4000
    // bytes past the end of the file, then the entry is good but the bytes it points to are not a
    // row.
    for (const bool pastTheEnd : {true, false}) {
        SampleChart chart(5, 3);
        const std::string path = WriteChart(chart, pastTheEnd ? "past.chp" : "garbage.chp");
        std::string bytes = ReadFileBytes(path);
        const std::size_t entry = TableEntryOffset(bytes, kRowTable, 2);
        if (pastTheEnd) {
            SetFileWord32(bytes, entry, static_cast<std::int32_t>(bytes.size()) + 4000);
        } else {
            // The entry gives the place of the row in the file. Ten bytes from the third one on
            // are overwritten, while the entry and the rows around it stay as they were.
            const auto at = static_cast<std::size_t>(FileWord32(bytes, entry));
            for (std::size_t k = 2; k < 12; ++k)
                bytes[at + k] = '\xEE';
        }
        WriteFileBytes(path, bytes);
        // Messages of the first pass are still there in the second, so each pass compares with the
        // count it started from.
        const std::size_t before = MessagesCaptioned("Damaged Chart Rows Recovered").size();
        ChartDoc doc;
        ASSERT_TRUE(doc.Open(0, path.c_str()));
        ASSERT_EQ(doc.GetRows().Count(), 5) << pastTheEnd;
        EXPECT_STREQ(CellText(doc, 1, 0), "row 1 col 0");
        for (int c = 0; c < 3; ++c)
            EXPECT_STREQ(CellText(doc, 2, c), "[Recovered]") << pastTheEnd << " cell " << c;
        EXPECT_STREQ(CellText(doc, 3, 0), "row 3 col 0");
        const auto boxes = MessagesCaptioned("Damaged Chart Rows Recovered");
        ASSERT_EQ(boxes.size(), before + 1) << pastTheEnd;
        // Searching backwards from position 0 can find the text only at the very start, which
        // makes this a test of how the message begins.
        EXPECT_EQ(boxes.back().text.rfind("There was a problem reading row #3\nfrom the chart file.", 0), 0u);
        EXPECT_TRUE(doc.IsDirty());
        // Written back: the working copy opens without a message.
        const std::string copy = folder_.File(pastTheEnd ? "past copy.chp" : "garbage copy.chp");
        ASSERT_TRUE(CopyChartFile(doc.GetChartFile()->Path().c_str(), copy.c_str(), false));
        ChartDoc again;
        ASSERT_TRUE(again.Open(0, copy.c_str()));
        EXPECT_EQ(MessagesCaptioned("Damaged Chart Rows Recovered").size(), before + 1);
        ASSERT_EQ(again.GetRows().Count(), 5);
        EXPECT_STREQ(CellText(again, 2, 1), "[Recovered]");
    }
}

// A column that cannot be read keeps its place and its cells: it comes back titled
// "[Recovered]" with the id its cells have, is reported and written back, and the chart is
// changed.
TEST_F(ChartDocOpenTest, AnUnreadableColumnIsRecoveredWithItsCellsAndReported)
{
    SampleChart chart(3, 4);
    const std::string path = WriteChart(chart);
    std::string bytes = ReadFileBytes(path);
    // Only the column's own description is out of reach now. Its cells are stored with the rows,
    // and this is what makes it worth bringing back under its old id.
    SetFileWord32(bytes, TableEntryOffset(bytes, kColumnTable, 2), static_cast<std::int32_t>(bytes.size()) + 100);
    WriteFileBytes(path, bytes);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    ASSERT_EQ(doc.GetColumns().Count(), 4);
    const Column* recovered = doc.GetColumns().GetColumn(2);
    EXPECT_STREQ(recovered->GetTitle(), "[Recovered]");
    EXPECT_EQ(recovered->GetColumnId(), 2);
    EXPECT_STREQ(doc.GetColumns().GetColumn(3)->GetTag(), "F3");
    // The cell is looked up by the recovered column's id. With a wrong id the user would see the
    // cells of another column under the recovered title.
    const CellEntry* cell = doc.GetRows().GetRow(1)->GetCellEntry(recovered->GetColumnId(), 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->GetText(), "row 1 col 2");
    const auto boxes = MessagesCaptioned("Damaged Chart Columns Recovered");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("There was a problem reading column #3\nfrom the chart file.", 0), 0u) << boxes[0].text;
    EXPECT_TRUE(doc.IsDirty());
    const std::string copy = folder_.File("copy.chp");
    ASSERT_TRUE(CopyChartFile(doc.GetChartFile()->Path().c_str(), copy.c_str(), false));
    ChartDoc again;
    ASSERT_TRUE(again.Open(0, copy.c_str()));
    EXPECT_EQ(MessagesCaptioned("Damaged Chart Columns Recovered").size(), 1u);
    ASSERT_EQ(again.GetColumns().Count(), 4);
    EXPECT_STREQ(again.GetColumns().GetColumn(2)->GetTitle(), "[Recovered]");
}

// Column ids are the positions of the columns' cells in every row; a chart whose columns no
// longer hold every id (one was dropped) must not give a new user column the id of another.
TEST_F(ChartDocOpenTest, ANewUserColumnNeverTakesTheIdOfAnotherColumn)
{
    SampleChart chart(3, 4);
    chart.columns.RemoveColumn(chart.columns.GetColumn(1), 2); // ids 0, 2, 3; the rows keep 4 cells
    const std::string path = WriteChart(chart);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    ASSERT_EQ(doc.GetColumns().Count(), 3);
    // The columns left have the ids 0, 2 and 3. Taking the number of columns as the next id would
    // give 3, which is in use, so the new column would write over the cells of the last one.
    std::unique_ptr<Column> made = doc.NewUserColumn(false);
    ASSERT_TRUE(made);
    const int id = made->GetColumnId();
    for (int c = 0; c < doc.GetColumns().Count(); ++c)
        EXPECT_NE(doc.GetColumns().GetColumn(c)->GetColumnId(), id) << "the id of column " << c;
    Column* added = doc.AddColumn(std::move(made));
    ASSERT_TRUE(added->CreateCells(&doc.GetRows()));
    for (int r = 0; r < doc.GetRows().Count(); ++r) {
        EXPECT_EQ(doc.GetRows().GetRow(r)->GetCell(id)->GetColumn(), added) << "row " << r;
        // Column 3's own text must still be there after the new cells were made. In the sample
        // this column holds text of two lines.
        EXPECT_STREQ(CellText(doc, r, 3), ("first line\nsecond line " + std::to_string(r)).c_str());
    }
}

// In a chart of several databases a column whose tag names a database (%DB/TAG) belongs to
// it once the chart is loaded; other columns, and every column of a one-database chart, to
// none.
TEST_F(ChartDocOpenTest, ColumnsOfACombinedChartAreLinkedToTheirDatabases)
{
    // The tags are the same in both passes; only the second database makes the difference. Even
    // "%WPIDS/AB" is left without a link when WPIDS is the only database of the chart.
    for (const bool combined : {true, false}) {
        SampleChart chart(2, 4);
        if (combined) {
            chart.databases.AddNew()->SetDBCode("INPADOC");
            chart.databases.GetAt(1)->SetDBName("Patent families");
        }
        chart.columns.GetColumn(1)->SetTag("%WPIDS/AB");
        chart.columns.GetColumn(2)->SetTag("%INPADOC/PN");
        chart.columns.GetColumn(3)->SetTag("%MEDLINE/TI");
        const std::string path = WriteChart(chart, combined ? "combined.chp" : "single.chp");
        ChartDoc doc;
        ASSERT_TRUE(doc.Open(0, path.c_str()));
        ColumnList& columns = doc.GetColumns();
        EXPECT_EQ(columns.GetColumn(0)->GetDatabase(), nullptr);
        EXPECT_EQ(columns.GetColumn(1)->GetDatabase(), combined ? doc.GetDatabase(0) : nullptr);
        EXPECT_EQ(columns.GetColumn(2)->GetDatabase(), combined ? doc.GetDatabase(1) : nullptr);
        EXPECT_EQ(columns.GetColumn(3)->GetDatabase(), nullptr) << "a database the chart does not hold";
    }
}

// A cell without an entry is listed as an empty text, because a std::string must not be made from
// a null pointer.
std::vector<std::string> FirstCells(ChartDoc& doc)
{
    std::vector<std::string> cells;
    for (int r = 0; r < doc.GetRows().Count(); ++r)
        cells.push_back(CellText(doc, r, 0) ? CellText(doc, r, 0) : "");
    return cells;
}

// The flag is passed on to Commit, so the same steps run once as a quick save and once as a full
// one.
struct StoppedCase {
    bool full;
};

class ChartDocStoppedLoadTest : public ChartDocTest, public testing::WithParamInterface<StoppedCase> {};

TEST_P(ChartDocStoppedLoadTest, AStoppedLoadKeepsItsRowsAndEverySaveKeepsTheRest)
{
    SampleChart chart(10, 2);
    const std::string path = WriteChart(chart);
    // The user confirms the stop after five pumps, and five of the ten rows have been read by
    // then. Rows 5 to 9 exist only in the file, and no later step may drop them.
    ui_->ConfirmStopAfterPumps(5);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    EXPECT_EQ(doc.GetRows().Count(), 5);
    EXPECT_TRUE(doc.IsPartiallyLoaded());
    EXPECT_EQ(ui_->LastProgressWindow().caption, "File Retrieval");
    // A row added to the partial chart takes no unread row's place.
    Row* added = doc.AddRow();
    added->AddTextCell("added");
    added->AddTextCell("added too");
    added->SetModified(true);
    doc.WriteRows(false);
    ASSERT_TRUE(doc.FlushChart());
    const std::string saved = folder_.File("saved.chp");
    // The document is given a new path, so the save writes another file and the source chart is
    // not touched.
    doc.SetDocPath(saved.c_str());
    doc.SetDirty(true);
    ASSERT_TRUE(doc.Commit(GetParam().full));
    // Saving carries the unread rows over into the file but does not load them. The open document
    // still has the five rows it read and the added one.
    EXPECT_EQ(doc.GetRows().Count(), 6);
    // The expected file has eleven rows: 0 to 4 as they were read, then the added row at the end
    // of what the user saw, then 5 to 9 from the part that was not read.
    std::vector<std::string> expected;
    for (int r = 0; r < 5; ++r)
        expected.push_back("row " + std::to_string(r) + " col 0");
    expected.push_back("added");
    for (int r = 5; r < 10; ++r)
        expected.push_back("row " + std::to_string(r) + " col 0");
    ChartDoc again;
    ASSERT_TRUE(again.Open(0, saved.c_str()));
    EXPECT_EQ(FirstCells(again), expected);
    // Saved a second time, the rows are still there once.
    ASSERT_TRUE(doc.Commit(true));
    ChartDoc third;
    ASSERT_TRUE(third.Open(0, saved.c_str()));
    EXPECT_EQ(FirstCells(third), expected);
}

INSTANTIATE_TEST_SUITE_P(Saves, ChartDocStoppedLoadTest, testing::Values(StoppedCase{false}, StoppedCase{true}));
// A crash after a stopped load and an edit: the working copy as it stands on disk holds every
// row of the chart, and recovering it opens them all, the edit among them.
TEST_F(ChartDocOpenTest, ACrashAfterAStoppedLoadLosesNoRowOnRecovery)
{
    SampleChart chart(10, 2);
    const std::string path = WriteChart(chart);
    ui_->ConfirmStopAfterPumps(5);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    ASSERT_EQ(doc.GetRows().Count(), 5);
    Row* row = doc.GetRows().GetRow(1);
    row->GetCellEntry(0, 0)->SetText("edited before the crash");
    row->SetModified(true);
    // Five rows are in memory, but the table in the file has ten. Writing the rows must keep the
    // entries that were not read, since after a crash there is no later save to put them back.
    doc.WriteRows(false);
    ASSERT_TRUE(doc.FlushChart());
    // The crash: what the working copy holds now is all that is left, under its own name.
    const std::string left = folder_.File("GXP1F2E.TMP");
    // The copy is taken while the document is open, with neither Commit nor the destructor having
    // run, just as a crash would leave the file.
    ASSERT_TRUE(CopyChartFile(doc.GetChartFile()->Path().c_str(), left.c_str(), false));
    ChartDoc recovered;
    ASSERT_TRUE(recovered.Open(0, left.c_str()));
    // The arranged stop ended only the first load. The recovery reads on to the end and has to
    // find all ten rows, with the edit in row 1.
    std::vector<std::string> expected;
    for (int r = 0; r < 10; ++r)
        expected.push_back(r == 1 ? "edited before the crash" : "row " + std::to_string(r) + " col 0");
    EXPECT_EQ(FirstCells(recovered), expected);
}


TEST_F(ChartDocOpenTest, AChartWithoutFontTableGetsTheDefaultFontsAndIsDirty)
{
    SampleChart chart;
    const std::string path = WriteChart(chart);
    std::string bytes = ReadFileBytes(path);
    // Byte 8 is where the places of the tables begin, four bytes for each table. A 0 there means
    // that the chart has no such table.
    SetFileWord32(bytes, 8 + 4 * kFontTable, 0);
    WriteFileBytes(path, bytes);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    // The default fonts had to be added to the working copy, which therefore differs from the
    // user's file, and saving is needed to keep them.
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(doc.GetFonts()->Count(), 2);
    ASSERT_NE(doc.GetChartFile()->Table(kFontTable), nullptr);
    EXPECT_EQ(doc.GetChartFile()->Table(kFontTable)->Capacity(), 2);
}

// The table is the one taken out, clearRecords also takes out the records, and message is the
// number of the text the user must see.
struct MissingCase {
    int table;
    bool clearRecords;
    int message;
};

class ChartDocMissingTest : public ChartDocTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(ChartDocMissingTest, AChartWithoutAVitalTableIsRefusedWithItsMessage)
{
    SampleChart chart;
    const std::string path = WriteChart(chart);
    std::string bytes = ReadFileBytes(path);
    SetFileWord32(bytes, 8 + 4 * static_cast<std::size_t>(GetParam().table), 0);
    if (GetParam().clearRecords)
        SetFileWord32(bytes, 8 + 4 * kRecordTable, 0);
    WriteFileBytes(path, bytes);
    // The chart is opened through the manager because it is the one that shows the message;
    // opening a ChartDoc directly would not test that.
    GxDocManager manager;
    EXPECT_FALSE(manager.OpenChart(path));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    const std::string text = LoadResourceString(GetParam().message).value();
    const std::string folder = UserTempFolder().string();
    // The stored text has a "%s" that is replaced by the user's temporary folder, so the expected
    // message is put together from the part before it, the folder and the part after it.
    EXPECT_EQ(ui_->Messages()[0].text, text.substr(0, text.find("%s")) + folder + text.substr(text.find("%s") + 2));
    // The user's file is left as it was; the working copy made for it is gone.
    EXPECT_EQ(ReadFileBytes(path), bytes);
}

// A chart without a row table gives 31542 while its records are still there, and 31541 when they
// are gone as well. The other two tables give 31541 even with the records in place.
INSTANTIATE_TEST_SUITE_P(Tables, ChartDocMissingTest,
                         testing::Values(MissingCase{kDatabaseTable, false, 31541},
                                         MissingCase{kColumnTable, false, 31541},
                                         MissingCase{kRowTable, true, 31541},
                                         MissingCase{kRowTable, false, 31542}));

TEST_F(ChartDocOpenTest, AWorkingCopyLeftByAnEarlierRunOpensInPlaceUntitled)
{
    SampleChart chart;
    ChartDocHeader left;
    ASSERT_TRUE(chart.WriteAll(left));
    // The header is declared after the sample and so is destroyed before it. The sample lets go of
    // the file here, so that it does not keep a pointer to a header that is gone.
    chart.owner.file = nullptr;
    const std::string path = left.Path();
    // The streams have to be closed before the document opens the very same file, since no copy is
    // made in this case.
    left.CloseStreams();
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    // The user never gave this file a name. The path is therefore empty, and the chart counts as
    // never saved and as changed, so that closing it does not quietly lose it.
    EXPECT_EQ(doc.GetDocPath(), "");
    EXPECT_EQ(doc.GetTitle(), "Unsaved");
    EXPECT_TRUE(doc.IsNeverSaved());
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(doc.GetChartFile()->Path(), path);
    EXPECT_EQ(doc.GetRows().Count(), 4);
}

TEST_F(ChartDocOpenTest, RevertShowsTheSavedContentAgain)
{
    SampleChart chart;
    const std::string path = WriteChart(chart);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    const std::string firstWorking = doc.GetWorkingPath();
    doc.SetChartTitle("A much longer title than before");
    doc.GetRows().GetRow(0)->GetCellEntry(0, 0)->SetText("changed");
    doc.GetRows().GetRow(0)->SetModified(true);
    // The edits are written to the working copy, so reading that again would only bring them back.
    // Revert has to start from the saved file, and the first working copy is gone afterwards.
    doc.WriteRows(false);
    doc.FlushChart();
    ASSERT_TRUE(doc.Revert(false));
    EXPECT_STREQ(doc.GetChartTitle(), "Untitled");
    EXPECT_STREQ(CellText(doc, 0, 0), "row 0 col 0");
    EXPECT_EQ(doc.GetRows().Count(), 4);
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_FALSE(std::filesystem::exists(firstWorking));
}

using ChartDocSaveTest = ChartDocTest;

TEST_F(ChartDocSaveTest, EditsSavedQuicklyAreThereWhenReopenedAndTheBackupIsThePreviousFile)
{
    SampleChart chart(5, 3);
    const std::string path = WriteChart(chart);
    const std::string original = ReadFileBytes(path);
    {
        ChartDoc doc;
        ASSERT_TRUE(doc.Open(0, path.c_str()));
        doc.SetChartTitle("My longer chart title");
        Column* column = doc.GetColumns().GetColumn(1);
        column->SetWidth(333);
        doc.WriteColumns(false);
        std::unique_ptr<Column> user = doc.NewUserColumn(true);
        ASSERT_TRUE(user);
        Column* added = doc.AddColumn(std::move(user));
        added->SetGrowth(Column::kGrowthAppendAnew);
        // The rows had three cells each. Without this call they would have no cell for the new
        // column, and the count of four checked at the end would fail.
        added->CreateCells(&doc.GetRows());
        Row* row = doc.GetRows().GetRow(3);
        row->GetCellEntry(0, 0)->SetText("an edited cell that is longer than the old one");
        row->SetModified(true);
        // The column table was made for three columns. It needs one more place before the four
        // columns are written.
        doc.GetChartFile()->GrowTable(kColumnTable, 1);
        doc.WriteColumns(false);
        doc.WriteRows(false);
        ASSERT_TRUE(doc.FlushChart());
        ASSERT_TRUE(doc.IsDirty());
        ASSERT_TRUE(doc.Commit(false));
        EXPECT_FALSE(doc.IsDirty());
    }
    // The backup must equal the file before the save byte for byte, so the user can go back one
    // version.
    EXPECT_EQ(ReadFileBytes(MakeBackupName(path)), original);
    ChartDoc again;
    ASSERT_TRUE(again.Open(0, path.c_str()));
    EXPECT_STREQ(again.GetChartTitle(), "My longer chart title");
    EXPECT_EQ(again.GetColumns().GetColumn(1)->GetWidth(), 333);
    ASSERT_EQ(again.GetColumns().Count(), 4);
    // The sample's counter of user columns stood at 3, so the new column took number 4 and the
    // counter was saved as 4.
    EXPECT_STREQ(again.GetColumns().GetColumn(3)->GetTag(), "^04");
    EXPECT_EQ(again.GetUserColumnCounter(), 4);
    EXPECT_STREQ(CellText(again, 3, 0), "an edited cell that is longer than the old one");
    EXPECT_EQ(again.GetRows().GetRow(3)->GetCellCount(), 4);
}

TEST_F(ChartDocSaveTest, AnOlderVersionSavedAsIsWrittenAnewAndTheOlderBackupReplaced)
{
    SampleChart chart;
    const std::string path = WriteChart(chart);
    std::string bytes = ReadFileBytes(path);
    // The version number is the word at byte 4 of the file. Changing it makes a chart of an older
    // version without touching anything else.
    SetFileWord32(bytes, 4, 224);
    WriteFileBytes(path, bytes);
    WriteFileBytes(MakeBackupName(path), "an older backup");
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    // An older version alone does not count as a change, so a user who only looks at the chart is
    // not asked to save it.
    EXPECT_FALSE(doc.IsDirty());
    const std::string oldWorking = doc.GetWorkingPath();
    ASSERT_TRUE(doc.Commit(true));
    EXPECT_EQ(ReadFileBytes(MakeBackupName(path)), bytes);
    // A full save of the older chart does not go on with the old working copy: a new one in the
    // present version takes its place, and the old one is deleted.
    EXPECT_NE(doc.GetWorkingPath(), oldWorking);
    EXPECT_FALSE(std::filesystem::exists(oldWorking));
    ChartDocHeader saved(path.c_str(), true);
    EXPECT_EQ(saved.Version(), kChartVersion);
    ChartDoc again;
    ASSERT_TRUE(again.Open(0, path.c_str()));
    EXPECT_EQ(again.GetRows().Count(), 4);
    // Reading a record shows that the records were carried over to the new file along with the
    // rows that refer to them.
    ASSERT_TRUE(again.GetRowRecord(*again.GetRows().GetRow(1)));
}

TEST_F(ChartDocSaveTest, AFailedQuickSaveIsReportedAndKeepsTheChartDirty)
{
    SampleChart chart;
    const std::string path = WriteChart(chart);
    GxDocManager manager;
    std::unique_ptr<ChartDoc> doc = manager.OpenChart(path);
    ASSERT_TRUE(doc);
    doc->SetChartTitle("changed");
    // A destination whose folder has gone: nothing can be written beside it.
    const std::string gone = folder_.File("gone/chart.chp");
    // Each attempt to save takes its destination from the document's path, so changing the path is
    // enough to make the save fail here and succeed later.
    doc->SetDocPath(gone.c_str());
    EXPECT_FALSE(manager.CmFileSave(*doc));
    // A chart marked as saved after a failure could be closed without a question, and the change
    // would be lost.
    EXPECT_TRUE(doc->IsDirty());
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Chart file write error.");
    EXPECT_EQ(ui_->Messages()[0].caption, gone);
    EXPECT_FALSE(std::filesystem::exists(gone));
    // The working copy still holds the change: a save that can be made keeps it.
    doc->SetDocPath(path.c_str());
    ASSERT_TRUE(manager.CmFileSave(*doc));
    ChartDoc again;
    ASSERT_TRUE(again.Open(0, path.c_str()));
    EXPECT_STREQ(again.GetChartTitle(), "changed");
}

// The second argument chooses the form. With two databases form 0 joins the codes, form 1 joins
// the names, and forms 2 and 3 give "Combined". With one database forms 0 and 3 give its name, and
// with none there is no result at all.
TEST(ChartDocNames, DatabaseNamesFollowTheFormAndTheTitlePreference)
{
    ChartDoc doc;
    EXPECT_FALSE(doc.GetDatabaseNames(", ", 0));
    DBInformation* first = doc.GetDatabases().AddNew();
    first->SetDBCode("WPIDS");
    first->SetDBName("Patent index");
    EXPECT_EQ(doc.GetDatabaseNames(", ", 0), "Patent index");
    EXPECT_EQ(doc.GetDatabaseNames(", ", 3), "Patent index");
    DBInformation* second = doc.GetDatabases().AddNew();
    second->SetDBCode("CAPLUS");
    second->SetDBName("Chemistry");
    EXPECT_EQ(doc.GetDatabaseNames("; ", 0), "WPIDS; CAPLUS");
    EXPECT_EQ(doc.GetDatabaseNames(", ", 1), "Patent index, Chemistry");
    EXPECT_EQ(doc.GetDatabaseNames(", ", 2), "Combined");
    EXPECT_EQ(doc.GetDatabaseNames(", ", 3), "Combined");
    // There is no single code once the chart has two databases, so callers have to be ready for
    // null.
    EXPECT_EQ(doc.GetSingleDBCode(), nullptr);
}

// The preference empties form 3 whether the chart has one database or two. Form 2 does not follow
// it and still gives "Combined".
TEST_F(ChartDocOpenTest, TitleDisplayNoneEmptiesFormThreeOfOneDatabase)
{
    WriteIni("[Preferences]\nTitleDBDisplay=None\n");
    ChartDoc doc;
    doc.GetDatabases().AddNew()->SetDBName("Patent index");
    EXPECT_EQ(doc.GetDatabaseNames(", ", 3), "");
    doc.GetDatabases().AddNew()->SetDBName("Other");
    EXPECT_EQ(doc.GetDatabaseNames(", ", 3), "");
    EXPECT_EQ(doc.GetDatabaseNames(", ", 2), "Combined");
}

// The key comes from the group named in a column's tag: "/QIRN/PI" gives "%QIRN", and the plain
// tag "TI" adds nothing. It is kept after the first call, so changing the tag later does not
// change the key.
TEST(ChartDocNames, TemplateKeyOfACombinedChartIsWorkedOutOnce)
{
    ChartDoc doc;
    doc.GetDatabases().AddNew()->SetDBCode("WPIDS");
    doc.GetDatabases().AddNew()->SetDBCode("CAPLUS");
    doc.AddColumn()->SetTag("TI");
    doc.AddColumn()->SetTag("/QIRN/PI");
    EXPECT_STREQ(doc.GetTemplateKey(), "%QIRN");
    doc.GetColumns().GetColumn(1)->SetTag("/OTHER/PI");
    EXPECT_STREQ(doc.GetTemplateKey(), "%QIRN");
}

// The counter holds the number of the last user column. Set to 2, it makes the next tag "^03", and
// deleting that column takes it back to 2.
TEST(ChartDocModel, UserColumnCounterTagsAndNeverRepeatsATag)
{
    ChartDoc doc;
    doc.AdjustUserColumnCount(2);
    std::unique_ptr<Column> third = doc.NewUserColumn(false);
    ASSERT_TRUE(third);
    EXPECT_STREQ(third->GetTag(), "^03");
    EXPECT_STREQ(third->GetTitle(), "Untitled");
    EXPECT_EQ(third->GetWidth(), 200);
    EXPECT_EQ(third->GetSortType(), 1);
    EXPECT_EQ(third->GetColumnId(), 0);
    Column* added = doc.AddColumn(std::move(third));
    doc.DeleteUserColumn(added);
    EXPECT_EQ(doc.GetUserColumnCounter(), 2);
    // A chart whose counter fell behind its user columns.
    doc.AddColumn()->SetTag("^03");
    doc.AddColumn()->SetTag("^04");
    // The counter says 2, but "^03" and "^04" are taken. The next tag has to go past them to
    // "^05", since two columns with one tag could not be told apart.
    std::unique_ptr<Column> next = doc.NewUserColumn(false);
    EXPECT_STREQ(next->GetTag(), "^05");
    EXPECT_EQ(next->GetColumnId(), 2);
    ChartDoc empty;
    // Deleting a column while the counter is at 0 must leave it at 0; a negative counter would
    // spoil the tags that follow.
    empty.DeleteUserColumn(empty.AddColumn());
    EXPECT_EQ(empty.GetUserColumnCounter(), 0);
}

// The new row goes right after the given one and moves the later rows down. A null pointer, or a
// row that is not in this document, puts it at the end instead of failing.
TEST(ChartDocModel, InsertRowAfterPlacesTheRowOrAppendsIt)
{
    ChartDoc doc;
    Row* first = doc.AddRow();
    Row* second = doc.AddRow();
    Row* between = doc.InsertRowAfter(first);
    EXPECT_EQ(doc.GetRows().GetRow(1), between);
    EXPECT_EQ(doc.GetRows().GetRow(2), second);
    Row stranger;
    Row* last = doc.InsertRowAfter(&stranger);
    EXPECT_EQ(doc.GetRows().GetRow(3), last);
    Row* appended = doc.InsertRowAfter(nullptr);
    EXPECT_EQ(doc.GetRows().GetRow(4), appended);
}

TEST_F(ChartDocOpenTest, RowRecordsAreReadByKeyAndUserRowsHaveNone)
{
    SampleChart chart(6, 2);
    // Key 0 means that the row has no record, as with a row the user added. The other rows still
    // find theirs, because the record is looked up by key and not by the row's position among rows
    // with records.
    chart.rows.GetRow(0)->SetRecordKey(0);
    const std::string path = WriteChart(chart);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    EXPECT_FALSE(doc.GetRowRecord(*doc.GetRows().GetRow(0)));
    const std::unique_ptr<TagDoc> fifth = doc.GetRowRecord(*doc.GetRows().GetRow(4));
    ASSERT_TRUE(fifth);
    EXPECT_STREQ(fifth->GetAccession(), "AN-4");
}

TEST_F(ChartDocOpenTest, TitlesGrowByAppendingAndShrinkInPlace)
{
    SampleChart chart;
    const std::string path = WriteChart(chart);
    ChartDoc doc;
    ASSERT_TRUE(doc.Open(0, path.c_str()));
    // This is the place of the title in the file, which shows whether a new title was written over
    // the old one. "Short" fits where "Untitled" was and the place stays. A title of 28 characters
    // does not fit, so it is written elsewhere and the entry changes.
    const std::int32_t before = doc.GetChartFile()->Table(kDocumentTable)->Get(1);
    doc.SetChartTitle("Short");
    EXPECT_EQ(doc.GetChartFile()->Table(kDocumentTable)->Get(1), before);
    doc.SetChartTitle("A title longer than Untitled");
    EXPECT_NE(doc.GetChartFile()->Table(kDocumentTable)->Get(1), before);
}

} // namespace
