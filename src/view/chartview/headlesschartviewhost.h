/*
 * Stands in for the chart window by recording the view's requests: counters go up, the latest
 * caption, bar text and redraw state are kept, and recent files and records requests are appended
 * to lists. The const getters hand these back once the view has run. The grid is the exception,
 * being a real layout that the view works on through Grid().
 */
#pragma once
// A chart view host without a window, for tests and benchmarks: it owns a grid layout measured
// by the given text measurer and remembers what the view asked of the window.

#include "view/chartview/chartviewhost.h"
#include "view/grid/gridlayout.h"

#include <memory>
#include <string>
#include <vector>

class HeadlessChartViewHost : public ChartViewHost {
public:
    HeadlessChartViewHost(const TextMeasurer& measurer, int rows, int columns);

    // The reference lasts until the next RecreateGrid, which replaces the layout behind it.
    GridLayout& Grid() override { return *grid_; }
    void RecreateGrid(int rows, int columns) override;
    void SetGridRedraw(bool on) override { redraw_ = on; }
    void RefreshGrid() override { ++refreshes_; }
    void EndGridEdit() override { ++editEnds_; }
    void GoToGridCell(int row, int column) override;
    // Requests nest: on, on, off leaves a depth of 1, and a balanced sequence returns to 0.
    void ShowWaitCursor(bool on) override { waitDepth_ += on ? 1 : -1; }
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    void SetControlBarText(const std::string& text) override { barText_ = text; }
    void ActivateView() override { ++activations_; }
    void InvalidateView() override { ++invalidations_; }
    void CloseView() override { closed_ = true; }
    void AddRecentFile(const std::string& path) override { recentFiles_.push_back(path); }
    // Keeps the bare pointer without owning the row, so it may be followed only while the row
    // exists.
    void ShowRecordsView(Row* row) override { recordsAsked_.push_back(row); }

    bool IsRedrawOn() const { return redraw_; }
    int Refreshes() const { return refreshes_; }
    int EditEnds() const { return editEnds_; }
    int WaitDepth() const { return waitDepth_; }
    const std::string& Caption() const { return caption_; }
    const std::string& BarText() const { return barText_; }
    int Activations() const { return activations_; }
    int Invalidations() const { return invalidations_; }
    bool IsClosed() const { return closed_; }
    int GridsMade() const { return gridsMade_; }
    const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
    // The rows the records window was asked for, in order.
    const std::vector<Row*>& RecordsAsked() const { return recordsAsked_; }

private:
    // Held by reference and used again for each new grid, so the measurer must outlive the host.
    const TextMeasurer& measurer_;
    std::unique_ptr<GridLayout> grid_;
    bool redraw_ = true;
    int refreshes_ = 0;
    int editEnds_ = 0;
    int waitDepth_ = 0;
    std::string caption_;
    std::string barText_;
    int activations_ = 0;
    int invalidations_ = 0;
    bool closed_ = false;
    // Starts at 1 for the grid the constructor makes; two calls of RecreateGrid bring it to 3.
    int gridsMade_ = 1;
    std::vector<std::string> recentFiles_;
    std::vector<Row*> recordsAsked_;
};
