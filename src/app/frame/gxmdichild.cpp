/*
 * Wraps a view in an MDI child that deletes itself on close, and shows it maximised if the
 * previously active child was.
 */
#include "app/frame/gxmdichild.h"

#include <QMdiArea>

GXMDIChild* GXMDIChild::Create(QMdiArea& area, QWidget* view, const QString& title,
                               const QIcon& icon)
{
    // Read before the new child is shown, since showing it can change which child is active.
    const QMdiSubWindow* top = area.activeSubWindow();
    const bool maximised = top && top->isMaximized();
    auto* child = new GXMDIChild;
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWidget(view);
    child->setWindowTitle(title);
    child->setWindowIcon(icon);
    area.addSubWindow(child);
    if (maximised)
        child->showMaximized();
    else
        child->show();
    return child;
}
