/*
 * Checks what ChartDocExportTarget hands to the exporters from a ChartDoc: the title, the HTML
 * context, the images, the visible row count and the source for a chart walk. The fixture makes a
 * chart with one database, one column and three rows, the middle one hidden. One test sends the
 * document's own walk into a tab-separated visitor, and the last builds its own application to
 * control the names it reports.
 */
#include "export/chartdocexporttarget.h"

#include "chart/document/chartdoc.h"
#include "export/text/tabchartvisitor.h"
#include "platform/gxapp.h"
#include "records/document/tagdoc.h"
#include "storedbytes.h"
#include "testfolder.h"

#include <gtest/gtest.h>

namespace {

// The application is made before the chart and released after it, so it exists for as long as the
// document does.
class ChartDocExportTargetTest : public testing::Test {
protected:
    void SetUp() override
    {
        ini_ = folder_.File("grallix.ini");
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        doc_ = std::make_unique<ChartDoc>();
        DBInformation* db = doc_->GetDatabases().AddNew();
        db->SetDBCode("WPIDS");
        db->SetDBName("Patent index");
        doc_->SetChartTitle("Lasers");
        ColumnSpec spec;
        spec.tag = "TI";
        spec.title = "Title";
        doc_->AddColumn(std::make_unique<Column>(spec, 0, 0));
        for (const char* text : {"first", "hidden", "third"}) {
            Row* row = doc_->AddRow();
            row->AddTextCell(text);
        }
        doc_->GetRows().GetRow(1)->SetVisible(false);
        // Row 0 keeps the record key 0, for which readRecord is expected to give no record.
        doc_->GetRows().GetRow(0)->SetRecordKey(0);
    }
    void TearDown() override
    {
        doc_.reset();
        app_.reset();
    }

    TestFolder folder_;
    std::string ini_;
    std::unique_ptr<gxApp> app_;
    std::unique_ptr<ChartDoc> doc_;
};

TEST_F(ChartDocExportTargetTest, TitleJoinsTheDatabasesAndTheChartTitle)
{
    ChartDocExportTarget target(*doc_);
    EXPECT_EQ(target.Title(), "Patent index: Lasers");
    EXPECT_EQ(target.HtmlContext().title, "Patent index: Lasers");
    // The settings change after target was made, and the next Title() must follow them; a title
    // kept from construction would still begin with the database name.
    WriteFileBytes(ini_, "[Preferences]\nTitleDBDisplay=None\n");
    EXPECT_EQ(target.Title(), "Lasers");
}

TEST_F(ChartDocExportTargetTest, GivesTheChartsPartsAndVisibleRows)
{
    ChartDocExportTarget target(*doc_);
    const HtmlChartContext context = target.HtmlContext();
    // These compare addresses: the context must point at the document's own fonts and colours, not
    // at copies.
    EXPECT_EQ(context.fonts, doc_->GetFonts());
    EXPECT_EQ(context.colors, doc_->GetColorScheme());
    EXPECT_EQ(context.host, doc_.get());
    EXPECT_EQ(target.Images(), &doc_->GetImages());
    EXPECT_EQ(target.VisibleRowCount(), 2);
    EXPECT_FALSE(target.HasImages());
    const ChartWalkSource source = target.WalkSource();
    EXPECT_EQ(source.chart, doc_.get());
    EXPECT_FALSE(source.readRecord(*doc_->GetRows().GetRow(0)));
    EXPECT_EQ(source.database(0), doc_->GetDatabase(0));
    // The chart has one database, so index 1 is past the end and must give null.
    EXPECT_EQ(source.database(1), nullptr);
}

TEST_F(ChartDocExportTargetTest, TheDocumentsWalkVisitsTheVisibleRows)
{
    std::string out;
    TabChartVisitor visitor(out);
    doc_->Accept(visitor);
    // The test ends the chart itself before it reads the text, so that the visitor has been told
    // that nothing more follows.
    visitor.EndChart();
    EXPECT_NE(out.find("first"), std::string::npos);
    EXPECT_NE(out.find("third"), std::string::npos);
    EXPECT_EQ(out.find("hidden"), std::string::npos);
}

} // namespace

// The HTML page's Generator meta names the application as its messages do (31635), not the
// product or the title of the build.
TEST(ChartDocExportTargetGenerator, NamesTheMessagesApplicationName)
{
    TestFolder folder;
    // Gives each of the three names a different text, so that taking the wrong one shows in the
    // comparison; other numbers have no text.
    auto identity = std::make_unique<Identity>([](int id) -> std::optional<std::string> {
        switch (id) {
        case 31630: return "Grallix Title Edition";
        case 31634: return "Grallix Product";
        case 31635: return "Grallix Messages";
        default: return std::nullopt;
        }
    });
    gxApp app(folder.Path().string(), folder.File("grallix.ini"), std::move(identity));
    ChartDoc doc;
    EXPECT_EQ(ChartDocExportTarget(doc).HtmlContext().generator, "Grallix Messages");
}
