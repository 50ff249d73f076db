#pragma once
// A print target that records what the print loop did to it: the document passes with their
// names, the pages of each pass, and how each pass ended. Pages are painted into one image
// that the printout draws on.

#include "export/print/printout.h"
#include "export/print/printtarget.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingTarget : public PrintTarget {
public:
    struct Pass {
        std::string docName;
        int pages = 0;
        bool ended = false;
        bool aborted = false;
    };

    explicit RecordingTarget(QSize page = {850, 1100}, int dpi = 100) : page_(page), dpi_(dpi) {}

    bool StartDoc(const std::string& docName) override
    {
        if (refuseDoc)
            return false;
        passes.push_back({docName});
        image_ = QImage(page_, QImage::Format_RGB32);
        painter_ = std::make_unique<QPainter>(&image_);
        return true;
    }
    bool StartPage() override
    {
        if (refusePageAt > 0 && totalPages + 1 == refusePageAt)
            return false;
        image_.fill(Qt::white);
        ++passes.back().pages;
        ++totalPages;
        return true;
    }
    bool EndPage() override { return true; }
    bool EndDoc() override
    {
        painter_.reset();
        passes.back().ended = true;
        return true;
    }
    void AbortDoc() override
    {
        painter_.reset();
        passes.back().aborted = true;
    }
    void Finish() override { ++finished; }
    QPainter* Painter() override { return painter_.get(); }
    QSize PageSize() const override { return page_; }
    int DpiX() const override { return dpi_; }
    int DpiY() const override { return dpi_; }

    std::vector<Pass> passes;
    int totalPages = 0;
    int finished = 0;
    bool refuseDoc = false;
    int refusePageAt = 0; // the total page number whose StartPage fails; 0 none

private:
    QSize page_;
    int dpi_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

// A printout of a given number of pages (0: it decides by HasPage alone, up to lastPage) that
// notes every call the loop makes.
class NotingPrintout : public Printout {
public:
    explicit NotingPrintout(int pages, PrintDialogInfo info = {}) : Printout("Noted"), pages_(pages), info_(info) {}

    PrintDialogInfo GetDialogInfo() override { return info_; }
    void SetPrintParams(const PrintParams& params) override
    {
        Printout::SetPrintParams(params);
        paramsSeen.push_back(params);
    }
    void BeginPrinting() override { calls.push_back("BeginPrinting"); }
    void BeginDocument(int from, int to, int) override
    {
        calls.push_back("BeginDocument " + std::to_string(from) + "-" + std::to_string(to));
    }
    bool HasPage(int page) override { return page <= pages_; }
    void PrintPage(int page, const QRect& band, int) override
    {
        printed.push_back(page);
        bands.push_back(band);
        if (params_.painter)
            params_.painter->drawText(10, 20, QString::number(page));
        if (onPage)
            onPage(page);
    }
    void EndDocument() override { calls.push_back("EndDocument"); }
    void EndPrinting() override { calls.push_back("EndPrinting"); }

    std::vector<std::string> calls;
    std::vector<int> printed;
    std::vector<QRect> bands;
    std::vector<PrintParams> paramsSeen;
    std::function<void(int)> onPage;

private:
    int pages_;
    PrintDialogInfo info_;
};
