#pragma once
// Puts the previous chart title back (none when the chart had none).
// Action name "User Title".

#include "view/undo/undoinfo.h"
#include <optional>
#include <string>

class unTitleUser : public UndoInfo {
public:
    static constexpr int kActionName = UndoNames::kUserTitle;

    explicit unTitleUser(std::optional<std::string> oldTitle);
    ~unTitleUser() override;

    int Undo(ChartView& view, int direction) override;

private:
    std::optional<std::string> oldTitle_;
};
