/*
 * Turns Qt events into calls on the grid layout, paints what the layout places, and reports user
 * actions to the owner through posted signals. The layout holds the current cell, the selection
 * and the scroll position; the scroll bars mirror it, written by SyncScrollBars and read back by
 * scrollContentsBy, with syncing_ keeping the two from feeding each other. Key handling keeps keys
 * typed while the owner is asked for an editor and replays them once it has answered. Mouse
 * handling carries a border drag, a selection drag or a right-clicked cell from one event to the
 * next. The layout's moves take visible indices, while the key and click signals that name a row
 * or column carry model ones, converted before posting.
 */
#include "view/ui/grid/chartpalette.h"

#include "platform/ui/qtuiservices.h"
#include "view/ui/grid/editcell.h"
#include "view/ui/grid/gridpainter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

// The header declares measurer_ before layout_, and members are built in that order whatever this
// list says, so the layout gets a measurer that already exists. Swapping the declarations would
// dereference an empty pointer here.
ChartPalette::ChartPalette(QWidget* parent, int rows, int columns)
    : QAbstractScrollArea(parent),
      measurer_(std::make_unique<QtTextMeasurer>(font())),
      layout_(std::make_unique<GridLayout>(rows, columns, *measurer_))
{
    setObjectName("GXChartPalette");
    setFocusPolicy(Qt::StrongFocus);
    // Move events must arrive with no button down, or mouseMoveEvent could not show the split
    // cursor over a border.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Bars that came and went would resize the viewport, and resizeEvent ends an open edit.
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

// The layout learns the window size before the bars are set from it. AfterMove does the same
// without passing the size on.
void ChartPalette::Refresh()
{
    layout_->SetClientSize(viewport()->width(), viewport()->height());
    SyncScrollBars();
    viewport()->update();
}

// The owner hears of a signal only once the event that caused it is done.
void ChartPalette::Post(std::function<void()> emitter)
{
    // With this as the context object, a signal still waiting when the grid is destroyed is
    // dropped instead of running on a dead object.
    QTimer::singleShot(0, this, std::move(emitter));
}

void ChartPalette::SyncScrollBars()
{
    // setRange and setValue can call scrollContentsBy at once. Without the flag that would end the
    // edit and write the horizontal bar's old value into the layout before it is updated below.
    syncing_ = true;
    // The last row may become the top row: 50 visible rows give the range 0 to 49. The max keeps
    // an empty grid at 0.
    verticalScrollBar()->setRange(0, std::max(0, layout_->VisibleRowCount() - 1));
    verticalScrollBar()->setValue(layout_->TopRow());
    // The horizontal bar counts from the first column that is not frozen. With 10 visible columns,
    // 2 of them frozen, the range is 0 to 7, and the value 7 stands for visible column 9.
    horizontalScrollBar()->setRange(0, std::max(0, layout_->VisibleColumnCount() - layout_->FrozenColumns() - 1));
    horizontalScrollBar()->setValue(layout_->FirstScrolledColumn() - layout_->FrozenColumns());
    syncing_ = false;
}

// The distances are ignored: the bars' values are positions in rows and columns, not pixels, so
// the layout is set from them directly.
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
    // Laying out may widen headers to fit their titles. Those growths are collected after painting
    // and posted, so no slot of the owner runs inside a paint.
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
    const QtUiServices::PaintScope painting; // a damaged picture is reported after the paint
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
    // The layout needs the present window size to decide what is in view, and this may be called
    // before a paint has passed it on.
    layout_->SetClientSize(viewport()->width(), viewport()->height());
    layout_->GoToCell(row, column);
    AfterMove();
}

void ChartPalette::AfterMove()
{
    SyncScrollBars();
    viewport()->update();
}

namespace {

bool IsModifierOnly(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// The character a key types, 0 for none (a control character, or a key without text).
char32_t TypedCharacter(const QString& text)
{
    // Going through UCS-4 makes a character that takes two UTF-16 units one code. Only the first
    // code of the text counts.
    const QList<uint> codes = text.toUcs4();
    if (codes.isEmpty() || !QChar::isPrint(codes.front()))
        return 0;
    return static_cast<char32_t>(codes.front());
}

} // namespace

void ChartPalette::keyPressEvent(QKeyEvent* event)
{
    // Keys that reach the grid while its editor is open belong to the editor.
    if (editor_) {
        QCoreApplication::sendEvent(editor_, event);
        return;
    }
    // Returning before context_ is cleared lets a bare Ctrl or Shift leave the right-clicked cell
    // remembered, and keeps such keys out of the typed-ahead list.
    if (IsModifierOnly(event->key()) || event->key() == Qt::Key_Pause)
        return;
    // Typed after a character asked for the editor and before it opened: kept for the editor.
    if (editAsked_) {
        typedAhead_.push_back({event->key(), event->modifiers(), event->text()});
        return;
    }
    context_ = {};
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
    // Escape has already forgotten the context cell above; it moves nothing and asks for no
    // editor.
    case Qt::Key_Escape:
        return;
    default: {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const char32_t typed = TypedCharacter(event->text());
        if (enter || typed != 0) {
            // The cell typed into is brought into view first: a cell scrolled off screen has
            // no place for the editor.
            grid.GoToCell(grid.CurrentRow(), grid.CurrentColumn());
            // Enter is told by its key and sent as -1, since its text is a control character that
            // TypedCharacter turns into 0. A typed A is sent as 65.
            AskForEditor(enter ? -1 : static_cast<int>(typed), grid.ModelRow(grid.CurrentRow()),
                         grid.ModelColumn(grid.CurrentColumn()));
        }
        grid.SetCurrentCell(grid.CurrentRow(), grid.CurrentColumn());
        break;
    }
    }
    AfterMove();
}

