#pragma once
// A grid of rows x columns filled as the chart view fills it: every row and column header
// made and shown, column widths of 80, cell texts "r<row>c<column>".

#include "view/grid/gridlayout.h"

#include <memory>
#include <string>

inline void FillGrid(GridLayout& grid, int rows, int columns, int width = 80)
{
    for (int c = 0; c < columns; ++c) {
        grid.Column(c).SetSize(width);
        grid.Column(c).SetText("Col " + std::to_string(c));
    }
    for (int r = 0; r < rows; ++r) {
        grid.Row(r);
        for (int c = 0; c < columns; ++c)
            grid.GetThingInfo(r, c).SetText("r" + std::to_string(r) + "c" + std::to_string(c));
    }
    grid.RebuildColumns(columns, RebuildMode::kToStart);
    grid.SetFrozenColumns(1);
    grid.RebuildRows(rows, RebuildMode::kToStart);
}
