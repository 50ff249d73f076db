#pragma once
// The Font command's dialog in the chart window: Qt's font dialog started at the chart font of
// the selection's first cell, its answer turned back into a chart font. The conversions are
// separate so that they can be checked without showing a dialog.

#include "chart/fonts/font.h"
#include "view/chartview/chartview.h"

#include <QFont>

class QWidget;

// Face, size in points (from the height at the screen's resolution), weight, italic,
// underline and strike-out.
QFont QFontFromLogFont(const LOGFONT& font);
LOGFONT LogFontFromQFont(const QFont& font);

// A chooser for ChartView::EditFont that shows QFontDialog modally over parent.
FontChooser MakeQtFontChooser(QWidget* parent);
