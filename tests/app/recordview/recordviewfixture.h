/*
 * Sets up a main frame, a definition index and a chart opener before a test and takes them down in
 * a fixed order after it. WriteDrugChart builds a chart in memory, writes it section by section to
 * a working copy and copies that into the test folder; its path then goes to OpenChartFile. The
 * functions that open a chart return the last window the opener knows, and OpenRecords runs the
 * command on such a window and looks for the result in the frame. Messages raised on the way
 * collect in the HeadlessUi behind ui_.
 */
#pragma once
// The records window driven as the user reaches it: the main frame offscreen, charts opened by
// the program's opener (an STN answer set imported with the definitions that come with the
// program, or a chart file of "ADRD" drug records written with the test's own definition
// file), the Records command run on the chart window, and the records window found among the
// frame's MDI children.

#include "analysis/registeranalysissteps.h"
#include "app/files/chartdocumentopener.h"
#include "app/frame/commandtable.h"
#include "app/frame/gxmainframe.h"
#include "app/recordview/sourceview.h"
#include "app/richtext/richtextcontrol.h"
#include "chart/document/chartdoc.h"
#include "chart/file/chartdocheader.h"
#include "chart/file/chartfilecopy.h"
#include "chart/model/chartmodelhost.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/recordsection.h"
#include "chart/sections/rowsection.h"
#include "platform/headlessui.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/definitions/databasedefinition.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/document/recordstreamables.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/files/filehelpers.h"
#include "testfolder.h"
#include "view/chartview/chartview.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/window/chartviewwindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One drug of the "ADRD" chart: its fields (tag, value) in the record, its name the row's title.
struct DrugRecord {
    // The order here is the order of the items in the record. If a tag occurs twice, the record
    // gets both items, but the row's cell keeps the last value.
    std::vector<std::pair<std::string, std::string>> fields;
};

