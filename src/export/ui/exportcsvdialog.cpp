/*
 * Asks for the separator and a file name, runs the Excel CSV export and remembers the separator in
 * the settings file. The constructor presets the choice from the same key that accept writes at
 * its end. The dialog closes as accepted only once the file is written; a cancelled file question
 * or a failed export leaves it open with the choice unchanged.
 */
#include "export/ui/exportcsvdialog.h"

#include "export/text/textexport.h"
#include "platform/profile.h"
#include "platform/uiservices.h"
#include "export/ui/exportbusycursor.h"

#include "ui_exportcsvdialog.h"

#include <QPushButton>

namespace {
constexpr int kHelpContext = 48;
constexpr int kMaxSeparator = 30;
}

ExportCSVDialog::ExportCSVDialog(QWidget* parent, ExportTarget& target, ExportSettings settings)
    : QDialog(parent), ui_(std::make_unique<Ui::ExportCSVDialog>()), target_(target),
      settings_(std::move(settings))
{
    ui_->setupUi(this);
    char separator[kMaxSeparator + 1] = {};
    // Only a value that starts with a semicolon selects the semicolon; a missing key or any other
    // text selects the comma.
    GetPrivateProfileString("Preferences", "CSVListSep", ",", separator, sizeof separator,
                            settings_.iniPath);
    (separator[0] == ';' ? ui_->semicolon : ui_->comma)->setChecked(true);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &ExportCSVDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &ExportCSVDialog::reject);
    connect(ui_->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
            [this] { ShowExportHelp(this, kHelpContext); });
}

ExportCSVDialog::~ExportCSVDialog() = default;

void ExportCSVDialog::accept()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.filter = "Comma Separated Values (*.CSV)|*.csv|";
    request.defaultExtension = "CSV";
    request.offerLaunch = true;
    const FileDialogAnswer answer = UserInterface().AskForFile(request);
    if (!answer.accepted)
        return;
    const std::string separator = ui_->comma->isChecked() ? "," : ";";
    TextExportResult result;
    {
        // The inner block ends the busy cursor before a failure message is shown or the file is
        // opened.
        ExportBusyCursor busy(*this);
        result = ExportChartText(TextExportKind::kExcelCsv, target_.WalkSource(), answer.path,
                                 settings_.iniPath, separator);
    }
    if (!result.written) {
        ReportExportFailure(result.problem);
        return;
    }
    if (answer.launch)
        LaunchExportedFile(answer.path);
    // Reached only after a successful export, whether or not the file could be opened.
    WritePrivateProfileString("Preferences", "CSVListSep", separator.c_str(), settings_.iniPath);
    QDialog::accept();
}
