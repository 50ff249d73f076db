/*
 * Keeps one records window per chart window in a map keyed by the chart window's address, with
 * QPointer values that turn null once Qt deletes a view. ShowRecords drops the dead entries, then
 * reuses the live view or builds a new one. The picture calls keep no state here and pass the
 * current main frame on to global functions of the same names.
 */
#include "app/files/framesideviews.h"

#include "app/frame/gxmainframe.h"
#include "app/imageview/chartimageviews.h"
#include "app/recordview/sourceview.h"
#include "app/recordview/viewframe.h"
#include "view/ui/window/chartviewwindow.h"


FrameSideViews::FrameSideViews(std::function<GxMainFrame*()> frame, ExportSettings exportSettings)
    : frame_(std::move(frame)), exportSettings_(std::move(exportSettings))
{
}

FrameSideViews::~FrameSideViews() = default;

SourceView* FrameSideViews::RecordsOf(const ChartViewWindow& chart) const
{
    const auto found = records_.find(&chart);
    SourceView* view = found == records_.end() ? nullptr : found->second.data();
    // A window whose chart has closed is closing itself too.
    return view && view->Chart() == &chart && view->Document() ? view : nullptr;
}

void FrameSideViews::Forget()
{
    // Windows that closed, and those of charts that closed, leave null pointers behind.
    for (auto it = records_.begin(); it != records_.end();)
        it = it->second ? std::next(it) : records_.erase(it);
}

void FrameSideViews::ShowRecords(ChartViewWindow& chart, Row* row)
{
    Forget();
    if (SourceView* open = RecordsOf(chart)) {
        ActivateViewFrame(open);
        // The list scrolls to the row only if the row's entry could be selected; the window comes
        // forward either way.
        if (open->SelectListItem(open->EntryOf(row)))
            open->ShowListSelection();
        return;
    }
    // The records window needs no printer: our rich-text control lays out for the screen.
    auto* view = new SourceView(chart.Document(), nullptr, row);
    view->SetChartView(&chart);
    view->SetExportSettings(exportSettings_);
    // This can replace an entry whose view still exists but which RecordsOf rejected because its
    // document is gone.
    records_[&chart] = view;
    GxMainFrame* frame = frame_ ? frame_() : nullptr;
    if (frame) {
        view->ShareFindData(frame->FindData());
        QWidget* child = frame->CreateViewFrame(QString(), view);
        child->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->show();
    }
    view->Setup();
}

void FrameSideViews::ShowPublisherImages(ChartViewWindow& chart, Row* row)
{
    ::ShowPublisherImages(frame_ ? frame_() : nullptr, chart, row);
}

void FrameSideViews::ShowCellImage(ChartViewWindow& chart, int imageNumber, int displayRow,
                                   const std::string& columnTitle)
{
    ::ShowCellImage(frame_ ? frame_() : nullptr, chart, imageNumber, displayRow, columnTitle);
}
