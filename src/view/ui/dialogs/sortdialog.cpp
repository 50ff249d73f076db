/*
 * Edits a SortOrder through two lists, the columns still available and the chosen sort keys.
 * Handlers pass list rows to order_ as positions, then Fill rebuilds both lists from it, so the
 * widgets hold no order of their own. A drag is the exception: the list moves its item first and
 * KeysMoved follows. order_ is the caller's object and changes at each step; Sort and Cancel only
 * close the dialog with a different result.
 */
#include "view/ui/dialogs/sortdialog.h"

#include "platform/ui/helpfile.h"
#include "ui_sortdialog.h"

#include "platform/text.h"
#include "view/sort/sortorder.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// Bars rising (ascending) or falling (descending), as the key list shows a key's direction.
QIcon DirectionIcon(bool ascending)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    for (int i = 0; i < 4; ++i) {
        // Ascending gives heights 4, 7, 10, 13 and descending 13, 10, 7, 4. Subtracting the height
        // from 15 puts the bars on a common base line.
        const int height = ascending ? 4 + 3 * i : 13 - 3 * i;
        painter.drawRect(1 + 4 * i, 15 - height, 3, height);
    }
    return QIcon(pixmap);
}

} // namespace

SortDialog::SortDialog(QWidget* parent, SortOrder& order)
    : QDialog(parent), ui_(std::make_unique<Ui::SortDialog>()), order_(order), ascending_(DirectionIcon(true)),
      descending_(DirectionIcon(false))
{
    ui_->setupUi(this);
    connect(ui_->addButton, &QPushButton::clicked, this, &SortDialog::AddSelected);
    connect(ui_->removeButton, &QPushButton::clicked, this, &SortDialog::RemoveSelected);
    connect(ui_->directionButton, &QPushButton::clicked, this, &SortDialog::ToggleSelectedDirection);
    connect(ui_->sortButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->helpButton, &QPushButton::clicked, this, &SortDialog::ShowHelp);
    // A double click acts on the item clicked, whatever else was selected.
    connect(ui_->columnsList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ui_->columnsList->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        AddSelected();
    });
    connect(ui_->orderList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ui_->orderList->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        RemoveSelected();
    });
    // The default button follows the list last used, so Enter adds after a choice among the
    // columns and removes after a choice among the keys.
    connect(ui_->columnsList, &QListWidget::itemSelectionChanged, this, [this] {
        UpdateButtons();
        if (ui_->addButton->isEnabled())
            MakeDefault(ui_->addButton);
    });
    connect(ui_->orderList, &QListWidget::itemSelectionChanged, this, [this] {
        UpdateButtons();
        if (ui_->removeButton->isEnabled())
            MakeDefault(ui_->removeButton);
    });
    // Qt gives the target as the row before which the item lands, counted with the item still in
    // its old place: moving the first of three keys to the end reports start 0 and row 3.
    connect(ui_->orderList->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) { KeysMoved(start, row); });
    Fill(-1);
    if (ui_->columnsList->count() > 0)
        ui_->columnsList->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    // NoUpdate makes the row current without selecting it, so no key is selected when the dialog
    // opens.
    if (ui_->orderList->count() > 0)
        ui_->orderList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Selections made while the dialog opens leave "&Sort" the default button.
    MakeDefault(ui_->sortButton);
    UpdateButtons();
}

SortDialog::~SortDialog() = default;

void SortDialog::MakeDefault(QPushButton* button)
{
    for (QPushButton* b : {ui_->addButton, ui_->removeButton, ui_->directionButton, ui_->sortButton,
                           ui_->cancelButton, ui_->helpButton})
        b->setDefault(b == button);
}

