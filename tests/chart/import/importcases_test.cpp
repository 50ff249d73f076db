// Import cases end to end, each read back from the new chart through the chart document:
// pictures taken from a ZIP export, cell texts cut at their limits, a file holding a
// database the program does not know beside one it knows, CSV and HTML exports, databases of
// one group sharing columns, and an initial template that orders the columns.
#include "importtesting.h"
#include "platform/gifpicture.h"
#include "platform/imagingpictures.h"
#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "platform/zipbuilder.h"
#include "records/files/filehelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using importtest::ColumnOf;
using importtest::FileBytes;
using importtest::Fixture;
using importtest::ImportTest;
using Strings = std::vector<std::string>;

// The cell of the row in the column of that tag; the test fails when there is none.
std::string Cell(const importtest::Chart& chart, std::size_t row, const std::string& tag)
{
    const std::size_t column = ColumnOf(chart, tag);
    EXPECT_LT(column, chart.columns.size()) << tag;
    EXPECT_LT(row, chart.rows.size());
    if (column >= chart.columns.size() || row >= chart.rows.size())
        return "(no cell)";
    return chart.rows[row][column];
}

// A PatBase export in a ZIP with the front-page picture of its first family: the picture
// comes from the archive into the chart's image table and the family's picture cell.
TEST_F(ImportTest, APatBaseZipExportBringsItsPicturesIntoTheChart)
{
    const std::filesystem::path zip = folder_.Path() / "patbase.zip";
    const QImage front = testpictures::Pattern(40, 24, 5);
    const std::string gif = testpictures::GifOf(front);
    WriteZip(zip, {{"patbase.xml", FileBytes(Fixture("xml/patbase.xml"))}, {"EP1566512.gif", gif}});
    ASSERT_TRUE(Import(zip)) << MessagesText();
    const importtest::Chart& chart = capture_.chart;
    ASSERT_EQ(chart.rows.size(), 2u);
    EXPECT_EQ(Cell(chart, 0, "AN"), "25730142");
    EXPECT_EQ(Cell(chart, 0, "TI"), "Door hinge with self-closing damper");
    EXPECT_EQ(Cell(chart, 1, "TI"), "Drawer slide");
    EXPECT_EQ(Cell(chart, 0, "IMG"), "[image]");
    EXPECT_EQ(Cell(chart, 1, "IMG"), "");
    ASSERT_EQ(chart.images, 1);
    EXPECT_EQ(capture_.document->GetRows().GetRow(0)->GetImageNumber(), 1);
    EXPECT_EQ(capture_.document->GetRows().GetRow(1)->GetImageNumber(), 0);

    ImageReference* image = capture_.document->GetImage(1);
    ASSERT_NE(image, nullptr);
    const std::optional<QImage> stored = image->GetDibAtZoom(100);
    ASSERT_TRUE(stored);
    // The store keeps pictures two-coloured, their width padded with white to 32 pixels.
    ASSERT_EQ(stored->width(), 64);
    ASSERT_EQ(stored->height(), front.height());
    int differing = 0;
    for (int y = 0; y < front.height(); ++y)
        for (int x = 0; x < stored->width(); ++x) {
            const bool dark = x < front.width() && qGray(front.pixel(x, y)) < 128;
            differing += (qGray(stored->pixel(x, y)) < 128) != dark;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(lostPictures_, 0);
    EXPECT_TRUE(ui_->Messages().empty()) << MessagesText();
}

// Twenty inventors and an abstract of 120 words: the inventors keep their first 14 lines, the
// abstract ends at the last sentence before its 75th word; both carry the marker.
TEST_F(ImportTest, LongCellTextsAreCutAtTheirLimits)
{
    ASSERT_TRUE(Import(Fixture("endtoend/stn_caplus_longtexts.txt"))) << MessagesText();
    const importtest::Chart& chart = capture_.chart;
    ASSERT_EQ(chart.rows.size(), 1u);
    EXPECT_EQ(Cell(chart, 0, "IN"),
              "Albers, Jan\r\nBauer, Eva\r\nConti, Luca\r\nDahl, Nils\r\nEder, Karl\r\n"
              "Fink, Maria\r\nGross, Otto\r\nHahn, Petra\r\nIser, Rolf\r\nJung, Sara\r\n"
              "Klein, Timo\r\nLang, Ulla\r\nMoser, Vera\r\nNagel, Willi [CONT.]");
    std::string abstract;
    for (const char* subject : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta",
                                "Theta", "Iota", "Kappa", "Lambda", "Mu"})
        abstract += std::string(subject) + " compounds inhibit the kinase strongly. ";
    EXPECT_EQ(Cell(chart, 0, "AB"), abstract + "[CONT.]");
    EXPECT_EQ(Cell(chart, 0, "TI"), "Kinase inhibitors of the Greek-letter series and their use");
}

