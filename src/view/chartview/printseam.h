#pragma once
// What the chart view's print commands need of the window side: the application's printer
// (its setup and its print loop), the Print dialog, the page setup dialog and the print
// preview. The chart window answers with the application's printer and Qt's dialogs; tests
// answer with a script and a recording print target.

#include "export/print/printoptions.h"

#include <string>

class PgData;
class Printout;
class StyleList;
struct PrintSetupData;

class PrintSeam {
public:
    virtual ~PrintSeam() = default;

    // The setup of the application's printer (made on first use).
    virtual PrintSetupData& SetupData() = 0;
    // The printer's own print dialog on the setup, as offered when no default printer was
    // found; the user may choose a printer or a file there, which clears the setup's error.
    virtual void RunPrinterDialog() = 0;
    // Print Setup: the printer's setup dialog.
    virtual void RunPrinterSetup() = 0;
    // The Print dialog on options (edited in place) with the style list; true for "&Print".
    // rememberedMode is the record mode that the Records check box brings back; the dialog
    // keeps it up to date.
    virtual bool RunPrintDialog(PrintOptions& options, const StyleList& styles, int& rememberedMode) = 0;
    // Prints through the application's printer (asking for the printer first with prompt);
    // true when every page was printed.
    virtual bool Print(Printout& printout, bool prompt) = 0;
    // One print command's printouts (the chart, then its records) between these two: what
    // they send to one file goes into that file, complete once the command ends.
    virtual void BeginPrintCommand() {}
    virtual void EndPrintCommand() {}
    // The page setup dialog on the chart's page setup; true for OK.
    virtual bool RunPageSetup(PgData& page) = 0;
    // Runs the print preview of the chart modally.
    virtual void RunPreview() = 0;
    // The chart window's caption: the chart printout's document name.
    virtual std::string Caption() = 0;
};
