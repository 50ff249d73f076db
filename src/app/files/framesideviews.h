#pragma once
// The application's opener of the windows a chart window shows beside itself: the records
// window and the two picture windows, each in an MDI child of the main frame.

#include "view/ui/sideviewopener.h"

#include <functional>

class GxMainFrame;

class FrameSideViews : public SideViewOpener {
public:
    // frame answers the main window the side windows open in (null: windows of their own).
    explicit FrameSideViews(std::function<GxMainFrame*()> frame) : frame_(std::move(frame)) {}

    void ShowRecords(ChartViewWindow& chart, Row* row) override;
    void ShowPublisherImages(ChartViewWindow& chart, Row* row) override;
    void ShowCellImage(ChartViewWindow& chart, int imageNumber, int displayRow,
                       const std::string& columnTitle) override;

private:
    GxMainFrame* Frame() const { return frame_ ? frame_() : nullptr; }

    std::function<GxMainFrame*()> frame_;
};