TEST_F(ImportTest, TheCutFollowsTheBuilderSettings)
{
    WriteIni("[Builder]\nTruncateNumLines=3\nTruncateNumWords=10\nTruncateMoreText=(more)\n");
    ASSERT_TRUE(Import(Fixture("endtoend/stn_caplus_longtexts.txt"))) << MessagesText();
    EXPECT_EQ(Cell(capture_.chart, 0, "IN"), "Albers, Jan\r\nBauer, Eva\r\nConti, Luca (more)");
    EXPECT_EQ(Cell(capture_.chart, 0, "AB"),
              "Alpha compounds inhibit the kinase strongly. (more)");
}

// INSPEC has no definition: Import Options lists it as unsupported, and only the CAplus
// answers become rows, in their input order.
TEST_F(ImportTest, AnUnsupportedDatabaseBesideASupportedOneIsLeftOut)
{
    class Record : public AcceptingImportChoices {
    public:
        bool ConfirmImport(const std::vector<std::string>& lines) override
        {
            shown = lines;
            return true;
        }
        Strings shown;
    } choices;
    ASSERT_TRUE(Import(Fixture("endtoend/stn_caplus_unsupported.txt"), &choices)) << MessagesText();
    EXPECT_EQ(choices.shown,
              (Strings{"1 record: CAplus", "1 record: INSPEC (Unsupported database)",
                       "1 record: CAplus"}));
    const importtest::Chart& chart = capture_.chart;
    ASSERT_EQ(chart.rows.size(), 2u);
    EXPECT_EQ(ColumnOf(chart, "#DBNAME"), chart.columns.size());
    EXPECT_EQ(Cell(chart, 0, "AN"), "2004:401122");
    EXPECT_EQ(Cell(chart, 0, "TI"), "Viscous damping fluids for furniture hinges");
    EXPECT_EQ(Cell(chart, 1, "AN"), "2003:998877");
    EXPECT_EQ(Cell(chart, 1, "AU"), "Weber, Ute");
    EXPECT_EQ(chart.recordKeys, (std::vector<int>{1, 2}));
    EXPECT_EQ(capture_.document->GetDatabases().Count(), 1);
    EXPECT_EQ(charted_, 2);
    EXPECT_TRUE(ui_->Messages().empty()) << MessagesText();
}

// A spreadsheet that names no database: its key column finds the patent list definition.
TEST_F(ImportTest, ACsvExportBecomesAChart)
{
    ASSERT_TRUE(Import(Fixture("csv/spreadsheet_utf8.csv"))) << MessagesText();
    const importtest::Chart& chart = capture_.chart;
    ASSERT_EQ(chart.rows.size(), 2u);
    EXPECT_EQ(Cell(chart, 0, "PNUM"), "US6712345B1");
    EXPECT_EQ(Cell(chart, 0, "TI"), "Pyrazole derivatives as \"p38\" kinase inhibitors");
    EXPECT_EQ(Cell(chart, 0, "IN"), "M\xFCller, Hans\r\nRossi, Marco");
    EXPECT_EQ(Cell(chart, 0, "AB"), "Compounds of formula (I) inhibit p38. They treat inflammation.");
    EXPECT_EQ(Cell(chart, 1, "PNUM"), "EP1412345A1");
    EXPECT_EQ(Cell(chart, 1, "AB"), "");
    EXPECT_STREQ(capture_.document->GetDatabase(0)->GetDBCode(), "PATL");
}

TEST_F(ImportTest, AnHtmlTableExportBecomesAChart)
{
    ASSERT_TRUE(Import(Fixture("html/pharmaprojects.htm"))) << MessagesText();
    const importtest::Chart& chart = capture_.chart;
    ASSERT_EQ(chart.rows.size(), 2u);
    EXPECT_EQ(Cell(chart, 0, "AN"), "31234");
    EXPECT_EQ(Cell(chart, 0, "DN"), "NP-101");
    EXPECT_EQ(Cell(chart, 0, "CO"), "Nordpharm AG");
    EXPECT_EQ(Cell(chart, 1, "ST"), "Preclinical");
    EXPECT_EQ(Cell(chart, 1, "CO"), "Rossi Pharma SpA");
}

