/*
 * Runs Qt's print dialog on a temporary QPrinter filled from the setup and, on acceptance, reads
 * the choices back into the setup. The same dialog serves as print and as setup dialog, differing
 * in its options and in what is kept afterwards. A cancelled dialog leaves the setup unchanged.
 */
#include "export/ui/qtprinterdialogs.h"

#include "export/ui/qprintertarget.h"

#include <QPrintDialog>
#include <QPrinter>

bool QtPrinterDialogs::RunPrintDialog(QWidget* parent, PrintSetupData& setup, bool setupOnly)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplySetupToPrinter(setup, printer);
    // Must follow ApplySetupToPrinter, which sets the copy count to 1.
    printer.setCopyCount(setup.copies);
    QPrintDialog dialog(&printer, parent);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    if (!setupOnly && !setup.Has(PrintSetupData::kNoPageNums)) {
        options |= QAbstractPrintDialog::PrintPageRange;
        dialog.setMinMax(setup.minPage, setup.maxPage);
        printer.setFromTo(setup.fromPage, setup.toPage);
    }
    if (!setupOnly && !setup.Has(PrintSetupData::kNoSelection))
        options |= QAbstractPrintDialog::PrintSelection;
    if (!setupOnly)
        options |= QAbstractPrintDialog::PrintCollateCopies;
    dialog.setOptions(options);
    dialog.setWindowTitle(setupOnly ? QStringLiteral("Print Setup") : QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // TakeSetupFromPrinter overwrites range, selection and copies too, so the setup dialog needs
    // this copy to put them back.
    const PrintSetupData before = setup;
    TakeSetupFromPrinter(printer, setup);
    if (setupOnly) {
        // The setup dialog chooses the printer and the paper, not what one print prints.
        setup.flags = (setup.flags & ~(PrintSetupData::kSelection | PrintSetupData::kPageNums)) |
                      (before.flags & (PrintSetupData::kSelection | PrintSetupData::kPageNums));
        setup.fromPage = before.fromPage;
        setup.toPage = before.toPage;
        setup.copies = before.copies;
    }
    setup.deviceFields |= PrintSetupData::kFieldOrientation;
    return true;
}
