/*
 * Draws the grid from the rectangles, colours and selection that the layout already holds; nothing
 * is measured or placed here. Paint fills the client area white, then draws the header row, the
 * placed rows, the grey area below the last row and finally the focus frame, so later steps cover
 * earlier ones. Layout lists such as PlacedRows hold visible indexes, which are turned into model
 * indexes before a row, column or cell is fetched. Painter state set by one step is not reset for
 * the next, so each step sets the pen and font it needs.
 */
#include "view/ui/grid/gridpainter.h"

#include "chart/cells/cellentry.h"
#include "platform/text.h"
#include "view/celllayout/imagecellinfo.h"

#include <QPainter>

namespace {

const QColor kFace(212, 208, 200);
const QColor kShadow(128, 128, 128);
const QColor kGray(160, 160, 160);

QRect ToQRect(const GridRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

int AlignmentFlags(CellAlignment alignment)
{
    switch (alignment) {
    case CellAlignment::kCenter:
        return Qt::AlignHCenter;
    case CellAlignment::kRight:
        return Qt::AlignRight;
    case CellAlignment::kLeft:
        break;
    }
    return Qt::AlignLeft;
}

// Each channel is mirrored, so the header face (212, 208, 200) becomes (43, 47, 55), and inverting
// twice gives the first colour again.
QColor Inverted(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

} // namespace

GridPainter::GridPainter(QPainter& painter, GridLayout& layout, const QtTextMeasurer& measurer)
    : painter_(painter), layout_(layout), measurer_(measurer)
{
}

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255. Bits above the low
// 24 are ignored.
QColor GridPainter::ToQColor(std::uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

void GridPainter::Paint(const QRect& clip, bool showFocus)
{
    painter_.save();
    painter_.setClipRect(clip);
    painter_.fillRect(QRect(0, 0, layout_.ClientWidth(), layout_.ClientHeight()), Qt::white);
    PaintHeaderRow();
    for (int row : layout_.PlacedRows())
        PaintRow(row);
    const auto& rows = layout_.PlacedRows();
    // The grey area starts only where the grid really ends. With 100 visible rows it is drawn when
    // row 99 is the last one placed; otherwise more rows follow below and there is no empty area
    // to fill.
    if (!rows.empty() && rows.back() == layout_.VisibleRowCount() - 1) {
        const int bottom = layout_.Row(layout_.ModelRow(rows.back())).GetRect().bottom;
        painter_.fillRect(QRect(0, bottom, layout_.ClientWidth(), layout_.ClientHeight() - bottom), kGray);
    }
    if (showFocus)
        PaintFocus();
    painter_.restore();
}

// Draws a header box: face, white highlight along the inner top and left, then the grey outline
// and the text. A null font gives the grid's own font. The highlight is always white, even on a
// selected header; only face and text change.
void GridPainter::PaintRaised(const GridRect& rect, const QString& text, int flags, bool selected, const LOGFONT* font)
{
    const QRect r = ToQRect(rect);
    painter_.fillRect(r, selected ? Inverted(kFace) : kFace);
    painter_.setPen(Qt::white);
    painter_.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    painter_.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    painter_.setPen(kShadow);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the size is
    // cut by one to keep the outline inside the box.
    painter_.drawRect(r.adjusted(0, 0, -1, -1));
    painter_.setPen(selected ? Qt::white : Qt::black);
    painter_.setFont(measurer_.FontFor(font));
    painter_.drawText(r.adjusted(4, 2, -4, -2), flags, text);
}

void GridPainter::PaintHeaderRow()
{
    ControlInfo& corner = layout_.Corner();
    PaintRaised(corner.GetRect(), {}, Qt::AlignCenter, layout_.GetSelectionType() == SelectionType::kAll, nullptr);
    const auto& columns = layout_.PlacedColumns();
    for (int v : columns) {
        ColInfo& column = layout_.Column(layout_.ModelColumn(v));
        const bool selected = layout_.IsSelected(-1, v);
        GridRect title = column.GetRect();
        // The title box ends one pixel into the sub-column headers, so the two outlines share a
        // line instead of lying side by side as a double one.
        if (column.HasSubColumns())
            title.bottom = column.GetSubThing(0).GetRect().top + 1;
        // A wrapped title starts at the top of its box, while a single-line title is centred
        // vertically.
        const int flags = Qt::AlignHCenter | (column.IsTitleWrapped() ? Qt::TextWordWrap : (Qt::AlignVCenter | Qt::TextSingleLine));
        PaintRaised(title, Cp1252ToQString(column.GetText()), flags, selected, column.GetFont());
        for (int i = 0; i < column.SubColumnCount(); ++i) {
            const SubColInfo& sub = column.GetSubThing(i);
            PaintRaised(sub.GetRect(), Cp1252ToQString(sub.GetText()), Qt::AlignCenter | Qt::TextSingleLine, selected, sub.GetFont());
        }
    }
    // As with the rows, the grey area to the right appears only once the last visible column is
    // placed. It runs the full client height, so PaintRow needs no filling of its own beyond that
    // column.
    if (!columns.empty() && columns.back() == layout_.VisibleColumnCount() - 1) {
        const int right = layout_.Column(layout_.ModelColumn(columns.back())).GetRect().right;
        painter_.fillRect(QRect(right, 0, layout_.ClientWidth() - right, layout_.ClientHeight()), kGray);
    }
}

void GridPainter::PaintRow(int visibleRow)
{
    const int model = layout_.ModelRow(visibleRow);
    RowInfo& header = layout_.Row(model);
    PaintRaised(header.GetRect(), QString::number(header.GetNumber()), Qt::AlignCenter | Qt::TextSingleLine,
                layout_.IsSelected(visibleRow, -1), header.GetFont());
    for (int v : layout_.PlacedColumns()) {
        const int column = layout_.ModelColumn(v);
        // The cast relies on every placed row and column meeting in a cell; the kind is checked
        // only later, to tell picture cells from text cells.
        auto& cell = static_cast<CellInfo&>(layout_.GetThingInfo(model, column));
        PaintCell(cell, layout_.Column(column), layout_.IsSelected(visibleRow, v));
    }
}

void GridPainter::PaintCell(const CellInfo& cell, const ColInfo& column, bool selected)
{
    const QRect r = ToQRect(cell.GetRect());
    // Picture cells leave before the colours are inverted, because PaintPicture shows the
    // selection by inverting the finished pixels instead.
    if (cell.GetKind() == ThingInfo::Kind::kImageCell) {
        PaintPicture(static_cast<const ImageCellInfo&>(cell), selected);
        return;
    }
    QColor background = ToQColor(cell.GetBkColor());
    QColor ink = ToQColor(cell.GetTextColor());
    if (selected) {
        background = Inverted(background);
        ink = Inverted(ink);
    }
    painter_.fillRect(r, background);
    painter_.setPen(kGray);
    painter_.drawRect(r.adjusted(0, 0, -1, -1));
    // In a picture column, a cell without a picture still gets its background and frame, but its
    // text is not drawn.
    if (cell.GetKind() == ThingInfo::Kind::kImageCell || column.IsPictureColumn())
        return;
    painter_.setFont(measurer_.FontFor(cell.GetFont()));
    painter_.setPen(ink);
    if (column.HasSubColumns()) {
        PaintSubTable(cell, column, ink);
        return;
    }
    if (!cell.GetText().empty())
        painter_.drawText(r.adjusted(CellInfo::kTextInset - 1, 1, -1, -1), AlignmentFlags(cell.GetAlignment()) | Qt::TextWordWrap,
                          Cp1252ToQString(cell.GetText()));
}

// The picture is drawn inside the cell's frame inset by 6, at the frame's width less the insets
// (the width the cell was measured for). Multiplying keeps the background: the white of a
// picture lets the cell's colour through and only its ink darkens it. A selected cell is then
// inverted inside its frame, picture and all.
void GridPainter::PaintPicture(const ImageCellInfo& cell, bool selected)
{
    const QRect r = ToQRect(cell.GetRect());
    painter_.fillRect(r, ToQColor(cell.GetBkColor()));
    painter_.setPen(kGray);
    painter_.drawRect(r.adjusted(0, 0, -1, -1));
    // In a cell of 100 by 50 pixels the frame leaves 98 by 48, and the inset of 6 leaves 86 by 36
    // for the picture. A cell too small for the insets shows no picture.
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (CellImage* picture = cell.GetImage()) {
        QRect area = inner.adjusted(6, 6, -6, -6);
        if (area.width() > 0 && area.height() > 0) {
            painter_.save();
            // Intersecting keeps the clip set by Paint in force; replacing it would let the
            // picture draw outside the area being repainted.
            painter_.setClipRect(area, Qt::IntersectClip);
            painter_.setRenderHint(QPainter::SmoothPixmapTransform);
            painter_.setCompositionMode(QPainter::CompositionMode_Multiply);
            picture->Draw(painter_, area);
            painter_.restore();
        }
    }
    if (selected) {
        painter_.save();
        // Difference with white turns each channel value v into 255 - v, so 200 becomes 55.
        // Filling only the inner area leaves the grey frame as it is.
        painter_.setCompositionMode(QPainter::CompositionMode_Difference);
        painter_.fillRect(inner, Qt::white);
        painter_.restore();
    }
}

// Draws the fields line by line. Neighbouring frames overlap by one pixel so that they share a
// border: a field 50 wide at x 0 has its right line at 49, and the next field starts at 49.
// FieldRect places the in-place editor with the same steps, so the two must change together.
void GridPainter::PaintSubTable(const CellInfo& cell, const ColInfo& column, const QColor& ink)
{
    const GridRect& rect = cell.GetRect();
    int y = rect.top;
    const auto& lines = cell.SubLines();
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const bool lastLine = line + 1 == lines.size();
        // The last line reaches down to the cell's bottom, so a cell made taller than its own
        // lines leaves no gap under them.
        const int bottom = lastLine ? rect.bottom : y + lines[line].height;
        int x = rect.left;
        for (std::size_t i = 0; i < lines[line].fields.size(); ++i) {
            const SubColInfo* sub = column.FindSubThing(static_cast<int>(i));
            const int width = sub ? sub->GetMeasured().width : 0;
            const QRect frame(x, y, width, bottom - y);
            const bool lastColumn = i + 1 == lines[line].fields.size();
            // Inner borders are dotted; the right edge of a line's last field and the bottom of
            // the last line are solid, closing the cell like an ordinary frame.
            painter_.setPen(QPen(kGray, 1, lastColumn ? Qt::SolidLine : Qt::DotLine));
            painter_.drawLine(frame.right(), frame.top(), frame.right(), frame.bottom());
            painter_.setPen(QPen(kGray, 1, lastLine ? Qt::SolidLine : Qt::DotLine));
            painter_.drawLine(frame.left(), frame.bottom(), frame.right(), frame.bottom());
            // The border lines changed the pen, so the text colour is set again for each field.
            painter_.setPen(ink);
            const std::string_view text = cell.FieldText(lines[line].fields[i]);
            if (!text.empty())
                painter_.drawText(frame.adjusted(cell.LeftInset() + 1, 1, -cell.RightInset() - 1, -1),
                                  AlignmentFlags(cell.GetAlignment()) | Qt::TextWordWrap, Cp1252ToQString(text));
            x += width - 1;
        }
        y += lines[line].height - 1;
    }
}

void GridPainter::PaintFocus()
{
    const int row = layout_.CurrentRow();
    const int column = layout_.CurrentColumn();
    // A current cell that is scrolled out of view gets no frame.
    if (!layout_.IsOnScreen(row, column))
        return;
    const ThingInfo* cell = layout_.Find(layout_.ModelRow(row), layout_.ModelColumn(column));
    if (!cell)
        return;
    // The pen is 3 pixels wide and centred on the rectangle's edge. In a cell 50 wide the vertical
    // lines lie at 1 and 48 and cover pixels 0 to 2 and 47 to 49, so the frame stays inside the
    // cell.
    const QRect r = ToQRect(cell->GetRect()).adjusted(1, 1, -2, -2);
    painter_.setPen(QPen(Qt::black, 3));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(r);
}
