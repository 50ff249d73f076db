/*
 * Draws the picture windows' placeholder and zoom cursors in code, so no image files are needed
 * for them.
 */
#include "app/imageview/imageviewresources.h"

#include <QPainter>
#include <QPixmap>

QImage ImagePlaceholder()
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(236, 236, 236));
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    // A one-pixel outline reaches one pixel past its rectangle at the right and bottom, so the
    // rectangle is shrunk to keep those edges inside the picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    // A crossed-out frame reads as "no picture" without any language.
    painter.drawLine(12, 12, 147, 107);
    painter.drawLine(12, 107, 147, 12);
    painter.setPen(QColor(90, 90, 90));
    const QRect label(0, 46, picture.width(), 28);
    // Clears x 20 to 139 and y 48 to 71, so the cross does not run through the text.
    painter.fillRect(label.adjusted(20, 2, -20, -2), QColor(236, 236, 236));
    painter.drawText(label, Qt::AlignCenter, QStringLiteral("No picture"));
    return picture;
}

QCursor ZoomCursorFor(int direction)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wide white strokes go first and leave a rim around the black ones, which keeps the
    // cursor visible on dark pictures.
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(3, 3, 17, 17);
    painter.drawLine(18, 18, 28, 28);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(3, 3, 17, 17);
    painter.drawLine(18, 18, 28, 28);
    painter.drawLine(7, 11, 16, 11);
    if (direction > 0)
        painter.drawLine(11, 7, 11, 16);
    // Painting must end before the pixmap is handed to the cursor.
    painter.end();
    // The hot spot lies at about the middle of the lens, not at the corner.
    return QCursor(pixmap, 11, 11);
}
