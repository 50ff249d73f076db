#pragma once
// The printer and preview tests: a QApplication (offscreen) for the whole program, the
// chart tests' application object and headless user interface, and the printer's dialogs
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

class PrintUiTest : public PrintChartTest {
protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance()) {
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            qtApp_ = std::make_unique<QApplication>(argc_, argv_);
        }
    }
    // A system with a default printer of these names.
    static SystemPrinter SomePrinter(const std::string& name = "Office")
    {
        return {true, name, "Laser 4000", "lp0"};
    }

private:
    static inline int argc_ = 1;
    static inline char name_[24] = "gx_export_ui_tests";
    static inline char* argv_[2] = {name_, nullptr};
    static inline std::unique_ptr<QApplication> qtApp_;
};
