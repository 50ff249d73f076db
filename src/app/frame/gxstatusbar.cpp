/*
 * Presents QStatusBar's message as one text to set and read; set without a timeout, it stays until
 * replaced or cleared.
 */
#include "app/frame/gxstatusbar.h"

GxStatusBar::GxStatusBar(QWidget* parent) : QStatusBar(parent)
{
    QFont font = this->font();
    font.setPointSize(10);
    setFont(font);
    setSizeGripEnabled(true);
}

void GxStatusBar::SetText(const QString& text)
{
    showMessage(text);
}

QString GxStatusBar::Text() const
{
    return currentMessage();
}
