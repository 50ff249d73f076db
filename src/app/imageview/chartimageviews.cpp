/*
 * Keeps track of the picture windows opened from one chart window, so that a second request reuses
 * the open window. The free functions find or make the tracker through Of, and it then either
 * moves the existing window or builds one and hands it to Open. The tracker listens to the chart's
 * document, both to forget windows that close and to stop using the document once it closes.
 */
#include "app/imageview/chartimageviews.h"

#include "app/frame/gxmainframe.h"
#include "app/imageview/publisherimageview.h"
#include "app/imageview/singleimageview.h"
#include "app/recordview/viewframe.h"
#include "chart/document/chartdoc.h"
#include "view/ui/window/chartviewwindow.h"

#include <QMdiSubWindow>

#include <optional>

ChartImageViews& ChartImageViews::Of(ChartViewWindow& chart)
{
    if (auto* views = chart.findChild<ChartImageViews*>(QString(), Qt::FindDirectChildrenOnly))
        return *views;
    // The constructor makes the new object a direct child of chart, which is where the search
    // above finds it next time.
    return *new ChartImageViews(chart); // owned by the chart window as its child
}

ChartImageViews::ChartImageViews(ChartViewWindow& chart)
    : QObject(&chart), chart_(chart), document_(&chart.Document())
{
    setObjectName(QStringLiteral("chartImageViews"));
    document_->AttachView(this);
}

ChartImageViews::~ChartImageViews()
{
    // Null after the document's close event, when the detaching has been done already.
    if (document_)
        document_->DetachView(this);
    // The windows this chart window opened go with it.
    if (publisher_)
        publisher_->CloseSoon();
    if (single_)
        single_->CloseSoon();
}

PublisherImageView* ChartImageViews::Publisher() const
{
    return publisher_;
}

SingleImageView* ChartImageViews::Single() const
{
    return single_;
}

void ChartImageViews::Open(GxMainFrame* frame, std::unique_ptr<ImageViewWindow> view)
{
    // Must be set before the window can close: its destructor reports the closing only while it
    // has a chart.
    view->SetChartView(&chart_);
    if (frame) {
        QWidget* child = frame->CreateViewFrame(QString(), view.get());
        // Without this attribute a closed child would only be hidden, and the view's destructor
        // would not report the closing.
        child->setAttribute(Qt::WA_DeleteOnClose);
        view.release(); // the MDI child owns it now
        return;
    }
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
    view.release(); // deletes itself when it closes
}

void ChartImageViews::ShowPublisherImages(GxMainFrame* frame, Row* row)
{
    if (!document_)
        return;
    if (publisher_) {
        ActivateViewFrame(publisher_);
        publisher_->ShowRow(row);
        return;
    }
    auto view = std::make_unique<PublisherImageView>(*document_, nullptr, row);
    // Stored before the move, which leaves view empty.
    publisher_ = view.get();
    Open(frame, std::move(view));
}

void ChartImageViews::ShowCellImage(GxMainFrame* frame, int imageNumber, int displayRow, const std::string& columnTitle)
{
    if (!document_)
        return;
    // An empty title becomes no title, so that the caption leaves the column out instead of
    // showing an empty one.
    std::optional<std::string> title;
    if (!columnTitle.empty())
        title = columnTitle;
    if (single_) {
        ActivateViewFrame(single_);
        single_->SetImage(imageNumber, displayRow, std::move(title));
        return;
    }
    auto view = std::make_unique<SingleImageView>(*document_, nullptr, imageNumber, displayRow, std::move(title));
    single_ = view.get();
    Open(frame, std::move(view));
}

void ChartImageViews::DocumentNotify(int event, long)
{
    switch (event) {
    case kEventPublisherViewClosed:
        // The view sends this from its destructor, before Qt clears the QPointer, so the pointer
        // is reset here to keep a half-destroyed window from being used.
        publisher_ = nullptr;
        break;
    case kEventImageViewClosed:
        single_ = nullptr;
        break;
    case kEventClose:
        if (document_)
            document_->DetachView(this);
        // From here on requests for a picture window return at once.
        document_ = nullptr;
        break;
    default:
        break;
    }
}

void ShowPublisherImages(GxMainFrame* frame, ChartViewWindow& chart, Row* row)
{
    ChartImageViews::Of(chart).ShowPublisherImages(frame, row);
}

void ShowCellImage(GxMainFrame* frame, ChartViewWindow& chart, int imageNumber, int displayRow,
                   const std::string& columnTitle)
{
    ChartImageViews::Of(chart).ShowCellImage(frame, imageNumber, displayRow, columnTitle);
}
