/*
 * Finds the MDI child that directly holds a view and brings it to the front, doing nothing for a
 * view without one.
 */
#include "app/recordview/viewframe.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QMdiSubWindow* ViewFrameOf(const QWidget* view)
{
    return view ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr;
}

void ActivateViewFrame(const QWidget* view)
{
    QMdiSubWindow* frame = ViewFrameOf(view);
    if (!frame)
        return;
    if (frame->isMinimized())
        frame->showNormal();
    if (frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
}
