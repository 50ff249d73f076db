#pragma once
// The desktop's standard keys for the commands the menu data gives keys of its own (Undo is
// Alt+Backspace there, Ctrl+Z on the desktop): each works beside the menu data's key, unless
// the accelerator table already gives that key to a command.

#include "app/frame/acceleratortable.h"

#include <QKeySequence>

#include <vector>

struct StandardShortcut {
    QKeySequence key;
    int command = 0;
};

// The standard keys (the platform's bindings of Undo, Redo, HelpContents, Open, New, Quit
// and Save As, and the Linux desktop's own: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, F1, Ctrl+O,
// Ctrl+N, Ctrl+W, Ctrl+Q, Ctrl+Shift+S) that no entry of table holds, each once.
std::vector<StandardShortcut> StandardShortcuts(const std::vector<AcceleratorData>& table);
