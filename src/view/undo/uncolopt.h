#pragma once
// Puts the columns back into an earlier order and visibility.
// Action name "Column Options".

#include "view/undo/undoinfo.h"
#include "view/layout/columnoptionarray.h"

class unColOpt : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kColumnOptions;

    explicit unColOpt(ColumnOptionArray inverse);
    ~unColOpt() override;

    int Undo(ChartView& view, int direction) override;

private:
    ColumnOptionArray inverse_;
};
