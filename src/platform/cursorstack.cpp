/*
 * Keeps cursors in push order, so after a pop from anywhere the last entry is still the newest.
 */
#include "platform/cursorstack.h"

#include <algorithm>

CursorToken CursorStack::Push(CursorShape shape)
{
    // Counted up before use, so the first token is 1.
    cursors_.emplace_back(++lastToken_, shape);
    return lastToken_;
}

bool CursorStack::Pop(CursorToken token)
{
    const auto it = std::find_if(cursors_.begin(), cursors_.end(),
                                 [token](const auto& entry) { return entry.first == token; });
    if (it == cursors_.end())
        return false;
    cursors_.erase(it);
    return true;
}

std::optional<CursorShape> CursorStack::Top() const
{
    if (cursors_.empty())
        return std::nullopt;
    return cursors_.back().second;
}
