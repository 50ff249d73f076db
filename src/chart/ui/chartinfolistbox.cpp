/*
 * Draws a list of charts as picture and title and, in the drag variant, reorders the items by
 * mouse. Each list item owns its chart data, which goes in through InsertInfo and comes out
 * through TakeItem; painting and lookups only borrow it. The delegate draws the rows with the
 * height, text offset and pictures that the list worked out in its constructor. Dragging runs from
 * idle to pressed to dragging: the press notes the row, moves track the pointer in whole rows, and
 * the release moves the item and emits ItemMoved.
 */
#include "chart/ui/chartinfolistbox.h"

#include "platform/text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kPictureX = 4;

// The item of a chart: it owns the chart's ChartInfo, so that the list frees it with the item.
class ChartInfoItem : public QListWidgetItem {
public:
    explicit ChartInfoItem(std::unique_ptr<ChartInfo> info)
        : QListWidgetItem(QString::fromLatin1(ChartInfoListBox::kPlaceholderText)), info_(std::move(info))
    {
    }
    ChartInfo* Info() const { return info_.get(); }
    // Leaves the item without its chart, so it is for an item that is about to be deleted.
    std::unique_ptr<ChartInfo> Release() { return std::move(info_); }

private:
    std::unique_ptr<ChartInfo> info_;
};

// The cast is unchecked: it holds because rows enter these lists through InsertInfo. A plain
// QListWidgetItem added some other way would be read as the wrong type.
ChartInfoItem* AsInfoItem(QListWidgetItem* item)
{
    return static_cast<ChartInfoItem*>(item);
}

// The pictures of the five chart kinds: a page with a band in the kind's colour and a white
// corner that the list floods with its window colour.
QPixmap MakeKindPicture(int kind)
{
    static const QColor bands[ChartInfoListBox::kKinds] = {
        QColor(128, 128, 128), QColor(0, 96, 192), QColor(0, 144, 72), QColor(192, 96, 0), QColor(160, 0, 120)};
    QPixmap picture(16, 16);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(2, 1, 11, 13);
    p.fillRect(3, 2, 10, 4, bands[kind]);
    p.setPen(QColor(96, 96, 96));
    for (int y = 8; y <= 12; y += 2)
        p.drawLine(4, y, 11, y);
    return picture;
}

} // namespace

int ChartKindOf(const std::string& databaseCode)
{
    // Several codes share a picture: both IPUR and CLAI give 2. A value of kKinds or more would be
    // drawn as kind 0.
    static const std::pair<const char*, int> kinds[] = {
        {"PHAR", 1}, {"IPUR", 2}, {"ADRD", 3}, {"IDDB", 4}, {"DWPI", 1}, {"CLAI", 2}, {"CABS", 3}};
    for (const auto& [code, kind] : kinds)
        if (databaseCode == code)
            return kind;
    return 0;
}

class ChartInfoListBox::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(ChartInfoListBox* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), list_->ItemHeight()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ChartInfo* info = index.isValid() ? list_->InfoAt(index.row()) : nullptr;
        if (!info)
            return;
        const QRect rect = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        const QString title = info->title.empty() ? QStringLiteral("Untitled") : Cp1252ToQString(info->title);
        const QRect textRect(rect.left() + list_->TextOffset(), rect.top(),
                             std::max(0, rect.width() - list_->TextOffset()), rect.height());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
        const int kind = info->kind >= 0 && info->kind < kKinds ? info->kind : 0;
        const QPixmap& picture = list_->KindPicture(kind);
        if (!picture.isNull()) {
            // The picture's white surround takes the list's colour, as if it were transparent.
            QImage flooded = picture.toImage().convertToFormat(QImage::Format_ARGB32);
            const QRgb white = qRgb(255, 255, 255);
            const QColor window = palette.base().color();
            // Each row is filled from its left edge up to the first pixel that is not white. In
            // rows 1 to 14 the page's frame at x = 2 stops the fill, so only columns 0 and 1
            // change and the white inside the page stays.
            for (int y = 0; y < flooded.height() && flooded.pixel(0, y) == white; ++y)
                for (int x = 0; x < flooded.width() && flooded.pixel(x, y) == white; ++x)
                    flooded.setPixel(x, y, window.rgb());
            painter->drawImage(rect.left() + kPictureX, rect.top(), flooded);
        }
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(palette.text().color(), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }

private:
    ChartInfoListBox* list_;
};

