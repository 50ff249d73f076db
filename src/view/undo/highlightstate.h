#pragma once
// A highlight request and the undo state of one: a range of model rows and columns, whether
// hidden columns of the range count (whole rows), and either one value for every cell of the
// range or each cell's saved value, row by row (the value at row offset i and column offset j
// is at index i * columnCount + j).

#include <vector>

struct HighlightState {
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    bool wholeRows = false;
    int value = 0;
    int rowCount = 0;
    int columnCount = 0;
    std::vector<int> values;

    bool HasValues() const { return !values.empty(); }
    // The same range, flag and value, without saved values.
    HighlightState Inverse() const
    {
        HighlightState inverse;
        inverse.firstRow = firstRow;
        inverse.lastRow = lastRow;
        inverse.firstColumn = firstColumn;
        inverse.lastColumn = lastColumn;
        inverse.wholeRows = wholeRows;
        inverse.value = value;
        return inverse;
    }
};
