/*
 * One record type serves both cases: the stored remove_ flag tells AddColumn whether to remove or
 * add at position_.
 */
#include "view/undo/uncoladd.h"

#include "view/chartview/chartview.h"

unColAdd::unColAdd(int position, bool remove) : UndoInfo(kActionName), position_(position), remove_(remove) {}

unColAdd::~unColAdd() = default;

int unColAdd::Undo(ChartView& view, int direction)
{
    return view.AddColumn(position_, remove_, direction) ? 1 : 0;
}
