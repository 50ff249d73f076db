/*
 * Lets the user set the options of an HTML export and then runs it, for the plain page or for the
 * Word and Excel forms, which differ here in file type, caption, settings prefix and records
 * option. The constructor loads the stored options into the controls; accept asks for a file,
 * copies the controls back into the options, exports, and saves the options last. Cancelling the
 * file dialog or failing to export leaves the dialog open with nothing saved.
 */
#include "export/ui/exporthtmldialog.h"

#include "export/html/htmlexport.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "export/ui/exportbusycursor.h"

#include "ui_exporthtmldialog.h"

#include <QPushButton>

#include <filesystem>

namespace {

constexpr int kHelpContext = 29;
constexpr int kMaxHeaderText = 2000;

struct FormatFile {
    const char* caption;
    const char* filter;
    const char* extension;
};

// The chart and records forms of one program share a file type, so kHtmlWordChart and
// kHtmlWordRecords both give DOC. A format that is neither Word nor Excel falls through to HTM.
FormatFile FileOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::kHtmlWordChart:
    case ExportFormat::kHtmlWordRecords:
        return {"HTML - for Word", "Word documents (*.DOC)|*.doc|", "DOC"};
    case ExportFormat::kHtmlExcelChart:
    case ExportFormat::kHtmlExcelRecords:
        return {"HTML - for Excel", "Excel Files (*.XLS)|*.xls|", "XLS"};
    default:
        return {"HTML", "HTML (*.HTM)|*.htm|", "HTM"};
    }
}

// The cut counts characters of the QString, before the conversion: 2500 typed characters give the
// first 2000.
std::string EditText(const QLineEdit* edit)
{
    return QStringToCp1252(edit->text().left(kMaxHeaderText));
}

} // namespace

// Chart and records forms get the same prefix and so share one stored set of options, which is why
// the constructor and accept keep the forced records option out of it.
const char* ExportHTMLDialog::PrefixOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::kHtmlWordChart:
    case ExportFormat::kHtmlWordRecords:
        return "Word";
    case ExportFormat::kHtmlExcelChart:
    case ExportFormat::kHtmlExcelRecords:
        return "Excel";
    default:
        return "HTML";
    }
}

// The settings parameter is moved from, so options_ has to take its path from settings_. This
// works because the class declares settings_ before options_, and members are initialised in
// declaration order.
ExportHTMLDialog::ExportHTMLDialog(QWidget* parent, ExportTarget& target, ExportSettings settings,
                                   ExportFormat format)
    : QDialog(parent), ui_(std::make_unique<Ui::ExportHTMLDialog>()), target_(target),
      settings_(std::move(settings)), format_(format), options_(PrefixOf(format), settings_.iniPath)
{
    ui_->setupUi(this);
    if (format == ExportFormat::kHtmlExcelChart || format == ExportFormat::kHtmlWordChart ||
        format == ExportFormat::kHtmlExcelRecords || format == ExportFormat::kHtmlWordRecords) {
        // The stored value is put aside before the kind of export overrides it. With true stored,
        // kHtmlExcelChart opens with the box unticked and accept still writes true back.
        storedIncludeRecords_ = options_.includeRecords;
        options_.includeRecords =
            format == ExportFormat::kHtmlExcelRecords || format == ExportFormat::kHtmlWordRecords;
    }
    hasImages_ = target_.HasImages();
    ui_->includeLink->setChecked(options_.useHeaderLink);
    ui_->headerText->setText(Cp1252ToQString(options_.headerText));
    ui_->headerLink->setText(Cp1252ToQString(options_.headerLink));
    ui_->splitTable->setChecked(options_.splitTable);
    ui_->keepLinks->setChecked(options_.keepLinks);
    ui_->includeHighlight->setChecked(options_.includeHighlight);
    ui_->largeSubtableText->setChecked(options_.useLargeSubtableText);
    ui_->includeRecords->setChecked(options_.includeRecords);
    ui_->includeImages->setChecked(hasImages_ && options_.includeImagesInRecords);
    for (const std::string& entry : styles_.StyleBoxEntries())
        ui_->style->addItem(Cp1252ToQString(entry));
    ui_->style->setCurrentIndex(styles_.StyleBoxSelection(options_.styleName));
    setWindowTitle(QString::fromLatin1(FileOf(format).caption) + QStringLiteral(" Export Options"));
    // setChecked does not emit clicked, so the first enabling must be done by hand, after the
    // boxes are set.
    UpdateEnabling();
    connect(ui_->includeLink, &QCheckBox::clicked, this, &ExportHTMLDialog::UpdateEnabling);
    connect(ui_->includeRecords, &QCheckBox::clicked, this, &ExportHTMLDialog::UpdateEnabling);
    connect(ui_->linkFile, &QPushButton::clicked, this, &ExportHTMLDialog::PickLinkFile);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &ExportHTMLDialog::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &ExportHTMLDialog::reject);
    connect(ui_->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
            [this] { ShowExportHelp(this, kHelpContext); });
}

