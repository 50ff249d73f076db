/*
 * Fills the form from the record's old values and, at OK, passes the entries to
 * ColumnPropertyData::Confirm. Texts are converted from Windows-1252 for display and back on the
 * way out. Cancel closes the dialog without calling Confirm.
 */
#include "view/ui/dialogs/columnpropertydialog.h"

#include "ui_columnpropertydialog.h"

#include "platform/text.h"
#include "view/layout/columnpropertydata.h"
#include "view/layout/sorttypechoices.h"

ColumnPropertyDialog::ColumnPropertyDialog(QWidget* parent, ColumnPropertyData& data)
    : QDialog(parent), ui_(std::make_unique<Ui::ColumnPropertyDialog>()), data_(data)
{
    ui_->setupUi(this);
    connect(ui_->okButton, &QPushButton::clicked, this, &ColumnPropertyDialog::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &ColumnPropertyDialog::reject);
    connect(ui_->helpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
    SetupWindow();
}

ColumnPropertyDialog::~ColumnPropertyDialog() = default;

void ColumnPropertyDialog::SetupWindow()
{
    ui_->titleEdit->setText(Cp1252ToQString(data_.oldTitle));
    ui_->widthEdit->setText(QString::number(data_.oldWidth));
    // Each entry carries its code as item data, so accept reads the code itself and does not
    // depend on the row order.
    for (const SortTypeChoice& choice : kSortTypeChoices)
        ui_->sortTypeCombo->addItem(QString::fromLatin1(choice.name), choice.code);
    ui_->sortTypeCombo->setCurrentIndex(SortTypeChoiceIndex(data_.oldSortType));
    ui_->linkFullText->setChecked(data_.oldLink);
}

void ColumnPropertyDialog::accept()
{
    const int index = ui_->sortTypeCombo->currentIndex();
    // With no entry selected there is no item data to read, and -1 is passed as the code.
    const int code = index < 0 ? -1 : ui_->sortTypeCombo->itemData(index).toInt();
    // The width goes over as typed; this dialog neither parses nor checks it.
    data_.Confirm(QStringToCp1252(ui_->titleEdit->text()), QStringToCp1252(ui_->widthEdit->text()), code,
                  ui_->linkFullText->isChecked());
    QDialog::accept();
}
