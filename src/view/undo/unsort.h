#pragma once
// The undo record of a sort: the chart's rows in their order before it, with their row table
// entries and group-start flags, and every column's sort type and rank. Replaying it puts
// that state back through ChartView::SortRows, which records the state it replaces.

#include "view/sort/chartsort.h"
#include "view/undo/undoinfo.h"

class unSort : public UndoInfo {
public:
    explicit unSort(SortState state) : UndoInfo(UndoNames::kSort), state_(std::move(state)) {}
    int Undo(ChartView& view, int direction) override;

private:
    SortState state_;
};
