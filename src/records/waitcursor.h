#pragma once
// A scoped busy cursor: shown while the object lives, the cursor shown before it comes back
// when it is destroyed.

#include "platform/uiservices.h"

class WaitCursor {
public:
    // standard: the system wait cursor; otherwise the program's own busy cursor. The window
    // is the one the work is done for; callers name it, the cursor does not need it.
    explicit WaitCursor(UiWindow* window = nullptr, bool standard = true);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    CursorShape Shown() const { return shown_; }

private:
    CursorShape shown_;
    CursorToken token_;
};
