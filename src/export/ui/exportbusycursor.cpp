/*
 * Watches the mouse enter and leave the dialog's buttons and pushes or pops a normal cursor over
 * the busy one. The token in normal_ shows whether one is pushed, so repeated events never stack a
 * second.
 */
#include "export/ui/exportbusycursor.h"

#include "platform/uiservices.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

ExportBusyCursor::ExportBusyCursor(QWidget& dialog) : wait_(nullptr, true)
{
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (const QDialogButtonBox::StandardButton which : {QDialogButtonBox::Cancel, QDialogButtonBox::Help})
            if (QPushButton* button = box->button(which)) {
                button->installEventFilter(this);
                buttons_.emplace_back(button);
                // A mouse already resting on the button would send no enter event, so the cursor
                // is set at once.
                if (button->underMouse())
                    ShowNormal();
            }
}

ExportBusyCursor::~ExportBusyCursor()
{
    for (const QPointer<QWidget>& button : buttons_)
        if (button)
            button->removeEventFilter(this);
    // Runs before wait_ is destroyed, so the normal cursor is popped while the busy one is still
    // beneath it.
    ShowBusy();
}

bool ExportBusyCursor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
        ShowNormal();
    else if (event->type() == QEvent::Leave)
        ShowBusy();
    return QObject::eventFilter(watched, event);
}

void ExportBusyCursor::ShowNormal()
{
    if (!normal_)
        normal_ = UserInterface().PushCursor(CursorShape::Arrow);
}

void ExportBusyCursor::ShowBusy()
{
    if (normal_)
        UserInterface().PopCursor(*normal_);
    normal_.reset();
}
