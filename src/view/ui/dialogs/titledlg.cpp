#include "view/ui/dialogs/titledlg.h"

#include "ui_titledlg.h"

#include "platform/text.h"

#include <algorithm>

TitleDlg::TitleDlg(QWidget* parent, std::string& text, int maxLength, const std::string& caption,
                   const std::string& prompt)
    : QDialog(parent), ui_(std::make_unique<Ui::TitleDlg>()), text_(text), maxLength_(std::max(0, maxLength))
{
    ui_->setupUi(this);
    connect(ui_->applyButton, &QPushButton::clicked, this, &TitleDlg::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &TitleDlg::reject);
    connect(ui_->helpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // The caller's text holds maxLength characters: the edit takes no more, so nothing typed
    // is cut off unseen and nothing runs past what the caller allows.
    ui_->textEdit->setMaxLength(maxLength_);
    ui_->textEdit->setText(Cp1252ToQString(text_));
    ui_->textEdit->selectAll();
    if (!caption.empty())
        setWindowTitle(Cp1252ToQString(caption));
    const std::string& shown = !prompt.empty() ? prompt : !caption.empty() ? caption : std::string("Enter new value:");
    ui_->promptLabel->setText(Cp1252ToQString(shown));
}

TitleDlg::~TitleDlg() = default;

void TitleDlg::accept()
{
    text_ = QStringToCp1252(ui_->textEdit->text()).substr(0, static_cast<std::size_t>(maxLength_));
    QDialog::accept();
}
