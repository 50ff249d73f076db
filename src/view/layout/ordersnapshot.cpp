/*
 * Records the order of a chart's rows or columns with their table entries and visibility, and
 * compares a row record with the present list. The records keep plain pointers and own nothing.
 * HoldsSameRows ignores the order, while MatchesRows requires it: for a record a, b, c and a list
 * c, a, b the first is true and the second false.
 */
#include "view/layout/ordersnapshot.h"

#include "chart/columns/column.h"
#include "chart/file/streamtable.h"
#include "chart/rows/row.h"

#include <algorithm>

OrderSnapshot OrderSnapshot::OfRows(const RowList& rows, const StreamTable* rowTable)
{
    OrderSnapshot snapshot;
    snapshot.entries_.reserve(static_cast<std::size_t>(rows.Count()));
    for (int i = 0; i < rows.Count(); ++i) {
        Row* row = rows.GetRow(i);
        // Without a table the entry is recorded as 0.
        snapshot.entries_.push_back({row, nullptr, rowTable ? rowTable->Get(i) : 0, row->IsVisible(), row->IsGroupStart()});
    }
    return snapshot;
}

OrderSnapshot OrderSnapshot::OfColumns(const ColumnList& columns, const StreamTable* columnTable)
{
    OrderSnapshot snapshot;
    snapshot.entries_.reserve(static_cast<std::size_t>(columns.Count()));
    for (int i = 0; i < columns.Count(); ++i) {
        Column* column = columns.GetColumn(i);
        // groupStart is left at its default, as only rows supply one.
        snapshot.entries_.push_back({nullptr, column, columnTable ? columnTable->Get(i) : 0, column->IsVisible()});
    }
    return snapshot;
}

bool OrderSnapshot::HoldsSameRows(const RowList& rows) const
{
    if (Count() != rows.Count())
        return false;
    std::vector<const Row*> held;
    std::vector<const Row*> present;
    for (int i = 0; i < Count(); ++i) {
        held.push_back(entries_[static_cast<std::size_t>(i)].row);
        present.push_back(rows.GetRow(i));
    }
    // Sorting both lists by address makes the comparison independent of order, yet a row held
    // twice still counts twice.
    std::sort(held.begin(), held.end());
    std::sort(present.begin(), present.end());
    return held == present;
}

bool OrderSnapshot::MatchesRows(const RowList& rows) const
{
    if (Count() != rows.Count())
        return false;
    for (int i = 0; i < Count(); ++i) {
        const OrderEntry& entry = entries_[static_cast<std::size_t>(i)];
        const Row* row = rows.GetRow(i);
        // The table entry is not compared, so a difference there alone still counts as a match.
        if (entry.row != row || entry.visible != row->IsVisible() || entry.groupStart != row->IsGroupStart())
            return false;
    }
    return true;
}
