#pragma once
// Puts back the column internals (tag, title, width, sort type, extra word) a change replaced.
// Action name "Column Internals".

#include "view/undo/undoinfo.h"
#include "view/layout/columninternals.h"

class unColInternal : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kColumnInternals;

    unColInternal(int modelColumn, ColumnInternals prior);
    ~unColInternal() override;

    int Undo(ChartView& view, int direction) override;

private:
    int modelColumn_;
    ColumnInternals prior_;
};
