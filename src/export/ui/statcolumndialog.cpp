/*
 * Lets the user pick one of the offered columns from a sorted list. Each list item carries its
 * index in the offered vector, and Chosen and Select work with that index, never with the row. A
 * change of selection runs UpdateOk, so OK follows the list.
 */
#include "export/ui/statcolumndialog.h"

#include "export/ui/exportdialog.h"
#include "platform/text.h"

#include "ui_statcolumndialog.h"

#include <QPushButton>

namespace {
constexpr int kHelpContext = 51;
}

StatColumnDialog::StatColumnDialog(QWidget* parent, const std::vector<StatisticsColumn>& offered)
    : QDialog(parent), ui_(std::make_unique<Ui::StatColumnDialog>())
{
    ui_->setupUi(this);
    for (std::size_t i = 0; i < offered.size(); ++i) {
        auto* item = new QListWidgetItem(Cp1252ToQString(offered[i].title));
        // Sorting moves the rows, so the index goes with the item: for "Year" and "Author", row 0
        // ends up as "Author" with index 1.
        item->setData(Qt::UserRole, static_cast<int>(i));
        ui_->columns->addItem(item); // the list owns its items
    }
    ui_->columns->sortItems();
    connect(ui_->columns, &QListWidget::itemSelectionChanged, this, &StatColumnDialog::UpdateOk);
    connect(ui_->columns, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ui_->columns->setCurrentItem(item); // the double-clicked column is the one chosen
        accept();
    });
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui_->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
            [this] { ShowExportHelp(this, kHelpContext); });
    // Sets the state of OK for the start, before any selection signal has come.
    UpdateOk();
}

StatColumnDialog::~StatColumnDialog() = default;

int StatColumnDialog::Chosen() const
{
    const QList<QListWidgetItem*> selected = ui_->columns->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(Qt::UserRole).toInt();
}

// Searches the stored indexes, as rows are in title order. An index that is not in the list leaves
// the selection as it is.
void StatColumnDialog::Select(std::size_t index)
{
    for (int row = 0; row < ui_->columns->count(); ++row) {
        QListWidgetItem* item = ui_->columns->item(row);
        if (item->data(Qt::UserRole).toInt() == static_cast<int>(index))
            ui_->columns->setCurrentItem(item);
    }
}

void StatColumnDialog::UpdateOk() { ui_->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(Chosen() >= 0); }
