// The chart view's print commands: Print (the chart, its records or both, through the Print
// dialog), Page Setup and Print Preview, and the print requests of the records window and the
// picture browser (notification 103).

#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "chart/document/printrequest.h"
#include "chart/page/pgdata.h"
#include "chart/rows/row.h"
#include "export/print/chartprintout.h"
#include "export/print/printsetupdata.h"
#include "export/print/recordprintout.h"
#include "export/print/recordrows.h"
#include "export/print/stylelist.h"
#include "platform/uiservices.h"
#include "view/chartview/printseam.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

void ShowMessage(const char* caption, const std::string& text, MessageIcon icon = MessageIcon::None)
{
    MessageBoxRequest box;
    box.caption = caption;
    box.text = text;
    box.icon = icon;
    UserInterface().ShowMessageBox(box);
}

// The records print in portrait; the chart's orientation and paper are the setup's again
// once they are done, whichever way the printing ends.
class PortraitForRecords {
public:
    explicit PortraitForRecords(PrintSetupData& setup)
        : setup_(setup), orientation_(setup.orientation), paperSize_(setup.paperSize), fields_(setup.deviceFields)
    {
        // The initializer list has already saved the chart's orientation, paper size and device
        // fields, so this call may overwrite them. Copying them after it would restore portrait
        // instead.
        SetDevModeOrientation(setup_, PrintSetupData::kPortrait, -1);
    }
    ~PortraitForRecords()
    {
        setup_.orientation = orientation_;
        setup_.paperSize = paperSize_;
        setup_.deviceFields = fields_;
    }
    PortraitForRecords(const PortraitForRecords&) = delete;
    PortraitForRecords& operator=(const PortraitForRecords&) = delete;

private:
    // Held by reference, because the destructor writes into the same setup object that the
    // printing reads; that object must outlive this one.
    PrintSetupData& setup_;
    int orientation_;
    int paperSize_;
    unsigned long fields_;
};

// One print command on the seam, ended whichever way the printing ends.
class PrintCommand {
public:
    // If BeginPrintCommand throws, the object was never constructed and its destructor does not
    // run, so EndPrintCommand is called only for a command that began.
    explicit PrintCommand(PrintSeam& seam) : seam_(seam) { seam_.BeginPrintCommand(); }
    ~PrintCommand() { seam_.EndPrintCommand(); }
    PrintCommand(const PrintCommand&) = delete;
    PrintCommand& operator=(const PrintCommand&) = delete;

private:
    PrintSeam& seam_;
};

// Without a device the printer's own dialog is offered first: true when the user chose a
// printer or a file there, so that the command can go on.
bool HasDeviceAfterAsking(PrintSeam& seam)
{
    // An error of 0 means a device is ready. The same field is read again after the dialog, since
    // that call's own outcome is not looked at here.
    if (seam.SetupData().error == 0)
        return true;
    seam.RunPrinterDialog();
    return seam.SetupData().error == 0;
}

void TakeChartsPageSetup(ChartDoc& document, PrintSetupData& setup)
{
    const PgData* page = document.GetPageSetup();
    // A chart without a page setup leaves the printer's present orientation and paper alone.
    if (page)
        SetDevModeOrientation(setup, page->orientation, page->PaperSizeSigned());
}

} // namespace

void ChartView::PrintChartAndRecords(const PrintRequest& request, PrintSeam& seam)
{
    if (!HasDeviceAfterAsking(seam))
        return;
    PrintSetupData& setup = seam.SetupData();
    TakeChartsPageSetup(document_, setup);

    const StyleList styles(document_);
    // A working copy: cancelling the dialog leaves the remembered options as they were.
    PrintOptions options = printMemory_.options;
    // These two requests start from fresh options, not the remembered ones, with the chart off and
    // only the current record chosen. They merely preset the dialog, which is still shown.
    if (request.kind == PrintRequestKind::kCurrentRecord || request.kind == PrintRequestKind::kImageOnly) {
        options = PrintOptions{};
        options.chart = false;
        options.recordMode = PrintOptions::kCurrentRecord;
        // The position is negative when the list has no image-only style. With -1 the dialog
        // starts at style 0, and PrintRecords then leaves its imageOnly flag false.
        if (request.kind == PrintRequestKind::kImageOnly)
            options.style = std::max(0, styles.ImageOnlyPosition());
    }
    if (!seam.RunPrintDialog(options, styles, printMemory_.recordMode))
        return;
    // Only the Print command's choices are kept for next time; a request for a single record must
    // not replace them.
    if (request.kind == PrintRequestKind::kPrintCommand)
        printMemory_.options = options;

    setup.Set(PrintSetupData::kPrintSetup, false);
    setup.Set(PrintSetupData::kReturnDefault, false);
    setup.Set(PrintSetupData::kReturnDC, true);
    // With neither chart nor records chosen it stops before the rows are numbered or a print
    // command begins.
    if (!options.chart && options.recordMode == PrintOptions::kNoRecords)
        return;
    document_.GetRows().NumberRows();

    // Lives to the end of the function, so chart and records belong to one command, which also
    // ends on the early return below or on an exception.
    const PrintCommand command(seam);
    bool chartPrinted = false;
    if (options.chart) {
        ChartPrintout printout(document_, seam.Caption());
        printout.SetBanding(true);
        // A chart that did not print takes the records with it.
        if (!seam.Print(printout, true))
            return;
        chartPrinted = true;
    }
    // The last argument is the prompt flag. With chart and records the chart prompts and the
    // records get false; with records alone they get true.
    if (options.recordMode != PrintOptions::kNoRecords)
        PrintRecords(request, options, styles, seam, !chartPrinted);
}

