/*
 * Stretches a picture over a rectangle of a painter; a null picture or an empty rectangle draws
 * nothing.
 */
#include "platform/imaging/imagingdraw.h"

void ImgDrawImage(const QImage& image, QPainter& painter, const QRect& target)
{
    if (image.isNull() || target.isEmpty())
        return;
    painter.drawImage(target, image);
}

void ImgPrintImage(const QImage& image, QPainter& painter, const QRect& target)
{
    if (image.isNull() || target.isEmpty())
        return;
    // Keeps the smoothing hint out of the caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}
