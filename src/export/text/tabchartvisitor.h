#pragma once
// The plain-text exports of the chart table (never the records): tab-delimited text
// (TabChartVisitor) and comma- or semicolon-separated values with quoted fields
// (QuotedChartVisitor, quotedchartvisitor.h); textexport.h runs them into a file.
//
// Sub-tables stay inside their cell: in tab-delimited text the lines of a sub-table are joined
// by "[LF]" and its fields by "[TB]", so that one chart row is always one line of the file.

#include "chart/visitor/chartvisitor.h"

#include <string>
#include <string_view>
#include <vector>

// What the two text visitors share: the counting of columns, sub-columns, rows, cells and
// entries as the walk passes them.
class TextChartVisitorBase : public ChartVisitor {
public:
    // Rows end with this; one form for the whole file.
    static constexpr const char* kLineEnd = "\r\n";

    bool WantsChartTable() override { return true; }
    bool WantsRecords() override { return false; }
    void BeginChart(ChartDoc*) override {}
    void BeginRows(RowList*) override { rowCount_ = 0; }
    void EndRows() override {}
    void BeginRowCells(ChartCellList*) override { cellCount_ = 0; }
    void EndRowCells() override {}
    void BeginEntries(CellEntryList*) override { entryCount_ = 0; }
    void EndEntries() override {}
    void VisitImage(CellImage*) override {}
    void BeginRecords(int) override {}
    void VisitRecord(TagDoc*, DBInformation*) override {}
    void EndRecords() override {}
    void EndChart() override {}

protected:
    explicit TextChartVisitorBase(std::string& out) : out_(out) {}

    // Counts levels and, at the chart's own level, notes each visible column's number of
    // sub-columns (hidden ones included: a cell holds a field for each).
    void EnterColumns();
    void NoteColumn(Column* column);
    // The number of sub-columns of the column of the cell being written; 0 for a plain one.
    int CurrentSubColumns() const;
    // The span of a plain cell's text that is written: blanks and line ends trimmed at both
    // ends (CRs among them do not count).
    static std::string_view CleanSpan(const char* text);

    // The export is made in memory; appending to a string is several times faster than
    // writing to a stream character by character.
    std::string& out_;
    int columnCount_ = 0;
    int subColumnCount_ = 0;
    int level_ = 0;
    int rowCount_ = 0;
    int cellCount_ = 0;
    int entryCount_ = 0;
    std::vector<int> subColumnCounts_;
};

class TabChartVisitor : public TextChartVisitorBase {
public:
    explicit TabChartVisitor(std::string& out) : TextChartVisitorBase(out) {}

    void BeginColumns(ColumnList* columns) override;
    void EndColumns() override;
    void VisitColumn(Column* column) override;
    void BeginRow(Row* row) override;
    void BeginCell(ChartCell* cell) override;
    void VisitEntry(CellEntry* entry) override;

private:
    // A text with its Tabs and line ends turned into blanks, so that it stays in its cell.
    void WriteFlat(std::string_view text);
};
