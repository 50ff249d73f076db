#pragma once
// Helpers of the combining tests: charts imported from STN sessions and kept open as the
// application keeps them, edited the way the chart view writes its edits (at once, into the
// working copy), combined with a Merger and the combined chart opened as the application
// opens it; and the combined chart written down by the column tag of each cell.

#include "importtesting.h"

#include "chart/combine/merger.h"
#include "chart/document/chartinfo.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace combinetest {

using importtest::Fixture;

// Keeps every chart an import opens.
class KeptCharts : public NewChartOpener {
public:
    bool OpenNewChart(const std::filesystem::path& path) override
    {
        auto document = std::make_unique<ChartDoc>();
        if (!document->Open(0, path.string().c_str()))
            return false;
        documents.push_back(std::move(document));
        return true;
    }
    std::vector<std::unique_ptr<ChartDoc>> documents;
};

class CombineTest : public importtest::ImportTest {
protected:
    void TearDown() override
    {
        combined_.reset();
        kept_.documents.clear();
        importtest::ImportTest::TearDown();
    }

    // The chart imported from the fixture, left open.
    ChartDoc& ImportChart(const std::string& fixture)
    {
        AcceptingImportChoices accept;
        Importer importer(*index_, kept_, accept);
        EXPECT_TRUE(importer.ImportMain(Fixture(fixture))) << MessagesText();
        EXPECT_FALSE(kept_.documents.empty());
        return *kept_.documents.back();
    }

    // A user column titled title, with text in the rows whose accession number is given;
    // written into the working copy as the chart view writes a new column and its cells.
    static void AddUserColumn(ChartDoc& chart, const char* title,
                              const std::vector<std::pair<std::string, std::string>>& texts)
    {
        std::unique_ptr<Column> made = chart.NewUserColumn(true);
        made->SetTitle(title);
        Column* column = chart.AddColumn(std::move(made));
        column->CreateCells(&chart.GetRows());
        for (const auto& [accession, text] : texts) {
            Row* row = RowOf(chart, accession);
            ASSERT_NE(row, nullptr) << accession;
            row->GetCell(column->GetColumnId())->GetEntry(0)->SetText(text.c_str());
        }
        chart.WriteColumns(true);
        chart.WriteRows(true);
        ASSERT_TRUE(chart.FlushChart());
    }

    // The row whose record has that accession number; null when none has.
    static Row* RowOf(ChartDoc& chart, const std::string& accession)
    {
        for (int r = 0; r < chart.GetRows().Count(); ++r) {
            Row* row = chart.GetRows().GetRow(r);
            std::unique_ptr<TagDoc> record = chart.GetRowRecord(*row);
            if (record && accession == record->GetAccession())
                return row;
        }
        return nullptr;
    }

    // Combines the charts in this order; the combined chart opened as the application opens
    // a new chart, or null (with the merger's error in error_).
    ChartDoc* Combine(const std::vector<ChartDoc*>& charts, const MergeOptions& options = {})
    {
        std::vector<std::unique_ptr<ChartInfo>> infos;
        std::vector<const ChartInfo*> list;
        for (ChartDoc* chart : charts) {
            infos.push_back(chart->GetChartSummary());
            list.push_back(infos.back().get());
        }
        Merger merger(options);
        if (!merger.Combine(list, nullptr)) {
            error_ = merger.ErrorText();
            return nullptr;
        }
        resultPath_ = merger.GetResultPath();
        combined_ = std::make_unique<ChartDoc>();
        if (!combined_->Open(0, resultPath_.c_str()))
            return nullptr;
        return combined_.get();
    }

    // The first entry's text of the row's cell in the column of that tag.
    static std::string Cell(ChartDoc& chart, const Row& row, const std::string& tag)
    {
        const Column* column = chart.GetColumns().FindByTag(tag.c_str());
        EXPECT_NE(column, nullptr) << tag;
        return column ? importtest::CellText(row, column->GetColumnId()) : "(no column)";
    }
    static const ChartCell* CellOf(ChartDoc& chart, const Row& row, const std::string& tag)
    {
        const Column* column = chart.GetColumns().FindByTag(tag.c_str());
        return column ? row.GetCell(column->GetColumnId()) : nullptr;
    }

    KeptCharts kept_;
    std::unique_ptr<ChartDoc> combined_;
    std::string resultPath_;
    std::string error_;
};

} // namespace combinetest
