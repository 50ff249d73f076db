#pragma once
// The one MDI child frame class of every chart, record and image view. A child opened while
// the active child is maximised opens maximised.

#include <QMdiSubWindow>

class QMdiArea;

class GXMDIChild : public QMdiSubWindow {
    Q_OBJECT
public:
    // Makes the child around view in area, with title as its caption, and shows it.
    static GXMDIChild* Create(QMdiArea& area, QWidget* view, const QString& title,
                              const QIcon& icon);

private:
    GXMDIChild() = default;
};
