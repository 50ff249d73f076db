#pragma once
// Puts back the column settings that Column Properties changed.
// Action name "Column Properties".

#include "view/undo/undoinfo.h"
#include "view/layout/columnpropertychange.h"

class unColProperty : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kColumnProperties;

    unColProperty(int modelColumn, ColumnPropertyChange prior);
    ~unColProperty() override;

    int Undo(ChartView& view, int direction) override;

private:
    int modelColumn_;
    ColumnPropertyChange prior_;
};
