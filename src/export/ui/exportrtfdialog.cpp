/*
 * Asks which records go into an RTF file and how they are set apart, then writes the file. The
 * constructor fills the range from the memory kept while the program runs and the other two
 * options from the ini file. On accept, ReadRange turns the controls into row numbers, the user
 * picks a file, and the export runs. The choices are stored only after the file was written; until
 * then a bad value, a cancel or a failure leaves the dialog open.
 */
#include "export/ui/exportrtfdialog.h"

#include "export/rtf/rtfexport.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "export/ui/exportbusycursor.h"

#include "ui_exportrtfdialog.h"

#include <QPushButton>

namespace {

constexpr int kHelpContext = 30;

void ShowRangeMessage(const char* text)
{
    MessageBoxRequest request;
    request.caption = "Grallix";
    request.text = text;
    request.icon = MessageIcon::Information;
    UserInterface().ShowMessageBox(request);
}

} // namespace

ExportRTFDialog::ExportRTFDialog(QWidget* parent, ExportTarget& target, ExportSettings settings,
                                 int currentRow)
    : QDialog(parent), ui_(std::make_unique<Ui::ExportRTFDialog>()), target_(target),
      settings_(std::move(settings)), currentRow_(currentRow)
{
    ui_->setupUi(this);
    // Without a memory object, the controls start from the defaults of ExportMemory.
    const ExportMemory memory = settings_.memory ? *settings_.memory : ExportMemory{};
    // Row 1 is shown as a word, and so is the -1 that stands for the last row: a remembered 3 and
    // -1 read "3" and "last".
    ui_->fromValue->setText(memory.rtfFirst == 1 ? QStringLiteral("first")
                                                 : QString::number(memory.rtfFirst));
    ui_->toValue->setText(memory.rtfLast == -1 ? QStringLiteral("last")
                                               : QString::number(memory.rtfLast));
    (memory.rtfRangeKind == 0   ? ui_->rangeAll
     : memory.rtfRangeKind == 2 ? ui_->rangeFrom
                                : ui_->rangeCurrent)
        ->setChecked(true);
    // A key missing from the ini file counts as 1, which means a new page for each record, and
    // numbered records.
    const std::string& ini = settings_.iniPath;
    (GetPrivateProfileInt("Preferences", "RTFPageSep", 1, ini) ? ui_->newPage : ui_->separateLine)
        ->setChecked(true);
    ui_->numberRecords->setChecked(GetPrivateProfileInt("Preferences", "RTFNumberRecs", 1, ini) != 0);
    // setChecked does not emit clicked, so typing in the To field can select rangeFrom through the
    // connection below without the focus jumping to the From field.
    connect(ui_->rangeFrom, &QRadioButton::clicked, this, [this] { ui_->fromValue->setFocus(); });
    for (QLineEdit* edit : {ui_->fromValue, ui_->toValue})
        connect(edit, &QLineEdit::textEdited, this, [this] { ui_->rangeFrom->setChecked(true); });
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &ExportRTFDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &ExportRTFDialog::reject);
    connect(ui_->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
            [this] { ShowExportHelp(this, kHelpContext); });
}

ExportRTFDialog::~ExportRTFDialog() = default;

// Gives row numbers counted from 1, with both ends included. On failure first and last are left
// untouched, because they are set only once both fields have parsed.
bool ExportRTFDialog::ReadRange(int& first, int& last)
{
    const int rows = target_.VisibleRowCount();
    if (ui_->rangeAll->isChecked()) {
        first = 1;
        last = rows;
        return true;
    }
    if (ui_->rangeCurrent->isChecked()) {
        // currentRow_ counts from 0, so a current row of 4 gives the range 5 to 5.
        first = last = currentRow_ + 1;
        return true;
    }
    // From is checked before To, so with two bad values the user is told of the From value first.
    const auto from = ParseRangeValue(QStringToCp1252(ui_->fromValue->text().trimmed()), rows);
    if (!from) {
        ShowRangeMessage("From value is not a valid number");
        ui_->fromValue->setFocus();
        return false;
    }
    const auto to = ParseRangeValue(QStringToCp1252(ui_->toValue->text().trimmed()), rows);
    if (!to) {
        ShowRangeMessage("To value is not a valid number");
        ui_->toValue->setFocus();
        return false;
    }
    first = *from;
    last = *to;
    return true;
}

void ExportRTFDialog::accept()
{
    RtfExportOptions options;
    // The range is read before the file dialog opens, so a bad value is reported before the user
    // has chosen a file.
    if (!ReadRange(options.first, options.last))
        return;
    options.numberRecords = ui_->numberRecords->isChecked();
    options.newPagePerRecord = ui_->newPage->isChecked();
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.filter = "Rich Text Format (*.RTF)|*.rtf|";
    request.defaultExtension = "RTF";
    request.offerLaunch = true;
    const FileDialogAnswer answer = UserInterface().AskForFile(request);
    if (!answer.accepted)
        return;
    RtfExportResult result;
    {
        ExportBusyCursor busy(*this);
        result = ExportChartRtf(target_.WalkSource(), target_.Images(), options, answer.path);
    }
    if (!result.written) {
        ReportExportFailure(result.problem);
        return;
    }
    if (answer.launch)
        LaunchExportedFile(answer.path);
    if (settings_.memory) {
        // These codes must match the ones the constructor reads: 0 for all, 2 for a range, 1 for
        // the current record.
        settings_.memory->rtfRangeKind = ui_->rangeAll->isChecked() ? 0 : ui_->rangeFrom->isChecked() ? 2 : 1;
        settings_.memory->rtfFirst = options.first;
        // The word is remembered, not the row it stood for: if "last" meant row 40 this time, the
        // field shows "last" again and not 40.
        settings_.memory->rtfLast = ui_->toValue->text().trimmed().compare("last", Qt::CaseInsensitive) == 0
                                        ? -1
                                        : options.last;
    }
    WriteProfileBool("Preferences", "RTFNumberRecs", options.numberRecords, settings_.iniPath);
    WriteProfileBool("Preferences", "RTFPageSep", options.newPagePerRecord, settings_.iniPath);
    QDialog::accept();
}
