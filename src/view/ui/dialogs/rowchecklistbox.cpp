/*
 * Provides a check list whose rows are painted in columns and can be reordered by dragging.
 * AddItem stores the number, source label and flags in item roles, and the delegate reads them
 * back by index when it paints. The list holds the column switches and widths, which the delegate
 * asks for through list_, so text lines up across rows. A check change goes through the model and
 * comes out as itemChanged; a drop goes through MoveItem and then ItemMoved.
 */
#include "view/ui/dialogs/rowchecklistbox.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kCheckWidth = 16;
constexpr int kAfterCheck = 4;
constexpr int kAfterNumber = 8;
constexpr int kAfterSource = 10;
const QColor kNumberColour(0, 128, 255);
const QColor kUserColour(0, 102, 0);

} // namespace

RowCheckListBox::RowCheckListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setItemDelegate(new RowCheckListDelegate(this));
}

void RowCheckListBox::SetNumberColumn(bool on, int highestNumber)
{
    numberColumn_ = on;
    highestNumber_ = highestNumber;
}

int RowCheckListBox::NumberWidth() const
{
    // Measured at each call with the current font, whereas the source width is worked out once, in
    // SetSourceColumn.
    return numberColumn_ ? fontMetrics().horizontalAdvance(QString::number(highestNumber_)) : 0;
}

void RowCheckListBox::SetSourceColumn(bool on, const QStringList& labels)
{
    sourceColumn_ = on;
    // Starting from 0 lets a later call with shorter labels narrow the column. If all labels are
    // empty the width stays 0, and HasSourceColumn is false even when on is true.
    sourceWidth_ = 0;
    for (const QString& label : labels)
        sourceWidth_ = std::max(sourceWidth_, fontMetrics().horizontalAdvance(label));
}

QListWidgetItem* RowCheckListBox::AddItem(const QString& text, bool checked, int number, const QString& source,
                                          bool bold, bool userLabel)
{
    // The item joins the list at once, so the changes below emit itemChanged;
    // RowListView::SetupWindow blocks the list's signals while it adds items.
    auto* item = new QListWidgetItem(text, this);
    // ItemIsDropEnabled is left out, so an item can be dragged but is no drop target itself.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setData(kNumberRole, number);
    item->setData(kSourceRole, source);
    item->setData(kBoldRole, bold);
    item->setData(kUserLabelRole, userLabel);
    return item;
}

void RowCheckListBox::MoveItem(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    // Listeners would otherwise see the current row change while the item is out of the list.
    // Callers update their own state afterwards.
    QSignalBlocker block(this);
    // takeItem gives up the item without deleting it, so its roles and check survive. The target
    // index counts the list without the item: in A B C D E, moving 1 to 3 gives A C D B E.
    QListWidgetItem* item = takeItem(from);
    insertItem(to, item);
    setCurrentRow(to);
}

// The drop is done here rather than by the model, so that the item keeps its data and the
// dialog hears which item went where.
void RowCheckListBox::dropEvent(QDropEvent* event)
{
    const int from = currentRow();
    QModelIndex at = indexAt(event->position().toPoint());
    int to = at.isValid() ? at.row() : count() - 1;
    // Below an item means the gap after it. With from 1, a drop below item 3 gives 4, and taking
    // off the dragged item's own place makes it 3.
    if (at.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem)
        ++to;
    if (to > from)
        --to;
    to = std::clamp(to, 0, std::max(0, count() - 1));
    // After a drag that ends as a move, the view removes the selected source rows. The item is
    // moved here instead, so the drag must not end as one.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (from >= 0 && to != from) {
        MoveItem(from, to);
        emit ItemMoved(from, to);
    }
}

RowCheckListDelegate::RowCheckListDelegate(RowCheckListBox* list) : QStyledItemDelegate(list), list_(list) {}

void RowCheckListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QStyle* style = list_->style();
    // The pen and font set below must not carry over to the next item.
    painter->save();
    painter->fillRect(opt.rect, opt.state & QStyle::State_Selected ? opt.palette.highlight() : opt.palette.base());
    QStyleOptionButton check;
    check.rect = QRect(opt.rect.left() + 1, opt.rect.top() + (opt.rect.height() - kCheckWidth) / 2, kCheckWidth,
                       kCheckWidth);
    check.state = QStyle::State_Enabled |
                  (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, list_);
    // QRect::right() is left + width - 1. For a row starting at 0 the box covers 1 to 16 and x
    // becomes 20; a number column 24 wide moves it to 52, and a source column 40 wide then to 104.
    int x = check.rect.right() + kAfterCheck;
    if (list_->HasNumberColumn()) {
        const int width = list_->NumberWidth();
        const int number = index.data(RowCheckListBox::kNumberRole).toInt();
        // Without a positive number the cell stays blank, but its width still counts, which keeps
        // the texts aligned.
        if (number > 0) {
            painter->setPen(kNumberColour);
            painter->drawText(QRect(x, opt.rect.top(), width, opt.rect.height()), Qt::AlignRight | Qt::AlignVCenter,
                              QString::number(number));
        }
        x += width + kAfterNumber;
    }
    if (list_->HasSourceColumn()) {
        const int width = list_->SourceWidth();
        painter->setPen(index.data(RowCheckListBox::kUserLabelRole).toBool() ? kUserColour : QColor(Qt::gray));
        painter->drawText(QRect(x + 2, opt.rect.top(), width, opt.rect.height()), Qt::AlignHCenter | Qt::AlignVCenter,
                          index.data(RowCheckListBox::kSourceRole).toString());
        x += width + 2 + kAfterSource;
    }
    QFont font = opt.font;
    font.setBold(index.data(RowCheckListBox::kBoldRole).toBool());
    painter->setFont(font);
    painter->setPen(opt.state & QStyle::State_Selected ? opt.palette.highlightedText().color()
                                                       : opt.palette.text().color());
    painter->drawText(QRect(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.rect = opt.rect;
        focus.palette = opt.palette;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, list_);
    }
    painter->restore();
}

QSize RowCheckListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // At least 18 pixels high, so that the check box fits with a pixel above and below.
    size.setHeight(std::max(size.height(), kCheckWidth + 2));
    return size;
}

bool RowCheckListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem&,
                                       const QModelIndex& index)
{
    bool toggle = false;
    // The position is not tested, so releasing the left button anywhere on the item toggles it,
    // not just on the box.
    if (event->type() == QEvent::MouseButtonRelease)
        toggle = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    else if (event->type() == QEvent::KeyPress)
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    if (!toggle)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
