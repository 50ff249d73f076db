#pragma once
// The application's one printer: it keeps the print setup that every print command, the
// print preview and the page setup dialog share, runs the print loop over a printout, and
// shows the print and print setup dialogs. It is made on first use and stored in the
// application object (OfApplication); it is replaced when the system's default printer
// changes (ReReadPrinter).
//
// Without a system printer the setup's error is non-zero and HasDefaultPrinter is false; the
// Print path then still offers Qt's print dialog, which can print to a PDF file.
//
// One print command may print several printouts (the chart, then its records): between
// BeginCommand and EndCommand, a printout that goes to the file the one before it wrote goes
// on in that file, which is complete once the command ends.
//
// Tests answer the dialogs through PrinterDialogs and send the pages to a target of their own
// (or to a PDF file through the setup's print-to-file output).

#include "chart/page/pagesetupprinter.h"
#include "export/print/printout.h"
#include "export/print/printsetupdata.h"
#include "export/print/printtarget.h"
#include "platform/applicationprinter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

// The system's default printer as the printer compares it: device, driver and port names.
struct SystemPrinter {
    bool present = false;
    std::string deviceName;
    std::string driverName;
    std::string outputName;
};

// The printer's dialogs. The Qt ones run QPrintDialog; tests give a script.
class PrinterDialogs {
public:
    virtual ~PrinterDialogs() = default;
    // The print dialog (setupOnly false) or the print setup dialog (true) on the setup, with
    // the printout's page range in it; false when cancelled. The user's choices stay in setup.
    virtual bool RunPrintDialog(QWidget* parent, PrintSetupData& setup, bool setupOnly) = 0;
};

class GxPrinter : public ApplicationPrinter, public PageSetupPrinter {
public:
    using TargetFactory = std::function<std::unique_ptr<PrintTarget>(const PrintSetupData&)>;

    // Takes the system's default printer into the setup (error 1 without one).
    GxPrinter();
    explicit GxPrinter(const SystemPrinter& defaultPrinter);
    ~GxPrinter() override;

    // Prints the printout: with prompt the print dialog is asked first (false when it is
    // cancelled); without, the setup is printed as it is, one copy per document pass.
    // True when every page was printed and the user did not abort.
    virtual bool Print(QWidget* parent, Printout& printout, bool prompt);
    // The print setup dialog; the user's printer, paper and orientation stay in the setup.
    // A printer or a file chosen there clears the setup's error: it has a device now.
    virtual void Setup(QWidget* parent);
    // One print command's printouts: see above. Commands do not nest; EndCommand finishes the
    // file the command's printouts went to.
    void BeginCommand();
    void EndCommand();
    PrintSetupData& SetupData();

    // PageSetupPrinter.
    std::vector<PaperInfo> PaperSizes() override;
    void ApplyPageSetup(int orientation, int paperSize) override;

    // Seams: the dialogs (default: Qt's) and the device the pages go to (default: a QPrinter
    // made from the setup, or a PDF file when the setup prints to a file).
    void SetDialogs(std::unique_ptr<PrinterDialogs> dialogs);
    void SetTargetFactory(TargetFactory factory);
    // The device the setup prints on, through the factory.
    std::unique_ptr<PrintTarget> MakeTarget() const;

    // The application's printer, made on first use and stored in the application object.
    // Raises std::logic_error when there is no application object.
    static GxPrinter& OfApplication();
    // Makes the printer on first use; true when the system has a default printer.
    static bool HasDefaultPrinter();
    // Makes the printer on first use and runs its setup dialog.
    static void PrinterSetup(QWidget* parent);
    // The system's printer information is read again: the application's printer is kept when
    // it found a default printer and the system's default printer still has the device,
    // driver and port names it had when the setup was made; otherwise the printer starts
    // again from the new default (the object stays: print commands and an open preview hold
    // it). Nothing happens before the application has a printer.
    static void ReReadPrinter();
    static void ReReadPrinter(const SystemPrinter& defaultPrinter);
    // The system's default printer now.
    static SystemPrinter DefaultSystemPrinter();

private:
    // The target a printout prints on: the command's open file when it goes on there, else a
    // new one (kept for the printouts after it while a command is open and it writes a file).
    PrintTarget* TargetForPrintout(std::unique_ptr<PrintTarget>& made);

    PrintSetupData setup_;
    bool commandOpen_ = false;
    std::unique_ptr<PrintTarget> commandTarget_; // the file the open command writes
    SystemPrinter madeFrom_; // the system's default printer when the setup was made
    std::unique_ptr<PrinterDialogs> dialogs_;
    TargetFactory factory_;
};
