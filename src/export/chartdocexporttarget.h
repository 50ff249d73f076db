#pragma once
// ChartDocExportTarget: what the exports need of a chart, read from an open chart document:
// the walk over its columns, rows and records, the page title (its databases and its chart
// title), fonts, colour scheme and pictures, and the number of visible rows.

#include "export/exporttarget.h"

class ChartDoc;

class ChartDocExportTarget : public ExportTarget {
public:
    explicit ChartDocExportTarget(ChartDoc& chart) : chart_(chart) {}

    ChartWalkSource WalkSource() override;
    HtmlChartContext HtmlContext() override;
    ImageRefList* Images() override;
    int VisibleRowCount() override;
    bool HasImages() override;

    // The page title: the database names in the chart-title form, ": " when there are any,
    // then the chart title.
    std::string Title() const;

private:
    ChartDoc& chart_;
};
