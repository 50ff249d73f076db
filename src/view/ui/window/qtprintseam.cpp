/*
 * Connects the chart view's printing to the printer shared by the whole application. The Print,
 * page setup and preview windows are built for one call and are gone when it returns. The two
 * constructor commands are handed on to them: page setup to the Print dialog, Print to the
 * preview.
 */
#include "view/ui/window/qtprintseam.h"

#include "chart/ui/pagesetdlg.h"
#include "export/ui/gxprinter.h"
#include "export/ui/previewwindow.h"
#include "platform/text.h"
#include "view/ui/dialogs/printdlg.h"

#include <QWidget>

QtPrintSeam::QtPrintSeam(QWidget& window, ChartDoc& document, std::function<void()> printCommand,
                         std::function<void()> pageSetupCommand)
    : window_(window),
      document_(document),
      printCommand_(std::move(printCommand)),
      pageSetupCommand_(std::move(pageSetupCommand))
{
}

PrintSetupData& QtPrintSeam::SetupData()
{
    return GxPrinter::OfApplication().SetupData();
}

void QtPrintSeam::RunPrinterDialog()
{
    GxPrinter::OfApplication().Setup(&window_);
}

void QtPrintSeam::RunPrinterSetup()
{
    GxPrinter::PrinterSetup(&window_);
}

bool QtPrintSeam::RunPrintDialog(PrintOptions& options, const StyleList& styles, int& rememberedMode)
{
    // Setup is given as a callback with its own parent argument, so the dialog can name the widget
    // that the printer setup opens over.
    CPrintDlg dialog(&window_, options, styles, rememberedMode,
                     [](QWidget* parent) { GxPrinter::OfApplication().Setup(parent); }, pageSetupCommand_);
    // Cancelling or closing the dialog gives false.
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintSeam::Print(Printout& printout, bool prompt)
{
    return GxPrinter::OfApplication().Print(&window_, printout, prompt);
}

void QtPrintSeam::BeginPrintCommand()
{
    GxPrinter::OfApplication().BeginCommand();
}

void QtPrintSeam::EndPrintCommand()
{
    GxPrinter::OfApplication().EndCommand();
}

bool QtPrintSeam::RunPageSetup(PgData& page)
{
    PageSetDlg dialog(&window_, &GxPrinter::OfApplication(), &page);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrintSeam::RunPreview()
{
    // window() gives the top-level window that contains the chart window, or the chart window
    // itself when it has no parent window.
    PreviewWindow preview(window_.window(), document_, GxPrinter::OfApplication(), printCommand_,
                          QStringLiteral("Print Preview"));
    preview.Run();
}

std::string QtPrintSeam::Caption()
{
    // Characters of the title go from Unicode to Windows-1252 bytes here.
    return QStringToCp1252(window_.windowTitle());
}
