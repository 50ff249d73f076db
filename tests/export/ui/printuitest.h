#pragma once
// The printer and preview tests: the chart tests' application object and headless user interface, and the printer's dialogs
// played by a script.

#include "export/print/printcharttest.h"
#include "export/ui/gxprinter.h"

#include <QApplication>

#include <functional>
#include <memory>
#include <utility>

// The user at the print dialog: the script changes the setup, then the dialog is accepted
// (or cancelled).
class ScriptedPrinterDialogs : public PrinterDialogs {
public:
    explicit ScriptedPrinterDialogs(std::function<void(PrintSetupData&)> script = {}, bool accept = true)
        : script_(std::move(script)), accept_(accept)
    {
    }
    bool RunPrintDialog(QWidget*, PrintSetupData& setup, bool setupOnly) override
    {
        ++runs;
        lastSetupOnly = setupOnly;
        flagsSeen = setup.flags;
        if (script_)
            script_(setup);
        return accept_;
    }
    int runs = 0;
    bool lastSetupOnly = false;
    unsigned long flagsSeen = 0;

private:
    std::function<void(PrintSetupData&)> script_;
    bool accept_;
};

// The QApplication is the test program's (printapplication.cpp).
class PrintUiTest : public PrintChartTest {
protected:
    // A system with a default printer of these names.
    static SystemPrinter SomePrinter(const std::string& name = "Office")
    {
        return {true, name, "Laser 4000", "lp0"};
    }
};
