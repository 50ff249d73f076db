#pragma once
// Sorting a chart's rows by several keys: each key is a column (by its column id, the cell's
// position in every row) and a signed sort type. The key of a row is taken once from the
// first entry of its cell in that column; rows equal on every key keep their order (the sort
// is stable), so sorting twice by the same keys changes nothing.

#include "view/sort/phaseranklist.h"

#include <vector>

class Row;

struct SortKeySpec {
    int columnId = 0;
    int sortType = 1;
};

class RowSorter {
public:
    explicit RowSorter(PhaseRankList& phases) : phases_(phases) {}

    // The positions of rows in sorted order. With groups, groups[k] is the 0-based run of the
    // k-th sorted row: a new run starts where the first key's value changes. A drug-name key
    // is made afresh from the cell's present text, so that an edited cell never sorts by the
    // text it had at an earlier sort.
    std::vector<int> Sort(const std::vector<Row*>& rows, const std::vector<SortKeySpec>& keys,
                          std::vector<int>* groups = nullptr);

private:
    PhaseRankList& phases_;
};
