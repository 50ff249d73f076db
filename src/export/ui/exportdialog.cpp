/*
 * Offers the export formats in a list and runs the chosen one. The tab-delimited and VantagePoint
 * CSV exports need no options and run here after a file question; the other formats open a dialog
 * of their own on top of this one. Either way one result decides: this dialog closes as accepted
 * when the export was done and stays open otherwise. Help, failure messages and the opening of a
 * written file are free functions, which the CSV options dialog uses too.
 */
#include "export/ui/exportdialog.h"

#include "export/text/textexport.h"
#include "export/ui/exportcsvdialog.h"
#include "export/ui/exporthtmldialog.h"
#include "export/ui/exportrtfdialog.h"
#include "platform/ui/helpfile.h"
#include "platform/uiservices.h"
#include "export/ui/exportbusycursor.h"

#include "ui_exportdialog.h"

#include <QPushButton>

#include <iterator>

namespace {

struct FormatEntry {
    const char* text;
    ExportFormat format;
};

// The list is filled in this order and accept uses the row number as index into this table, so the
// rows must not be sorted or filtered on their own.
constexpr FormatEntry kEntries[] = {
    {"HTML (chart and records)", ExportFormat::kHtml},
    {"HTML - for Word (chart only)", ExportFormat::kHtmlWordChart},
    {"HTML - for Word (chart and records)", ExportFormat::kHtmlWordRecords},
    {"HTML - for Excel (chart only)", ExportFormat::kHtmlExcelChart},
    {"HTML - for Excel (chart and records)", ExportFormat::kHtmlExcelRecords},
    {"RTF (records only)", ExportFormat::kRtf},
    {"VantagePoint CSV (chart only)", ExportFormat::kVantagePointCsv},
    {"CSV - for Excel (chart only)", ExportFormat::kExcelCsv},
    {"Tab delimited (chart only)", ExportFormat::kTabDelimited},
};

constexpr int kHelpContext = 28;

} // namespace

void ShowExportHelp(QWidget* parent, int context) { ShowHelpFile(parent, context); }

void ReportExportFailure(const std::string& problem)
{
    MessageBoxRequest request;
    request.caption = "Grallix";
    request.text = problem;
    request.icon = MessageIcon::Exclamation;
    UserInterface().ShowMessageBox(request);
}

// A failed opening is only reported and nothing is returned, so the export still counts as done.
void LaunchExportedFile(const std::string& path)
{
    if (!UserInterface().OpenWithDesktop(path))
        ReportExportFailure("The file " + path + " was written but could not be opened.");
}

ExportDialog::ExportDialog(QWidget* parent, ExportTarget& target, ExportSettings settings,
                           int currentRow)
    : QDialog(parent), ui_(std::make_unique<Ui::ExportDialog>()), target_(target),
      settings_(std::move(settings)), currentRow_(currentRow)
{
    ui_->setupUi(this);
    for (const FormatEntry& entry : kEntries)
        ui_->formats->addItem(QString::fromLatin1(entry.text));
    ui_->formats->setCurrentRow(0);
    connect(ui_->formats, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &ExportDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &ExportDialog::reject);
    connect(ui_->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
            [this] { ShowExportHelp(this, kHelpContext); });
}

ExportDialog::~ExportDialog() = default;

// Takes just the two formats without options: whatever is not kTabDelimited is written as
// VantagePoint CSV. False means that the user cancelled or that the export failed, which has then
// been reported.
bool ExportDialog::RunDirect(ExportFormat format)
{
    const bool tab = format == ExportFormat::kTabDelimited;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.filter = tab ? "Tab delimited (*.TXT)|*.txt|" : "CSV file (*.csv)|*.csv|";
    request.defaultExtension = tab ? "TXT" : "CSV";
    const FileDialogAnswer answer = UserInterface().AskForFile(request);
    if (!answer.accepted)
        return false;
    ExportBusyCursor busy(*this);
    // The separator argument is left at its default because neither of these two kinds uses it.
    const TextExportResult result =
        ExportChartText(tab ? TextExportKind::kTabDelimited : TextExportKind::kVantagePointCsv,
                        target_.WalkSource(), answer.path, settings_.iniPath);
    if (!result.written) {
        ReportExportFailure(result.problem);
        return false;
    }
    return true;
}

void ExportDialog::accept()
{
    int row = ui_->formats->currentRow();
    // Without a selection the row is -1; it falls back to the first format, and the index stays
    // inside kEntries.
    if (row < 0 || row >= static_cast<int>(std::size(kEntries)))
        row = 0;
    const ExportFormat format = kEntries[row].format;
    bool done = false;
    switch (format) {
    case ExportFormat::kTabDelimited:
    case ExportFormat::kVantagePointCsv:
        done = RunDirect(format);
        break;
    case ExportFormat::kRtf: {
        ExportRTFDialog dialog(this, target_, settings_, currentRow_);
        done = dialog.exec() == QDialog::Accepted;
        break;
    }
    case ExportFormat::kExcelCsv: {
        ExportCSVDialog dialog(this, target_, settings_);
        done = dialog.exec() == QDialog::Accepted;
        break;
    }
    // The HTML forms share one dialog, which is told the format. A format added without a case of
    // its own would land here too.
    default: {
        ExportHTMLDialog dialog(this, target_, settings_, format);
        done = dialog.exec() == QDialog::Accepted;
        break;
    }
    }
    // Calls the base class, since this class's own accept would start another export.
    if (done)
        QDialog::accept();
}
