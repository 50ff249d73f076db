#pragma once
// Helpers of the chart import tests: one input file imported through Importer with the
// definitions that come with the program, the new chart opened through the chart document,
// and the chart written down the way the tests expect it: one "tag|title|width|visible" line
// per column and one list of cell texts per row ("[image n]" for a picture cell).

#include "analysis/registeranalysissteps.h"
#include "chart/cells/cellentry.h"
#include "chart/cells/chartcell.h"
#include "chart/document/chartdoc.h"
#include "chart/import/importer.h"
#include "platform/headlessui.h"
#include "platform/paths.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/document/recordstreamables.h"
#include "records/images/imagereference.h"
#include "chartmodeltesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace importtest {

inline std::filesystem::path ShippedDefinitions()
{
    return std::filesystem::path(GX_RESOURCES_DIR) / "definitions";
}

inline std::filesystem::path Fixture(const std::string& name)
{
    return std::filesystem::path(GX_FIXTURES_DIR) / name;
}

inline void RegisterOnce()
{
    static const bool registered = [] {
        if (ReaderRegistry::Instance().Count() == 0)
            RegisterReaders();
        RegisterAnalysisSteps();
        return true;
    }();
    (void)registered;
}

// The new chart as the tests write it down.
struct Chart {
    std::vector<std::string> columns;           // "tag|title|width|visible"
    std::vector<std::vector<std::string>> rows; // cell texts in column order
    std::vector<int> recordKeys;
    int images = 0;
};

inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The position of the column of that tag, or the column count when there is none.
inline std::size_t ColumnOf(const Chart& chart, const std::string& tag)
{
    std::size_t at = 0;
    while (at < chart.columns.size() && chart.columns[at].rfind(tag + "|", 0) != 0)
        ++at;
    return at;
}

inline std::string CellText(const Row& row, int columnId)
{
    const ChartCell* cell = row.GetCell(columnId);
    if (!cell)
        return "(none)";
    if (cell->IsImageCell())
        return "[image]";
    const CellEntry* entry = cell->GetEntry(0);
    return entry && entry->GetText() ? entry->GetText() : "";
}

// Opens the new chart as the application does, keeps the document open and writes it down.
class ChartCapture : public NewChartOpener {
public:
    bool OpenNewChart(const std::filesystem::path& path) override
    {
        ++opened;
        document = std::make_unique<ChartDoc>();
        if (!document->Open(0, path.string().c_str()))
            return false;
        ColumnList& columns = document->GetColumns();
        for (int i = 0; i < columns.Count(); ++i) {
            const Column* c = columns.GetColumn(i);
            chart.columns.push_back(std::string(c->GetTag() ? c->GetTag() : "") + "|" +
                                    (c->GetTitle() ? c->GetTitle() : "") + "|" +
                                    std::to_string(c->GetWidth()) + "|" +
                                    (c->IsVisible() ? "1" : "0"));
        }
        RowList& rows = document->GetRows();
        for (int r = 0; r < rows.Count(); ++r) {
            const Row* row = rows.GetRow(r);
            std::vector<std::string> cells;
            for (int i = 0; i < columns.Count(); ++i)
                cells.push_back(CellText(*row, columns.GetColumn(i)->GetColumnId()));
            chart.rows.push_back(std::move(cells));
            chart.recordKeys.push_back(row->GetRecordKey());
        }
        chart.images = document->GetImages().Count();
        return true;
    }

    int opened = 0;
    Chart chart;
    std::unique_ptr<ChartDoc> document;
};

class ImportTest : public ChartModelTest {
protected:
    void SetUp() override
    {
        ChartModelTest::SetUp();
        RegisterRecordStreamables();
        RegisterOnce();
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        index_ = std::make_unique<DBDefinitionMap>(ShippedDefinitions());
    }
    void TearDown() override
    {
        capture_.document.reset();
        index_.reset();
        services_.reset();
        ChartModelTest::TearDown();
    }

    bool Import(const std::filesystem::path& path, ImportChoices* choices = nullptr)
    {
        AcceptingImportChoices accept;
        Importer importer(*index_, capture_, choices ? *choices : accept);
        const bool ok = importer.ImportMain(path);
        charted_ = importer.Charted();
        attempted_ = importer.Attempted();
        lostPictures_ = importer.LostPictures();
        return ok;
    }

    std::string MessagesText() const
    {
        std::string text;
        for (const HeadlessMessage& m : ui_->Messages())
            text += m.caption + ": " + m.text + "\n";
        return text;
    }

    // The files of the per-user temporary folder whose names start with prefix.
    static int TempFilesStartingWith(const std::string& prefix)
    {
        int count = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(UserTempFolder(), ec))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                ++count;
        return count;
    }

    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::unique_ptr<DBDefinitionMap> index_;
    ChartCapture capture_;
    int charted_ = 0;
    int attempted_ = 0;
    int lostPictures_ = 0;
};

} // namespace importtest