ChartInfoListBox::ChartInfoListBox(QWidget* parent) : QListWidget(parent)
{
    for (int kind = 0; kind < kKinds; ++kind)
        pictures_[static_cast<std::size_t>(kind)] = MakeKindPicture(kind);
    const QPixmap& first = pictures_[0];
    if (!first.isNull()) {
        // A line of text must fit too, whatever the screen's font size.
        itemHeight_ = std::max(first.height(), fontMetrics().height());
        textOffset_ = first.width() + kTextGap;
    }
    setItemDelegate(new Delegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Sorting would override the index given to insertItem, and with it the order the user drags
    // the items into.
    setSortingEnabled(false);
}

ChartInfoListBox::~ChartInfoListBox() = default;

const QPixmap& ChartInfoListBox::KindPicture(int kind) const
{
    return pictures_[static_cast<std::size_t>(kind >= 0 && kind < kKinds ? kind : 0)];
}

void ChartInfoListBox::AddItem(std::unique_ptr<ChartInfo> info)
{
    InsertInfo(count(), std::move(info));
}

void ChartInfoListBox::InsertInfo(int index, std::unique_ptr<ChartInfo> info)
{
    if (!info)
        return;
    insertItem(index, new ChartInfoItem(std::move(info)));
}

std::unique_ptr<ChartInfo> ChartInfoListBox::TakeItem(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    std::unique_ptr<QListWidgetItem> item(takeItem(index));
    return item ? AsInfoItem(item.get())->Release() : nullptr;
}

ChartInfo* ChartInfoListBox::InfoAt(int index) const
{
    QListWidgetItem* found = index >= 0 && index < count() ? item(index) : nullptr;
    return found ? AsInfoItem(found)->Info() : nullptr;
}

int ChartInfoListBox::SelectedIndex() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

ChartInfoDragListBox::ChartInfoDragListBox(QWidget* parent) : ChartInfoListBox(parent) {}

int ChartInfoDragListBox::TopIndex() const
{
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

// Gives the top edge of the row under y as a multiple of the row height: with 16 pixel rows, 37 /
// 16 * 16 = 32.
int ChartInfoDragListBox::RoundToItem(int y) const
{
    const int h = std::max(1, ItemHeight());
    return y / h * h;
}

// Selects the row whose top edge is nearest to y, so the lower half of a row already counts as the
// next one: with 16 pixel rows and the list scrolled to the top, y = 39 gives row 2 and y = 40
// gives row 3. A result outside the list leaves the selection alone.
void ChartInfoDragListBox::SelectAt(int y)
{
    const int h = std::max(1, ItemHeight());
    const int at = TopIndex() + (y + h / 2) / h;
    if (at >= 0 && at < count())
        setCurrentRow(at);
}

void ChartInfoDragListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const int y = static_cast<int>(event->position().y());
    const int h = std::max(1, ItemHeight());
    state_ = kPressed;
    pressY_ = y;
    pointerY_ = y;
    // Here y is not rounded to the nearest edge, because the pressed row itself is wanted: y = 40
    // gives row 2. A press below the last item can give a row past the end, which Drop rejects.
    dragged_ = TopIndex() + y / h;
}

void ChartInfoDragListBox::mouseMoveEvent(QMouseEvent* event)
{
    // The list's own drag selection would fight the reordering: it is not passed on while
    // a press may become a drag.
    if (state_ == kIdle) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    const int y = static_cast<int>(event->position().y());
    if (state_ == kPressed) {
        if (std::abs(y - pressY_) > kDragThreshold) {
            pressY_ = RoundToItem(pressY_);
            pointerY_ = pressY_;
            state_ = kDragging;
            viewport()->setCursor(Qt::DragMoveCursor);
            SelectAt(y);
        }
        return;
    }
    const int rounded = RoundToItem(y);
    if (rounded != pointerY_) {
        pointerY_ = rounded;
        SelectAt(y);
    }
}

void ChartInfoDragListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (state_ == kDragging)
        Drop();
    state_ = kIdle;
    dragged_ = -1;
    QListWidget::mouseReleaseEvent(event);
}

void ChartInfoDragListBox::Drop()
{
    viewport()->unsetCursor();
    if (dragged_ < 0 || dragged_ >= count())
        return;
    const int h = std::max(1, ItemHeight());
    // The target is the gap before a row, and count() is the gap after the last one. pointerY_ is
    // already a row top, so the half row added here does not change the result: (32 + 8) / 16 = 2.
    const int target = std::min(TopIndex() + (pointerY_ + h / 2) / h, count());
    // The gaps directly before and after the dragged item both leave the order as it is, so no
    // ItemMoved is sent.
    if (target == dragged_ || target == dragged_ + 1) {
        setCurrentRow(dragged_);
        return;
    }
    std::unique_ptr<ChartInfo> info = TakeItem(dragged_);
    // Taking the item out shifts the later ones up by one: dragging item 0 to gap 3 must insert at
    // 2.
    const int at = dragged_ < target ? target - 1 : target;
    InsertInfo(at, std::move(info));
    setCurrentRow(at);
    emit ItemMoved();
}
