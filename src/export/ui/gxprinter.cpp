#include "export/ui/gxprinter.h"

#include "export/print/printloop.h"
#include "export/ui/qprintertarget.h"
#include "export/ui/qtprinterdialogs.h"
#include "platform/gxapp.h"
#include "platform/uiservices.h"
#include "records/waitcursor.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <QPointer>
#include <QWidget>

#include <stdexcept>
#include <utility>

namespace {

// The classic print dialog's "no default printer" error.
constexpr int kNoDefaultPrinter = 0x1008;

PrintSetupData SetupOf(const SystemPrinter& printer)
{
    PrintSetupData setup;
    setup.error = printer.present ? 0 : kNoDefaultPrinter;
    setup.deviceName = printer.deviceName;
    setup.driverName = printer.driverName;
    setup.outputName = printer.outputName;
    return setup;
}

// Keeps the parent window disabled while the print loop runs.
class DisabledWhilePrinting {
public:
    explicit DisabledWhilePrinting(QWidget* parent) : parent_(parent)
    {
        if (parent_ && parent_->isEnabled())
            parent_->setEnabled(false);
        else
            parent_ = nullptr;
    }
    ~DisabledWhilePrinting()
    {
        if (parent_)
            parent_->setEnabled(true);
    }
    DisabledWhilePrinting(const DisabledWhilePrinting&) = delete;
    DisabledWhilePrinting& operator=(const DisabledWhilePrinting&) = delete;

private:
    QPointer<QWidget> parent_;
};

// Print-to-file without a file name asks for one, as the "FILE:" port asks for its file.
bool EnsureOutputFile(PrintSetupData& setup)
{
    if (!setup.PrintsToFile() || !setup.outputFile.empty())
        return true;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = "Print to File";
    request.filter = "PDF (*.pdf)|*.pdf|";
    request.defaultExtension = "pdf";
    const FileDialogAnswer answer = UserInterface().AskForFile(request);
    if (!answer.accepted || answer.path.empty())
        return false;
    setup.outputFile = answer.path;
    return true;
}

// The open file of a print command as one printout's print loop sees it: everything goes to
// the file, but the loop's end does not finish it (the next printout goes on in it).
class CommandFile : public PrintTarget {
public:
    explicit CommandFile(PrintTarget& file) : file_(file) {}
    bool StartDoc(const std::string& docName) override { return file_.StartDoc(docName); }
    bool StartPage() override { return file_.StartPage(); }
    bool EndPage() override { return file_.EndPage(); }
    bool EndDoc() override { return file_.EndDoc(); }
    void AbortDoc() override { file_.AbortDoc(); }
    void Finish() override {}
    QPainter* Painter() override { return file_.Painter(); }
    QSize PageSize() const override { return file_.PageSize(); }
    int DpiX() const override { return file_.DpiX(); }
    int DpiY() const override { return file_.DpiY(); }

private:
    PrintTarget& file_;
};

void ReportPrintFailure()
{
    MessageBoxRequest request;
    request.owner = UserInterface().MainWindow();
    request.caption = "Printer Error";
    request.text = "The document could not be printed.";
    request.icon = MessageIcon::Stop;
    UserInterface().ShowMessageBox(request);
}

} // namespace

GxPrinter::GxPrinter() : GxPrinter(DefaultSystemPrinter()) {}

GxPrinter::GxPrinter(const SystemPrinter& defaultPrinter)
    : setup_(SetupOf(defaultPrinter)), madeFrom_(defaultPrinter), dialogs_(std::make_unique<QtPrinterDialogs>())
{
}

GxPrinter::~GxPrinter() = default;

bool GxPrinter::Print(QWidget* parent, Printout& printout, bool prompt)
{
    PrintDialogInfo info;
    {
        WaitCursor wait;
        info = printout.GetDialogInfo();
        TakeDialogInfo(setup_, info);
    }
    if (prompt) {
        setup_.Set(PrintSetupData::kPrintSetup | PrintSetupData::kReturnDefault, false);
        setup_.Set(PrintSetupData::kReturnDC, true);
        if (!dialogs_ || !dialogs_->RunPrintDialog(parent, setup_, false))
            return false;
        setup_.error = 0;
    } else {
        // The driver is never asked for copies, and a print without the dialog prints one.
        setup_.copies = 1;
    }
    if (!EnsureOutputFile(setup_))
        return false;
    std::unique_ptr<PrintTarget> made;
    PrintTarget* target = TargetForPrintout(made);
    if (!target) {
        ReportPrintFailure();
        return false;
    }
    const PageRange range = PagesToPrint(setup_, info, prompt);
    PrintOutcome outcome;
    {
        DisabledWhilePrinting disabled(parent);
        if (target == commandTarget_.get()) {
            // The file stays open for the printouts after this one.
            CommandFile file(*target);
            outcome = RunPrintLoop(file, printout, range, setup_.copies, nullptr);
        } else {
            outcome = RunPrintLoop(*target, printout, range, setup_.copies, nullptr);
        }
    }
    made.reset(); // the output is complete once the target is gone
    if (outcome != PrintOutcome::Printed && target == commandTarget_.get())
        commandTarget_.reset(); // nothing goes on after a failed or stopped printout
    if (outcome == PrintOutcome::Failed)
        ReportPrintFailure();
    return outcome == PrintOutcome::Printed;
}

