/*
 * Paints one page of a printout, shrunk or enlarged from printer pixels to the widget. paintEvent
 * hands its painter to RenderPage, then frames the result. The printout is held by reference and
 * must outlive the widget.
 */
#include "export/ui/gxpreviewpage.h"

#include "export/print/printout.h"
#include "records/waitcursor.h"

#include <QPainter>
#include <QPaintEvent>

GxPreviewPage::GxPreviewPage(QWidget* parent, Printout& printout, QSize printerPage, int dpiX,
                             int dpiY, int page)
    : QWidget(parent), printout_(printout), printerPage_(printerPage), dpiX_(dpiX), dpiY_(dpiY),
      page_(page)
{
    // Qt then does not erase the widget before a paint, so RenderPage has to fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GxPreviewPage::SetPage(int page)
{
    page_ = page;
    update();
}

void GxPreviewPage::RenderPage(QPainter& painter, QSize size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (printerPage_.isEmpty() || size.isEmpty())
        return;
    painter.save();
    // The printout draws in the printer's pixels; the page shows them at the widget's size.
    painter.scale(double(size.width()) / printerPage_.width(),
                  double(size.height()) / printerPage_.height());
    // A page 4800 pixels wide in a 480 pixel widget is scaled by 0.1.
    PrintParams params;
    params.painter = &painter;
    params.pageSize = printerPage_;
    params.dpiX = dpiX_;
    params.dpiY = dpiY_;
    printout_.SetPrintParams(params);
    // A page number the printout lacks leaves the sheet white.
    if (printout_.HasPage(page_))
        printout_.PrintPage(page_, QRect(QPoint(0, 0), printerPage_), 0);
    // Undoes the scale, so the frame is drawn in widget pixels.
    painter.restore();
}

void GxPreviewPage::paintEvent(QPaintEvent*)
{
    WaitCursor wait;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    RenderPage(painter, size());
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
