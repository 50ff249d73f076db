/*
 * Drives a QPrinter as a print target and translates between the program's print setup and Qt's
 * printer settings. The target applies the setup once when it is built, then a pass runs through
 * StartDoc, StartPage and EndPage for each page, and EndDoc. A live painter_ marks an open
 * document. For a printer EndDoc closes it, while for a file it stays open across passes until
 * Finish, AbortDoc or the destructor ends it.
 */
#include "export/ui/qprintertarget.h"

#include <QPainter>
#include <QPrinter>

#include <array>
#include <utility>

namespace {

// One row of the table that both lookups scan. Each code and each Qt size stands in it once, so
// the two directions agree.
struct PaperCode {
    int code;
    QPageSize::PageSizeId id;
};

// DMPAPER codes of the papers the page setup offers, and the common others.
constexpr std::array kPaperCodes = {
    PaperCode {1, QPageSize::Letter},    PaperCode {3, QPageSize::Tabloid},
    PaperCode {4, QPageSize::Ledger},    PaperCode {5, QPageSize::Legal},
    PaperCode {7, QPageSize::Executive}, PaperCode {8, QPageSize::A3},
    PaperCode {9, QPageSize::A4},        PaperCode {11, QPageSize::A5},
    PaperCode {12, QPageSize::B4},       PaperCode {13, QPageSize::B5},
    PaperCode {20, QPageSize::Envelope10}, PaperCode {27, QPageSize::EnvelopeDL},
};

} // namespace

// A code outside the table gives no size: 9 gives A4, while 2 gives nullopt and leaves the choice
// to the caller.
std::optional<QPageSize> PageSizeOfPaperCode(int code)
{
    for (const PaperCode& paper : kPaperCodes)
        if (paper.code == code)
            return QPageSize(paper.id);
    return std::nullopt;
}

// Compares Qt's size ids, not dimensions. No row uses code 0, so it can stand for a size that is
// not listed.
int PaperCodeOfPageSize(const QPageSize& size)
{
    for (const PaperCode& paper : kPaperCodes)
        if (paper.id == size.id())
            return paper.code;
    return 0;
}

// The device is chosen before the page, because which papers are accepted can depend on the
// printer. An empty device name leaves the printer that QPrinter picked itself. A refused page is
// not reported from here.
void ApplySetupToPrinter(const PrintSetupData& setup, QPrinter& printer)
{
    if (setup.PrintsToFile()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(setup.outputFile));
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!setup.deviceName.empty())
            printer.setPrinterName(QString::fromStdString(setup.deviceName));
    }
    ApplyPageToPrinter(setup, printer);
    // Copies are made by printing the document once per copy.
    printer.setCopyCount(1);
    printer.setDocName(QString());
}

bool ApplyPageToPrinter(const PrintSetupData& setup, QPrinter& printer)
{
    bool taken = printer.setPageOrientation(setup.orientation == PrintSetupData::kLandscape
                                                ? QPageLayout::Landscape
                                                : QPageLayout::Portrait);
    // A negative or unlisted paper code leaves the printer's paper as it is and does not count as
    // a refusal. The size is set before taken is tested, so it is tried even when the orientation
    // was refused.
    if (setup.paperSize >= 0)
        if (auto size = PageSizeOfPaperCode(setup.paperSize))
            taken = printer.setPageSize(*size) && taken;
    return taken;
}