PrintTarget* GxPrinter::TargetForPrintout(std::unique_ptr<PrintTarget>& made)
{
    if (commandTarget_) {
        if (commandTarget_->ContinueWith(setup_))
            return commandTarget_.get();
        commandTarget_.reset(); // another output: the file so far is complete
    }
    made = MakeTarget();
    if (made && commandOpen_ && setup_.PrintsToFile()) {
        commandTarget_ = std::move(made);
        return commandTarget_.get();
    }
    return made.get();
}

void GxPrinter::BeginCommand()
{
    commandTarget_.reset();
    commandOpen_ = true;
}

void GxPrinter::EndCommand()
{
    commandOpen_ = false;
    commandTarget_.reset(); // finishes the file
}

void GxPrinter::Setup(QWidget* parent)
{
    setup_.Set(PrintSetupData::kPrintSetup, true);
    if (dialogs_ && dialogs_->RunPrintDialog(parent, setup_, true))
        setup_.error = 0; // the user chose a printer or a file: there is a device now
    setup_.Set(PrintSetupData::kPrintSetup, false);
}

PrintSetupData& GxPrinter::SetupData() { return setup_; }

std::vector<PaperInfo> GxPrinter::PaperSizes()
{
    std::vector<PaperInfo> papers;
    if (!setup_.deviceName.empty() && !setup_.PrintsToFile()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(setup_.deviceName));
        for (const QPageSize& size : info.supportedPageSizes()) {
            const int code = PaperCodeOfPageSize(size);
            if (code <= 0)
                continue;
            const QSizeF mm = size.size(QPageSize::Millimeter);
            papers.push_back({size.name().toStdString(), code,
                              {static_cast<int>(mm.width() * 10 + 0.5),
                               static_cast<int>(mm.height() * 10 + 0.5)}});
        }
    }
    return papers.empty() ? StandardPaperSizes() : papers;
}

void GxPrinter::ApplyPageSetup(int orientation, int paperSize)
{
    SetDevModeOrientation(setup_, orientation, paperSize);
}

void GxPrinter::SetDialogs(std::unique_ptr<PrinterDialogs> dialogs) { dialogs_ = std::move(dialogs); }

void GxPrinter::SetTargetFactory(TargetFactory factory) { factory_ = std::move(factory); }

std::unique_ptr<PrintTarget> GxPrinter::MakeTarget() const
{
    if (factory_)
        return factory_(setup_);
    return std::make_unique<QPrinterTarget>(setup_);
}

GxPrinter& GxPrinter::OfApplication()
{
    gxApp* app = gxApp::Instance();
    if (!app)
        throw std::logic_error("the printer needs the application object");
    if (auto* printer = dynamic_cast<GxPrinter*>(app->Printer()))
        return *printer;
    auto printer = std::make_unique<GxPrinter>();
    GxPrinter& made = *printer;
    app->SetPrinter(std::move(printer));
    return made;
}

bool GxPrinter::HasDefaultPrinter() { return OfApplication().SetupData().error == 0; }

void GxPrinter::PrinterSetup(QWidget* parent) { OfApplication().Setup(parent); }

void GxPrinter::ReReadPrinter() { ReReadPrinter(DefaultSystemPrinter()); }

void GxPrinter::ReReadPrinter(const SystemPrinter& defaultPrinter)
{
    gxApp* app = gxApp::Instance();
    auto* printer = app ? dynamic_cast<GxPrinter*>(app->Printer()) : nullptr;
    if (!printer)
        return;
    // Compared with the default printer the setup was made from, not with the printer the
    // user chose since: that choice lasts until the system's default printer changes.
    // Without any system printer the default has not changed either: a file the user chose to
    // print to in the setup dialog (which cleared the setup's error) is kept.
    const SystemPrinter& was = printer->madeFrom_;
    if (printer->setup_.error == 0 && defaultPrinter.present == was.present &&
        defaultPrinter.deviceName == was.deviceName && defaultPrinter.driverName == was.driverName &&
        defaultPrinter.outputName == was.outputName)
        return;
    // The printer object stays (print commands and an open preview hold it); it starts again
    // from the new default printer as a new printer would.
    printer->setup_ = SetupOf(defaultPrinter);
    printer->madeFrom_ = defaultPrinter;
}

SystemPrinter GxPrinter::DefaultSystemPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    SystemPrinter printer;
    if (info.isNull())
        return printer;
    printer.present = true;
    printer.deviceName = info.printerName().toStdString();
    printer.driverName = info.makeAndModel().toStdString();
    printer.outputName = info.location().toStdString();
    return printer;
}
