#pragma once
// The picture windows of a chart, as the chart window opens them in MDI children beside
// itself: SingleImageView (the picture of one image cell) and PublisherImageView (the
// pictures of the chart's rows, one at a time, with a navigation bar). ImageViewWindow is
// what they share: the picture area at a zoom of fixed steps or fitted to the window, the
// zoom by menu, keys, clicks and the wheel, copying, the way back to the chart, and the
// notifications that keep the chart window informed.
//
// The pictures are the chart's own (ChartDoc::GetImage), rendered at the zoom by the image
// store; a picture the chart lacks or cannot render shows the placeholder. A window tells its
// chart window's document when it closes (113 for the browser, 114 for the single picture),
// so that the chart window forgets it, and closes itself when the document goes (106).
//
// Files: imagezoom.h (the zoom rules), imageviewcaption.h, scrollingpicture.h,
// singleimageview.h, publisherimageview.h, publisherrowlist.h, imageviewmenu.h,
// chartimageviews.h (the chart window's two picture windows and how they are opened).

#include "app/imageview/imagezoom.h"
#include "chart/document/chartdocview.h"
#include "platform/commandtarget.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

class ChartDoc;
class ChartViewWindow;
class ImageReference;
class QMenu;
class ScrollingPicture;

class ImageViewWindow : public QWidget, public CommandTarget, public ChartDocView {
    Q_OBJECT
public:
    enum class ZoomCursor { Arrow, ZoomIn, ZoomOut };

    ~ImageViewWindow() override;

    // Null once the document has gone.
    ChartDoc* Document() const { return document_; }
    // The chart window the notifications go to (null: none are sent).
    void SetChartView(ChartViewWindow* chart);
    ChartViewWindow* ChartView() const;
    virtual const char* GetViewName() const = 0;

    const ImageZoom& Zoom() const { return zoom_; }
    int ImageNumber() const { return imageNumber_; }
    // The chart's picture this window shows; null when it shows none.
    ImageReference* Image() const;
    ScrollingPicture& Picture() const { return *picture_; }
    // Whether the picture area shows the placeholder instead of a picture.
    bool ShowsPlaceholder() const { return showsPlaceholder_; }
    ZoomCursor CurrentZoomCursor() const { return cursor_; }
    bool FitMayEnlarge() const { return fitMayEnlarge_; }

    // Fits the picture to the window (the Shrink to Fit command).
    virtual void FitToWindow();
    // Shows zoom step n (the 66% .. 400% commands).
    virtual void SetZoomStep(int n);

    // Hides the window at once and deletes it (with its MDI child) at the next turn of the
    // event loop, never inside a notification of the document.
    void CloseSoon();

    // The menu of a right click on the picture, at a global position; it deletes itself when
    // it closes.
    QMenu* ShowContextMenu(QPoint globalPosition);

    // --- CommandTarget
    bool HandlesCommand(int command) const override;
    bool IsCommandEnabled(int command) const override;
    void RunCommand(int command) override;
    std::optional<bool> IsCommandChecked(int command) const override;

    // --- ChartDocView
    void DocumentNotify(int event, long value) override;

protected:
    // closedEvent: the notification the window sends when it goes.
    ImageViewWindow(ChartDoc& document, QWidget* parent, const char* className, int closedEvent);

    // The area the picture is fitted into.
    virtual QSize FitArea() const = 0;
    // Whether a click on the picture leaves the zoom alone because the window fits.
    virtual bool FittingActive() const { return zoom_.IsFitting(); }
    virtual std::string Caption() const = 0;
    // After each repaint: the browser enables its Previous and Next buttons.
    virtual void AfterRepaint() {}
    // After a fit: the browser shows "Fit" in its zoom list.
    virtual void AfterFit() {}

    void SetImageNumber(int number) { imageNumber_ = number; }
    // Renders the picture at the zoom when it or the zoom changed since the last time, sets
    // the caption, and repaints.
    void Repaint();
    // Sends a notification to the chart window's document, only while there is one.
    void NotifyChart(int event, long value);
    // The picture area takes this widget's whole client area (the single picture) or the
    // browser places it under its bar.
    ScrollingPicture* PictureArea() { return picture_; }
    std::string ChartTitle() const;
    ImageZoom& MutableZoom() { return zoom_; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Copy();
    void ActivateChart();
    void OnWheel(int delta);
    void UpdateZoomCursor();
    QImage Render();

    ChartDoc* document_;
    QPointer<ChartViewWindow> chart_;
    int closedEvent_;
    ImageZoom zoom_;
    int imageNumber_ = 0;
    int paintedZoom_ = -1;
    std::optional<int> paintedImage_;
    bool showsPlaceholder_ = true;
    bool firstPaint_ = true;
    bool fitMayEnlarge_ = false;
    ZoomCursor cursor_ = ZoomCursor::ZoomIn;
    ScrollingPicture* picture_;
};
