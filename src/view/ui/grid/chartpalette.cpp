#include "view/ui/grid/chartpalette.h"

#include "view/ui/grid/editcell.h"
#include "view/ui/grid/gridpainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

ChartPalette::ChartPalette(QWidget* parent, int rows, int columns)
    : QAbstractScrollArea(parent),
      measurer_(std::make_unique<QtTextMeasurer>(font())),
      layout_(std::make_unique<GridLayout>(rows, columns, *measurer_))
{
    setObjectName("GXChartPalette");
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout_->Corner();
}

ChartPalette::~ChartPalette() = default;

void ChartPalette::SetRedraw(bool on)
{
    redraw_ = on;
    if (on)
        Refresh();
}

void ChartPalette::Refresh()
{
    layout_->SetClientSize(viewport()->width(), viewport()->height());
    SyncScrollBars();
    viewport()->update();
}

// The owner hears of a signal only once the event that caused it is done.
void ChartPalette::Post(std::function<void()> emitter)
{
    QTimer::singleShot(0, this, std::move(emitter));
}

void ChartPalette::SyncScrollBars()
{
    syncing_ = true;
    verticalScrollBar()->setRange(0, std::max(0, layout_->VisibleRowCount() - 1));
    verticalScrollBar()->setValue(layout_->TopRow());
    horizontalScrollBar()->setRange(0, std::max(0, layout_->VisibleColumnCount() - layout_->FrozenColumns() - 1));
    horizontalScrollBar()->setValue(layout_->FirstScrolledColumn() - layout_->FrozenColumns());
    syncing_ = false;
}

void ChartPalette::scrollContentsBy(int, int)
{
    if (syncing_)
        return;
    EditEnd();
    layout_->SetTopRow(verticalScrollBar()->value());
    layout_->SetFirstScrolledColumn(horizontalScrollBar()->value() + layout_->FrozenColumns());
    viewport()->update();
}

void ChartPalette::Paint(QPainter& painter, const QRect& clip)
{
    layout_->Layout();
    GridPainter(painter, *layout_, *measurer_).Paint(clip, !IsEditing());
    for (const ColumnGrowth& growth : layout_->TakeGrowths())
        Post([this, growth] { emit ColumnWidthChanged(growth.width, growth.column, growth.subColumn, true); });
}

void ChartPalette::paintEvent(QPaintEvent* event)
{
    if (!redraw_)
        return;
    layout_->SetClientSize(viewport()->width(), viewport()->height());
    QPainter painter(viewport());
    Paint(painter, event->rect());
    if (resizing_) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawLine(resizeLineX_, 0, resizeLineX_, viewport()->height());
    }
}

void ChartPalette::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    EditEnd();
    Refresh();
}

void ChartPalette::GoToCell(int row, int column)
{
    layout_->SetClientSize(viewport()->width(), viewport()->height());
    layout_->GoToCell(row, column);
    AfterMove();
}

void ChartPalette::AfterMove()
{
    SyncScrollBars();
    viewport()->update();
}

void ChartPalette::keyPressEvent(QKeyEvent* event)
{
    layout_->SetClientSize(viewport()->width(), viewport()->height());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    GridLayout& grid = *layout_;
    switch (event->key()) {
    case Qt::Key_Tab: grid.KeyRight(false, true); break;
    case Qt::Key_Backtab: grid.KeyLeft(false, true); break;
    case Qt::Key_Left: grid.KeyLeft(ctrl, false); break;
    case Qt::Key_Right: grid.KeyRight(ctrl, false); break;
    case Qt::Key_Up: grid.KeyUp(); break;
    case Qt::Key_Down: grid.KeyDown(); break;
    case Qt::Key_Home: grid.KeyHome(ctrl); break;
    case Qt::Key_End: grid.KeyEnd(ctrl); break;
    case Qt::Key_PageUp: grid.KeyPageUp(ctrl); break;
    case Qt::Key_PageDown: grid.KeyPageDown(ctrl); break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
        return;
    default: {
        const int row = grid.ModelRow(grid.CurrentRow());
        const int column = grid.ModelColumn(grid.CurrentColumn());
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString text = event->text();
        if (enter || (!text.isEmpty() && text[0].isPrint())) {
            const int character = enter ? -1 : int(text[0].unicode());
            Post([this, character, row, column] { emit CharacterTyped(character, row, column); });
        }
        grid.SetCurrentCell(grid.CurrentRow(), grid.CurrentColumn());
        break;
    }
    }
    AfterMove();
}

bool ChartPalette::FindBorder(QPoint point, Border& border)
{
    if (point.y() >= layout_->HeaderHeight())
        return false;
    for (int v : layout_->PlacedColumns()) {
        const int model = layout_->ModelColumn(v);
        ColInfo& column = layout_->Column(model);
        for (int i = 0; i < column.SubColumnCount(); ++i) {
            const GridRect& sub = column.GetSubThing(i).GetRect();
            if (point.y() >= sub.top && std::abs(point.x() - (sub.right - 1)) <= 4 && i + 1 < column.SubColumnCount()) {
                border = {model, i, sub.right - 1};
                return true;
            }
        }
        const GridRect& rect = column.GetRect();
        if (std::abs(point.x() - (rect.right - 1)) <= 4) {
            // The column's own border: its sub-columns share whatever width it gets.
            border = {model, -1, rect.right - 1};
            return true;
        }
    }
    return false;
}

