#pragma once
// The windows a chart window opens beside itself, in MDI children of the main frame: the
// records window (SourceView) and the two picture windows. At most one of each per chart
// window; asking again brings the open one to the front at the row asked for. A window that
// closes is forgotten (its chart was told, 105).

#include "export/ui/exportdialog.h"
#include "view/ui/window/sideviewopener.h"

#include <QPointer>

#include <functional>
#include <map>

class GxMainFrame;
class SourceView;

class FrameSideViews : public SideViewOpener {
public:
    // frame answers the main window the side views open in (null: each opens as a window of
    // its own).
    explicit FrameSideViews(std::function<GxMainFrame*()> frame, ExportSettings exportSettings = {});
    ~FrameSideViews() override;

    void ShowRecords(ChartViewWindow& chart, Row* row) override;
    void ShowPublisherImages(ChartViewWindow& chart, Row* row) override;
    void ShowCellImage(ChartViewWindow& chart, int imageNumber, int displayRow,
                       const std::string& columnTitle) override;

    // The open records window of chart; null when there is none.
    SourceView* RecordsOf(const ChartViewWindow& chart) const;

private:
    void Forget();

    std::function<GxMainFrame*()> frame_;
    ExportSettings exportSettings_;
    std::map<const ChartViewWindow*, QPointer<SourceView>> records_;
};
