/*
 * Asks which patent class codes are counted and at what level, holding the answers in the radio
 * buttons themselves. The constructor checks the buttons for the starting values, and AllCodes and
 * Level read them back, so they can still be called after the dialog has closed.
 */
#include "export/ui/statipcdialog.h"

#include "export/ui/exportdialog.h"

#include "ui_statipcdialog.h"

#include <QPushButton>

namespace {
constexpr int kHelpContext = 53;
}

StatIPCDialog::StatIPCDialog(QWidget* parent, bool allCodes, IpcLevel level)
    : QDialog(parent), ui_(std::make_unique<Ui::StatIPCDialog>())
{
    ui_->setupUi(this);
    (allCodes ? ui_->allCodes : ui_->mainOnly)->setChecked(true);
    // The subclass button is the starting choice for kSubclass and for a value that no case names.
    QRadioButton* checked = ui_->subclass;
    switch (level) {
    case IpcLevel::kSection: checked = ui_->section; break;
    case IpcLevel::kClass: checked = ui_->ipcClass; break;
    case IpcLevel::kSubclass: break;
    case IpcLevel::kComplete: checked = ui_->complete; break;
    }
    checked->setChecked(true);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui_->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
            [this] { ShowExportHelp(this, kHelpContext); });
}

StatIPCDialog::~StatIPCDialog() = default;

bool StatIPCDialog::AllCodes() const { return ui_->allCodes->isChecked(); }

// Tests three of the buttons and takes the complete code as the remaining case.
IpcLevel StatIPCDialog::Level() const
{
    if (ui_->section->isChecked())
        return IpcLevel::kSection;
    if (ui_->ipcClass->isChecked())
        return IpcLevel::kClass;
    if (ui_->subclass->isChecked())
        return IpcLevel::kSubclass;
    return IpcLevel::kComplete;
}
