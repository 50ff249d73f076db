#pragma once
// What a view inside an MDI child offers the frame: the commands it answers and their
// enablers. The active child is asked first; what it does not answer goes to the
// application's own command table.

#include <optional>
#include <string>

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool HandlesCommand(int command) const = 0;
    virtual bool IsCommandEnabled(int command) const = 0;
    virtual void RunCommand(int command) = 0;
    // A check mark for a command that switches something on and off; nothing for the others.
    virtual std::optional<bool> IsCommandChecked(int) const { return std::nullopt; }
    // The item text a command shows now (Undo and Redo name what they take back); nothing
    // keeps the menu's own text.
    virtual std::optional<std::string> CommandText(int) const { return std::nullopt; }
};
