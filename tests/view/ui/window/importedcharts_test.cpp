// Imported charts opened in a chart window as the user opens a new chart. Records that carry
// pictures (an STN CAplus transcript in RTF with a structure diagram, a PatBase XML export
// zipped with its front-page images) show them in their picture cells at the pictures' height;
// a patent table's sub-columns open wide enough to read. The window's pictures are saved in
// the test's temporary folder.

#include "analysis/registeranalysissteps.h"
#include "chart/cells/chartcell.h"
#include "chart/document/chartdoc.h"
#include "chart/import/importchoices.h"
#include "chart/import/importer.h"
#include "chart/import/newchartopener.h"
#include "chart/model/chartmodelhost.h"
#include "platform/gifpicture.h"
#include "platform/gxapp.h"
#include "platform/headlessui.h"
#include "platform/zipbuilder.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/document/recordstreamables.h"
#include "records/files/filehelpers.h"
#include "records/images/imagereference.h"
#include "testfolder.h"
#include "view/celllayout/imagecellinfo.h"
#include "view/grid/gridlayout.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/window/chartviewwindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

std::filesystem::path Fixture(const std::string& name)
{
    return std::filesystem::path(GX_FIXTURES_DIR) / name;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The new chart opened as the application opens it.
class OpenedChart : public NewChartOpener {
public:
    bool OpenNewChart(const std::filesystem::path& path) override
    {
        document = std::make_unique<ChartDoc>();
        return document->Open(0, path.string().c_str());
    }
    std::unique_ptr<ChartDoc> document;
};

// A benzene ring: a hexagon with an inner circle, drawn black on white.
QImage Structure(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 3));
    const QPointF c(width / 2.0, height / 2.0);
    const double r = std::min(width, height) * 0.42;
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i)
        hexagon << c + QPointF(r * std::cos(i * M_PI / 3), r * std::sin(i * M_PI / 3));
    painter.drawPolygon(hexagon);
    painter.drawEllipse(c, r * 0.55, r * 0.55);
    painter.drawLine(c + QPointF(r, 0), c + QPointF(r * 1.15, 0));
    return picture;
}

class ImportedChartTest : public testing::Test {
protected:
    void SetUp() override
    {
        ini_ = folder_.File("grallix.ini");
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        RegisterRecordStreamables();
        RegisterChartModelStreamables();
        static const bool registered = [] {
            if (ReaderRegistry::Instance().Count() == 0)
                RegisterReaders();
            RegisterAnalysisSteps();
            return true;
        }();
        (void)registered;
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        index_ = std::make_unique<DBDefinitionMap>(std::filesystem::path(GX_RESOURCES_DIR) / "definitions");
    }
    void TearDown() override
    {
        window_.reset();
        opened_.document.reset();
        index_.reset();
        services_.reset();
        app_.reset();
    }

    // Imports the file and shows the new chart in a chart window.
    ChartViewWindow& ImportAndShow(const std::filesystem::path& input)
    {
        AcceptingImportChoices accept;
        Importer importer(*index_, opened_, accept);
        EXPECT_TRUE(importer.ImportMain(input));
        EXPECT_TRUE(opened_.document);
        window_ = std::make_unique<ChartViewWindow>(*opened_.document);
        window_->resize(900, 600);
        window_->show();
        window_->Setup();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        QApplication::processEvents();
        return *window_;
    }

    // The model position of the first picture cell holding a picture: its row and column.
    std::pair<int, int> FirstPicture()
    {
        ChartDoc& doc = *opened_.document;
        for (int r = 0; r < doc.GetRows().Count(); ++r)
            for (int c = 0; c < doc.GetColumns().Count(); ++c) {
                const ChartCell* cell = doc.GetRows().GetCell(r, doc.GetColumns().GetColumn(c)->GetColumnId());
                if (cell && cell->IsImageCell() && cell->GetImageNumber() > 0)
                    return {r, c};
            }
        return {-1, -1};
    }

