/*
 * Drives a ChartVisitor over a chart in a fixed order: the chart itself, the column headers, the
 * rows with their cells, then the records. The visitor can turn down the table or the records.
 * Rows and columns that are null or hidden are skipped by the same test in each pass, which lets a
 * visitor match cells to columns and records to rows by counting calls.
 */
#include "chart/visitor/chartvisitor.h"

#include "chart/cells/cellentry.h"
#include "chart/cells/chartcell.h"
#include "chart/columns/column.h"
#include "chart/rows/row.h"
#include "records/document/tagdoc.h"

void AcceptColumns(ChartVisitor& visitor, ColumnList& columns)
{
    visitor.BeginColumns(&columns);
    for (int i = 0; i < columns.Count(); ++i) {
        Column* column = columns.GetColumn(i);
        // Skipping a hidden column also skips its sub-columns, because the recursion below is not
        // reached.
        if (!column || !column->IsVisible())
            continue;
        visitor.VisitColumn(column);
        if (ColumnList* sub = column->GetSubColumns())
            AcceptColumns(visitor, *sub);
    }
    visitor.EndColumns();
}

void AcceptCell(ChartVisitor& visitor, ChartCell& cell)
{
    visitor.BeginCell(&cell);
    CellImage& picture = cell.GetPicture();
    // An image cell with neither a loaded picture nor a picture number falls through and is
    // visited by its entries. A cell with a picture never reports entries.
    if (cell.IsImageCell() && (picture.GetImage() || picture.GetImageNumber() > 0)) {
        visitor.VisitImage(&picture);
        return;
    }
    CellEntryList* entries = cell.GetEntryList();
    if (!entries)
        return;
    visitor.BeginEntries(entries);
    for (int i = 0; i < entries->Count(); ++i)
        if (CellEntry* entry = entries->GetEntry(i))
            visitor.VisitEntry(entry);
    visitor.EndEntries();
}

namespace {

void AcceptRowCells(ChartVisitor& visitor, Row& row, ColumnList& columns)
{
    ChartCellList* cells = row.GetCells();
    visitor.BeginRowCells(cells);
    for (int i = 0; i < columns.Count(); ++i) {
        Column* column = columns.GetColumn(i);
        if (!column || !column->IsVisible())
            continue;
        // The cell is looked up by column id, not by position, so the order of the row's cells
        // need not match the column order.
        ChartCell* cell = cells ? cells->GetCell(column->GetColumnId()) : nullptr;
        if (cell)
            AcceptCell(visitor, *cell);
        else
            visitor.BeginCell(nullptr);
    }
    visitor.EndRowCells();
}

void AcceptRecords(ChartVisitor& visitor, const ChartWalkSource& source)
{
    RowList& rows = *source.rows;
    visitor.BeginRecords(rows.CountVisible());
    for (int i = 0; i < rows.Count(); ++i) {
        Row* row = rows.GetRow(i);
        if (!row || !row->IsVisible())
            continue;
        bool visited = false;
        // A record key of 0 marks a row without a record, and nothing is read for it.
        if (row->GetRecordKey() != 0 && source.readRecord) {
            if (std::unique_ptr<TagDoc> record = source.readRecord(*row)) {
                DBInformation* database =
                    source.database ? source.database(record->GetDatabaseIndex()) : nullptr;
                if (database) {
                    visitor.VisitRecord(record.get(), database);
                    visited = true;
                }
            }
        }
        // A missing or unreadable record, or an unknown database, still produces a call. With
        // three visible rows and no record in the second, the visitor gets record, nulls, record,
        // and the last one still counts as number 3.
        if (!visited)
            visitor.VisitRecord(nullptr, nullptr);
    }
    visitor.EndRecords();
}

} // namespace

void AcceptRows(ChartVisitor& visitor, RowList& rows, ColumnList& columns)
{
    visitor.BeginRows(&rows);
    for (int i = 0; i < rows.Count(); ++i) {
        Row* row = rows.GetRow(i);
        if (!row || !row->IsVisible())
            continue;
        visitor.BeginRow(row);
        AcceptRowCells(visitor, *row, columns);
    }
    visitor.EndRows();
}

void WalkChart(ChartVisitor& visitor, const ChartWalkSource& source)
{
    visitor.BeginChart(source.chart);
    // Without columns or rows the walk ends after BeginChart.
    if (!source.columns || !source.rows)
        return;
    if (visitor.WantsChartTable()) {
        // Columns go first because a visitor may need their layout before the first cell arrives.
        AcceptColumns(visitor, *source.columns);
        AcceptRows(visitor, *source.rows, *source.columns);
    }
    if (visitor.WantsRecords())
        AcceptRecords(visitor, source);
}
