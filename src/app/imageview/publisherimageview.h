#pragma once
// The browser of the pictures of a chart's rows ("Publisher Images"): a navigation bar with
// Previous and Next, the list of the rows that have records and a zoom list, over the
// picture of the row chosen. Moving in the browser moves the chart window to the same row;
// hiding a row or changing the rows' order rebuilds the list.

#include "app/imageview/imageviewwindow.h"
#include "app/imageview/publisherrowlist.h"

#include <vector>

class Row;
class ZoomNavigationBar;

class PublisherImageView : public ImageViewWindow {
    Q_OBJECT
public:
    // row: the chart's current row, shown first (null or a row without an entry: the first
    // entry).
    PublisherImageView(ChartDoc& document, QWidget* parent, Row* row);

    // Makes the row of list entry index current and shows its picture; an index outside the
    // list leaves no row and no picture.
    void ShowListRow(int index);
    // Shows row's entry (the chart's current row); a row without an entry shows none.
    void ShowRow(Row* row);
    // The list anew from the chart's rows, keeping the current row where it can.
    void RebuildRowList();

    // The current row; null when there is none or it has left the chart.
    Row* CurrentRow() const;
    ZoomNavigationBar& Bar() const { return *bar_; }
    const std::vector<PublisherListEntry>& Entries() const { return entries_; }
    const char* GetViewName() const override { return "PublisherImages"; }
    QSize sizeHint() const override { return {640, 480}; }

    void FitToWindow() override;
    void SetZoomStep(int n) override;

    // --- CommandTarget
    bool HandlesCommand(int command) const override;
    bool IsCommandEnabled(int command) const override;
    void RunCommand(int command) override;

    // --- ChartDocView
    void DocumentNotify(int event, long value) override;

protected:
    QSize FitArea() const override;
    bool FittingActive() const override;
    std::string Caption() const override;
    void AfterRepaint() override;
    void AfterFit() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillRowList(Row* select);
    void ApplyBarZoom();
    void OnListChoice();
    void Step(int by);
    void HideCurrentRow();
    void UpdateNavButtons();
    // Moves the chart window to the displayed row of entry index (from entry from, when it
    // was its neighbour, one row up or down).
    void MoveChartTo(int index, int from);
    int ImageOfRow(const Row* row) const;

    Row* row_ = nullptr;
    int pendingPosition_ = -1;
    std::vector<PublisherListEntry> entries_;
    ZoomNavigationBar* bar_;
};
