/*
 * Shows the record's fields as text and lets the user edit only the URL, which accept hands to
 * data_ through Confirm. LimitUrl runs at each change of that text.
 */
#include "view/ui/dialogs/rowpropertydialog.h"

#include "ui_rowpropertydialog.h"

#include "platform/text.h"
#include "view/layout/rowpropertydata.h"

RowPropertyDialog::RowPropertyDialog(QWidget* parent, RowPropertyData& data)
    : QDialog(parent), ui_(std::make_unique<Ui::RowPropertyDialog>()), data_(data)
{
    ui_->setupUi(this);
    connect(ui_->okButton, &QPushButton::clicked, this, &RowPropertyDialog::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &RowPropertyDialog::reject);
    // Connected before SetupWindow fills the edit, so a stored URL that is too long is cut as
    // well.
    connect(ui_->urlEdit, &QPlainTextEdit::textChanged, this, &RowPropertyDialog::LimitUrl);
    SetupWindow();
}

RowPropertyDialog::~RowPropertyDialog() = default;

void RowPropertyDialog::SetupWindow()
{
    ui_->databaseValue->setText(Cp1252ToQString(data_.database));
    ui_->dateValue->setText(Cp1252ToQString(data_.date));
    ui_->accessionValue->setText(Cp1252ToQString(data_.accession));
    ui_->statusValue->setText(Cp1252ToQString(data_.status));
    ui_->urlEdit->setPlainText(Cp1252ToQString(data_.url));
    QFont bold = ui_->databaseLabel->font();
    bold.setWeight(QFont::Bold);
    for (QLabel* label : {ui_->databaseLabel, ui_->dateLabel, ui_->accessionLabel, ui_->statusLabel, ui_->urlLabel})
        label->setFont(bold);
}

// The URL area holds at most kMaxUrlLength characters, as a line edit's limit would.
void RowPropertyDialog::LimitUrl()
{
    const QString text = ui_->urlEdit->toPlainText();
    if (text.size() <= kMaxUrlLength)
        return;
    // setPlainText would emit textChanged and call this method again. It also puts the cursor at
    // the start, so the cursor is moved to the end afterwards, where typing or pasting goes on.
    QSignalBlocker block(ui_->urlEdit);
    ui_->urlEdit->setPlainText(text.left(kMaxUrlLength));
    ui_->urlEdit->moveCursor(QTextCursor::End);
}

void RowPropertyDialog::accept()
{
    data_.Confirm(QStringToCp1252(ui_->urlEdit->toPlainText()));
    QDialog::accept();
}
