#pragma once
// The exports of a chart: the chart walk's visitors for tab-delimited text and CSV (text/),
// HTML (html/) and RTF (rtf/), the record text they share with the printouts and the record
// view (recordtext/), and the dialogs that run them (ui/). ExportTarget is what the exports
// need of the chart being exported; the chart document's adapter provides it.

#include "chart/visitor/chartvisitor.h"
#include "export/html/htmlchartvisitor.h"

#include <string>

class ImageRefList;

class ExportTarget {
public:
    virtual ~ExportTarget() = default;

    virtual ChartWalkSource WalkSource() = 0;
    virtual HtmlChartContext HtmlContext() = 0;
    virtual ImageRefList* Images() = 0;
    virtual int VisibleRowCount() = 0;
    virtual bool HasImages() = 0;
};

// What the exports remember while the program runs, not in the settings file: the range of
// the last RTF export (0 all, 1 current, 2 from/to).
struct ExportMemory {
    int rtfRangeKind = 1;
    int rtfFirst = 1;
    int rtfLast = -1; // -1: "last"
};
