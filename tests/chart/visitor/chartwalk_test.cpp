/*
 * Checks the order in which WalkChart calls a visitor. The fixture builds two columns, the first
 * with two sub-columns, and three rows of which the second is hidden, and hands them over in a
 * ChartWalkSource with functions that supply records and databases. RecordingVisitor turns the
 * calls into strings, and each test compares the whole list, so an extra, lost or misplaced call
 * fails. The visitor's two flags decide which halves of the walk, table and records, take place.
 */
#include "chart/cells/cellentry.h"
#include "chart/cells/chartcell.h"
#include "chart/columns/column.h"
#include "chart/rows/row.h"
#include "chart/visitor/chartvisitor.h"
#include "records/definitions/dbinformation.h"
#include "records/document/tagdoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down every call of the walk.
class RecordingVisitor : public ChartVisitor {
public:
    // The flags are the answers to WantsChartTable and WantsRecords, by which the walk decides
    // whether to visit the table and the records.
    RecordingVisitor(bool table, bool records) : table_(table), records_(records) {}
    std::vector<std::string> calls;

    void BeginChart(ChartDoc*) override { calls.push_back("BeginChart"); }
    bool WantsChartTable() override { return table_; }
    void BeginColumns(ColumnList*) override { calls.push_back("BeginColumns"); }
    void EndColumns() override { calls.push_back("EndColumns"); }
    void VisitColumn(Column* c) override { calls.push_back(std::string("Column ") + c->GetTag()); }
    void BeginRows(RowList*) override { calls.push_back("BeginRows"); }
    void EndRows() override { calls.push_back("EndRows"); }
    void BeginRow(Row* r) override { calls.push_back("Row " + std::to_string(r->GetRecordKey())); }
    void BeginRowCells(ChartCellList*) override { calls.push_back("BeginRowCells"); }
    void EndRowCells() override { calls.push_back("EndRowCells"); }
    // Null stands for a row without a cell at a visible column, and is written down differently
    // from a cell that is there.
    void BeginCell(ChartCell* c) override { calls.push_back(c ? "Cell" : "Cell missing"); }
    void BeginEntries(CellEntryList*) override { calls.push_back("BeginEntries"); }
    void EndEntries() override { calls.push_back("EndEntries"); }
    void VisitEntry(CellEntry* e) override { calls.push_back(std::string("Entry ") + e->GetText()); }
    void VisitImage(CellImage*) override { calls.push_back("Image"); }
    bool WantsRecords() override { return records_; }
    void BeginRecords(int n) override { calls.push_back("BeginRecords " + std::to_string(n)); }
    void VisitRecord(TagDoc* r, DBInformation* d) override
    {
        // Needs both the record and its database; if either is null the entry is "Record none".
        calls.push_back(r && d ? std::string("Record ") + r->GetAccession() : "Record none");
    }
    void EndRecords() override { calls.push_back("EndRecords"); }
    // Writes nothing, so the expected lists do not say whether the walk makes this call.
    void EndChart() override {}

private:
    bool table_;
    bool records_;
};

class ChartWalkTest : public ::testing::Test {
protected:
    ChartWalkTest()
    {
        ColumnSpec a;
        // The first line is the column's title; the second holds width and title pairs separated
        // by tabs, here 100 for a1 and 80 for a2. The two sub-columns appear in the walk under the
        // tags sub1 and sub2.
        a.title = "A\n100\ta1\t80\ta2";
        a.tag = "A";
        columns_.AddColumn(std::make_unique<Column>(a, 0, 0));
        ColumnSpec b;
        b.title = "B";
        b.tag = "B";
        columns_.AddColumn(std::make_unique<Column>(b, 1, 0));
        for (int key : {1, 2, 3}) {
            auto row = std::make_unique<Row>();
            row->SetRecordKey(key);
            row->SetVisible(key != 2);
            // Each text names its row key and column index, such as r3c1, so that an expected list
            // shows which cell was visited.
            for (int c = 0; c < 2; ++c)
                row->GetCells()->AddCell()->AddEntry(("r" + std::to_string(key) + "c" + std::to_string(c)).c_str(), 1);
            rows_.AddRow(std::move(row));
        }
        source_.columns = &columns_;
        source_.rows = &rows_;
        // The return type is spelled out because the two returns, nullptr and a unique_ptr, would
        // not deduce to one type.
        source_.readRecord = [](const Row& row) -> std::unique_ptr<TagDoc> {
            if (row.GetRecordKey() == 3)
                return nullptr; // cannot be read
            auto record = std::make_unique<TagDoc>();
            record->SetAccession(("AN" + std::to_string(row.GetRecordKey())).c_str());
            return record;
        };
        // Only index 0 has a database. The rows are given no index, so "Record AN1" also relies on
        // their default leading to index 0.
        source_.database = [this](int index) { return index == 0 ? &database_ : nullptr; };
    }

    ColumnList columns_;
    RowList rows_;
    DBInformation database_;
    ChartWalkSource source_;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(ChartWalkTest, VisitsVisibleColumnsRowsCellsAndRecordsInOrder)
{
    RecordingVisitor visitor(true, true);
    WalkChart(visitor, source_);
    // The sub-columns come as a nested BeginColumns and EndColumns pair after their parent. Row 2
    // is hidden and leaves no call at all. BeginRecords counts 2, the visible rows, although the
    // record of row 3 cannot be read; that row still gets its VisitRecord, with null.
    EXPECT_EQ(visitor.calls,
              (Calls{"BeginChart", "BeginColumns", "Column A", "BeginColumns", "Column sub1", "Column sub2",
                     "EndColumns", "Column B", "EndColumns", "BeginRows", "Row 1", "BeginRowCells",
                     "Cell", "BeginEntries", "Entry r1c0", "EndEntries", "Cell", "BeginEntries",
                     "Entry r1c1", "EndEntries", "EndRowCells", "Row 3", "BeginRowCells", "Cell",
                     "BeginEntries", "Entry r3c0", "EndEntries", "Cell", "BeginEntries",
                     "Entry r3c1", "EndEntries", "EndRowCells", "EndRows", "BeginRecords 2",
                     "Record AN1", "Record none", "EndRecords"}));
}

TEST_F(ChartWalkTest, HiddenColumnsAreLeftOutAndAMissingCellIsSaid)
{
    // Takes r1c1 out of the first row, leaving it with only the cell of column A, which the next
    // line hides. The visible column B then has no cell in row 1, so the walk passes null and
    // opens no entries, while row 3 still gives r3c1.
    rows_.GetRow(0)->GetCells()->RemoveCell(rows_.GetCell(0, 1), 2);
    columns_.GetColumn(0)->SetVisible(false);
    RecordingVisitor visitor(true, false);
    WalkChart(visitor, source_);
    EXPECT_EQ(visitor.calls,
              (Calls{"BeginChart", "BeginColumns", "Column B", "EndColumns", "BeginRows", "Row 1",
                     "BeginRowCells", "Cell missing", "EndRowCells", "Row 3", "BeginRowCells",
                     "Cell", "BeginEntries", "Entry r3c1", "EndEntries", "EndRowCells",
                     "EndRows"}));
}

TEST_F(ChartWalkTest, RecordsOnlyWalkSkipsTheTable)
{
    RecordingVisitor visitor(false, true);
    WalkChart(visitor, source_);
    EXPECT_EQ(visitor.calls,
              (Calls{"BeginChart", "BeginRecords 2", "Record AN1", "Record none", "EndRecords"}));
}
