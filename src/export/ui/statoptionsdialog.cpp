/*
 * Asks how the values within a cell are separated, with one radio button for each separator. The
 * constructor checks the button for the starting value and Chosen reads the buttons back, so the
 * dialog keeps no separate copy of the answer.
 */
#include "export/ui/statoptionsdialog.h"

#include "export/ui/exportdialog.h"

#include "ui_statoptionsdialog.h"

#include <QPushButton>

namespace {
constexpr int kHelpContext = 52;
}

StatOptionsDialog::StatOptionsDialog(QWidget* parent, StatisticsSeparator start)
    : QDialog(parent), ui_(std::make_unique<Ui::StatOptionsDialog>())
{
    ui_->setupUi(this);
    // Lines is the starting choice for kLines and for a value that no case names, so one button is
    // checked in either case.
    QRadioButton* checked = ui_->lines;
    switch (start) {
    case StatisticsSeparator::kLines: break;
    case StatisticsSeparator::kSpaces: checked = ui_->spaces; break;
    case StatisticsSeparator::kSemicolons: checked = ui_->semicolons; break;
    case StatisticsSeparator::kEntireCell: checked = ui_->entireCell; break;
    }
    checked->setChecked(true);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui_->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
            [this] { ShowExportHelp(this, kHelpContext); });
}

StatOptionsDialog::~StatOptionsDialog() = default;

// Semicolons is the remaining case after three tests. A new separator needs its own test here as
// well as a case in the constructor, or it would be returned as semicolons.
StatisticsSeparator StatOptionsDialog::Chosen() const
{
    if (ui_->lines->isChecked())
        return StatisticsSeparator::kLines;
    if (ui_->spaces->isChecked())
        return StatisticsSeparator::kSpaces;
    if (ui_->entireCell->isChecked())
        return StatisticsSeparator::kEntireCell;
    return StatisticsSeparator::kSemicolons;
}
