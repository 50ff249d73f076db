#pragma once
// The chart window's tests: a small chart written as a chart file of the test's own, opened
// as a chart document and shown in a chart window, with the user-interface services played
// from a script.

#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "chart/manager/gxdocmanager.h"
#include "chart/model/chartmodelhost.h"
#include "platform/headlessui.h"
#include "records/document/recordstreamables.h"
#include "testfolder.h"
#include "view/viewchartfile.h"
#include "view/ui/window/chartviewwindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ChartWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterRecordStreamables();
        RegisterChartModelStreamables();
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        path_ = WriteChart();
    }

    std::string WriteChart()
    {
        const std::string path = folder_.File("chart.chp");
        EXPECT_TRUE(WriteViewChart(path, {{"TI", "Title"}, {"PA", "Assignee"}, {"PD", "Date"}},
                                   {{"row 0 col 0", "first line\nsecond line 0", "20040330"},
                                    {"row 1 col 0", "first line\nsecond line 1", "20040429"},
                                    {"row 2 col 0", "first line\nsecond line 2", "20050101"},
                                    {"row 3 col 0", "first line\nsecond line 3", "20060101"}}));
        return path;
    }

    // The chart opened and shown in a set-up window.
    ChartViewWindow& Open()
    {
        document_ = manager_.OpenChart(path_);
        EXPECT_TRUE(document_);
        window_ = std::make_unique<ChartViewWindow>(*document_);
        window_->resize(700, 400);
        window_->show();
        window_->Setup();
        return *window_;
    }

    static std::string CellText(ChartDoc& doc, int row, int column)
    {
        const CellEntry* entry = doc.GetRows().GetRow(row)->GetCellEntry(doc.GetColumns().GetColumn(column)->GetColumnId(), 0);
        return entry && entry->GetText() ? entry->GetText() : std::string{};
    }

    TestFolder folder_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::string path_;
    GxDocManager manager_;
    std::unique_ptr<ChartDoc> document_;
    std::unique_ptr<ChartViewWindow> window_;
};
