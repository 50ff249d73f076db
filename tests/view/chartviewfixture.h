#pragma once
// The chart view on a real chart document (the application, INI file and headless user
// interface of ViewChartTest): a small chart written as a chart file of the test's own and
// opened (so every edit goes to a working copy), a headless host with a
// fixed-pitch grid, and fingerprints of the model and of what the working copy holds, to
// compare a chart after edits and their undoing with the chart before.
//
// The chart: columns "Title 0" .. (tag "TI", "F1", ...), one of them with the sub-columns "A"
// and "B" when asked for; rows whose cells read "r<row> c<column>"; one picture (number 1).

#include "chart/cells/chartcell.h"
#include "chart/document/chartdoc.h"
#include "chart/file/chartdocheader.h"
#include "chart/file/chartfilecopy.h"
#include "chart/model/chartmodelhost.h"
#include "chart/sections/columnsection.h"
#include "chart/sections/databasesection.h"
#include "chart/sections/documentsection.h"
#include "chart/sections/fontsection.h"
#include "chart/sections/imagesection.h"
#include "chart/sections/rowsection.h"
#include "records/definitions/dbinformation.h"
#include "records/files/filehelpers.h"
#include "records/images/imageowner.h"
#include "records/images/imagereflist.h"
#include "fixedmeasurer.h"
#include "viewcharttest.h"
#include "view/chartview/chartview.h"
#include "view/chartview/headlesschartviewhost.h"
#include "view/undo/undolist.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <map>
#include <memory>
#include <string>

struct ChartViewChartShape {
    int rows = 4;
    int columns = 3;
    // The column (model index) whose cells hold sub-tables of two sub-columns; -1 for none.
    int subTableColumn = -1;
};

class ChartViewTest : public ViewChartTest {
protected:
    class FileImageOwner : public ImageOwner {
    public:
        ChartFileInput* ChartFile() override { return file; }
        ChartDocHeader* file = nullptr;
    };

    void TearDown() override
    {
        view_.reset();
        host_.reset();
        doc_.reset();
        ViewChartTest::TearDown();
    }

    // Writes the chart, opens it and sets the view up on it (ViewChartTest::OpenChart, for
    // charts of other columns, is hidden by it).
    void OpenChart(const ChartViewChartShape& shape = {})
    {
        const std::string path = WriteChartFile(shape);
        doc_ = std::make_unique<ChartDoc>();
        ASSERT_TRUE(doc_->Open(0, path.c_str()));
        host_ = std::make_unique<HeadlessChartViewHost>(measurer_, doc_->GetRows().Count(), doc_->GetColumns().Count());
        view_ = std::make_unique<ChartView>(*doc_, *host_);
        view_->SetupWindow();
    }

    std::string WriteChartFile(const ChartViewChartShape& shape)
    {
        const std::string path = folder_.File("chart.chp");
        FileImageOwner owner;
        FontList fonts(false);
        DBInfoList databases;
        ColumnList columns;
        RowList rows;
        ImageRefList images(&owner);
        databases.AddNew()->SetDBCode("WPIDS");
        databases.GetAt(0)->SetDBName("Patent index");
        for (int c = 0; c < shape.columns; ++c) {
            ColumnSpec spec;
            spec.tag = c == 0 ? "TI" : "F" + std::to_string(c);
            spec.title = "Title " + std::to_string(c);
            if (c == shape.subTableColumn)
                spec.title += "\n50\tA\t60\tB";
            spec.width = 100 + c;
            columns.AddColumn(std::make_unique<Column>(spec, c, c))->SetOccurrences(shape.rows);
        }
        for (int r = 0; r < shape.rows; ++r) {
            auto row = std::make_unique<Row>();
            row->SetRecordKey(r + 1);
            for (int c = 0; c < shape.columns; ++c)
                row->AddTextCell(("r" + std::to_string(r) + " c" + std::to_string(c)).c_str());
            rows.AddRow(std::move(row));
        }
        std::string workingCopy;
        {
            ChartDocHeader header;
            owner.file = &header;
            AddPicture(images, 40, 30);
            DocumentSection document;
            document.title = "Chart title";
            PgData page;
            DateTime created;
            created.SetDate(5, 3, 2024);
            document.pageSetup = &page;
            document.created = &created;
            document.saved = &created;
            document.third = &created;
            document.recordCount = shape.rows;
            EXPECT_TRUE(WriteDocumentSection(header, document));
            EXPECT_TRUE(WriteFonts(header, fonts, true));
            EXPECT_TRUE(WriteDatabases(header, databases, true));
            EXPECT_TRUE(WriteAllColumns(header, columns));
            EXPECT_TRUE(WriteAllRows(header, rows));
            EXPECT_TRUE(NewImageTable(header, images.Count()));
            for (int n = 1; n <= images.Count(); ++n) {
                EXPECT_TRUE(AppendImageData(header, *images.GetImage(n)));
                WriteImageEntry(header, *images.GetImage(n), n - 1);
            }
            EXPECT_TRUE(header.FlushChart(true));
            owner.file = nullptr;
            workingCopy = header.Path();
        }
        EXPECT_TRUE(CopyChartFile(workingCopy.c_str(), path.c_str(), false));
        RemoveFile(workingCopy.c_str());
        return path;
    }