    // Brings the picture's column into view, takes the window's picture (saved as name) and
    // checks what the user sees of the picture cell: the picture's height and its ink.
    void ExpectPictureShown(const char* name, int minimumHeight)
    {
        const auto [row, column] = FirstPicture();
        ASSERT_GE(row, 0) << "the import made no picture cell";
        ChartPalette& palette = window_->Palette();
        GridLayout& grid = palette.layout();
        int visibleColumn = 0;
        while (visibleColumn < grid.VisibleColumnCount() && grid.ModelColumn(visibleColumn) != column)
            ++visibleColumn;
        palette.GoToCell(0, visibleColumn);
        QApplication::processEvents();
        const QImage picture = window_->grab().toImage();
        const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
        EXPECT_TRUE(picture.save(QString::fromStdString(path.string()))) << path;

        const auto* cell = dynamic_cast<const ImageCellInfo*>(grid.Find(row, column));
        ASSERT_NE(cell, nullptr) << "the grid holds a picture cell there";
        ASSERT_NE(cell->GetImage(), nullptr);
        const GridRect r = grid.GetCellRect(row, column);
        ASSERT_GT(r.Width(), 20);
        const int width = grid.Column(column).GetSize();
        const int expected = cell->GetImage()->GetScaledHeight(width - 14) + 14;
        EXPECT_EQ(cell->GetMeasured().height, expected) << "the picture's scaled height plus 14";
        EXPECT_GE(r.Height(), expected) << "the row is at least as high as its picture";
        EXPECT_GE(expected, minimumHeight) << "taller than a line of text";
        const QPoint origin = palette.viewport()->mapTo(window_.get(), QPoint(0, 0));
        int dark = 0;
        for (int y = r.top + 7; y < r.bottom - 7; ++y)
            for (int x = r.left + 7; x < r.right - 7; ++x)
                dark += qGray(picture.pixel(origin.x() + x, origin.y() + y)) < 100;
        EXPECT_GT(dark, 40) << "the picture's ink is drawn in its cell";
    }

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::unique_ptr<DBDefinitionMap> index_;
    OpenedChart opened_;
    std::unique_ptr<ChartViewWindow> window_;
};

TEST_F(ImportedChartTest, AnStnCaplusTranscriptShowsItsStructureDiagram)
{
    ImportAndShow(Fixture("endtoend/stn_caplus_structure_large.rtf"));
    ExpectPictureShown("imported-stn-caplus-structure.png", 60);
}

TEST_F(ImportedChartTest, AZippedPatBaseExportShowsItsFrontPagePicture)
{
    const std::filesystem::path zip = folder_.Path() / "patbase.zip";
    WriteZip(zip, {{"patbase.xml", FileBytes(Fixture("xml/patbase.xml"))},
                   {"EP1566512.gif", testpictures::GifOf(Structure(160, 120))}});
    ImportAndShow(zip);
    ExpectPictureShown("imported-patbase-zip.png", 60);
}

// The patent table of a CAplus record: the definition gives its sub-columns widths in
// characters; the chart opens with the patent number's sub-column wide enough for it.
TEST_F(ImportedChartTest, APatentTableOpensWithReadableSubColumns)
{
    ChartViewWindow& window = ImportAndShow(Fixture("endtoend/stn_caplus_patenttable.txt"));
    GridLayout& grid = window.Palette().layout();
    int table = -1;
    for (int c = 0; c < grid.ModelColumnCount() && table < 0; ++c)
        if (const auto* header = static_cast<const ColInfo*>(grid.Find(-1, c)); header && header->HasSubColumns())
            table = c;
    ASSERT_GE(table, 0) << "the chart has a column with sub-columns";
    const ColInfo& header = grid.Column(table);
    ASSERT_GE(header.SubColumnCount(), 2);
    EXPECT_EQ(header.FindSubThing(0)->GetText(), "Patent No");
    grid.Layout();
    const auto* cell = dynamic_cast<const CellInfo*>(grid.Find(0, table));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->HasSubTable());
    const std::string number(cell->FieldText(cell->SubLines().at(0).fields.at(0)));
    EXPECT_EQ(number, "WO 2004035123");
    const int needed = window.Palette().measurer().Measure(number, cell->GetFont(), 0, false).width;
    EXPECT_GE(header.FindSubThing(0)->GetSize() - 2 - cell->LeftInset() - cell->RightInset(), needed)
        << "the patent number fits its sub-column on one line";
    int visibleColumn = 0;
    while (visibleColumn < grid.VisibleColumnCount() && grid.ModelColumn(visibleColumn) != table)
        ++visibleColumn;
    window.Palette().GoToCell(0, visibleColumn);
    QApplication::processEvents();
    const QImage picture = window.grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdString((std::filesystem::temp_directory_path() / "imported-patent-table.png").string())));
}

} // namespace
