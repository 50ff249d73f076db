#pragma once
// The printer's dialogs on screen: Qt's print dialog over a QPrinter made from the print
// setup, whose choices go back into the setup when the user accepts. Its printer list always
// holds Qt's "Print to File (PDF)", so printing works without a system printer.

#include "export/ui/gxprinter.h"

class QtPrinterDialogs : public PrinterDialogs {
public:
    bool RunPrintDialog(QWidget* parent, PrintSetupData& setup, bool setupOnly) override;
};
