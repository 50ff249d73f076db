#include "app/frame/busycursorstate.h"

BusyCursorState::~BusyCursorState()
{
    End();
}

void BusyCursorState::Handle(BusyMessage message)
{
    switch (message) {
    case BusyMessage::ProgressOpened: Begin(CursorShape::SystemWait); break;
    case BusyMessage::OperationStarted: Begin(CursorShape::ProgramBusy); break;
    case BusyMessage::ProgressClosed:
    case BusyMessage::OperationEnded: End(); break;
    }
}

void BusyCursorState::Begin(CursorShape shape)
{
    // The new cursor is pushed before the old one goes, so the normal cursor never flashes
    // in between.
    const CursorToken token = UserInterface().PushCursor(shape);
    if (token_)
        UserInterface().PopCursor(*token_);
    token_ = token;
}

void BusyCursorState::End()
{
    if (token_)
        UserInterface().PopCursor(*token_);
    token_.reset();
}
