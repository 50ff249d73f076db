/*
 * Draws a picture shifted by the scroll bar values and passes mouse and wheel input on as signals.
 * SetPicture and resizing both go through UpdateRanges, which ties the bars to the sizes of
 * picture and viewport. Moving a bar makes the scroll area repaint its viewport.
 */
#include "app/imageview/scrollingpicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

ScrollingPicture::ScrollingPicture(QWidget* parent) : QAbstractScrollArea(parent)
{
    // No frame: the area a picture is fitted into is the area it is drawn in.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

QImage ScrollingPicture::SetPicture(QImage picture)
{
    // After the swap the parameter holds the old picture, which is returned.
    std::swap(picture, picture_);
    UpdateRanges();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // Bars already at 0 cause no repaint, so one is asked for.
    viewport()->update();
    return picture;
}

void ScrollingPicture::UpdateRanges()
{
    const QSize client = viewport()->size();
    // An 800 pixel wide picture in a 600 pixel viewport scrolls from 0 to 200; one that fits gets
    // 0 to 0, which hides the bar.
    horizontalScrollBar()->setRange(0, std::max(0, picture_.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, picture_.height() - client.height()));
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
}

void ScrollingPicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(viewport());
    painter.drawImage(QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value()), picture_);
}

void ScrollingPicture::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!window()->isMinimized())
        UpdateRanges();
}

void ScrollingPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked();
    event->accept();
}

void ScrollingPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit ContextMenuAsked(event->globalPosition().toPoint());
    event->accept();
}

void ScrollingPicture::wheelEvent(QWheelEvent* event)
{
    // The base class is not called, so the wheel does not scroll. A purely sideways turn sends 0,
    // for which ImageZoom::WheelStep gives no step.
    emit WheelTurned(event->angleDelta().y());
    event->accept();
}
