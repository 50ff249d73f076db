#pragma once
// Opens the windows that a chart window shows beside itself: the records window and the two
// picture windows. They live in MDI children of the application's frame, so the application
// provides this and the chart window only asks for them.

#include <string>

class ChartViewWindow;
class Row;

class SideViewOpener {
public:
    virtual ~SideViewOpener() = default;

    // The records window of chart at row (null: no row). An open one is brought to the front
    // and moved to row; otherwise one is made.
    virtual void ShowRecords(ChartViewWindow& chart, Row* row) = 0;
    // The browser of the rows' pictures, at row; brought to the front when open.
    virtual void ShowPublisherImages(ChartViewWindow& chart, Row* row) = 0;
    // The window of one picture of a cell: its image number (0: none), the displayed row
    // (1-based) and the column's title; an open one is retargeted.
    virtual void ShowCellImage(ChartViewWindow& chart, int imageNumber, int displayRow,
                               const std::string& columnTitle) = 0;
};
