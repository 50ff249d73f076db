#include "records/waitcursor.h"

WaitCursor::WaitCursor(UiWindow* window, bool standard)
    : window_(window),
      shown_(standard ? CursorShape::SystemWait : CursorShape::ProgramBusy),
      token_(UserInterface().PushCursor(shown_))
{
}

WaitCursor::~WaitCursor()
{
    UserInterface().PopCursor(token_);
}