    static void AddPicture(ImageRefList& images, int width, int height)
    {
        QImage pixels(width, height, QImage::Format_Mono);
        pixels.fill(0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixels.save(&buffer, "PNG");
        ImageReference* image = images.AddNew();
        image->LoadFromMemory(std::vector<std::uint8_t>(png.begin(), png.end()), "PNG");
    }

    // --- Reading back

    static std::string CellFingerprint(const ChartCell* cell)
    {
        if (!cell)
            return "-";
        std::string f = "k" + std::to_string(cell->GetKind()) + "h" + std::to_string(cell->GetHighlight());
        if (cell->IsImageCell())
            return f + "i" + std::to_string(cell->GetImageNumber());
        const CellEntryList* entries = cell->GetEntryList();
        for (int e = 0; entries && e < entries->Count(); ++e) {
            const CellEntry* entry = entries->GetEntry(e);
            // A stored entry always has a text: an absent one reads back as empty.
            f += "[" + std::string(entry->GetText() ? entry->GetText() : "") + "/f" + std::to_string(entry->GetFont())
                + "/j" + std::to_string(entry->GetJustify()) + "]";
        }
        return f;
    }

    static std::string RowFingerprint(const Row& row)
    {
        std::string f = "key" + std::to_string(row.GetRecordKey()) + (row.IsVisible() ? "v" : "h") + "db"
            + std::to_string(row.GetDatabaseIndex()) + "url" + row.GetStoredUrl();
        for (int k = 0; k < row.GetCellCount(); ++k)
            f += "|" + CellFingerprint(row.GetCell(k));
        return f;
    }

    static std::string ColumnFingerprint(const Column& column)
    {
        std::string f = std::string(column.GetTag() ? column.GetTag() : "<null>") + "/"
            + (column.GetTitle() ? column.GetTitle() : "<null>") + "/w" + std::to_string(column.GetWidth()) + "/id"
            + std::to_string(column.GetColumnId()) + (column.IsVisible() ? "/v" : "/h") + "/s"
            + std::to_string(column.GetSortType()) + "/o" + std::to_string(column.GetOccurrences());
        if (const ColumnList* subs = column.GetSubColumns())
            for (int j = 0; j < subs->Count(); ++j)
                f += "{" + ColumnFingerprint(*subs->GetColumn(j)) + "}";
        return f;
    }

    // The model: rows and columns in list order, the title.
    std::map<std::string, std::string> ModelFingerprint()
    {
        std::map<std::string, std::string> f;
        for (int r = 0; r < doc_->GetRows().Count(); ++r)
            f["row/" + std::to_string(r)] = RowFingerprint(*doc_->GetRows().GetRow(r));
        for (int c = 0; c < doc_->GetColumns().Count(); ++c)
            f["column/" + std::to_string(c)] = ColumnFingerprint(*doc_->GetColumns().GetColumn(c));
        f["title"] = doc_->GetChartTitle() ? doc_->GetChartTitle() : "<null>";
        return f;
    }

    // The working copy read back through the section readers, in the same form.
    std::map<std::string, std::string> WorkingCopyFingerprint()
    {
        std::map<std::string, std::string> f;
        ChartDocHeader& header = *doc_->GetChartFile();
        for (int r = 0; r < doc_->GetRows().Count(); ++r) {
            StoredRow stored = ReadRow(header, r);
            f["row/" + std::to_string(r)] = stored.row && stored.complete ? RowFingerprint(*stored.row) : "<unreadable>";
        }
        ColumnList columns;
        ReadColumns(header, columns);
        for (int c = 0; c < columns.Count(); ++c)
            f["column/" + std::to_string(c)] = ColumnFingerprint(*columns.GetColumn(c));
        auto title = ReadChartTitle(header);
        f["title"] = title ? *title : "<null>";
        return f;
    }

    // --- Shortcuts

    // Hides a row or a column as the layout operations do: in the model and the working copy.
    void HideRow(int row)
    {
        doc_->GetRows().GetRow(row)->SetVisible(false);
        doc_->WriteRowAt(row);
        ASSERT_TRUE(doc_->FlushChart());
        view_->RebuildDisplay();
    }
    void HideColumn(int column)
    {
        doc_->GetColumns().GetColumn(column)->SetVisible(false);
        doc_->WriteColumn(doc_->GetColumns().GetColumn(column), column);
        ASSERT_TRUE(doc_->FlushChart());
        view_->RebuildDisplay();
    }

    const char* Text(int row, int column)
    {
        const Column* c = doc_->GetColumns().GetColumn(column);
        const CellEntry* entry = doc_->GetRows().GetCellEntry(row, c->GetColumnId(), 0);
        return entry ? entry->GetText() : nullptr;
    }
    ChartCell* Cell(int row, int column)
    {
        return doc_->GetRows().GetCell(row, doc_->GetColumns().GetColumn(column)->GetColumnId());
    }
    GridLayout& Grid() { return host_->Grid(); }
    std::string UndoText() { return view_->UndoMenuText(false); }
    std::string RedoText() { return view_->UndoMenuText(true); }
    int UndoCount() { return view_->GetUndoList()->Count(); }
    int RedoCount() { return view_->GetRedoList()->Count(); }
    // Selects a block of visible cells.
    void SelectBlock(int top, int left, int bottom, int right)
    {
        Grid().StartSelection({HitKind::kCell, top, left});
        Grid().ExtendSelection(bottom, right);
    }

    FixedMeasurer measurer_;
    std::unique_ptr<ChartDoc> doc_;
    std::unique_ptr<HeadlessChartViewHost> host_;
    std::unique_ptr<ChartView> view_;
};
