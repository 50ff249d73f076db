/*
 * Carries a chart from a plain description to printed pixels. A PrintChart holds texts and widths;
 * OpenChart has Write turn it into a file and opens that file as a ChartDoc, which the fixture
 * owns until TearDown. A test then wraps the document in a ChartPrintout and hands it to LayOut,
 * which supplies page size and resolution, or to PrintToImage, which adds a painter and draws one
 * page. SetUp has to come before the first chart, since it creates the application object and
 * registers the streamable types.
 */
#pragma once
// The chart printout tests: the application object on an INI file of the test's own, the
// user interface played headless, and charts of the test's design written to disk as an
// import writes them and opened as chart documents. Pages are printed into images at a
// printer resolution of 100 dpi on a letter page (8.5 x 11 inches).

#include "chart/columns/column.h"
#include "chart/document/chartdoc.h"
#include "chart/file/chartdocheader.h"
#include "chart/file/chartfilecopy.h"
#include "chart/fonts/font.h"
#include "chart/model/chartmodelhost.h"
#include "chart/rows/row.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/rowsection.h"
#include "export/print/chartprintout.h"
#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "records/definitions/dbinfolist.h"
#include "records/definitions/dbinformation.h"
#include "records/document/recordstreamables.h"
#include "records/files/filehelpers.h"
#include "testfolder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct PrintColumn {
    std::string title; // "Title\n60\tSub one\t40\tSub two" makes sub-columns
    int width = 100;
};

struct PrintChart {
    std::vector<PrintColumn> columns;
    std::vector<std::vector<std::string>> rows; // one text per column
    // Write spreads the rows over the databases with a remainder by their number, so a chart with
    // rows needs at least one code here.
    std::vector<std::string> databases = {"WPIDS"};
    std::string title = "Printed chart";
};

class PrintChartTest : public testing::Test {
protected:
    static constexpr int kDpi = 100;
    static QSize LetterPage() { return {850, 1100}; }

    void SetUp() override
    {
        ini_ = folder_.File("grallix.ini");
        // The INI file exists and is empty before gxApp gets its path, so each test starts without
        // stored settings.
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        RegisterChartModelStreamables();
        RegisterRecordStreamables();
        auto ui = std::make_unique<HeadlessUi>();
        // ui_ only borrows the object, and its address has to be taken before the move below
        // empties the local pointer.
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
    }
    void TearDown() override
    {
        // This is the reverse order of SetUp: the documents go while the services and the
        // application object are still there.
        documents_.clear();
        services_.reset();
        app_.reset();
    }

    // Columns of equal width titled "C1", "C2", ...; rows of short texts.
    static PrintChart EvenChart(int columns, int width, int rows)
    {
        PrintChart chart;
        for (int c = 0; c < columns; ++c)
            chart.columns.push_back({"C" + std::to_string(c + 1), width});
        for (int r = 0; r < rows; ++r) {
            std::vector<std::string> texts;
            for (int c = 0; c < columns; ++c)
                texts.push_back("r" + std::to_string(r + 1) + "c" + std::to_string(c + 1));
            chart.rows.push_back(texts);
        }
        return chart;
    }

    // The returned reference stays valid when further charts are opened, because the vector holds
    // pointers and only those move when it grows. Failures are reported with EXPECT_TRUE because
    // the ASSERT macros need a function that returns void.
    ChartDoc& OpenChart(const PrintChart& chart)
    {
        // The number of documents opened so far keeps the file names apart: chart0.chp, then
        // chart1.chp.
        const std::string path = folder_.File("chart" + std::to_string(documents_.size()) + ".chp");
        EXPECT_TRUE(Write(path, chart));
        auto doc = std::make_unique<ChartDoc>();
        EXPECT_TRUE(doc->Open(0, path.c_str())) << "error " << doc->LastError();
        documents_.push_back(std::move(doc));
        return *documents_.back();
    }

    // Lays the printout out for the letter page, as the print loop does before printing.
    static void LayOut(ChartPrintout& printout, QSize page = LetterPage())
    {
        // No painter is set here; page size and resolution are enough to get the page list and the
        // sizes.
        PrintParams params;
        params.pageSize = page;
        params.dpiX = params.dpiY = kDpi;
        printout.SetPrintParams(params);
    }

    // One page printed into an image of the page's size.
    static QImage PrintToImage(ChartPrintout& printout, int page, QSize size = LetterPage())
    {
        QImage image(size, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and the tests compare the unprinted ones with
        // white.
        image.fill(Qt::white);
        QPainter painter(&image);
        PrintParams params;
        params.painter = &painter;
        params.pageSize = size;
        params.dpiX = params.dpiY = kDpi;
        printout.SetPrintParams(params);
        printout.PrintPage(page, QRect(QPoint(0, 0), size), 0);
        // The painter has to let go of the image before the image is returned.
        painter.end();
        return image;
    }

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::vector<std::unique_ptr<ChartDoc>> documents_;

private:
    static bool Write(const std::string& path, const PrintChart& chart)
    {
        FontList fonts(false);
        DBInfoList databases;
        for (const std::string& code : chart.databases) {
            DBInformation* db = databases.AddNew();
            db->SetDBCode(code.c_str());
            db->SetDBName((code + " database").c_str());
        }
        ColumnList columns;
        for (std::size_t c = 0; c < chart.columns.size(); ++c) {
            ColumnSpec spec;
            spec.tag = "T" + std::to_string(c + 1);
            spec.title = chart.columns[c].title;
            spec.width = chart.columns[c].width;
            columns.AddColumn(std::make_unique<Column>(spec, static_cast<int>(c), static_cast<int>(c)));
        }
        RowList rows;
        for (std::size_t r = 0; r < chart.rows.size(); ++r) {
            auto row = std::make_unique<Row>();
            row->SetRecordKey(static_cast<int>(r) + 1);
            row->SetDatabaseIndex(static_cast<int>(r % chart.databases.size()));
            // A row with fewer texts than there are columns is filled up with empty cells, and
            // texts beyond the last column are ignored.
            for (std::size_t c = 0; c < chart.columns.size(); ++c)
                row->AddTextCell(c < chart.rows[r].size() ? chart.rows[r][c].c_str() : "");
            rows.AddRow(std::move(row));
        }
        std::string workingCopy;
        bool ok = true;
        {
            // The enclosing block ends the header's life before its working file is copied and
            // removed, so only the path is carried out of it.
            ChartDocHeader header;
            DocumentSection doc;
            doc.title = chart.title.c_str();
            doc.recordCount = 0;
            ok = WriteDocumentSection(header, doc);
            // The call stands before && ok, so the remaining sections are still written after a
            // failure, while a single failure is enough to return false.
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
};
