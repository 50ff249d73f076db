#pragma once
// The full records of chosen chart rows, printed one after another, each record starting on a
// new page (on an odd page when [Preferences] DuplexRecords is set, so that every record
// begins on the front of a sheet). Each record is written as RTF by the record writer in the
// chosen record layout, read into a text document and printed page by page; every page
// carries the record's copyright line, "Record n of m" (the row's display number and the
// number of visible rows), "Printed by Vorlin Grallix" and the page number within the
// record, and the first page of a record carries its publisher's logo where there is one.

#include "export/print/printout.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChartDoc;
class DBInformation;
class QTextDocument;
class Row;

class RecordPrintout : public Printout {
public:
    static constexpr const char* kTitle = "Records";

    // The publisher logo of a database; a null image when it has none.
    using LogoLookup = std::function<QImage(const DBInformation&)>;

    // rows are not owned and must outlive the printout; layoutIndex is the record layout of
    // the Print dialog (a database with fewer layouts prints in its first).
    RecordPrintout(ChartDoc& document, std::vector<Row*> rows, int layoutIndex,
                   std::string title = kTitle);
    ~RecordPrintout() override;

    // Each document pass (one per copy) prints every record again from the first.
    void BeginDocument(int from, int to, int flags) override;
    // True while records remain or the current one is not finished.
    bool HasPage(int page) override;
    void PrintPage(int page, const QRect& band, int flags) override;

    // Replaces the logo lookup (by default the program's own publisher logos, of which it
    // ships none).
    void SetLogoLookup(LogoLookup lookup) { logoLookup_ = std::move(lookup); }
    bool Duplex() const { return duplex_; }

private:
    struct PageBox;

    // Renders the next row's record into the text document and takes its copyright and logo;
    // false when the record could not be rendered for want of memory.
    bool StartRecord();
    void RenderRecord(const Row& row);
    PageBox LayOutPage(bool withLogo) const;
    void DrawMergeTexts(QPainter& painter, const PageBox& box) const;

    ChartDoc& document_;
    std::vector<Row*> rows_;
    int layoutIndex_;
    bool duplex_;
    int visibleRows_;
    LogoLookup logoLookup_;

    // The record being printed. The rich-text control of a hidden dialog that held the record
    // for printing is this document, owned by the printout.
    std::unique_ptr<QTextDocument> text_;
    std::size_t nextRow_ = 0;
    int recordNumber_ = 0;
    int pageInRecord_ = 0;
    int pagesPrinted_ = 0;
    int resume_ = 0; // where the next page of the record starts; 0: a new record starts
    std::string copyright_;
    QImage logo_;
    bool outOfMemory_ = false;
};
