#pragma once
// Printing: a printout (one document to print, page by page), the print setup that the
// application's printer keeps, and the print loop that runs a printout over a print target.
// Everything here paints through QPainter on any paint device, so a printout prints to a PDF
// file, an image or a real printer alike; the printer and its dialogs are in export/ui.
//
//   printout.h       Printout: what the print loop asks of a document being printed
//   printsetupdata.h PrintSetupData, SetDevModeOrientation: the printer's shared setup
//   printtarget.h    PrintTarget: where the pages go (a printer, a PDF file, a recorder)
//   printloop.h      RunPrintLoop: page range, copies, abort, the document passes
//   chartprintout.h  ChartPrintout: the chart grid in column and row bands
//   recordprintout.h RecordPrintout: full records, one after another, each on a new page
//   printoptions.h   PrintOptions: what the Print dialog chooses (chart, records, layout)
//   stylelist.h      StyleList: the record layouts the Print dialog offers
//   recordrows.h     RecordRowsToPrint: the rows whose records a print command prints
//   recordnumber.h   ParseRecordNumber: a record number as the user types it

#include <QRect>
#include <QSize>

#include <string>

class QPainter;

// The page range a printout offers the print dialog. minPage 0: the printout has no page
// range; selFrom 0: it has no selection.
struct PrintDialogInfo {
    int minPage = 0;
    int maxPage = 0;
    int selFrom = 0;
    int selTo = 0;
};

// The device a printout draws on. pageSize is the printable page in device pixels; dpiX and
// dpiY are the printer's resolution, also while a preview paints the page at another size.
struct PrintParams {
    QPainter* painter = nullptr;
    QSize pageSize;
    int dpiX = 0;
    int dpiY = 0;
};

// Flags of BeginDocument and PrintPage.
inline constexpr int kPrintBanding = 0x1; // the device prints the page in bands

class Printout {
public:
    explicit Printout(std::string title);
    virtual ~Printout();
    Printout(const Printout&) = delete;
    Printout& operator=(const Printout&) = delete;

    // The device the next pages are drawn on; called before printing (painter still null: the
    // printout may lay out from the page size and resolution), at the start of every document
    // pass and before every preview paint.
    virtual void SetPrintParams(const PrintParams& params);
    // The page range and selection offered to the print dialog (none by default).
    virtual PrintDialogInfo GetDialogInfo();
    virtual void BeginPrinting();
    // Once per document pass (once per copy), with the page range to be printed.
    virtual void BeginDocument(int from, int to, int flags);
    // Whether the page exists; the loop stops at the first page that does not.
    virtual bool HasPage(int page);
    // Draws one page (or the band of it) on the painter of the print parameters.
    virtual void PrintPage(int page, const QRect& band, int flags) = 0;
    virtual void EndDocument();
    virtual void EndPrinting();

    // The document name the print job carries.
    const std::string& Title() const;
    // Whether the printout asks for banding. Qt's print devices take a whole page at a time,
    // so the print loop always hands over the whole page as one band; the wish is kept for
    // callers that set it.
    void SetBanding(bool banding);
    bool WantsBanding() const;

protected:
    PrintParams params_;

private:
    std::string title_;
    bool banding_ = false;
};