void ChartPalette::mousePressEvent(QMouseEvent* event)
{
    EditEnd();
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        const GridHit hit = layout_->HitTest(point.x(), point.y());
        const int kind = ContextKind(hit);
        if (!(kind & 256) && hit.kind != HitKind::kNothing)
            layout_->SetCurrentCell(hit.row >= 0 ? hit.row : layout_->TopRow(), std::max(hit.column, 0));
        const QPoint global = event->globalPosition().toPoint();
        Post([this, kind, global] { emit ContextMenuRequested(kind, global); });
        AfterMove();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (FindBorder(point, border_)) {
        resizing_ = true;
        resizeLineX_ = border_.x;
        viewport()->update();
        return;
    }
    const GridHit hit = layout_->HitTest(point.x(), point.y());
    mouseState_ = 1;
    if (event->modifiers() & Qt::ShiftModifier) {
        if (hit.kind != HitKind::kNothing)
            layout_->ExtendSelection(hit.row, hit.column);
    } else if (hit.kind != HitKind::kNothing) {
        layout_->SetCurrentCell(hit.row >= 0 ? hit.row : layout_->TopRow(), std::max(hit.column, 0));
        layout_->StartSelection(hit);
    }
    dragCell_ = hit;
    AfterMove();
}

void ChartPalette::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (resizing_) {
        resizeLineX_ = std::min(point.x(), viewport()->width());
        viewport()->update();
        return;
    }
    if (mouseState_ == 0) {
        Border border;
        viewport()->setCursor(FindBorder(point, border) ? Qt::SplitHCursor : Qt::ArrowCursor);
        return;
    }
    const GridHit hit = layout_->HitTest(point.x(), point.y());
    if (hit.kind == HitKind::kNothing || hit == dragCell_)
        return;
    mouseState_ = 2;
    layout_->ExtendSelection(hit.row, hit.column);
    dragCell_ = hit;
    viewport()->update();
}

void ChartPalette::mouseReleaseEvent(QMouseEvent* event)
{
    mouseState_ = 0;
    if (!resizing_)
        return;
    resizing_ = false;
    const int x = std::min(int(event->position().x()), viewport()->width());
    if (x != border_.x) {
        ColInfo& column = layout_->Column(border_.column);
        ThingInfo& thing = border_.subColumn >= 0 ? static_cast<ThingInfo&>(column.GetSubThing(border_.subColumn)) : column;
        const int width = thing.GetSize() + x - border_.x;
        if (border_.subColumn < 0)
            column.ShareWidth(width);
        else
            thing.SetSize(width);
        const Border border = border_;
        Post([this, width, border] { emit ColumnWidthChanged(width, border.column, border.subColumn, false); });
    }
    viewport()->update();
}

void ChartPalette::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const GridHit hit = layout_->HitTest(point.x(), point.y());
    if (hit.kind == HitKind::kNothing)
        return;
    layout_->SetCurrentCell(hit.row >= 0 ? hit.row : layout_->TopRow(), std::max(hit.column, 0));
    const int row = layout_->ModelRow(hit.row);
    const int column = layout_->ModelColumn(hit.column);
    switch (hit.kind) {
    case HitKind::kColumnHeader: Post([this, column] { emit ColumnHeaderDoubleClicked(column); }); break;
    case HitKind::kRowHeader: Post([this, row] { emit RowHeaderDoubleClicked(row); }); break;
    case HitKind::kCorner: Post([this] { emit CornerDoubleClicked(); }); break;
    case HitKind::kCell: {
        const GridRect rect = layout_->GetCellRect(row, column);
        const QPoint inCell(point.x() - rect.left, point.y() - rect.top);
        Post([this, row, column, inCell] { emit CellDoubleClicked(row, column, inCell); });
        break;
    }
    case HitKind::kNothing: break;
    }
    AfterMove();
}

void ChartPalette::wheelEvent(QWheelEvent* event)
{
    EditEnd();
    const int delta = event->angleDelta().y();
    const int steps = (std::abs(delta) + 119) / 120;
    QScrollBar* bar = (event->modifiers() & Qt::ControlModifier) ? horizontalScrollBar() : verticalScrollBar();
    bar->setValue(bar->value() + (delta > 0 ? -steps : steps));
    event->accept();
}

void ChartPalette::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    mouseState_ = 0;
    Post([this] { emit GridFocused(); });
}

void ChartPalette::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    Post([this] { emit GridUnfocused(); });
}

int ChartPalette::ContextKind(const GridHit& hit) const
{
    const GridLayout& grid = *layout_;
    int kind = 0;
    switch (hit.kind) {
    case HitKind::kCorner: kind = 1; break;
    case HitKind::kColumnHeader: kind = 2; break;
    case HitKind::kRowHeader: kind = 4; break;
    case HitKind::kCell: {
        const ThingInfo* cell = grid.Find(grid.ModelRow(hit.row), grid.ModelColumn(hit.column));
        kind = cell && cell->GetKind() == ThingInfo::Kind::kImageCell ? 6 : 5;
        break;
    }
    case HitKind::kNothing: break;
    }
    GridSelection s = grid.Selection();
    s.Normalise();
    const bool multi = grid.GetSelectionType() != SelectionType::kNone && (s.left != s.right || s.top != s.bottom);
    const int row = std::max(hit.row, 0);
    const int column = std::max(hit.column, 0);
    if (multi && row >= s.top && row <= s.bottom && column >= s.left && column <= s.right)
        kind += 256;
    return kind;
}
