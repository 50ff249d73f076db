#pragma once
// The picture windows of one chart window: at most one picture browser and one single-picture
// window, each in an MDI child of the main frame. Asked again, an open window comes to the
// front and moves to what was asked for; a window that closes tells the chart's document
// (113, 114) and is forgotten here; when the chart window goes, the windows it opened go too.
//
// ShowPublisherImages and ShowCellImage are what the application's opener of the chart
// window's side windows (SideViewOpener) calls.

#include "chart/document/chartdocview.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

class ChartDoc;
class ChartViewWindow;
class GxMainFrame;
class ImageViewWindow;
class PublisherImageView;
class Row;
class SingleImageView;

class ChartImageViews : public QObject, public ChartDocView {
    Q_OBJECT
public:
    // The picture windows of chart, kept with the chart window (made on first use).
    static ChartImageViews& Of(ChartViewWindow& chart);
    ~ChartImageViews() override;

    PublisherImageView* Publisher() const;
    SingleImageView* Single() const;

    // The browser at row (the chart's current row). frame: where it opens (null: a window
    // of its own).
    void ShowPublisherImages(GxMainFrame* frame, Row* row);
    // The picture imageNumber (0: none) of the cell in displayRow (from 1) and column.
    void ShowCellImage(GxMainFrame* frame, int imageNumber, int displayRow, const std::string& columnTitle);

    void DocumentNotify(int event, long value) override;

private:
    explicit ChartImageViews(ChartViewWindow& chart);
    void Open(GxMainFrame* frame, std::unique_ptr<ImageViewWindow> view);

    ChartViewWindow& chart_;
    ChartDoc* document_;
    QPointer<PublisherImageView> publisher_;
    QPointer<SingleImageView> single_;
};

void ShowPublisherImages(GxMainFrame* frame, ChartViewWindow& chart, Row* row);
void ShowCellImage(GxMainFrame* frame, ChartViewWindow& chart, int imageNumber, int displayRow,
                   const std::string& columnTitle);
