#pragma once
// A small chart built through the chart model for the export tests: columns by title (a
// title "A\n100\ta1\t80\ta2" makes sub-columns), rows of cells with one or more entries.

#include "chart/cells/chartcell.h"
#include "chart/columns/column.h"
#include "chart/rows/row.h"
#include "chart/visitor/chartvisitor.h"

#include <memory>
#include <string>
#include <vector>

class TestChart {
public:
    Column* AddColumn(const std::string& title, const std::string& tag)
    {
        ColumnSpec spec;
        spec.title = title;
        spec.tag = tag;
        return columns.AddColumn(std::make_unique<Column>(spec, columns.Count(), 0));
    }

    // One row; each cell's entries are given as a list of texts.
    Row* AddRow(const std::vector<std::vector<std::string>>& cells)
    {
        auto row = std::make_unique<Row>();
        for (const auto& entries : cells) {
            ChartCell* cell = row->GetCells()->AddCell();
            for (const auto& text : entries)
                cell->AddEntry(text.c_str(), 1);
        }
        return rows.AddRow(std::move(row));
    }

    ChartWalkSource Source()
    {
        ChartWalkSource source;
        source.columns = &columns;
        source.rows = &rows;
        return source;
    }

    ColumnList columns;
    RowList rows;
};
