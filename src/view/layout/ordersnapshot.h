#pragma once
// The order and visibility of a chart's rows (or columns) as they are at one moment: one entry
// per object in list order, with its entry of the chart file's row (or column) offset table at
// that moment. Putting a snapshot back restores the list order and the visibility; each object
// takes its present table entry along, since an object written anew since lives elsewhere.
//
// The entries point at the model's own objects. An undo record that holds a snapshot is only
// replayed in the state it was made for (the undo lists keep that order), and a row taken out
// of the chart by an undo lives on in the record that can put it back, so a snapshot never
// points at a freed object while it can be replayed.

#include <cstdint>
#include <vector>

class Column;
class ColumnList;
class Row;
class RowList;
class StreamTable;

struct OrderEntry {
    Row* row = nullptr;
    Column* column = nullptr;
    std::int32_t tableEntry = 0;
    bool visible = true;
    bool groupStart = false; // rows only: the row starts a group of the last sort

    bool operator==(const OrderEntry&) const = default;
};

class OrderSnapshot {
public:
    OrderSnapshot() = default;

    // The rows in list order with their visibility and, when a table is given, the entry of
    // the table at the row's position (0 beyond its end).
    static OrderSnapshot OfRows(const RowList& rows, const StreamTable* rowTable);
    static OrderSnapshot OfColumns(const ColumnList& columns, const StreamTable* columnTable);

    int Count() const { return static_cast<int>(entries_.size()); }
    const OrderEntry& At(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    const std::vector<OrderEntry>& Entries() const { return entries_; }

    // True when the snapshot holds exactly the rows of the list (in any order): only then
    // may it replace the list's order.
    bool HoldsSameRows(const RowList& rows) const;
    // Same order and the same visibility as the list has now.
    bool MatchesRows(const RowList& rows) const;

    bool operator==(const OrderSnapshot&) const = default;

private:
    std::vector<OrderEntry> entries_;
};
