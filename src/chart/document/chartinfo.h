#pragma once
// ChartInfo: the short description of an open chart that the combine dialog lists and the
// combining of charts reads (ChartDoc::GetChartSummary).

#include <string>

class ChartDocHeader;

struct ChartInfo {
    ChartDocHeader* chartFile = nullptr; // the open chart's container, owned by its document
    std::string path;                    // the document path (empty for an untitled chart)
    std::string title;                   // the chart title
    std::string databaseNames;           // "Combined" for several databases
    std::string databaseCode;            // empty unless the chart has one database
    int visibleRows = 0;
    int images = 0;
    int kind = 0;                        // the picture the combine dialog shows
};
