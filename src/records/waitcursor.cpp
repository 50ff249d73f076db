/*
 * Pushes a cursor when built and pops that same one, by its token, when destroyed.
 */
#include "records/waitcursor.h"

WaitCursor::WaitCursor([[maybe_unused]] UiWindow* window, bool standard)
    : shown_(standard ? CursorShape::SystemWait : CursorShape::ProgramBusy),
      token_(UserInterface().PushCursor(shown_))
{
}

WaitCursor::~WaitCursor()
{
    UserInterface().PopCursor(token_);
}