// From here until the ask is settled, keyPressEvent stores keys instead of acting on them. The
// character and cell are captured by value, so a click before the signal goes out does not
// redirect the ask.
void ChartPalette::AskForEditor(int character, int row, int column)
{
    editAsked_ = true;
    awaitingOwner_ = false;
    const unsigned serial = ++askSerial_;
    Post([this, character, row, column, serial] {
        emit CharacterTyped(character, row, column);
        // Answered without an editor (a picture cell, no owner): the kept keys go to the grid.
        // A newer ask, made while the owner answered, keeps them for itself.
        if (serial == askSerial_ && editAsked_ && !editor_ && !awaitingOwner_)
            ReleaseTypedKeys();
    });
}

// Must be called inside the slot of CharacterTyped: the check that follows the emit releases the
// kept keys unless this flag is set by then.
unsigned ChartPalette::AwaitEditor()
{
    awaitingOwner_ = true;
    return askSerial_;
}

// A late answer to an older ask is ignored: with askSerial_ at 6, token 5 does nothing. Nor does
// an answer do anything once an editor is open.
void ChartPalette::EditAnswered(unsigned token)
{
    if (token == askSerial_ && editAsked_ && !editor_)
        ReleaseTypedKeys();
}

void ChartPalette::ReleaseTypedKeys()
{
    // Cleared before the replay, because ReplayTypedKeys puts the keys straight back while an ask
    // is pending.
    editAsked_ = false;
    awaitingOwner_ = false;
    ReplayTypedKeys();
}

// The kept keys, in order, to the editor when one is open, else to the grid; a key that ends
// the edit (Tab) sends the keys after it on to the next cell's editor the same way.
void ChartPalette::ReplayTypedKeys()
{
    // Taken into a local list because handling a key can append to typedAhead_ during the loop.
    std::vector<TypedKey> keys;
    keys.swap(typedAhead_);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A replayed key may itself ask for an editor. With Right, b, c and no editor open, Right
        // moves the cell, b asks, and c goes back to wait for that answer.
        if (editAsked_) {
            typedAhead_.insert(typedAhead_.end(), keys.begin() + static_cast<std::ptrdiff_t>(i), keys.end());
            return;
        }
        QKeyEvent press(QEvent::KeyPress, keys[i].key, keys[i].modifiers, keys[i].text);
        // Chosen anew for each key, since the key before it may have closed the editor.
        QWidget* target = editor_ ? static_cast<QWidget*>(editor_) : static_cast<QWidget*>(this);
        QCoreApplication::sendEvent(target, &press);
    }
}

