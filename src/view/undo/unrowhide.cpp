/*
 * Replays one row's visibility change by handing the stored flag to HideRow unchanged; success
 * gives 1, failure 0.
 */
#include "view/undo/unrowhide.h"

#include "view/chartview/chartview.h"

unRowHide::unRowHide(int modelRow, bool hide) : UndoInfo(kActionName), modelRow_(modelRow), hide_(hide) {}

unRowHide::~unRowHide() = default;

int unRowHide::Undo(ChartView& view, int direction)
{
    return view.HideRow(modelRow_, hide_, direction) ? 1 : 0;
}
