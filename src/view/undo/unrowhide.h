#pragma once
// Shows a row that was hidden, or hides it again.
// Action name "Hide Row".

#include "view/undo/undoinfo.h"

class unRowHide : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kHideRow;

    unRowHide(int modelRow, bool hide);
    ~unRowHide() override;

    int Undo(ChartView& view, int direction) override;

private:
    int modelRow_;
    bool hide_;
};
