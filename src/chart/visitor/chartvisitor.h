#pragma once
// The chart walk: every export of a chart (tab-delimited text, CSV, HTML, RTF) is one walk over
// the chart in which the chart and its model objects call a ChartVisitor. The walk decides
// what is visited (visible columns and rows, cell entries or pictures, records) and in which
// order; the visitor decides what is written. ChartDoc::Accept runs WalkChart.

#include <functional>
#include <memory>

class CellEntry;
class CellEntryList;
class CellImage;
class ChartCell;
class ChartCellList;
class ChartDoc;
class Column;
class ColumnList;
class DBInformation;
class Row;
class RowList;
class TagDoc;

class ChartVisitor {
public:
    virtual ~ChartVisitor() = default;

    virtual void BeginChart(ChartDoc* chart) = 0;
    virtual bool WantsChartTable() = 0;
    // At the start of every column list: the chart's and each sub-column list.
    virtual void BeginColumns(ColumnList* columns) = 0;
    virtual void EndColumns() = 0;
    virtual void VisitColumn(Column* column) = 0;
    virtual void BeginRows(RowList* rows) = 0;
    virtual void EndRows() = 0;
    virtual void BeginRow(Row* row) = 0;
    virtual void BeginRowCells(ChartCellList* cells) = 0;
    virtual void EndRowCells() = 0;
    // Once per visible column of the row, in column order. A row that lacks the cell of a
    // visible column gets a null cell there, so that the cells after it keep their columns.
    virtual void BeginCell(ChartCell* cell) = 0;
    virtual void BeginEntries(CellEntryList* entries) = 0;
    virtual void EndEntries() = 0;
    virtual void VisitEntry(CellEntry* entry) = 0;
    virtual void VisitImage(CellImage* image) = 0;
    virtual bool WantsRecords() = 0;
    // The number of visible rows; VisitRecord follows exactly that many times.
    virtual void BeginRecords(int count) = 0;
    // The row's record and its database, or two nulls for a row without one; the record
    // lives only for the call.
    virtual void VisitRecord(TagDoc* record, DBInformation* database) = 0;
    virtual void EndRecords() = 0;
    // Called by the exporter after the walk.
    virtual void EndChart() = 0;
};

// What the walk reads of a chart.
struct ChartWalkSource {
    ChartDoc* chart = nullptr; // handed to BeginChart
    ColumnList* columns = nullptr;
    RowList* rows = nullptr;
    // The row's record read from the chart file; null when it has none or it cannot be read.
    std::function<std::unique_ptr<TagDoc>(const Row&)> readRecord;
    // The database of a record's database index; null when the chart has none of that index.
    std::function<DBInformation*(int)> database;
};

// The whole walk, from BeginChart to EndRecords; EndChart is left to the caller.
void WalkChart(ChartVisitor& visitor, const ChartWalkSource& source);
// The walk of the parts, as the model objects accept the visitor.
void AcceptColumns(ChartVisitor& visitor, ColumnList& columns);
void AcceptRows(ChartVisitor& visitor, RowList& rows, ColumnList& columns);
void AcceptCell(ChartVisitor& visitor, ChartCell& cell);
