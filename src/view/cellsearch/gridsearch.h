#pragma once
// The grid's own search: text cells visited in reading order from a start cell, in the whole
// chart or inside the selection (its last row and column included). A repeated search from the
// same cell finds that cell's occurrences one after another (overlapping ones too), then
// moves on.

#include "view/cellsearch/cellfind.h"
#include "view/grid/gridlayout.h"

#include <optional>

struct GridMatch {
    int row = -1;    // visible row
    int column = -1; // visible column
    std::size_t start = 0;
    std::size_t length = 0;
};

class GridSearch {
public:
    explicit GridSearch(GridLayout& grid) : grid_(grid) {}

    std::optional<GridMatch> Search(const CellFind& find, int row, int column);
    std::optional<GridMatch> SearchInSelection(const CellFind& find, int row, int column);

private:
    struct Area {
        int top, bottom, left, right; // visible indices, ends included
    };
    std::optional<GridMatch> SearchArea(const CellFind& find, int row, int column, const Area& area);

    GridLayout& grid_;
    int rememberedRow_ = -1;
    int rememberedColumn_ = -1;
    std::size_t rememberedOffset_ = 0;
};
