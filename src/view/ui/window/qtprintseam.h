#pragma once
// The chart window's side of printing: the application's printer (GxPrinter) with its print
// loop and dialogs, the Print dialog (CPrintDlg), the page setup dialog and the print preview,
// all modal over the chart window.

#include "view/chartview/printseam.h"

#include <functional>

class ChartDoc;
class QWidget;

class QtPrintSeam : public PrintSeam {
public:
    // window is the chart window (the dialogs' parent; the preview covers its top-level
    // window). printCommand runs the chart view's Print from the preview; pageSetupCommand
    // its Page Setup from the Print dialog.
    QtPrintSeam(QWidget& window, ChartDoc& document, std::function<void()> printCommand,
                std::function<void()> pageSetupCommand);

    PrintSetupData& SetupData() override;
    void RunPrinterDialog() override;
    void RunPrinterSetup() override;
    bool RunPrintDialog(PrintOptions& options, const StyleList& styles, int& rememberedMode) override;
    bool Print(Printout& printout, bool prompt) override;
    void BeginPrintCommand() override;
    void EndPrintCommand() override;
    bool RunPageSetup(PgData& page) override;
    void RunPreview() override;
    std::string Caption() override;

private:
    QWidget& window_;
    ChartDoc& document_;
    std::function<void()> printCommand_;
    std::function<void()> pageSetupCommand_;
};
