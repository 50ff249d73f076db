/*
 * Replays a row layout change by lending the stored snapshot to SetRowOptions, with null as its
 * second argument.
 */
#include "view/undo/unrowopt.h"

#include "view/chartview/chartview.h"

unRowOpt::unRowOpt(OrderSnapshot prior) : UndoInfo(kActionName), prior_(std::move(prior)) {}

unRowOpt::~unRowOpt() = default;

int unRowOpt::Undo(ChartView& view, int direction)
{
    return view.SetRowOptions(&prior_, nullptr, direction) ? 1 : 0;
}
