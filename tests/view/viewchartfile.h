#pragma once
// A chart file of the test's (or benchmark's) own design, written as an import writes it:
// the columns given (tag, title, sort type and rank, visibility) and one text cell per column
// in every row. The chart view tests open it through ChartDoc, so that every operation runs on
// a real working copy.

#include "chart/columns/column.h"
#include "chart/file/chartdocheader.h"
#include "chart/file/chartfilecopy.h"
#include "chart/fonts/font.h"
#include "chart/rows/row.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/rowsection.h"
#include "records/definitions/dbinfolist.h"
#include "records/definitions/dbinformation.h"
#include "records/files/filehelpers.h"

#include <memory>
#include <string>
#include <vector>

struct ViewColumn {
    std::string tag;
    std::string title;
    int sortType = 1;
    int sortRank = 0;
    bool visible = true;
    int occurrences = 0; // the rows with content, as an import counts them
};

using ViewRows = std::vector<std::vector<std::string>>;

// Writes the chart to path; false when a write failed. The chart's database is "WPIDS".
inline bool WriteViewChart(const std::string& path, const std::vector<ViewColumn>& columnSpecs,
                           const ViewRows& rowTexts)
{
    FontList fonts(false);
    DBInfoList databases;
    DBInformation* db = databases.AddNew();
    db->SetDBCode("WPIDS");
    db->SetDBName("Patent index");
    ColumnList columns;
    for (std::size_t c = 0; c < columnSpecs.size(); ++c) {
        ColumnSpec spec;
        spec.tag = columnSpecs[c].tag;
        spec.title = columnSpecs[c].title;
        spec.width = 100;
        spec.sortType = columnSpecs[c].sortType;
        spec.sortRank = columnSpecs[c].sortRank;
        spec.visible = columnSpecs[c].visible ? 1 : 0;
        columns.AddColumn(std::make_unique<Column>(spec, static_cast<int>(c), static_cast<int>(c)))
            ->SetOccurrences(columnSpecs[c].occurrences);
    }
    RowList rows;
    for (std::size_t r = 0; r < rowTexts.size(); ++r) {
        auto row = std::make_unique<Row>();
        row->SetRecordKey(static_cast<int>(r) + 1);
        for (std::size_t c = 0; c < columnSpecs.size(); ++c)
            row->AddTextCell(c < rowTexts[r].size() ? rowTexts[r][c].c_str() : "");
        rows.AddRow(std::move(row));
    }
    std::string workingCopy;
    bool ok = true;
    {
        ChartDocHeader header;
        DocumentSection doc;
        doc.title = "View test chart";
        doc.recordCount = 0;
        ok = WriteDocumentSection(header, doc);
        ok = WriteFonts(header, fonts, true) && ok;
        ok = WriteDatabases(header, databases, true) && ok;
        ok = WriteAllColumns(header, columns) && ok;
        ok = WriteAllRows(header, rows) && ok;
        ok = header.FlushChart(true) && ok;
        workingCopy = header.Path();
    }
    ok = CopyChartFile(workingCopy.c_str(), path.c_str(), false) && ok;
    RemoveFile(workingCopy.c_str());
    return ok;
}
