#pragma once
// What the chart view needs of the window that shows it. The view (ChartView) keeps the
// chart's editing logic, its undo lists and the grid's descriptors in step with the model
// without any window of its own; the chart window answers these requests with its grid
// widget, control bar and MDI child, and tests answer them with HeadlessChartViewHost.

#include <string>

class GridLayout;
class Row;

class ChartViewHost {
public:
    virtual ~ChartViewHost() = default;

    // The grid's descriptors, shown rows and columns, current cell and selection. The grid can
    // be replaced (RecreateGrid), so the view asks for it each time instead of keeping it.
    virtual GridLayout& Grid() = 0;
    // Replaces the grid by a fresh one sized for rows and columns of the chart.
    virtual void RecreateGrid(int rows, int columns) = 0;
    // Painting of the grid off while a batch of descriptor changes runs, and on again.
    virtual void SetGridRedraw(bool on) = 0;
    // Repaints the grid after descriptors changed outside a rebuild.
    virtual void RefreshGrid() = 0;
    // Closes the in-place editor as if the user had left it: a changed text reaches the view
    // (ChartView::SetCellText) before this returns. Nothing happens when no edit is open.
    virtual void EndGridEdit() = 0;
    // Brings a cell (visible indices) into view and makes it current.
    virtual void GoToGridCell(int row, int column) = 0;

    // The wait cursor while long work runs; on and off come in pairs.
    virtual void ShowWaitCursor(bool on) = 0;
    // The caption of the view's frame and the text of its control bar.
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetControlBarText(const std::string& text) = 0;
    // Brings the view's frame to the front (before the save question of its chart).
    virtual void ActivateView() = 0;
    // Repaints the whole view (after the chart was reverted).
    virtual void InvalidateView() = 0;
    // The document goes away: the view's frame closes.
    virtual void CloseView() = 0;
    // The chart at path (a chart with a file) goes to the front of the recent-file list.
    virtual void AddRecentFile(const std::string& path) { (void)path; }
    // The records window of the chart at row (null: no row): an open one comes to the front
    // and moves to row, otherwise one opens. A window that cannot show records ignores it.
    virtual void ShowRecordsView(Row* row) { (void)row; }
};
