#pragma once
// The group marker: pushed directly after the units it groups (a unit is one record, or a
// marker together with its own units), so that one Undo takes all of them back. Its text
// names the step in the menu; without one the menu shows the newest unit's name.

#include "view/undo/undoinfo.h"

#include <optional>
#include <string>

class unGroupSilent : public UndoInfo {
public:
    unGroupSilent(int count, std::optional<std::string> text)
        : UndoInfo(UndoNames::kGroup), count_(count), text_(std::move(text))
    {
    }

    int GetCount() const { return count_; }
    const std::optional<std::string>& GetText() const { return text_; }
    bool IsGroup() const override { return true; }

private:
    int count_;
    std::optional<std::string> text_;
};
