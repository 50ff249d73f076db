// Drawing one page of the chart printout: title and footer in page units, then the header
// band, the rows and the grid's lines in grid units.

#include "export/print/chartprintout.h"

#include "chart/cells/cellentry.h"
#include "chart/cells/chartcell.h"
#include "chart/celltext/subtablereader.h"
#include "chart/colors/chartcolorscheme.h"
#include "chart/columns/column.h"
#include "chart/document/chartdoc.h"
#include "chart/rows/row.h"
#include "export/print/printtext.h"
#include "platform/uiservices.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// COLORREF keeps red in its lowest byte while Qt's packed colours keep blue there, so the channels
// are taken out one by one; handing the number over whole would swap red and blue.
QColor ColorOf(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// White and the screen's row shading are the colour scheme's plain cells: painting them would
// cover the printout's own shading of every second printed row (or shade by the screen's
// numbering instead). Highlights and change colours are painted.
bool Paints(const COLORREF* color)
{
    return color && *color != RGB(255, 255, 255) && *color != ChartColorScheme::kShading;
}

QPen ThinPen(Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(Qt::black, 0, style); // cosmetic: one device pixel whatever the scale
    return pen;
}

} // namespace

void ChartPrintout::SetPageUnits(QPainter& painter) const
{
    // Multiplies into the transform the painter already has, so a scaling set by the caller still
    // applies. With a 600 dpi printer and a 96 dpi screen, one page unit covers 6.25 device
    // pixels.
    painter.scale(double(params_.dpiX) / screenDpi_, double(params_.dpiY) / screenDpi_);
}

void ChartPrintout::SetGridUnits(QPainter& painter) const
{
    SetPageUnits(painter);
    // The translation has to come before the grid's scale because gridOnPage_ is in page units;
    // the other way round the offset would shrink with the chart. With a left edge of 50 and a
    // scale of 1.5, grid x 300 lands on page x 50 + 300 / 1.5 = 250.
    painter.translate(gridOnPage_.topLeft());
    painter.scale(1.0 / gridScale_, 1.0 / gridScale_);
}

