#pragma once
// The columns, table 2: the column at list position i at entry i, after its entry word.

#include "chart/file/chartdocheader.h"

#include <vector>

class Column;
class ColumnList;

// A new column table, one entry per column, every column appended in list order; false when
// a write failed.
bool WriteAllColumns(ChartDocHeader& header, ColumnList& columns);
// Appended (entry moved, growth counter reset) when the growth counter is positive or the
// column no longer fits its room, else in place. Returns whether it was appended.
bool WriteColumn(ChartDocHeader& header, Column& column, int index);
// Every modified column (every one when all), by list position; clears their flags. The
// table is grown to the column count first.
bool WriteColumns(ChartDocHeader& header, ColumnList& columns, bool all);
// Every stored column in table order, appended to the list (a column that cannot be read is
// left out); true when the list is not empty afterwards, false without a column table. When
// entries is given it receives the table entry of each column read, in list order.
bool ReadColumns(ChartDocHeader& header, ColumnList& columns, std::vector<int>* entries = nullptr);
