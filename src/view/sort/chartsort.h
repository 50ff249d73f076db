#pragma once
// Applying a sort to a chart document and taking it back. A sort reorders every row (hidden
// ones included) by the keys the columns' sort ranks name, moves the row table's entries along
// with their rows, and marks the first row of each new value of the first key as a group
// start. SortState is what an undo needs to put the chart back exactly: the rows' order with
// their table entries and group-start flags, and every column's sort type and rank.

#include "view/sort/phaseranklist.h"

#include <cstdint>
#include <vector>

class ChartDoc;
class Row;

struct SortState {
    struct ColumnSort {
        int sortType = 1;
        int sortRank = 0;
    };
    struct RowPlace {
        Row* row = nullptr;
        std::int32_t entry = 0; // the row table's entry of the row
        bool groupStart = false;
    };
    std::vector<ColumnSort> columns;
    std::vector<RowPlace> rows;
};

SortState TakeSortState(ChartDoc& document);

// Puts rows, table entries, group-start flags and column settings back; rows whose header
// changed are marked modified. False, changing nothing, when the state's rows or columns are
// not those of the chart.
bool RestoreSortState(ChartDoc& document, const SortState& state);

// Sorts the rows by the columns with a sort rank (1 first). A chart of fewer than two rows is
// left alone (false). Otherwise every group-start flag is worked out again (all cleared when
// there is no key), rows whose header changed are marked modified, the document is marked
// modified and its views are told to rebuild (true).
bool SortChartRows(ChartDoc& document, PhaseRankList& phases);

// Writes what a sort or its undo changed into the working copy: the rows and columns marked
// modified and the tables. False when a write failed.
bool WriteSortResult(ChartDoc& document);
