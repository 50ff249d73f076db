/*
 * Holds the earlier settings of one model column by value and reports the view's success as 1 or
 * 0.
 */
#include "view/undo/uncolproperty.h"

#include "view/chartview/chartview.h"

unColProperty::unColProperty(int modelColumn, ColumnPropertyChange prior)
    : UndoInfo(kActionName), modelColumn_(modelColumn), prior_(std::move(prior))
{
}

unColProperty::~unColProperty() = default;

int unColProperty::Undo(ChartView& view, int direction)
{
    return view.SetColumnProperties(modelColumn_, prior_, direction) ? 1 : 0;
}
