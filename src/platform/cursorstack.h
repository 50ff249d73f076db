#pragma once
// CursorStack: the cursors pushed through UiServices, newest last. A pop names its cursor by
// token, so a cursor pushed early can go while later ones stay; the one shown is always the
// newest still there. Both user-interface implementations keep their cursors in one.

#include "platform/uiservices.h"

#include <optional>
#include <utility>
#include <vector>

class CursorStack {
public:
    CursorToken Push(CursorShape shape);
    // Removes the cursor of token; false (and nothing changes) when it is not there.
    bool Pop(CursorToken token);
    void Clear() { cursors_.clear(); }

    // The newest cursor still there; none when every pushed cursor is gone.
    std::optional<CursorShape> Top() const;

private:
    std::vector<std::pair<CursorToken, CursorShape>> cursors_;
    CursorToken lastToken_ = 0;
};
