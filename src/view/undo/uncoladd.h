#pragma once
// Undoes an added user column (removes it) or its removal (adds a user column again).
// Action name "New Column".

#include "view/undo/undoinfo.h"

class unColAdd : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kNewColumn;

    unColAdd(int position, bool remove);
    ~unColAdd() override;

    int Undo(ChartView& view, int direction) override;

private:
    int position_;
    bool remove_;
};
