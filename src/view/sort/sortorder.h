#pragma once
// The sort keys the Sort Rows dialog edits: the columns offered ("Columns:", by title) and
// the ordered keys ("Sort Order:"), each with its direction. Nothing reaches the columns while
// the dialog runs: directions, ranks and the key order are kept here and written to the
// columns by Commit only when the user sorts, so a cancelled dialog leaves the chart as it was.

#include <string>
#include <vector>

class ColumnList;

class SortOrder {
public:
    // Keys from the columns' ranks: a column with sort type 0 is left out; a column whose rank
    // lies in 1..number of columns takes that place unless an earlier column has it; the other
    // sortable columns are offered, by title (case-insensitive).
    explicit SortOrder(ColumnList& columns);

    // Column positions (in the chart's ColumnList) offered and of the keys, in list order.
    const std::vector<int>& Available() const { return available_; }
    const std::vector<int>& Keys() const { return keys_; }
    const char* Title(int column) const;
    // The sort type the column will get (negative: descending).
    int PendingSortType(int column) const { return types_.at(static_cast<std::size_t>(column)); }
    bool IsAscending(int column) const { return PendingSortType(column) >= 1; }

    // Appends the offered columns at these positions of Available (in list order) to the keys,
    // ascending; out-of-range positions are ignored.
    void Add(std::vector<int> availablePositions);
    // The key at that position goes back among the offered columns (its direction is kept).
    void Remove(int keyPosition);
    void ToggleDirection(int keyPosition);
    // Moves the key at from so that it lands before the key now at target (0..count); a target
    // of from or from + 1 changes nothing. Returns the key's new position, -1 for bad positions.
    int MoveKey(int from, int target);

    // Writes the directions and ranks into the columns: the keys get ranks 1.., the offered
    // columns 0. Returns false when there was nothing to do (no key, and no rank cleared).
    bool Commit();

private:
    void InsertAvailable(int column);

    ColumnList& columns_;
    std::vector<int> available_;
    std::vector<int> keys_;
    std::vector<int> types_;
};