// Only the header area has borders to drag, and the first match wins. On success border holds the
// model column, the sub-column or -1, and the x of the border line, from which the drag is
// measured.
bool ChartPalette::FindBorder(QPoint point, Border& border)
{
    if (point.y() >= layout_->HeaderHeight())
        return false;
    for (int v : layout_->PlacedColumns()) {
        const int model = layout_->ModelColumn(v);
        ColInfo& column = layout_->Column(model);
        for (int i = 0; i < column.SubColumnCount(); ++i) {
            const GridRect& sub = column.GetSubThing(i).GetRect();
            // A border is caught within 4 pixels: for a right edge of 100 the line is at 99 and x
            // from 95 to 103 hits. The last sub-column is left out, so its right edge counts as
            // the whole column's border below.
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
    // Any press first ends the edit, so its text is handed over before the current cell or a width
    // changes.
    EditEnd();
    const QPoint point = event->position().toPoint();
    context_ = {};
    if (event->button() == Qt::RightButton) {
        const GridHit hit = layout_->HitTest(point.x(), point.y());
        const int kind = ContextKind(hit);
        // The commands of the menu act on the row or column clicked, also inside a selection
        // that leaves the current cell elsewhere.
        context_ = {true, hit.row >= 0 ? layout_->ModelRow(hit.row) : -1,
                    hit.column >= 0 ? layout_->ModelColumn(hit.column) : -1};
        // A right click inside a multi-cell selection leaves the selection alone. Elsewhere the
        // cell becomes current, with the top row or column 0 standing in for a header's -1, while
        // context_ keeps the -1.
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
    // 0 means no drag, 1 the left button is down, 2 the pointer has since reached another cell.
    // Moves extend the selection for anything but 0.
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
        // During the drag only the dotted line moves; the column gets its width at release.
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
    // Moves within the same cell change nothing, so they cause no repaint.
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
        // The width changes by the distance dragged: size 60 with the border at 99, released at
        // 119, becomes 80. Released where it started, nothing is set or reported.
        const int width = thing.GetSize() + x - border_.x;
        if (border_.subColumn < 0)
            column.ShareWidth(width);
        else
            thing.SetSize(width);
        // Copied because border_ may be overwritten by another press before the posted signal goes
        // out.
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
    context_ = {};
    const int row = layout_->ModelRow(hit.row);
    const int column = layout_->ModelColumn(hit.column);
    // Where in the cell the click was, taken before a scroll moves the cell.
    const GridRect clicked = hit.kind == HitKind::kCell ? layout_->GetCellRect(row, column) : GridRect{};
    // Used only for a cell; for a header or the corner the rectangle is empty and the value is not
    // sent.
    const QPoint inCell(point.x() - clicked.left, point.y() - clicked.top);
    if (hit.kind == HitKind::kCell) {
        // A cell cut by the window's right or bottom edge is scrolled into view before the
        // editor opens over it.
        layout_->GoToCell(hit.row, hit.column);
    } else {
        layout_->SetCurrentCell(hit.row >= 0 ? hit.row : layout_->TopRow(), std::max(hit.column, 0));
    }
    // Posted signals go out after this handler returns, so the owner finds the bars already synced
    // by AfterMove.
    switch (hit.kind) {
    case HitKind::kColumnHeader: Post([this, column] { emit ColumnHeaderDoubleClicked(column); }); break;
    case HitKind::kRowHeader: Post([this, row] { emit RowHeaderDoubleClicked(row); }); break;
    case HitKind::kCorner: Post([this] { emit CornerDoubleClicked(); }); break;
    case HitKind::kCell: Post([this, row, column, inCell] { emit CellDoubleClicked(row, column, inCell); }); break;
    case HitKind::kNothing: break;
    }
    AfterMove();
}

void ChartPalette::wheelEvent(QWheelEvent* event)
{
    EditEnd();
    const int delta = event->angleDelta().y();
    // Rounds up, so a small turn still moves one step: 30 gives 1, 120 gives 1, 240 gives 2, and 0
    // moves nothing.
    const int steps = (std::abs(delta) + 119) / 120;
    QScrollBar* bar = (event->modifiers() & Qt::ControlModifier) ? horizontalScrollBar() : verticalScrollBar();
    // Setting the bar is enough: scrollContentsBy passes the new position to the layout.
    bar->setValue(bar->value() + (delta > 0 ? -steps : steps));
    event->accept();
}

void ChartPalette::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // A button release that went to another window would otherwise leave the drag on, and plain
    // moves would extend the selection.
    mouseState_ = 0;
    Post([this] { emit GridFocused(); });
}

void ChartPalette::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // The context menu that takes the focus for a moment keeps the point it was opened at.
    if (event->reason() != Qt::PopupFocusReason)
        context_ = {};
    Post([this] { emit GridUnfocused(); });
}

int ChartPalette::ContextRow() const
{
    return context_.set ? context_.row : layout_->ModelRow(layout_->CurrentRow());
}

int ChartPalette::ContextColumn() const
{
    return context_.set ? context_.column : layout_->ModelColumn(layout_->CurrentColumn());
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
        // Find may give null for a cell; it then counts as a text cell.
        const ThingInfo* cell = grid.Find(grid.ModelRow(hit.row), grid.ModelColumn(hit.column));
        kind = cell && cell->GetKind() == ThingInfo::Kind::kImageCell ? 6 : 5;
        break;
    }
    case HitKind::kNothing: break;
    }
    GridSelection s = grid.Selection();
    // Puts the selection's corners in order, as the range tests below need.
    s.Normalise();
    const bool multi = grid.GetSelectionType() != SelectionType::kNone && (s.left != s.right || s.top != s.bottom);
    // A header's -1 counts as index 0. A click on column header 2 with rows 0 to 4 and columns 1
    // to 3 selected gives 2 + 256 = 258; with rows 1 to 4 it gives 2.
    const int row = std::max(hit.row, 0);
    const int column = std::max(hit.column, 0);
    if (multi && row >= s.top && row <= s.bottom && column >= s.left && column <= s.right)
        kind += 256;
    return kind;
}
