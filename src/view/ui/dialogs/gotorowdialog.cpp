/*
 * Starts a line edit with the caller's number and, at Apply, parses the text back into that
 * integer before the dialog closes with Accepted.
 */
#include "view/ui/dialogs/gotorowdialog.h"

#include "ui_gotorowdialog.h"

#include <cstdlib>

GoToRowDialog::GoToRowDialog(QWidget* parent, int* number)
    : QDialog(parent), ui_(std::make_unique<Ui::GoToRowDialog>()), number_(number)
{
    ui_->setupUi(this);
    connect(ui_->applyButton, &QPushButton::clicked, this, &GoToRowDialog::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &GoToRowDialog::reject);
    connect(ui_->helpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // At most five characters keep the value at or below 99999, well within int.
    ui_->rowEdit->setMaxLength(kMaxDigits);
    if (number_)
        ui_->rowEdit->setText(QString::number(*number_));
}

GoToRowDialog::~GoToRowDialog() = default;

void GoToRowDialog::accept()
{
    if (number_)
        *number_ = static_cast<int>(std::atol(ui_->rowEdit->text().left(15).toLatin1().constData()));
    QDialog::accept();
}
