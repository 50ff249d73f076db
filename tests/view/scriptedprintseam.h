#pragma once
// The chart view's printing answered by the tests: a printer setup of its own, the Print
// dialog played by a script, and a printer that prints each printout one pass through and
// keeps what every page held, with the setup as it was when the printout printed.

#include "export/print/printsetupdata.h"
#include "export/print/stylelist.h"
#include "export/print/textpages.h"
#include "view/chartview/printseam.h"

#include <functional>
#include <string>
#include <vector>

class ScriptedPrintSeam : public PrintSeam {
public:
    struct PrintCall {
        std::string title;
        bool prompt = false;
        PrintSetupData setup; // as the printout printed
        std::vector<PrintedPage> pages;
    };

    ScriptedPrintSeam() { setup.deviceName = "Default printer"; }

    PrintSetupData& SetupData() override { return setup; }
    void RunPrinterDialog() override { ++printerDialogs; }
    void RunPrinterSetup() override { ++printerSetups; }
    bool RunPrintDialog(PrintOptions& options, const StyleList& styles, int& rememberedMode) override
    {
        ++printDialogs;
        shownOptions = options;
        shownStyles = styles.Joined();
        return dialog ? dialog(options, rememberedMode) : true;
    }
    bool Print(Printout& printout, bool prompt) override
    {
        // Asking for the printer, the user picks another one; the setup keeps the choice.
        if (prompt)
            setup.deviceName = promptedDevice;
        PrintCall call{printout.Title(), prompt, setup, {}};
        call.pages = PrintPages(printout);
        prints.push_back(std::move(call));
        return printResult;
    }
    bool RunPageSetup(PgData& page) override
    {
        ++pageSetups;
        return pageSetup ? pageSetup(page) : false;
    }
    void RunPreview() override
    {
        ++previews;
        previewSetup = setup;
        if (preview)
            preview();
    }
    std::string Caption() override { return caption; }

    PrintSetupData setup;
    std::string promptedDevice = "Chosen printer";
    std::string caption = "chart.chp";
    // The user at the Print dialog: edits the options, answers "&Print" (true) or Cancel.
    std::function<bool(PrintOptions&, int&)> dialog;
    std::function<bool(PgData&)> pageSetup;
    std::function<void()> preview;
    bool printResult = true;

    int printerDialogs = 0;
    int printerSetups = 0;
    int printDialogs = 0;
    int pageSetups = 0;
    int previews = 0;
    PrintOptions shownOptions;
    std::string shownStyles;
    PrintSetupData previewSetup;
    std::vector<PrintCall> prints;
};
