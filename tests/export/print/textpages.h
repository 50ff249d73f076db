#pragma once
// What a printout printed, page by page: the texts drawn on each page (with where they were
// drawn) and the pictures, caught by a paint device of its own whose engine keeps every text
// item and image instead of pixels. The device has the page size and resolution of a printer;
// a print target over it serves the print loop.

#include "export/print/printout.h"
#include "export/print/printtarget.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

struct PrintedText {
    QPointF at;
    QString text;
};

struct PrintedPage {
    std::vector<PrintedText> texts;
    std::vector<QRectF> images;

    // Every text of the page in drawing order, joined by spaces.
    QString All() const
    {
        QStringList parts;
        for (const PrintedText& t : texts)
            parts << t.text;
        return parts.join(' ');
    }
    bool Has(const QString& text) const { return All().contains(text); }
    bool Blank() const { return texts.empty() && images.empty(); }
};

// Keeps what is drawn on the last page of pages.
class PageCatchingEngine : public QPaintEngine {
public:
    explicit PageCatchingEngine(std::vector<PrintedPage>& pages)
        : QPaintEngine(QPaintEngine::AllFeatures), pages_(pages)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { Page().images.push_back(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        Page().images.push_back(r);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        if (!item.text().trimmed().isEmpty())
            Page().texts.push_back({p, item.text()});
    }
    // Lines, fills and frames are not kept.
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    PrintedPage& Page()
    {
        if (pages_.empty())
            pages_.emplace_back();
        return pages_.back();
    }
    std::vector<PrintedPage>& pages_;
};

class PageCatchingDevice : public QPaintDevice {
public:
    PageCatchingDevice(std::vector<PrintedPage>& pages, QSize size, int dpi) : engine_(pages), size_(size), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / (10 * dpi_);
        case PdmHeightMM:
            return size_.height() * 254 / (10 * dpi_);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    mutable PageCatchingEngine engine_;
    QSize size_;
    int dpi_;
};

// A print target that keeps what every page of every document pass holds.
class PageCatchingTarget : public PrintTarget {
public:
    explicit PageCatchingTarget(QSize page = {850, 1100}, int dpi = 100) : page_(page), dpi_(dpi) {}

    bool StartDoc(const std::string& docName) override
    {
        docNames.push_back(docName);
        device_ = std::make_unique<PageCatchingDevice>(pages, page_, dpi_);
        painter_ = std::make_unique<QPainter>(device_.get());
        return true;
    }
    bool StartPage() override
    {
        pages.emplace_back();
        return true;
    }
    bool EndPage() override { return true; }
    bool EndDoc() override
    {
        painter_.reset();
        return true;
    }
    void AbortDoc() override { painter_.reset(); }
    QPainter* Painter() override { return painter_.get(); }
    QSize PageSize() const override { return page_; }
    int DpiX() const override { return dpi_; }
    int DpiY() const override { return dpi_; }

    std::vector<std::string> docNames;
    std::vector<PrintedPage> pages;

private:
    QSize page_;
    int dpi_;
    std::unique_ptr<PageCatchingDevice> device_;
    std::unique_ptr<QPainter> painter_;
};

// Prints every page of one document pass of printout (as the print loop does for one copy)
// and gives what each page holds; stops after maxPages.
inline std::vector<PrintedPage> PrintPages(Printout& printout, QSize pageSize = {850, 1100}, int dpi = 100,
                                           int maxPages = 200)
{
    PageCatchingTarget target(pageSize, dpi);
    printout.SetPrintParams({nullptr, pageSize, dpi, dpi});
    printout.BeginPrinting();
    target.StartDoc(printout.Title());
    printout.SetPrintParams({target.Painter(), pageSize, dpi, dpi});
    printout.BeginDocument(1, maxPages, 0);
    for (int page = 1; page <= maxPages && printout.HasPage(page); ++page) {
        target.StartPage();
        printout.PrintPage(page, QRect(QPoint(0, 0), pageSize), 0);
        target.EndPage();
    }
    target.EndDoc();
    printout.EndDocument();
    printout.EndPrinting();
    return target.pages;
}