// With a groups file that puts CAplus and MEDLINE into one group, their titles, authors and
// sources share columns under the group's tags; fields of one database keep their own.
TEST_F(ImportTest, DatabasesOfOneGroupShareTheirMappedColumns)
{
    WriteFileBytes((folder_.Path() / "patent.gdf").string(),
                   "GROUP LITERATURE\r\nCONTAINS CABS MEDL\r\n"
                   "COLUMN TI = CABS/TI MEDL/TI\r\nCOLUMN AU = CABS/AU MEDL/AU\r\n"
                   "COLUMN SO = CABS/SO MEDL/SO\r\nEND\r\n");
    ASSERT_TRUE(Import(Fixture("endtoend/stn_caplus_medline.txt"))) << MessagesText();
    const importtest::Chart& chart = capture_.chart;
    ASSERT_EQ(chart.rows.size(), 2u);
    EXPECT_EQ(Cell(chart, 0, "#DBNAME"), "CAplus");
    EXPECT_EQ(Cell(chart, 1, "#DBNAME"), "MEDLINE");
    EXPECT_EQ(Cell(chart, 0, "/LITERATURE/TI"), "Aspirin resistance of platelets in diabetic patients");
    EXPECT_EQ(Cell(chart, 1, "/LITERATURE/TI"), "Platelet function testing during aspirin therapy.");
    EXPECT_EQ(Cell(chart, 0, "/LITERATURE/AU"), "Berg, Lars\r\nHolm, Eva");
    EXPECT_EQ(Cell(chart, 1, "/LITERATURE/AU"), "Smith J\r\nJones M");
    EXPECT_EQ(Cell(chart, 1, "/LITERATURE/SO"), "Lancet, (2004 Aug 7) 364 (9433) 512-9.");
    // Unmapped fields stay the database's own: MEDLINE's controlled terms, CAplus's number.
    EXPECT_EQ(Cell(chart, 0, "%MEDL/CT"), "");
    EXPECT_EQ(Cell(chart, 1, "%MEDL/CT").rfind("Aspirin: TU, therapeutic use\r\nBlood Platelets: DE, drug effects\r\nHumans", 0), 0u);
    EXPECT_EQ(Cell(chart, 0, "%CABS/DN"), "141:612233");
    EXPECT_EQ(Cell(chart, 1, "%CABS/DN"), "");
    EXPECT_EQ(ColumnOf(chart, "TI"), chart.columns.size()); // no column of the bare tag
    EXPECT_EQ(capture_.document->GetDatabases().Count(), 2);
}

// Without the groups file the same two databases keep separate columns.
TEST_F(ImportTest, DatabasesWithoutAGroupKeepTheirOwnColumns)
{
    ASSERT_TRUE(Import(Fixture("endtoend/stn_caplus_medline.txt"))) << MessagesText();
    const importtest::Chart& chart = capture_.chart;
    ASSERT_EQ(chart.rows.size(), 2u);
    EXPECT_EQ(Cell(chart, 0, "#DBNAME"), "CAplus");
    EXPECT_EQ(ColumnOf(chart, "/LITERATURE/TI"), chart.columns.size());
}

// The initial template the user picks orders the new chart's columns and sets their widths.
TEST_F(ImportTest, AChosenTemplateOrdersTheNewChartsColumns)
{
    const std::filesystem::path folder = folder_.Path() / "template";
    std::filesystem::create_directories(folder);
    {
        ChartTemplate made;
        made.SetDatabase("CABS");
        made.SetTitle("Source first");
        for (const auto& [tag, width] : {std::pair{"SO", 300}, {"TI", 250}, {"AN", 90}}) {
            TemplateColumn column;
            column.tag = tag;
            column.width = width;
            made.AddColumn(column);
        }
        ASSERT_EQ(TemplateLibrary(folder).SaveNewTemplate(made), TemplateLibrary::kSaved);
    }
    TemplateLibrary::Destroy();
    class Choose : public AcceptingImportChoices {
    public:
        bool ChooseTemplate(const std::string& key, const std::vector<const CTCdbase_entry*>& entries,
                            std::unique_ptr<ChartTemplate>& chosen) override
        {
            offeredKey = key;
            offered = static_cast<int>(entries.size());
            if (!entries.empty())
                chosen = TemplateLibrary::Instance()->ReadTemplate(entries[0]);
            return true;
        }
        std::string offeredKey;
        int offered = 0;
    } choices;
    const bool imported = Import(Fixture("stn/caplus_tagform.txt"), &choices);
    TemplateLibrary::Destroy();
    ASSERT_TRUE(imported) << MessagesText();
    EXPECT_EQ(choices.offeredKey, "CABS");
    EXPECT_EQ(choices.offered, 1);
    const importtest::Chart& chart = capture_.chart;
    ASSERT_GE(chart.columns.size(), 3u);
    EXPECT_EQ(chart.columns[0], "SO|Source|300|1");
    EXPECT_EQ(chart.columns[1], "TI|Title|250|1");
    EXPECT_EQ(chart.columns[2], "AN|Accession Number|90|1");
    ASSERT_EQ(chart.rows.size(), 2u);
    EXPECT_EQ(chart.rows[1][0], "Journal of Medicinal Chemistry (2003), 46(22), 4620-4640");
}

// Stop in the template choice ends the import without a chart.
TEST_F(ImportTest, StoppingInTheTemplateChoiceOpensNoChart)
{
    const std::filesystem::path folder = folder_.Path() / "template";
    std::filesystem::create_directories(folder);
    ChartTemplate made;
    made.SetDatabase("CABS");
    made.SetTitle("Any");
    TemplateColumn title;
    title.tag = "TI";
    made.AddColumn(title);
    ASSERT_EQ(TemplateLibrary(folder).SaveNewTemplate(made), TemplateLibrary::kSaved);
    TemplateLibrary::Destroy();
    class Stop : public AcceptingImportChoices {
    public:
        bool ChooseTemplate(const std::string&, const std::vector<const CTCdbase_entry*>&,
                            std::unique_ptr<ChartTemplate>&) override
        {
            return false;
        }
    } choices;
    const bool imported = Import(Fixture("stn/caplus_tagform.txt"), &choices);
    TemplateLibrary::Destroy();
    EXPECT_FALSE(imported);
    EXPECT_EQ(capture_.opened, 0);
}

} // namespace
