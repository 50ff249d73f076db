#pragma once
// Puts a row's previous publisher URL back (none: the record's URL shows again).
// Action name "Row Properties".

#include "view/undo/undoinfo.h"
#include <optional>
#include <string>

class unRowProperty : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kRowProperties;

    unRowProperty(int modelRow, std::optional<std::string> oldUrl);
    ~unRowProperty() override;

    int Undo(ChartView& view, int direction) override;

private:
    int modelRow_;
    std::optional<std::string> oldUrl_;
};
