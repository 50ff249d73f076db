/*
 * Lets the user pick one of three chart title styles with radio buttons. The constructor checks
 * the button of the stored choice, and accept turns the checked button back into the enum, writes
 * it and closes the dialog. Both go through the titledbdisplay functions, which hold the key and
 * its texts.
 */
#include "app/preferences/titledbprefdialog.h"

#include "ui_titledbprefdialog.h"

#include "app/preferences/titledbdisplay.h"
#include "platform/gxapp.h"
#include "platform/ui/helpfile.h"

#include <QPushButton>

namespace {

std::string IniPathOfApp()
{
    const gxApp* app = gxApp::Instance();
    return app ? app->IniPath() : std::string{};
}

} // namespace

TitleDBPrefDialog::TitleDBPrefDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TitleDBPrefDialog>())
{
    ui_->setupUi(this);
    // In the order of the enum's values, since the stored choice is the index: SingleOnly = 1
    // checks the second button.
    QRadioButton* const radios[] = {ui_->titleNone, ui_->titleSingleOnly, ui_->titleCombined};
    radios[static_cast<int>(ReadTitleDBDisplay(IniPathOfApp()))]->setChecked(true);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &TitleDBPrefDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &TitleDBPrefDialog::reject);
    connect(ui_->buttonBox, &QDialogButtonBox::helpRequested, this,
            [this] { ShowHelpFile(this, kHelpContext); });
}

// Needs the complete Ui::TitleDBPrefDialog, which only the header included here provides.
TitleDBPrefDialog::~TitleDBPrefDialog() = default;

void TitleDBPrefDialog::accept()
{
    // Combined is the fallback when neither of the first two is checked.
    const TitleDBDisplay display = ui_->titleNone->isChecked()         ? TitleDBDisplay::None
                                   : ui_->titleSingleOnly->isChecked() ? TitleDBDisplay::SingleOnly
                                                                       : TitleDBDisplay::Combined;
    // Written before the dialog ends, so code that runs after it reads the new choice.
    WriteTitleDBDisplay(display, IniPathOfApp());
    QDialog::accept();
}
