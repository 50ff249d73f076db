#pragma once
// A chart view test: the application object on an INI file of the test's own, the user
// interface played headless (every message box recorded), and charts of the test's design
// written to disk and opened as chart documents.

#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "chart/model/chartmodelhost.h"
#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "records/document/recordstreamables.h"
#include "testfolder.h"
#include "viewchartfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ViewChartTest : public testing::Test {
protected:
    void SetUp() override
    {
        ini_ = folder_.File("grallix.ini");
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        RegisterChartModelStreamables();
        RegisterRecordStreamables();
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    void TearDown() override
    {
        documents_.clear();
        services_.reset();
        app_.reset();
    }

    void WriteIni(const std::string& text) const { WriteFileBytes(ini_, text); }

    // The chart written under name and opened; the test keeps it until its end.
    ChartDoc& OpenChart(const std::vector<ViewColumn>& columns, const ViewRows& rows,
                        const std::string& name = "chart.chp")
    {
        const std::string path = folder_.File(name);
        EXPECT_TRUE(WriteViewChart(path, columns, rows));
        auto doc = std::make_unique<ChartDoc>();
        EXPECT_TRUE(doc->Open(0, path.c_str())) << "error " << doc->LastError();
        documents_.push_back(std::move(doc));
        return *documents_.back();
    }

    // A fresh document on the chart's working copy as it stands now: what was written.
    std::unique_ptr<ChartDoc> ReadBack(ChartDoc& document, const std::string& name = "copy.chp")
    {
        EXPECT_TRUE(document.FlushChart());
        const std::string path = folder_.File(name);
        EXPECT_TRUE(CopyChartFile(document.GetChartFile()->Path().c_str(), path.c_str(), false));
        auto copy = std::make_unique<ChartDoc>();
        EXPECT_TRUE(copy->Open(0, path.c_str())) << "error " << copy->LastError();
        return copy;
    }

    // The text of the first entry of each row's cell for the column id, in row order.
    static std::vector<std::string> ColumnTexts(ChartDoc& document, int columnId)
    {
        std::vector<std::string> texts;
        RowList& rows = document.GetRows();
        for (int r = 0; r < rows.Count(); ++r) {
            const CellEntry* entry = rows.GetCellEntry(r, columnId, 0);
            texts.push_back(entry && entry->GetText() ? entry->GetText() : "");
        }
        return texts;
    }

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::vector<std::unique_ptr<ChartDoc>> documents_;
};
