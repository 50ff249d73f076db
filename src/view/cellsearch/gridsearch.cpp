/*
 * Finds the next match by walking the grid's visible cells row by row from a given start cell.
 * Both entry points reduce to one rectangle walk, over the whole grid or over the normalised
 * selection. The remembered cell and offset live on between calls, so a caller continues a search
 * by passing the cell of the last match again.
 */
#include "view/cellsearch/gridsearch.h"

std::optional<GridMatch> GridSearch::Search(const CellFind& find, int row, int column)
{
    return SearchArea(find, row, column, {0, grid_.VisibleRowCount() - 1, 0, grid_.VisibleColumnCount() - 1});
}

std::optional<GridMatch> GridSearch::SearchInSelection(const CellFind& find, int row, int column)
{
    GridSelection s = grid_.Selection();
    s.Normalise();
    // A selection of one cell counts as none, and the search then covers the whole grid.
    if (grid_.GetSelectionType() == SelectionType::kNone || (s.left == s.right && s.top == s.bottom))
        return Search(find, row, column);
    const Area area{s.top, s.bottom, s.left, s.right};
    if (row > area.bottom)
        return std::nullopt;
    if (row < area.top) {
        row = area.top;
        column = area.left;
    }
    column = std::max(column, area.left);
    return SearchArea(find, row, column, area);
}

std::optional<GridMatch> GridSearch::SearchArea(const CellFind& find, int row, int column, const Area& area)
{
    // A start to the right of the area moves to the next row: with columns 2 to 4, row 3, column 6
    // becomes row 4, column 2.
    if (column > area.right) {
        ++row;
        column = area.left;
    }
    row = std::max(row, area.top);
    column = std::max(column, area.left);
    for (int r = row; r <= area.bottom && r < grid_.VisibleRowCount(); ++r) {
        for (int c = (r == row ? column : area.left); c <= area.right && c < grid_.VisibleColumnCount(); ++c) {
            const ThingInfo* cell = grid_.Find(grid_.ModelRow(r), grid_.ModelColumn(c));
            if (!cell || cell->GetKind() != ThingInfo::Kind::kCell || cell->GetText().empty())
                continue;
            if (r != rememberedRow_ || c != rememberedColumn_) {
                rememberedRow_ = r;
                rememberedColumn_ = c;
                rememberedOffset_ = 0;
            }
            if (const auto at = find.Find(cell->GetText(), rememberedOffset_)) {
                // After "aa" is found at 0 in "aaa", the next search starts at 1.
                rememberedOffset_ = *at + 1;
                return GridMatch{r, c, *at, find.PatternLength()};
            }
        }
    }
    return std::nullopt;
}
