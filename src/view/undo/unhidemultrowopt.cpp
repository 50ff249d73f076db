/*
 * Replays a multi-row hide from the stored snapshot, passing 0 for both row arguments, and turns
 * the view's answer into 1 or 0.
 */
#include "view/undo/unhidemultrowopt.h"

#include "view/chartview/chartview.h"

unHideMultRowOpt::unHideMultRowOpt(OrderSnapshot prior) : UndoInfo(kActionName), prior_(std::move(prior)) {}

unHideMultRowOpt::~unHideMultRowOpt() = default;

int unHideMultRowOpt::Undo(ChartView& view, int direction)
{
    return view.HideRows(0, 0, &prior_, direction) ? 1 : 0;
}
