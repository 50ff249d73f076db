/*
 * Shows the printing preferences and stores them on OK. The constructor fills the controls from
 * the ini file through ReadSettings; accept writes them back and closes the dialog. The kChecks
 * table ties each check box to its key and default, so reading and writing both walk the same
 * list. The shade level passes through ShadeLevelEntry on the way in and ShadeLevelValue on the
 * way out.
 */
#include "app/preferences/prefdialog.h"

#include "ui_prefdialog.h"

#include "platform/gxapp.h"
#include "platform/profile.h"
#include "platform/ui/helpfile.h"

#include <QAbstractItemView>
#include <QPushButton>

namespace {

constexpr const char* kSection = "Preferences";

struct CheckKey {
    // A pointer to member, so that the constant table can name a box before any dialog exists; it
    // is applied to *ui_ when used.
    QCheckBox* Ui::PrefDialog::*box;
    const char* key;
    int def;
};

// The check boxes in the order OK writes them, after SaveCost.
constexpr CheckKey kChecks[] = {
    {&Ui::PrefDialog::printFirstCol, "PrintFirstCol", 1},
    {&Ui::PrefDialog::printRowNums, "PrintRowNums", 1},
    {&Ui::PrefDialog::printPageBreak, "PrintPageBreak", 0},
    {&Ui::PrefDialog::printVertLines, "PrintVertLines", 0},
    {&Ui::PrefDialog::duplexRecords, "DuplexRecords", 0},
};

// The path is empty when there is no application object.
std::string IniPathOfApp()
{
    const gxApp* app = gxApp::Instance();
    return app ? app->IniPath() : std::string{};
}

const char* Flag(bool on)
{
    return on ? "1" : "0";
}

} // namespace

// Levels between the three offered ones go to a near entry: up to 7 gives 0, 8 to 15 gives 1, and
// 16 or more gives 2. A stored 12 thus shows as "10 %" and is written back as 10 on OK.
int ShadeLevelEntry(int level)
{
    return level > 15 ? 2 : level > 7 ? 1 : 0;
}

const char* ShadeLevelValue(int entry)
{
    const char* const values[] = {"5", "10", "20"};
    // A combo box without a selection has index -1, which gives "10" here.
    return entry >= 0 && entry <= 2 ? values[entry] : values[1];
}

PrefDialog::PrefDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::PrefDialog>())
{
    ui_->setupUi(this);
    ui_->buttonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    ui_->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    ui_->buttonBox->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help..."));
    ui_->soundGroup->hide();
    ui_->costGroup->hide();
    ui_->shadeLevel->addItems({QStringLiteral(" 5 %"), QStringLiteral("10 %"), QStringLiteral("20 %")});
    // Must follow addItems: setCurrentIndex cannot select an entry in an empty list.
    ReadSettings(IniPathOfApp());
    // The activated signal comes only from the user, so setting the index in code does not switch
    // the choice to shaded.
    connect(ui_->shadeLevel, &QComboBox::activated, this, [this] { ChooseShaded(); });
    // Opening the list counts as choosing a level.
    connect(ui_->shadeLevel->view(), &QAbstractItemView::entered, this, [this] { ChooseShaded(); });
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &PrefDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &PrefDialog::reject);
    connect(ui_->buttonBox, &QDialogButtonBox::helpRequested, this,
            [this] { ShowHelpFile(this, kHelpContext); });
    // Fits the window to what is left after the two groups were hidden.
    adjustSize();
}

// Defined here, where Ui::PrefDialog is complete, as unique_ptr needs the full type to delete it.
PrefDialog::~PrefDialog() = default;

void PrefDialog::ReadSettings(const std::string& iniPath)
{
    for (const CheckKey& check : kChecks)
        ((*ui_).*check.box)->setChecked(GetPrivateProfileInt(kSection, check.key, check.def, iniPath) != 0);
    const bool shaded = GetPrivateProfileInt(kSection, "PrintShaded", 1, iniPath) != 0;
    (shaded ? ui_->printShaded : ui_->printPlain)->setChecked(true);
    // A missing key counts as level 10, so the middle entry is selected.
    ui_->shadeLevel->setCurrentIndex(
        ShadeLevelEntry(GetPrivateProfileInt(kSection, "ShadeLevel", 10, iniPath)));
}

void PrefDialog::ChooseShaded()
{
    ui_->printShaded->setChecked(true);
}

void PrefDialog::accept()
{
    // Looked up again on OK; the dialog keeps no copy of the path.
    const std::string iniPath = IniPathOfApp();
    WritePrivateProfileString(kSection, "SaveCost", Flag(ui_->saveCost->isChecked()), iniPath);
    for (const CheckKey& check : kChecks)
        WritePrivateProfileString(kSection, check.key, Flag(((*ui_).*check.box)->isChecked()), iniPath);
    WritePrivateProfileString(kSection, "PrintShaded", Flag(ui_->printShaded->isChecked()), iniPath);
    WritePrivateProfileString(kSection, "ShadeLevel", ShadeLevelValue(ui_->shadeLevel->currentIndex()),
                              iniPath);
    QDialog::accept();
}
