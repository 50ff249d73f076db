#pragma once
// Text as the printouts measure and draw it: chart fonts made from their stored LOGFONTs in
// logical units (screen pixels), cell text from its Windows-1252 bytes, word-wrapped.

#include "chart/fonts/font.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <string_view>

class QPainter;

// A chart font at its stored height in logical units.
QFont PrintFontOf(const LOGFONT& font);
// "Arial" bold at a height in logical units, as the printout's own fonts are.
QFont ArialBold(int height, bool italic = false);

// Cell text for Qt: Windows-1252 decoded, CR LF and lone CR made line feeds.
QString PrintText(std::string_view text);

// Height of text word-wrapped in width (at least 1) in font.
int WrappedHeight(const QFont& font, const QString& text, int width);
// Height of one line of font.
int LineHeight(const QFont& font);

// The Qt alignment of a cell entry's justification (0 left, 1 centre, 2 right).
Qt::Alignment AlignmentOfJustify(int justify);

// Draws text word-wrapped into rect (nothing of it outside), with alignment.
void DrawWrapped(QPainter& painter, const QRectF& rect, const QString& text, Qt::Alignment align);
