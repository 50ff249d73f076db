#pragma once
// Paints what a GridLayout placed: raised header frames, cell frames, texts, sub-tables and
// the selection, then the focus frame. Selected things are painted in inverted colours from
// the descriptors, never by reading pixels back.

#include "view/grid/gridlayout.h"
#include "view/ui/grid/qttextmeasurer.h"

#include <QColor>

class ImageCellInfo;
class QPainter;
class QRect;

class GridPainter {
public:
    GridPainter(QPainter& painter, GridLayout& layout, const QtTextMeasurer& measurer);
    // The layout must be fresh. showFocus draws the focus frame at the current cell.
    void Paint(const QRect& clip, bool showFocus);

    static QColor ToQColor(std::uint32_t colorRef);

private:
    void PaintHeaderRow();
    void PaintRow(int visibleRow);
    void PaintRaised(const GridRect& rect, const QString& text, int flags, bool selected, const LOGFONT* font);
    void PaintCell(const CellInfo& cell, const ColInfo& column, bool selected);
    void PaintPicture(const ImageCellInfo& cell, bool selected);
    void PaintSubTable(const CellInfo& cell, const ColInfo& column, const QColor& ink);
    void PaintFocus();

    QPainter& painter_;
    GridLayout& layout_;
    const QtTextMeasurer& measurer_;
};