// A non-empty output file name is what marks printing to a file. The device name is left alone in
// that case, so the setup still knows its last printer.
void TakeSetupFromPrinter(const QPrinter& printer, PrintSetupData& setup)
{
    const bool toFile = !printer.outputFileName().isEmpty();
    setup.Set(PrintSetupData::kPrintToFile, toFile);
    if (toFile) {
        setup.outputFile = printer.outputFileName().toStdString();
    } else {
        setup.deviceName = printer.printerName().toStdString();
        if (setup.outputName == PrintSetupData::kFilePort)
            setup.outputName.clear();
    }
    setup.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                            ? PrintSetupData::kLandscape
                            : PrintSetupData::kPortrait;
    // A paper without a code keeps the setup's former paper code.
    if (const int code = PaperCodeOfPageSize(printer.pageLayout().pageSize()); code > 0)
        setup.paperSize = code;
    setup.copies = std::max(1, printer.copyCount());
    // Each case sets both flags, so that an earlier choice cannot remain beside the new one. The
    // page numbers are taken over only for a page range.
    switch (printer.printRange()) {
    case QPrinter::Selection:
        setup.Set(PrintSetupData::kSelection, true);
        setup.Set(PrintSetupData::kPageNums, false);
        break;
    case QPrinter::PageRange:
        setup.Set(PrintSetupData::kSelection, false);
        setup.Set(PrintSetupData::kPageNums, true);
        setup.fromPage = printer.fromPage();
        setup.toPage = printer.toPage();
        break;
    default:
        setup.Set(PrintSetupData::kSelection, false);
        setup.Set(PrintSetupData::kPageNums, false);
        break;
    }
}

QPrinterTarget::QPrinterTarget(const PrintSetupData& setup)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), toFile_(setup.PrintsToFile())
{
    ApplySetupToPrinter(setup, *printer_);
}

// A file document is still open at this point, and its painter must end before the printer it
// paints on is destroyed.
QPrinterTarget::~QPrinterTarget() { Finish(); }

bool QPrinterTarget::StartDoc(const std::string& docName)
{
    // pageStarted_ is deliberately not reset on this path, so the first page of the next pass also
    // gets a new page.
    if (painter_)
        return true; // into a file the next pass goes on after the last page of the one before
    printer_->setDocName(QString::fromStdString(docName));
    painter_ = std::make_unique<QPainter>();
    pageStarted_ = false;
    // Dropping the painter on failure keeps the rule that a painter means an open document; the
    // page calls then return false.
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        return false;
    }
    return true;
}

// Two copies of a two-page document in one file make four calls and three new pages.
bool QPrinterTarget::StartPage()
{
    if (!painter_)
        return false;
    // The device opens with its first page; every later one is a new page.
    if (!pageStarted_) {
        pageStarted_ = true;
        return true;
    }
    return printer_->newPage();
}

bool QPrinterTarget::EndPage() { return painter_ != nullptr; }

bool QPrinterTarget::EndDoc()
{
    if (!painter_)
        return false;
    if (toFile_)
        return true; // the file is finished once every copy is in it
    const bool ended = painter_->end();
    painter_.reset();
    return ended;
}

void QPrinterTarget::AbortDoc()
{
    if (!painter_)
        return;
    // The job is cancelled before the painter ends, since ending it normally would complete the
    // job.
    printer_->abort();
    painter_->end();
    painter_.reset();
}

void QPrinterTarget::Finish()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

// True means that the caller can go on in the open file: it must be the same file name, and the
// new page layout must have been accepted.
bool QPrinterTarget::ContinueWith(const PrintSetupData& setup)
{
    // Only a file is still open after its printout: a printer's job has gone to the spooler.
    if (!toFile_ || !painter_ || !painter_->isActive() || !setup.PrintsToFile() ||
        QString::fromStdString(setup.outputFile) != printer_->outputFileName())
        return false;
    // The PDF device takes a new page layout while it is open; it holds from the next page on.
    return ApplyPageToPrinter(setup, *printer_);
}

QPainter* QPrinterTarget::Painter() { return painter_.get(); }

// The printable area inside the margins, in pixels at the printer's resolution, not the full sheet
// of paper.
QSize QPrinterTarget::PageSize() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).size();
}

int QPrinterTarget::DpiX() const { return printer_->resolution(); }

int QPrinterTarget::DpiY() const { return printer_->resolution(); }
