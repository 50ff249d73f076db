/*
 * Sets up a frameless, scrollbar-free text editor and splits its key presses into ordinary typing
 * and requests to end the edit.
 */
#include "view/ui/grid/editcell.h"

#include <QKeyEvent>

EditCell::EditCell(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName("EditCell");
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(false);
    document()->setDocumentMargin(0);
}

void EditCell::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    EndKey key = EndKey::kNone;
    switch (event->key()) {
    case Qt::Key_Tab: key = EndKey::kTab; break;
    case Qt::Key_Backtab: key = EndKey::kBacktab; break;
    case Qt::Key_Escape: key = EndKey::kCancel; break;
    // A plain arrow stays kNone and moves the caret between lines; only with Ctrl does it end the
    // edit.
    case Qt::Key_Up: key = ctrl ? EndKey::kUp : EndKey::kNone; break;
    case Qt::Key_Down: key = ctrl ? EndKey::kDown : EndKey::kNone; break;
    default: break;
    }
    if (key == EndKey::kNone) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // The key is stored before the signal, since a directly connected slot reads GetEndKey while
    // emit is still running.
    endKey_ = key;
    emit EndRequested();
}
