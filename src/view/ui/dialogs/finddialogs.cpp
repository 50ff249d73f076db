/*
 * Gives the Find and Replace dialogs one base that copies their fields into a shared
 * FindReplaceData and signals each request. A subclass sets up its form, hands its widgets to
 * Attach, connects its buttons to Request and then calls UpdateButtons. Its EnableRequests decides
 * which buttons follow the find text.
 */
#include "view/ui/dialogs/finddialogs.h"

#include "ui_finddialog.h"
#include "ui_replacedialog.h"

#include "platform/text.h"
#include "view/find/findreplacedata.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

FindDialogBase::FindDialogBase(QWidget* parent, FindReplaceData& data) : QDialog(parent), data_(data) {}

// Must run before UpdateButtons or Request, which use these pointers. Only replace may be null, as
// FindDialog passes it.
void FindDialogBase::Attach(QLineEdit* find, QLineEdit* replace, QCheckBox* wholeWord, QCheckBox* matchCase)
{
    find_ = find;
    replace_ = replace;
    wholeWord_ = wholeWord;
    matchCase_ = matchCase;
    find_->setText(Cp1252ToQString(data_.findText));
    if (replace_)
        replace_->setText(Cp1252ToQString(data_.replaceText));
    wholeWord_->setChecked(data_.Has(FindReplaceData::kWholeWord));
    matchCase_->setChecked(data_.Has(FindReplaceData::kMatchCase));
    // Connected after the text is set, so the initial fill does not update the buttons; the
    // constructors do that themselves.
    connect(find_, &QLineEdit::textChanged, this, &FindDialogBase::UpdateButtons);
}

void FindDialogBase::UpdateButtons() { EnableRequests(!find_->text().isEmpty()); }

// The record is complete before the signal goes out, because receivers read the request from it.
// flags is assigned whole, so no flag of an earlier request remains; without a replace field,
// replaceText is left alone.
void FindDialogBase::Request(int flag)
{
    data_.findText = QStringToCp1252(find_->text());
    if (replace_)
        data_.replaceText = QStringToCp1252(replace_->text());
    data_.flags = flag | (wholeWord_->isChecked() ? FindReplaceData::kWholeWord : 0) |
                  (matchCase_->isChecked() ? FindReplaceData::kMatchCase : 0);
    emit FindReplaceRequested();
}

// QDialog also comes here for Escape and for closing the window, so those send the closing request
// just like Cancel.
void FindDialogBase::reject()
{
    Request(FindReplaceData::kDialogTerm);
    QDialog::reject();
}

FindDialog::FindDialog(QWidget* parent, FindReplaceData& data)
    : FindDialogBase(parent, data), ui_(std::make_unique<Ui::FindDialog>())
{
    ui_->setupUi(this);
    Attach(ui_->findEdit, nullptr, ui_->wholeWordCheck, ui_->matchCaseCheck);
    connect(ui_->findNextButton, &QPushButton::clicked, this, [this] { Request(FindReplaceData::kFindNext); });
    connect(ui_->cancelButton, &QPushButton::clicked, this, &FindDialog::reject);
    // Called here and not in the base constructor, where EnableRequests is still pure virtual and
    // no widgets exist.
    UpdateButtons();
}

FindDialog::~FindDialog() = default;

void FindDialog::EnableRequests(bool on) { ui_->findNextButton->setEnabled(on); }

ReplaceDialog::ReplaceDialog(QWidget* parent, FindReplaceData& data)
    : FindDialogBase(parent, data), ui_(std::make_unique<Ui::ReplaceDialog>())
{
    ui_->setupUi(this);
    Attach(ui_->findEdit, ui_->replaceEdit, ui_->wholeWordCheck, ui_->matchCaseCheck);
    connect(ui_->findNextButton, &QPushButton::clicked, this, [this] { Request(FindReplaceData::kFindNext); });
    connect(ui_->replaceButton, &QPushButton::clicked, this, [this] { Request(FindReplaceData::kReplace); });
    connect(ui_->replaceAllButton, &QPushButton::clicked, this, [this] { Request(FindReplaceData::kReplaceAll); });
    connect(ui_->cancelButton, &QPushButton::clicked, this, &ReplaceDialog::reject);
    UpdateButtons();
}

ReplaceDialog::~ReplaceDialog() = default;

// All three buttons depend on the find text alone; an empty replacement is allowed and replaces
// matches with nothing.
void ReplaceDialog::EnableRequests(bool on)
{
    ui_->findNextButton->setEnabled(on);
    ui_->replaceButton->setEnabled(on);
    ui_->replaceAllButton->setEnabled(on);
}