// A derived fixture that overrides SetUp has to call this one first, because frame_, opener_ and
// ui_ are null until it has run.
class RecordViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // These two calls are repeated for every test, while the static initialiser below runs
        // once per process.
        RegisterRecordStreamables();
        RegisterChartModelStreamables();
        static const bool registered = [] {
            // Readers are added only to an empty registry, so one that was filled earlier in the
            // process does not get them twice.
            if (ReaderRegistry::Instance().Count() == 0)
                RegisterReaders(ReaderRegistry::Instance());
            RegisterAnalysisSteps();
            return true;
        }();
        (void)registered;
        auto ui = std::make_unique<HeadlessUi>();
        // The plain pointer is taken before the move hands the object over to ScopedUiServices; it
        // must not be used once services_ is reset.
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        frame_ = std::make_unique<GxMainFrame>(QStringLiteral("Grallix"), commands_, std::string{});
        frame_->resize(1100, 700);
        frame_->show();
        index_ = std::make_unique<DBDefinitionMap>(std::filesystem::path(GX_RESOURCES_DIR) / "definitions");
        // The lambda reads frame_ at the time of the call, so after frame_.reset() it would return
        // null.
        opener_ = std::make_unique<ChartDocumentOpener>([this] { return frame_.get(); });
        opener_->SetDefinitionIndex(index_.get());
    }
    void TearDown() override
    {
        // The opener goes first, while the frame and the definition index it was given still
        // exist. Pending events then run with the frame alive, and the UI services go last, so
        // that a message raised during the closing still finds them.
        opener_.reset();
        QApplication::processEvents();
        frame_.reset();
        index_.reset();
        services_.reset();
    }

    // The chart of an STN answer set of six bibliographic files, imported.
    ChartViewWindow* ImportAnswerSet(const char* fixture = "endtoend/stn_bibliographic.txt")
    {
        // A failed import gives null, which the tests check before they use the chart.
        if (!opener_->ImportFile(std::string(GX_FIXTURES_DIR) + "/" + fixture))
            return nullptr;
        return LastChart();
    }

    ChartViewWindow* OpenChartFile(const std::string& path)
    {
        if (!opener_->OpenChart(path))
            return nullptr;
        return LastChart();
    }

    // Pending events are handled first, then the back of the opener's list is taken as the newest
    // chart. Null means that no chart window is open.
    ChartViewWindow* LastChart()
    {
        QApplication::processEvents();
        const std::vector<ChartViewWindow*> windows = opener_->Windows();
        return windows.empty() ? nullptr : windows.back();
    }

    // The Records command of chart at displayed row (the grid's current row).
    SourceView* OpenRecords(ChartViewWindow& chart, int displayRow = 0)
    {
        // The grid has to move before the command runs, because the command opens the records at
        // the grid's current row.
        chart.Palette().GoToCell(displayRow, 0);
        chart.RunCommand(ChartCmd::Records);
        QApplication::processEvents();
        return RecordsWindow();
    }

    // Returns the first match, since the cast gives null for chart windows. It cannot tell whether
    // a second records window exists; RecordsWindowCount does that.
    SourceView* RecordsWindow() const
    {
        for (QMdiSubWindow* child : frame_->MdiArea()->subWindowList())
            if (auto* view = qobject_cast<SourceView*>(child->widget()))
                return view;
        return nullptr;
    }

    int RecordsWindowCount() const
    {
        int count = 0;
        // The comparison binds tighter than the addition, so a records window adds 1 and another
        // child adds 0.
        for (QMdiSubWindow* child : frame_->MdiArea()->subWindowList())
            count += qobject_cast<SourceView*>(child->widget()) != nullptr;
        return count;
    }

    static QString ShownText(const SourceView& view);

    // A chart file of drugs of the database "ADRD" (its definition tests/fixtures/recordview/
    // DBADRD.DEF), titled title; columns TI, PH and CO.
    std::string WriteDrugChart(const std::vector<DrugRecord>& drugs, const std::string& title = "Pipeline review")
    {
        const std::string path = folder_.File("drugs.chp");
        std::unique_ptr<DBInformation> definition = LoadDatabaseDefinition(
            std::string(GX_FIXTURES_DIR) + "/recordview/DBADRD.DEF");
        // ASSERT_NE would return without a value, which a function returning a string cannot do;
        // hence EXPECT_NE and a return of its own.
        EXPECT_NE(definition, nullptr);
        if (!definition)
            return path;
        FontList fonts(false);
        DBInfoList databases;
        databases.AddIfNew(definition);
        ColumnList columns;
        const char* tags[] = {"TI", "PH", "CO"};
        for (int c = 0; c < 3; ++c) {
            ColumnSpec spec;
            spec.tag = tags[c];
            // The result of FindByTag is used directly, so the definition has to contain TI, PH
            // and CO.
            spec.title = databases.GetAt(0)->GetTagTable()->FindByTag(tags[c])->name;
            spec.width = 120;
            columns.AddColumn(std::make_unique<Column>(spec, c, c));
        }
        RowList rows;
        std::vector<std::unique_ptr<TagDoc>> records;
        for (std::size_t r = 0; r < drugs.size(); ++r) {
            auto record = std::make_unique<TagDoc>();
            record->SetAccession(("ADRD-" + std::to_string(r + 1)).c_str());
            for (const auto& [tag, value] : drugs[r].fields)
                record->AddItem(std::make_unique<TagItem>(tag.c_str(), value.c_str()));
            auto row = std::make_unique<Row>();
            // Keys count from 1: the drug at index 0 gets key 1 and accession "ADRD-1", while its
            // record is written below with index 0.
            row->SetRecordKey(static_cast<int>(r) + 1);
            // Cells follow the order of tags, as the columns do. A drug without the field still
            // gets a cell, an empty one, so the later cells stay under their columns.
            for (const char* tag : tags) {
                std::string cell;
                for (const auto& [field, value] : drugs[r].fields)
                    if (field == tag)
                        cell = value;
                row->AddTextCell(cell.c_str());
            }
            rows.AddRow(std::move(row));
            records.push_back(std::move(record));
        }
        std::string workingCopy;
        {
            // The header lives in this inner block and is destroyed before the file is copied;
            // only the path of the working copy leaves the block.
            ChartDocHeader header;
            DocumentSection document;
            document.title = title.c_str();
            document.recordCount = static_cast<int>(records.size());
            EXPECT_TRUE(WriteDocumentSection(header, document));
            EXPECT_TRUE(WriteFonts(header, fonts, true));
            EXPECT_TRUE(WriteDatabases(header, databases, true));
            EXPECT_TRUE(WriteAllColumns(header, columns));
            EXPECT_TRUE(WriteAllRows(header, rows));
            for (std::size_t i = 0; i < records.size(); ++i)
                EXPECT_TRUE(WriteRecord(header, records[i].get(), static_cast<int>(i)));
            // The flush comes after the last section and before the copy, so that the copied file
            // contains everything written.
            EXPECT_TRUE(header.FlushChart(true));
            workingCopy = header.Path();
        }
        EXPECT_TRUE(CopyChartFile(workingCopy.c_str(), path.c_str(), false));
        RemoveFile(workingCopy.c_str());
        return path;
    }

    TestFolder folder_;
    // Not owned here: services_ holds the object.
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    // Passed to the frame's constructor; being declared ahead of frame_, it is built before the
    // frame and destroyed after it.
    CommandTable commands_;
    std::unique_ptr<GxMainFrame> frame_;
    std::unique_ptr<DBDefinitionMap> index_;
    std::unique_ptr<ChartDocumentOpener> opener_;
};

// Defined in a header outside the class, so it needs inline to let several test files include it
// without clashing at link time.
inline QString RecordViewTest::ShownText(const SourceView& view)
{
    return view.Text().toPlainText();
}
