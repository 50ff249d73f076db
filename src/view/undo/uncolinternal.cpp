/*
 * Holds the earlier internals of one model column by value and reports the view's success as 1 or
 * 0.
 */
#include "view/undo/uncolinternal.h"

#include "view/chartview/chartview.h"

unColInternal::unColInternal(int modelColumn, ColumnInternals prior)
    : UndoInfo(kActionName), modelColumn_(modelColumn), prior_(std::move(prior))
{
}

unColInternal::~unColInternal() = default;

int unColInternal::Undo(ChartView& view, int direction)
{
    return view.SetColumnInternals(modelColumn_, prior_, direction) ? 1 : 0;
}
