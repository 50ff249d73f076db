// Column and sub-column widths: the grid's width message and the column commands set them
// through these operations, which write the column and record the old width.

#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "view/chartview/chartviewhost.h"
#include "view/grid/gridlayout.h"
#include "view/undo/uncolwidth.h"

bool ChartView::SetColumnWidth(int modelColumn, int width, int direction)
{
    Column* column = document_.GetColumns().GetColumn(modelColumn);
    if (!column)
        return false;
    BeginUpdate();
    const int oldWidth = column->GetWidth();
    const bool changed = column->SetWidth(width);
    if (changed) {
        if (InGrid(-1, modelColumn)) {
            host_.Grid().Column(modelColumn).SetSize(width);
            GridChanged();
        }
        PrepareWrite();
        document_.WriteColumn(column, modelColumn);
        column->SetModified(false);
        PushUndo(std::make_unique<unColWidth>(modelColumn, oldWidth), direction);
        Written();
    }
    EndUpdate();
    return changed;
}

// The column's own width follows the grid's first: the grid may have widened the column to
// fit the sub-columns it shows.
bool ChartView::SetSubColumnWidth(int modelColumn, int subColumn, int width, int direction)
{
    Column* column = document_.GetColumns().GetColumn(modelColumn);
    ColumnList* subColumns = column ? column->GetSubColumns() : nullptr;
    Column* sub = subColumns ? subColumns->GetColumn(subColumn) : nullptr;
    if (!sub)
        return false;
    BeginUpdate();
    const bool inGrid = InGrid(-1, modelColumn);
    const UndoInfo* head = UndoHead(direction);
    const int oldColumnWidth = column->GetWidth();
    const int oldWidth = sub->GetWidth();
    const bool changed = sub->SetWidth(width);
    // The column's own width taken from the grid is part of the edit: it is recorded with it,
    // so that undo gives the column its width back too.
    const bool columnChanged = changed && inGrid && column->SetWidth(host_.Grid().Column(modelColumn).GetSize());
    if (columnChanged)
        PushUndo(std::make_unique<unColWidth>(modelColumn, oldColumnWidth), direction);
    if (changed) {
        if (inGrid) {
            host_.Grid().Column(modelColumn).GetSubThing(subColumn).SetSize(width);
            GridChanged();
        }
        PrepareWrite();
        document_.WriteColumn(column, modelColumn);
        column->SetModified(false);
        PushUndo(std::make_unique<unSubColWidth>(modelColumn, subColumn, oldWidth), direction);
        if (columnChanged)
            PushGroupSince(head, std::nullopt, direction);
        Written();
    }
    EndUpdate();
    return changed;
}
