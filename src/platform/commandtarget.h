#pragma once
// What a view inside an MDI child offers the frame: the commands it answers and their
// enablers. The active child is asked first; what it does not answer goes to the
// application's own command table.

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool HandlesCommand(int command) const = 0;
    virtual bool IsCommandEnabled(int command) const = 0;
    virtual void RunCommand(int command) = 0;
};
