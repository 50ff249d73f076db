#pragma once
// Puts the rows back into an earlier order and visibility.
// Action name "Row Options".

#include "view/undo/undoinfo.h"
#include "view/layout/ordersnapshot.h"

class unRowOpt : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kRowOptions;

    explicit unRowOpt(OrderSnapshot prior);
    ~unRowOpt() override;

    int Undo(ChartView& view, int direction) override;

private:
    OrderSnapshot prior_;
};
