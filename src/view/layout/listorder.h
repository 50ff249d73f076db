#pragma once
// Putting a chart's rows or columns into a new order together with their offset-table
// entries, as the row and column list dialogs, the undo of their changes and sorting do.

#include <cstdint>
#include <vector>

class Column;
class ColumnList;
class Row;
class RowList;
class StreamTable;

// Gives the list the order of order, which must hold exactly the list's own objects; false,
// and nothing changed, when it does not (a stale or damaged order never loses or doubles a
// row).
bool ReorderRows(RowList& rows, const std::vector<Row*>& order);
bool ReorderColumns(ColumnList& columns, const std::vector<Column*>& order);

// Writes entries into table from its start (as far as the table reaches) and leaves the
// cursor at the start. Nothing for a null table.
void StoreTableEntries(StreamTable* table, const std::vector<std::int32_t>& entries);
