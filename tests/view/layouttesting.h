#pragma once
// A chart for the layout tests: the sample chart written as a chart file in a test folder of
// its own and opened as a document on its working copy, the application object on an INI
// file of the test's own, message boxes answered from a script, and the working copy read
// back through a second document.

#include "chart/document/chartdoc.h"
#include "chart/file/chartfilecopy.h"
#include "chart/samplechart.h"
#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "records/document/recordstreamables.h"
#include "records/files/filehelpers.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class LayoutChartTest : public testing::Test {
protected:
    void SetUp() override
    {
        ini_ = folder_.File("grallix.ini");
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        RegisterRecordStreamables();
        RegisterChartModelStreamables();
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    void TearDown() override
    {
        doc_.reset();
        services_.reset();
        app_.reset();
    }

    // Opens a sample chart of rows x columns as doc_.
    void OpenChart(int rows = 4, int columns = 3)
    {
        SampleChart chart(rows, columns);
        const std::string path = folder_.File("chart.chp");
        std::string workingCopy;
        {
            ChartDocHeader header;
            ASSERT_TRUE(chart.WriteAll(header));
            chart.owner.file = nullptr;
            workingCopy = header.Path();
        }
        ASSERT_TRUE(CopyChartFile(workingCopy.c_str(), path.c_str(), false));
        RemoveFile(workingCopy.c_str());
        doc_ = std::make_unique<ChartDoc>();
        ASSERT_TRUE(doc_->Open(0, path.c_str()));
    }

    // The chart as its working copy holds it now, opened from a copy of it.
    std::unique_ptr<ChartDoc> ReadBack()
    {
        EXPECT_TRUE(doc_->GetChartFile()->FlushChart(true));
        const std::string copy = folder_.File("readback" + std::to_string(++readBacks_) + ".chp");
        EXPECT_TRUE(CopyChartFile(doc_->GetWorkingPath().c_str(), copy.c_str(), false));
        auto again = std::make_unique<ChartDoc>();
        EXPECT_TRUE(again->Open(0, copy.c_str()));
        return again;
    }

    // Row titles (first line of column id 0) in list order; hidden rows in brackets.
    static std::vector<std::string> RowTitles(ChartDoc& doc)
    {
        std::vector<std::string> titles;
        for (int i = 0; i < doc.GetRows().Count(); ++i) {
            const Row* row = doc.GetRows().GetRow(i);
            const std::string title = row->GetTitle() ? row->GetTitle() : "";
            titles.push_back(row->IsVisible() ? title : "[" + title + "]");
        }
        return titles;
    }
    // Column titles in list order; hidden columns in brackets.
    static std::vector<std::string> ColumnTitles(ChartDoc& doc)
    {
        std::vector<std::string> titles;
        for (int i = 0; i < doc.GetColumns().Count(); ++i) {
            const Column* column = doc.GetColumns().GetColumn(i);
            const std::string title = column->GetTitle() ? column->GetTitle() : "";
            titles.push_back(column->IsVisible() ? title : "[" + title + "]");
        }
        return titles;
    }

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::unique_ptr<ChartDoc> doc_;
    int readBacks_ = 0;
};
