#pragma once
// The rows, table 3: the row at list position i, with its cells, at entry i after its entry
// word.

#include "chart/file/chartdocheader.h"

#include <memory>

class Row;
class RowList;

// A new row table, one entry per row, every row appended in list order; false when a write
// failed.
bool WriteAllRows(ChartDocHeader& header, RowList& rows);
// A new, empty row table of count entries.
bool NewRowTable(ChartDocHeader& header, int count);
// The row at the end of the file, its entry set; false when the write failed.
bool AppendRow(ChartDocHeader& header, Row& row, int index);
// The row and its cells: appended (entry moved, growth counter 0) when the growth counter is
// positive or the row no longer fits its room, else in place. Returns whether it was appended.
bool WriteRow(ChartDocHeader& header, Row& row, int index);
// Only the row's header, in place over the stored row, when it ends where the stored cells
// begin; otherwise (a longer header, stored cells unknown) the whole row as WriteRow writes
// it, so that nothing of the stored row is damaged. False when nothing was written.
bool WriteRowHeader(ChartDocHeader& header, Row& row, int index);
// Every modified row (every one when all) by list position, with WriteRow or, headersOnly,
// WriteRowHeader; clears the flags of the rows written (a row that failed stays modified).
bool WriteRows(ChartDocHeader& header, RowList& rows, bool all, bool headersOnly = false);
// The row table's capacity; 0 without one.
int GetRowCount(ChartDocHeader& header);

struct StoredRow {
    std::unique_ptr<Row> row; // null when the entry holds no row
    int word = 0;             // the stored entry word (index + 1)
    bool complete = false;    // false: the row was kept as far as it could be read
};
// The row at that entry (entry word first). A row whose reading failed part-way is kept as
// far as it was read; the stream is usable for the next row.
StoredRow ReadRow(ChartDocHeader& header, int index);
