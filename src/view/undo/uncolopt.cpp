/*
 * The array is passed by address from the record itself, so the record must outlive the call.
 */
#include "view/undo/uncolopt.h"

#include "view/chartview/chartview.h"

unColOpt::unColOpt(ColumnOptionArray inverse) : UndoInfo(kActionName), inverse_(std::move(inverse)) {}

unColOpt::~unColOpt() = default;

int unColOpt::Undo(ChartView& view, int direction)
{
    return view.SetColumnOptions(&inverse_, nullptr, direction) ? 1 : 0;
}
