/*
 * Replays a row's addition or removal; a kept row takes precedence, and remove_ then plays no
 * part.
 */
#include "view/undo/unrowadd.h"

#include "chart/rows/row.h"
#include "view/chartview/chartview.h"

unRowAdd::unRowAdd(int modelRow, bool remove, std::unique_ptr<Row> kept)
    : UndoInfo(kActionName), modelRow_(modelRow), remove_(remove), kept_(std::move(kept))
{
}

// Defined here because deleting a Row through unique_ptr needs its full type.
unRowAdd::~unRowAdd() = default;

int unRowAdd::Undo(ChartView& view, int direction)
{
    if (kept_)
        return view.ReinsertRow(modelRow_, std::move(kept_), direction) ? 1 : 0;
    return view.AddRow(modelRow_, remove_, direction) ? 1 : 0;
}
