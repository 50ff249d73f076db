#pragma once
// The page of the print preview: paints one page of a printout at the widget's size. Before
// painting, the printout is given a painter on the widget with the printer's page size and
// resolution, scaled to the widget, so that it lays out for the printer and not the screen.
// The wait cursor shows while a page paints.

#include <QWidget>

class Printout;

class GxPreviewPage : public QWidget {
    Q_OBJECT
public:
    // printerPage: the printer's page in its pixels; dpiX, dpiY its resolution.
    GxPreviewPage(QWidget* parent, Printout& printout, QSize printerPage, int dpiX, int dpiY,
                  int page);

    void SetPage(int page);
    int PageNumber() const { return page_; }
    QSize PrinterPage() const { return printerPage_; }

    // Paints the page onto any painter whose device is size large (the preview's own paint
    // and tests' images).
    void RenderPage(QPainter& painter, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Printout& printout_;
    QSize printerPage_;
    int dpiX_;
    int dpiY_;
    int page_;
};
