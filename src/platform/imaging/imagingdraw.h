#pragma once
// Drawing pictures on a painter: a window, an image being built, or a printer page.

#include <QImage>
#include <QPainter>
#include <QRect>

// Draws the image stretched over target. A bilevel picture is drawn with its white as white
// and its black as black, whatever the painter's pens.
void ImgDrawImage(const QImage& image, QPainter& painter, const QRect& target);

// The same on a printer's painter, smoothing what the printer scales.
void ImgPrintImage(const QImage& image, QPainter& painter, const QRect& target);