void SortDialog::Fill(int selectKey)
{
    // Clearing and selecting below emit selection changes; the flag holds off UpdateButtons until
    // both lists are complete. Rebuilding emits no rowsMoved, so it does not reach KeysMoved.
    filling_ = true;
    ui_->columnsList->clear();
    for (int column : order_.Available())
        ui_->columnsList->addItem(Cp1252ToQString(order_.Title(column)));
    ui_->orderList->clear();
    for (int column : order_.Keys()) {
        auto* item = new QListWidgetItem(order_.IsAscending(column) ? ascending_ : descending_,
                                         Cp1252ToQString(order_.Title(column)), ui_->orderList);
        item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
    }
    // -1, or a row beyond the list, leaves no key selected.
    if (selectKey >= 0 && selectKey < ui_->orderList->count())
        ui_->orderList->setCurrentRow(selectKey);
    filling_ = false;
    UpdateButtons();
}

void SortDialog::UpdateButtons()
{
    if (filling_)
        return;
    ui_->addButton->setEnabled(!ui_->columnsList->selectedItems().isEmpty());
    const QList<QListWidgetItem*> keys = ui_->orderList->selectedItems();
    const bool key = !keys.isEmpty();
    ui_->removeButton->setEnabled(key);
    ui_->directionButton->setEnabled(key);
    const int row = key ? ui_->orderList->row(keys.front()) : -1;
    // Without a selected key the row is -1; the test stops before the index is used, and the
    // button reads as ascending.
    const bool ascending = row < 0 || order_.IsAscending(order_.Keys()[static_cast<std::size_t>(row)]);
    ui_->directionButton->setText(ascending ? tr("Ascen&ding") : tr("Descen&ding"));
}

void SortDialog::AddSelected()
{
    // Rows are collected before the order changes, because Fill deletes the list items they come
    // from.
    std::vector<int> positions;
    for (const QListWidgetItem* item : ui_->columnsList->selectedItems())
        positions.push_back(ui_->columnsList->row(item));
    if (positions.empty())
        return;
    order_.Add(positions);
    Fill(-1);
    ui_->columnsList->clearSelection();
    ui_->columnsList->setFocus();
    // The first column becomes current but not selected, so Add stays disabled until the user
    // picks one.
    if (ui_->columnsList->count() > 0)
        ui_->columnsList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    UpdateButtons();
}

void SortDialog::RemoveSelected()
{
    const QList<QListWidgetItem*> keys = ui_->orderList->selectedItems();
    if (keys.isEmpty())
        return;
    // Only the first selected key is removed; its row in the list is its position among the keys.
    order_.Remove(ui_->orderList->row(keys.front()));
    Fill(-1);
    if (ui_->orderList->selectedItems().isEmpty()) {
        ui_->orderList->setFocus();
        if (ui_->orderList->count() > 0)
            ui_->orderList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    } else {
        ui_->columnsList->setFocus();
    }
    UpdateButtons();
}

void SortDialog::ToggleSelectedDirection()
{
    const QList<QListWidgetItem*> keys = ui_->orderList->selectedItems();
    if (keys.isEmpty())
        return;
    // The row is read before Fill deletes the item, then selected again, so that a second press
    // turns the same key back.
    const int row = ui_->orderList->row(keys.front());
    order_.ToggleDirection(row);
    Fill(row);
}

void SortDialog::MoveKey(int from, int target)
{
    // Here the widget has not moved anything, so it can be redrawn at once, with the key selected
    // at its new place.
    const int to = order_.MoveKey(from, target);
    Fill(to);
}

void SortDialog::KeysMoved(int from, int target)
{
    // The list moved its item itself; the order follows, then the list is drawn from it again
    // (after the drop has finished with the list's items).
    const int to = order_.MoveKey(from, target);
    // The position is captured by value, as the call runs later from the event loop. With the
    // dialog as its context, the call is dropped if the dialog is destroyed first.
    QMetaObject::invokeMethod(this, [this, to] { Fill(to); }, Qt::QueuedConnection);
}

void SortDialog::ShowHelp()
{
    ShowHelpFile(this, kHelpContext);
}

bool QtSortDialogSeam::RunSortDialog(SortOrder& order)
{
    SortDialog dialog(parent_, order);
    return dialog.exec() == QDialog::Accepted;
}
