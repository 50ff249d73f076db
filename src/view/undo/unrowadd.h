#pragma once
// Undoes an added row (removes it) or a removed one (adds it again after the row before it).
// A row taken out by an undo is kept here, so that its redo puts the very same row back and
// every later record that names it still finds it.
// Action name "New Row".

#include "view/undo/undoinfo.h"
#include <memory>

class Row;

class unRowAdd : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kNewRow;

    unRowAdd(int modelRow, bool remove, std::unique_ptr<Row> kept = nullptr);
    ~unRowAdd() override;

    int Undo(ChartView& view, int direction) override;

private:
    int modelRow_;
    bool remove_;
    std::unique_ptr<Row> kept_;
};
