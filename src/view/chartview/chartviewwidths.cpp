// Column and sub-column widths: the grid's width message and the column commands set them
// through these operations, which write the column and record the old width.

#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "view/chartview/chartviewhost.h"
#include "view/grid/gridlayout.h"
#include "view/undo/uncolwidth.h"

// A column with sub-columns is as wide as its sub-columns side by side: a new width of the
// column is shared by them, each keeping its part of it, and every sub-column width that
// changes is recorded with the column's own as one step. A replay only sets the column's own
// width; the sub-column widths come back through their own records in the same step.
bool ChartView::SetColumnWidth(int modelColumn, int width, int direction)
{
    Column* column = document_.GetColumns().GetColumn(modelColumn);
    if (!column)
        return false;
    BeginUpdate();
    const bool inGrid = InGrid(-1, modelColumn);
    const bool replay = direction == kUndoing || direction == kRedoing;
    const UndoInfo* head = UndoHead(direction);
    bool subsChanged = false;
    ColumnList* subColumns = column->GetSubColumns();
    if (inGrid && !replay && subColumns && subColumns->Count() > 0) {
        ColInfo& header = host_.Grid().Column(modelColumn);
        header.ShareWidth(width);
        for (int j = 0; j < subColumns->Count() && j < header.SubColumnCount(); ++j) {
            Column* sub = subColumns->GetColumn(j);
            const int oldSubWidth = sub ? sub->GetWidth() : 0;
            if (sub && sub->SetWidth(header.GetSubThing(j).GetSize())) {
                PushUndo(std::make_unique<unSubColWidth>(modelColumn, j, oldSubWidth), direction);
                subsChanged = true;
            }
        }
    }
    const int oldWidth = column->GetWidth();
    const bool changed = column->SetWidth(width);
    if (changed || subsChanged) {
        if (inGrid) {
            if (!subsChanged)
                host_.Grid().Column(modelColumn).SetSize(width);
            GridChanged();
        }
        PrepareWrite();
        document_.WriteColumn(column, modelColumn);
        column->SetModified(false);
        if (changed)
            PushUndo(std::make_unique<unColWidth>(modelColumn, oldWidth), direction);
        if (subsChanged)
            PushGroupSince(head, std::nullopt, direction);
        Written();
    }
    EndUpdate();
    return changed || subsChanged;
}

// On the grid's width message the column's own width follows the grid's first: the grid may
// have widened the column to fit the sub-columns it shows. A replay does not: the grid's width
// is then whatever its last layout made of the column (a rebuild measures it from its
// sub-columns), not part of the step replayed, and taking it would change the column in an
// undo and leave it changed at the start. A column width the edit took from the grid is
// given back by the column-width record grouped with it.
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
    const bool replay = direction == kUndoing || direction == kRedoing;
    const bool columnChanged =
        changed && inGrid && !replay && column->SetWidth(host_.Grid().Column(modelColumn).GetSize());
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
