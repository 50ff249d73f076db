#pragma once
// The print target of a real print device: a QPrinter made from the print setup (the named
// printer, or a PDF file when the setup prints to a file), with the setup's orientation and
// paper. Each document pass is one print job; into a file every pass is appended to the one
// document, so that later copies do not overwrite the first, and a later printout of the
// same print command goes on in that document too (ContinueWith), on pages of its own
// orientation and paper.

#include "export/print/printsetupdata.h"
#include "export/print/printtarget.h"

#include <QPageSize>

#include <memory>
#include <optional>

class QPainter;
class QPrinter;

// The Windows paper codes the program stores (DMPAPER values) and Qt's page sizes.
std::optional<QPageSize> PageSizeOfPaperCode(int code);
int PaperCodeOfPageSize(const QPageSize& size); // 0 when the size has no code

// Gives printer the setup's device (or output file), orientation and paper.
void ApplySetupToPrinter(const PrintSetupData& setup, QPrinter& printer);
// Gives printer the setup's orientation and paper alone; false when the printer refuses them.
bool ApplyPageToPrinter(const PrintSetupData& setup, QPrinter& printer);
// Takes the printer's device, output file, orientation, paper, copies and page range back.
void TakeSetupFromPrinter(const QPrinter& printer, PrintSetupData& setup);

class QPrinterTarget : public PrintTarget {
public:
    explicit QPrinterTarget(const PrintSetupData& setup);
    ~QPrinterTarget() override;

    bool StartDoc(const std::string& docName) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;
    void Finish() override;
    bool ContinueWith(const PrintSetupData& setup) override;
    QPainter* Painter() override;
    QSize PageSize() const override;
    int DpiX() const override;
    int DpiY() const override;

    QPrinter& Device() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    bool toFile_ = false;
    bool pageStarted_ = false; // a page of the open document has been started
};
