#pragma once
// Gives every row back the visibility it had before several rows were hidden.
// Action name "Hide Rows".

#include "view/undo/undoinfo.h"
#include "view/layout/ordersnapshot.h"

class unHideMultRowOpt : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kHideRows;

    explicit unHideMultRowOpt(OrderSnapshot prior);
    ~unHideMultRowOpt() override;

    int Undo(ChartView& view, int direction) override;

private:
    OrderSnapshot prior_;
};
