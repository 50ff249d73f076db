#pragma once
// The record of a highlight change: a state with the cells' saved values (undo gives each cell
// its own value back) or without (redo sets the one value again).

#include "view/undo/highlightstate.h"
#include "view/undo/undoinfo.h"

class unHighlight : public UndoInfo {
public:
    explicit unHighlight(HighlightState state) : UndoInfo(UndoNames::kHighlight), state_(std::move(state)) {}
    int Undo(ChartView& view, int direction) override;
    const HighlightState& State() const { return state_; }

private:
    HighlightState state_;
};
