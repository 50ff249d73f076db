/*
 * Shows the given lines in a list and lets the user go on or stop. The answer is just the dialog's
 * result code: accept and reject are those of QDialog, and the dialog keeps nothing but the list's
 * own copy of the text.
 */
#include "chart/ui/importdialog.h"

#include "ui_importdialog.h"

#include "platform/text.h"
#include "platform/ui/helpfile.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

ImportDialog::ImportDialog(QWidget* parent, const std::vector<std::string>& lines)
    : QDialog(parent), ui_(std::make_unique<Ui::ImportDialog>())
{
    ui_->setupUi(this);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &ImportDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &ImportDialog::reject);
    connect(ui_->buttonBox, &QDialogButtonBox::helpRequested, this, &ImportDialog::ShowHelp);
    for (const std::string& line : lines)
        ui_->databaseList->addItem(Cp1252ToQString(line));
    // Wide enough for the longest line, so that no database name hides behind a scroll bar.
    QListWidget* list = ui_->databaseList;
    const int margins = 2 * list->frameWidth() + list->contentsMargins().left() + list->contentsMargins().right();
    // The width is capped at 900 pixels, and longer lines scroll. A longest line of 300 pixels
    // with margins of 2 gives 300 + 2 + 8 = 310.
    list->setMinimumWidth(std::min(list->sizeHintForColumn(0) + margins + 8, 900));
    ui_->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    ui_->buttonBox->button(QDialogButtonBox::Ok)->setFocus();
}

ImportDialog::~ImportDialog() = default;

void ImportDialog::ShowHelp()
{
    ShowHelpFile(this, kHelpContext);
}