void ChartView::AnswerPrintRequest(const PrintRequest& request)
{
    if (!printSeam_)
        return;
    EndPaletteEdit();
    try {
        // When this throws, unwinding has ended the print command and put the setup back before
        // the message box appears.
        PrintChartAndRecords(request, *printSeam_);
    } catch (const std::exception& failure) {
        // The request comes through the document from another window: whatever went wrong
        // (no printer to be had, a device that failed) is said here.
        ShowMessage("Grallix", failure.what());
    }
}

void ChartView::PrintRecords(const PrintRequest& request, const PrintOptions& options, const StyleList& styles,
                             PrintSeam& seam, bool prompt)
{
    // Must stay in scope until Print returns; it also restores the setup when there turn out to be
    // no rows.
    PortraitForRecords portrait(seam.SetupData());
    RecordRowChoice choice;
    choice.recordMode = options.recordMode;
    choice.from = options.from;
    choice.to = options.to;
    choice.current = request.row;
    // A row named by the request wins over the view's current row. Without either, the choice
    // carries a null row.
    if (!choice.current) {
        const int modelRow = CurrentModelRow();
        choice.current = modelRow >= 0 ? document_.GetRows().GetRow(modelRow) : nullptr;
    }
    // The first test matters when no image-only style exists: a style of -1 would otherwise match
    // the missing position.
    choice.imageOnly = styles.ImageOnlyPosition() >= 0 && options.style == styles.ImageOnlyPosition();
    std::vector<Row*> rows = RecordRowsToPrint(document_.GetRows(), choice);
    if (rows.empty()) {
        if (options.recordMode == PrintOptions::kCurrentRecord)
            ShowMessage("No record printed",
                        "The currently selected row was user-added\nand doesn't have an associated record.\n\n"
                        "No records will be printed.");
        else
            ShowMessage("No records printed",
                        "All of the selected records are user-added,\nand don't have associated records.\n\n"
                        "No records will be printed.");
        return;
    }
    // The rows are moved into the printout, so the list must not be used after this. The style is
    // a position in the style list and is turned into a layout index here.
    RecordPrintout printout(document_, std::move(rows), styles.LayoutIndex(options.style));
    seam.Print(printout, prompt);
}

void ChartView::PageSetup(PrintSeam& seam)
{
    PrintSetupData& setup = seam.SetupData();
    // Negative errors end the command with a message, while positive ones go on to the printer
    // dialog below. So -1 reports "TPrinter error #-1", and 5 lets the user choose a printer.
    if (setup.error < 0) {
        // The fixed text takes 16 characters, a 32-bit number at most 11 and the terminator 1, so
        // 28 of the 48 are used at most.
        char text[48];
        std::snprintf(text, sizeof text, "TPrinter error #%d", setup.error);
        ShowMessage("Cannot initialize Page Setup dialog", text);
        return;
    }
    if (!HasDeviceAfterAsking(seam))
        return;
    PgData* page = document_.GetPageSetup();
    // The dialog receives the document's own page object, which is why WritePageSetup needs no
    // argument afterwards.
    if (!page || !seam.RunPageSetup(*page))
        return;
    PrepareWrite();
    document_.WritePageSetup();
    Written();
    document_.SetDirty(true);
    RebuildDisplay();
}

void ChartView::PrintPreview(PrintSeam& seam)
{
    if (!HasDeviceAfterAsking(seam))
        return;
    TakeChartsPageSetup(document_, seam.SetupData());
    document_.GetRows().NumberRows();
    // Only the preview itself is guarded; an exception from the printer dialog or the numbering
    // above goes on to the caller.
    try {
        seam.RunPreview();
    } catch (const std::exception&) {
        ShowMessage("Grallix", "GDI Failure");
    }
}
