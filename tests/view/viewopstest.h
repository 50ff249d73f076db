#pragma once
// Tests of the chart view's operations: charts written to disk and opened, each shown in a
// chart view on a headless host, with helpers to select cells as the user does and to take a
// chart's cells as they stand in the model and in its working copy read back.

#include "chart/cells/cellentry.h"
#include "fixedmeasurer.h"
#include "view/chartview/chartview.h"
#include "view/chartview/headlesschartviewhost.h"
#include "view/grid/gridlayout.h"
#include "viewcharttest.h"

#include <memory>
#include <string>
#include <vector>

// One open chart shown in a view.
struct OpenView {
    OpenView(ChartDoc& document, const TextMeasurer& measurer)
        : doc(document), host(measurer, document.GetRows().Count(), document.GetColumns().Count()), view(document, host)
    {
        view.SetupWindow();
    }
    // Selects from one cell to another (shown rows and columns) as a drag of the mouse does.
    void Select(int top, int left, int bottom, int right)
    {
        GridLayout& grid = host.Grid();
        grid.SetCurrentCell(top, left);
        grid.StartSelection(GridHit{HitKind::kCell, top, left});
        grid.ExtendSelection(bottom, right);
    }
    void SelectCell(int row, int column) { Select(row, column, row, column); }

    ChartDoc& doc;
    HeadlessChartViewHost host;
    ChartView view;
};

class ViewOpsTest : public ViewChartTest {
protected:
    OpenView& Show(ChartDoc& document)
    {
        views_.push_back(std::make_unique<OpenView>(document, measurer_));
        return *views_.back();
    }
    void TearDown() override
    {
        views_.clear();
        ViewChartTest::TearDown();
    }

    // Every cell as "text" or "#<image number>", row by row, hidden ones included.
    static std::vector<std::vector<std::string>> TextsOf(ChartDoc& document)
    {
        std::vector<std::vector<std::string>> cells;
        for (int r = 0; r < document.GetRows().Count(); ++r) {
            cells.emplace_back();
            for (int c = 0; c < document.GetColumns().Count(); ++c) {
                const ChartCell* cell = document.GetRows().GetCell(r, document.GetColumns().GetColumn(c)->GetColumnId());
                if (!cell) {
                    cells.back().push_back("(none)");
                } else if (cell->IsImageCell()) {
                    cells.back().push_back("#" + std::to_string(cell->GetImageNumber()));
                } else {
                    const CellEntry* entry = cell->GetEntry(0);
                    cells.back().push_back(entry && entry->GetText() ? entry->GetText() : "");
                }
            }
        }
        return cells;
    }
    // The same of the chart's working copy, read back into a document of its own.
    std::vector<std::vector<std::string>> StoredCells(ChartDoc& document)
    {
        return TextsOf(*ReadBack(document, "stored" + std::to_string(++readBacks_) + ".chp"));
    }
    // Undoes and redoes the newest step, checking model and working copy at each end.
    void ExpectUndoRedo(OpenView& open, const std::vector<std::vector<std::string>>& before)
    {
        const auto after = TextsOf(open.doc);
        open.view.PerformUndo(ChartView::kUndoing);
        EXPECT_EQ(TextsOf(open.doc), before);
        EXPECT_EQ(StoredCells(open.doc), before);
        open.view.PerformUndo(ChartView::kRedoing);
        EXPECT_EQ(TextsOf(open.doc), after);
        EXPECT_EQ(StoredCells(open.doc), after);
    }

    FixedMeasurer measurer_;
    std::vector<std::unique_ptr<OpenView>> views_;
    int readBacks_ = 0;
};
