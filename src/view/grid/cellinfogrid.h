#pragma once
// The grid of the chart view: the headless part of the chart grid window. CellInfoGrid holds the
// descriptors by matrix position (row and column 0 are the headers); GridLayout keeps the shown
// rows and columns, the scroll position, the current cell and the selection, lays out the part
// that fits the window, hit-tests it and moves the current cell as the keyboard asks. The grid
// widget paints what GridLayout placed; tests drive GridLayout directly.

#include "view/celllayout/thinginfo.h"

#include <memory>
#include <vector>

class CellInfoGrid {
public:
    CellInfoGrid(int rows, int columns);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnCount() const { return columns_; }

    // The slot at a matrix position; null outside the matrix.
    std::unique_ptr<ThingInfo>* Element(int row, int column);
    const ThingInfo* Find(int row, int column) const;

    // Index 0 or beyond the count appends. Insertion never fails half-way: the vectors either
    // grow or throw before anything moved.
    void InsertRow(int index);
    // Only 1 <= index < count; false (nothing changed) otherwise.
    bool DeleteRow(int index);
    void InsertColumn(int index);
    bool DeleteColumn(int index);
    void Clear();

private:
    std::vector<std::vector<std::unique_ptr<ThingInfo>>> rows_;
    int columns_ = 0;
};
