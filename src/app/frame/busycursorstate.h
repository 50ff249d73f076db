#pragma once
// The frame's busy protocol: a progress window opening (or a long chart-view operation
// starting) shows the wait cursor (or the program's busy cursor) until the matching end. One
// busy state at a time: a second begin replaces the cursor and keeps the one state, the first
// end restores the cursor of the time before the first begin, and an end without a begin
// changes nothing.

#include "platform/uiservices.h"

#include <optional>

enum class BusyMessage {
    ProgressOpened = 0x709, // the system wait cursor
    ProgressClosed = 0x70A,
    OperationStarted = 0x70B, // the program's own busy cursor
    OperationEnded = 0x70C,
};

class BusyCursorState {
public:
    BusyCursorState() = default;
    ~BusyCursorState();
    BusyCursorState(const BusyCursorState&) = delete;
    BusyCursorState& operator=(const BusyCursorState&) = delete;

    void Handle(BusyMessage message);
    bool IsBusy() const { return token_.has_value(); }

private:
    void Begin(CursorShape shape);
    void End();

    std::optional<CursorToken> token_;
};
