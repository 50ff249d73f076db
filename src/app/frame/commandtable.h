#pragma once
// The application's own commands: what each command id does and when it is enabled. A
// command without an enabler is enabled; an id with no handler is disabled, as a menu item
// nobody answers is greyed.

#include <functional>
#include <map>

class CommandTable {
public:
    using Handler = std::function<void()>;
    using Enabler = std::function<bool()>;

    void Set(int command, Handler handler, Enabler enabler = {});
    bool Has(int command) const;
    bool IsEnabled(int command) const;
    // Runs the command's handler; false when it has none or is disabled.
    bool Run(int command) const;

private:
    struct Entry {
        Handler handler;
        Enabler enabler;
    };
    std::map<int, Entry> entries_;
};