// Works in two passes, each between its own save and restore, because the title and footer keep
// their size while the grid is scaled and clipped. Without a painter, or when HasPage refuses the
// number, nothing is drawn; the index page - 1 into pages_ relies on that check.
void ChartPrintout::PrintPage(int page, const QRect&, int)
{
    UserInterface().PumpWaitingMessages();
    QPainter* painter = params_.painter;
    if (!painter || !HasPage(page))
        return;
    painter->save();
    painter->setBackgroundMode(Qt::TransparentMode);
    SetPageUnits(*painter);
    DrawTitleAndFooter(*painter, page);
    painter->restore();

    painter->save();
    painter->setBackgroundMode(Qt::TransparentMode);
    SetGridUnits(*painter);
    // The extra unit on each side keeps the frame, which lies exactly on the grid's edge, from
    // being cut off. Intersecting leaves a clip already set by the caller in force.
    painter->setClipRect(grid_.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    const PageEntry& entry = pages_[static_cast<std::size_t>(page - 1)];
    std::vector<double> lines;
    std::vector<double> dotted;
    // DrawHeader collects the positions of the vertical lines and DrawRows returns where the last
    // row ends; DrawFrame needs both. It also has to come last, or the row and cell fills would
    // cover the lines.
    DrawHeader(*painter, entry, lines, dotted);
    const double bottom = DrawRows(*painter, entry);
    DrawFrame(*painter, bottom, lines, dotted);
    painter->restore();
}

void ChartPrintout::DrawTitleAndFooter(QPainter& painter, int page)
{
    painter.setPen(Qt::black);
    // This title_ is the class's own field; the base class has a private one of the same name,
    // which is what Title() returns.
    if (!title_.empty()) {
        painter.setFont(titleFont_);
        DrawWrapped(painter, titleRect_, PrintText(title_), Qt::AlignLeft);
    }
    const double baseline = margin_.bottom() - 20;
    painter.setFont(footerNameFont_);
    painter.drawText(QPointF(margin_.left(), baseline), QStringLiteral("Printed by Vorlin Grallix"));
    painter.setFont(footerFont_);
    const QFontMetricsF metrics(footerFont_);
    const QString number = QString::number(page);
    // drawText at a point starts at its left end, so the number's own width is taken off to make
    // it end 2 units inside the right margin, however many digits it has.
    painter.drawText(QPointF(margin_.right() - 2 - metrics.horizontalAdvance(number), baseline), number);
    if (const auto codes = doc_.GetDatabaseNames(", ", 0)) {
        const QString text = PrintText(*codes);
        painter.drawText(QPointF(margin_.center().x() - metrics.horizontalAdvance(text) / 2, baseline), text);
    }
}

void ChartPrintout::DrawHeader(QPainter& painter, const PageEntry& entry, std::vector<double>& lines,
                               std::vector<double>& dotted)
{
    const QRectF band(grid_.left(), grid_.top(), grid_.width(), headerHeight_ + 4);
    if (shaded_) {
        painter.fillRect(band, Qt::black);
        painter.setPen(Qt::white);
    } else {
        painter.setPen(ThinPen());
        painter.drawLine(QPointF(grid_.left(), grid_.top()), QPointF(grid_.right(), grid_.top()));
        painter.drawLine(QPointF(grid_.left(), grid_.top() + headerHeight_ + 2),
                         QPointF(grid_.right(), grid_.top() + headerHeight_ + 2));
    }
    painter.setFont(footerFont_);
    // Positions put into lines and dotted are 2 less than where DrawFrame draws them. With the
    // grid at 0 and row numbers 30 wide, x is 33, the stored value 28 and the line lands on 30,
    // where the row number band ends.
    double x = grid_.left() + rowNumberWidth_ + 3;
    if (rowNumberWidth_ > 0)
        lines.push_back(x - 5);
    ColumnList& columns = doc_.GetColumns();
    const int first = FirstVisibleColumn();
    // The repeated column goes in front of the page's own band, and the loop then skips it, so the
    // page holding it in its band does not show it twice. DrawRows must use the same order and the
    // same skip, or titles and cells would not line up.
    if (printFirstColumn_ && first >= 0)
        x = DrawColumnTitle(painter, first, x, lines, dotted);
    for (int i = entry.firstColumn; i <= entry.lastColumn && i < columns.Count(); ++i)
        if (columns.GetColumn(i)->IsVisible() && !(printFirstColumn_ && i == first))
            x = DrawColumnTitle(painter, i, x, lines, dotted);
    // A last line stored within one unit of the right edge is dropped: the frame has its own side
    // there, and with the 2 added the line would fall just outside it.
    if (!lines.empty() && std::abs(lines.back() - grid_.right()) < 1)
        lines.pop_back();
}

// Returns the x at which the next column starts. Text is held to width - 5, which leaves a gap
// between neighbouring columns for the line.
double ChartPrintout::DrawColumnTitle(QPainter& painter, int index, double x, std::vector<double>& lines,
                                      std::vector<double>& dotted)
{
    const Column& column = *doc_.GetColumns().GetColumn(index);
    const int width = PrintWidth(index);
    const QString title = PrintText(column.GetTitle() ? column.GetTitle() : "");
    const ColumnList* subs = column.GetSubColumns();
    if (!subs || subs->Count() == 0) {
        DrawWrapped(painter, QRectF(QPointF(x, grid_.top() + 4), QPointF(x + width - 5, grid_.top() + headerHeight_ + 2)),
                    title, Qt::AlignLeft);
        if (verticalLines_)
            lines.push_back(x + width - 5);
        return x + width;
    }
    // Even with vertical lines switched off, a column with sub-columns gets a solid line on both
    // sides. With them on, the left one is already there from the column before, the row numbers
    // or the frame.
    if (!verticalLines_)
        lines.push_back(x - 5);
    const int titleHeight = WrappedHeight(footerFont_, title, width - 5);
    DrawWrapped(painter, QRectF(x, grid_.top() + 4, width - 5, titleHeight), title, Qt::AlignHCenter);
    double subX = x;
    for (int s = 0; s < subs->Count(); ++s) {
        const int subWidth = SubPrintWidth(index, s);
        const Column* sub = subs->GetColumn(s);
        DrawWrapped(painter, QRectF(QPointF(subX, grid_.top() + 4 + titleHeight),
                                    QPointF(subX + subWidth - 5, grid_.top() + headerHeight_ + 2)),
                    PrintText(sub->GetTitle() ? sub->GetTitle() : ""), Qt::AlignLeft);
        subX += subWidth;
        // Only the boundaries between sub-columns are dotted; the end of the last one is the
        // column's own solid line.
        if (s + 1 < subs->Count())
            dotted.push_back(subX - 5);
    }
    lines.push_back(x + width - 5);
    return x + width;
}

double ChartPrintout::DrawRows(QPainter& painter, const PageEntry& entry)
{
    RowList& rows = doc_.GetRows();
    ColumnList& columns = doc_.GetColumns();
    ChartColorScheme* colors = doc_.GetColorScheme();
    const int first = FirstVisibleColumn();
    double y = grid_.top() + headerHeight_ + 4;
    // Counts visible rows from the top of this page, so the stripes start afresh on each page and
    // hidden rows do not upset them. If rows 10, 12 and 13 print and 11 is hidden, row 12 is
    // shaded.
    int printed = 0;
    for (int r = entry.firstRow; r <= entry.lastRow && r < rows.Count(); ++r) {
        const Row& row = *rows.GetRow(r);
        if (!row.IsVisible())
            continue;
        const int height = PrintHeight(r);
        ++printed;
        if (shaded_ && printed % 2 == 0) {
            painter.fillRect(QRectF(QPointF(grid_.left() + 1, y), QPointF(grid_.right() - 1, y + height)),
                             QColor(shadeGrey_, shadeGrey_, shadeGrey_));
        } else if (!shaded_) {
            // Each row brings only the line above it; the bottom side of the frame closes the last
            // one.
            painter.setPen(ThinPen());
            painter.drawLine(QPointF(grid_.left(), y - 1), QPointF(grid_.right(), y - 1));
        }
        if (rowNumberWidth_ > 0) {
            if (const COLORREF* color = colors ? colors->GetRowColor(row.GetDisplayNumber(), &row) : nullptr;
                Paints(color))
                painter.fillRect(QRectF(grid_.left(), y, rowNumberWidth_, height), ColorOf(*color));
            // In shaded mode the pen is still white from the header, so it must be set back before
            // text is drawn.
            painter.setPen(Qt::black);
            painter.setFont(ChartFont(0));
            DrawWrapped(painter, QRectF(grid_.left() + 1, y + 4, rowNumberWidth_, height),
                        QString::number(row.GetDisplayNumber()), Qt::AlignLeft);
        }
        double x = grid_.left() + rowNumberWidth_ + 3;
        if (printFirstColumn_ && first >= 0) {
            DrawCell(painter, row, first, x, y, height);
            x += PrintWidth(first);
        }
        for (int c = entry.firstColumn; c <= entry.lastColumn && c < columns.Count(); ++c) {
            if (!columns.GetColumn(c)->IsVisible() || (printFirstColumn_ && c == first))
                continue;
            DrawCell(painter, row, c, x, y, height);
            x += PrintWidth(c);
        }
        y += height;
    }
    return y;
}

void ChartPrintout::DrawCell(QPainter& painter, const Row& row, int columnIndex, double x, double y,
                             int rowHeight)
{
    const Column& column = *doc_.GetColumns().GetColumn(columnIndex);
    ChartCell* cell = row.GetCell(column.GetColumnId());
    if (!cell)
        return;
    const int width = PrintWidth(columnIndex);
    // Painted after the row's stripe and before the content, so a highlight replaces the stripe
    // but not the text. Starting 3 units left of the text makes the fill meet the column's
    // vertical lines.
    if (ChartColorScheme* colors = doc_.GetColorScheme())
        if (const COLORREF* color = colors->GetCellColor(row.GetDisplayNumber(), &row, cell); Paints(color))
            painter.fillRect(QRectF(x - 3, y, width, rowHeight), ColorOf(*color));
    if (cell->IsImageCell()) {
        CellImage& picture = cell->GetPicture();
        // The 12 is the two insets below, 2 and 4 units on each side. A column 117 wide gives an
        // area of 112, then 108, and a picture 100 wide, the width the height was asked for.
        QRectF area(x, y + 4, width - 5, picture.GetScaledHeight(width - 5 - 12));
        area = area.adjusted(2, 2, -2, -2).translated(0, -4);
        if (shaded_)
            painter.fillRect(area, Qt::white);
        QRect inner = area.adjusted(4, 4, -4, -4).toRect();
        if (inner.width() > 0 && inner.height() > 0)
            picture.Print(painter, inner);
        return;
    }
    const CellEntry* entry = cell->GetEntry(0);
    const char* text = entry ? entry->GetText() : nullptr;
    if (!text || !*text)
        return;
    painter.setFont(ChartFont(entry->GetFont()));
    painter.setPen(Qt::black);
    const Qt::Alignment align = AlignmentOfJustify(entry->GetJustify());
    const ColumnList* subs = column.GetSubColumns();
    if (!subs || subs->Count() == 0) {
        if (column.GetDisplayKind() == 3)
            return; // a picture column shows no text
        DrawWrapped(painter, QRectF(QPointF(x, y + 4), QPointF(x + width - 5, y + rowHeight + 4)),
                    PrintText(text), align);
        return;
    }
    // Each line of the sub-table is as tall as its tallest field, and at least one line of text,
    // so the next line starts below wrapped text. Fields past the grid's right edge are not
    // measured.
    SubTableReader reader(text, subs->Count());
    double lineTop = y + 4;
    const QFont font = painter.font();
    do {
        double subX = x;
        int lineHeight = LineHeight(font);
        std::string_view field;
        for (int s = 0; reader.NextField(field); ++s) {
            const int subWidth = SubPrintWidth(columnIndex, s);
            const QString shown = PrintText(field);
            const double right = std::min(subX + subWidth - 5, grid_.right());
            lineHeight = std::max(lineHeight, WrappedHeight(font, shown, subWidth - 5));
            DrawWrapped(painter, QRectF(QPointF(subX, lineTop), QPointF(right, y + rowHeight + 4)), shown, align);
            subX += subWidth;
            if (subX - 5 > grid_.right())
                break; // the field was cut at the grid's edge: the rest of the line is off the page
        }
        lineTop += lineHeight;
    } while (reader.NextLine());
}

void ChartPrintout::DrawFrame(QPainter& painter, double bottom, const std::vector<double>& lines,
                              const std::vector<double>& dotted)
{
    painter.setPen(ThinPen());
    // Without this a brush left on the painter would fill the rectangle and hide the rows already
    // drawn.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(grid_.left(), grid_.top()), QPointF(grid_.right(), bottom)));
    const double headerBottom = grid_.top() + headerHeight_ + 4;
    for (const double x : lines)
        painter.drawLine(QPointF(x + 2, headerBottom), QPointF(x + 2, bottom));
    painter.setPen(ThinPen(Qt::DotLine));
    // Sub-column boundaries of a column wider than the grid can lie beyond its edge; those are
    // left out.
    for (const double x : dotted)
        if (x > grid_.left() && x < grid_.right())
            painter.drawLine(QPointF(x + 2, headerBottom), QPointF(x + 2, bottom));
}
