#pragma once
// The pictures the picture windows draw themselves: the placeholder shown where there is no
// picture, and the mouse cursors that tell which way a click on the picture zooms.

#include <QCursor>
#include <QImage>

QImage ImagePlaceholder();
// direction +1: a magnifier with a plus (zoom in); otherwise one with a minus.
QCursor ZoomCursorFor(int direction);
