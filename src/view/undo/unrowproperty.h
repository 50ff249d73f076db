#pragma once
// Puts a row's previous publisher URL back.
// Action name "Row Properties".

#include "view/undo/undoinfo.h"
#include <string>

class unRowProperty : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kRowProperties;

    unRowProperty(int modelRow, std::string oldUrl);
    ~unRowProperty() override;

    int Undo(ChartView& view, int direction) override;

private:
    int modelRow_;
    std::string oldUrl_;
};