ExportHTMLDialog::~ExportHTMLDialog() = default;

// Disabling a control does not clear it: the images box keeps its tick while records are off, and
// TakeOptionsFromControls still reads that tick.
void ExportHTMLDialog::UpdateEnabling()
{
    const bool link = ui_->includeLink->isChecked();
    ui_->headerText->setEnabled(link);
    ui_->headerLink->setEnabled(link);
    ui_->linkFile->setEnabled(link);
    ui_->includeImages->setEnabled(hasImages_ && ui_->includeRecords->isChecked());
}

void ExportHTMLDialog::PickLinkFile()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.filter = "All files (*.*)|*.*|";
    const FileDialogAnswer answer = UserInterface().AskForFile(request);
    // The folder is dropped, so picking /docs/index.htm puts index.htm in the field. A cancelled
    // dialog leaves the field as it was.
    if (answer.accepted)
        ui_->headerLink->setText(
            QString::fromStdString(std::filesystem::path(answer.path).filename().string()));
}

void ExportHTMLDialog::TakeOptionsFromControls()
{
    options_.includeRecords = ui_->includeRecords->isChecked();
    options_.includeImagesInRecords = hasImages_ && ui_->includeImages->isChecked();
    options_.splitTable = ui_->splitTable->isChecked();
    options_.keepLinks = ui_->keepLinks->isChecked();
    options_.includeHighlight = ui_->includeHighlight->isChecked();
    options_.useLargeSubtableText = ui_->largeSubtableText->isChecked();
    options_.useHeaderLink = ui_->includeLink->isChecked();
    options_.use32Style = true;
    options_.selectedStyle = styles_.StyleOfEntry(ui_->style->currentIndex());
    // An entry with no style behind it gives null, which turns useNewStyles off and leaves the
    // style name empty.
    options_.useNewStyles = options_.selectedStyle != nullptr;
    options_.styleName = options_.selectedStyle ? options_.selectedStyle->GetName() : std::string();
    // With the link box off, the two texts in options_ keep the values they had, so they are saved
    // again and not lost.
    if (options_.useHeaderLink) {
        // A field the user cleared is cleared, not left at its old value.
        options_.headerText = EditText(ui_->headerText);
        options_.headerLink = EditText(ui_->headerLink);
    }
}

void ExportHTMLDialog::accept()
{
    const FormatFile file = FileOf(format_);
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = "Save as...";
    request.filter = file.filter;
    request.defaultExtension = file.extension;
    request.offerLaunch = true;
    const FileDialogAnswer answer = UserInterface().AskForFile(request);
    if (!answer.accepted)
        return;
    TakeOptionsFromControls();
    HtmlExportResult result;
    {
        // The inner block ends the busy cursor before a failure message or the launched file can
        // appear.
        ExportBusyCursor busy(*this);
        result = ExportChartHtml(target_.WalkSource(), target_.HtmlContext(), options_, answer.path);
    }
    if (!result.written) {
        ReportExportFailure(result.problem);
        return;
    }
    if (answer.launch)
        LaunchExportedFile(answer.path);
    // What this kind of export forced is not the user's preference for the others.
    HTMLExportInfo saved = options_;
    // In the Word and Excel forms, a change the user makes to the records box therefore counts for
    // this export alone.
    if (storedIncludeRecords_)
        saved.includeRecords = *storedIncludeRecords_;
    // The exported file exists by now, so a failed save is reported but the dialog still closes as
    // done.
    if (!saved.Save())
        ReportExportFailure("The export options could not be saved.");
    QDialog::accept();
}
