/*
 * Drives NewChartBuilder from records to a finished chart file and reads that file back to check
 * it. The order of calls is to make the builder with the expected record count and a database
 * list, add or pull records, apply a template if there is one, Build, open the file, then
 * ReleaseFile. Without the last step the builder's destructor deletes the file. The last test
 * checks MakeFullTextLink directly, whose anchors have the same form as the link cells.
 */
#include "chart/builders/linkanchor.h"
#include "chart/builders/newchartbuilder.h"
#include "chart/file/chartdocheader.h"
#include "chart/file/chartfileformat.h"
#include "chart/sections/recordsection.h"
#include "chart/sections/rowsection.h"
#include "chart/templates/charttemplate.h"
#include "records/definitions/tagentry.h"
#include "records/definitions/tagtable.h"
#include "records/document/recordstreamables.h"
#include "records/document/tagitem.h"
#include "importtesting.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// TI alone is the title tag and IMG alone holds pictures; the column strings expected by the tests
// are made of these codes and names.
std::unique_ptr<DBInfoList> OneDatabase()
{
    auto list = std::make_unique<DBInfoList>();
    DBInformation* info = list->AddNew();
    info->SetDBCode("TESTDB");
    info->SetDBName("Test Database");
    const std::vector<std::pair<const char*, const char*>> tags = {
        {"TI", "Title"}, {"AU", "Author"}, {"IMG", "Picture"}};
    for (const auto& [tag, name] : tags) {
        auto entry = std::make_unique<TagEntry>();
        entry->tag = tag;
        entry->name = name;
        entry->title = std::string(tag) == "TI";
        entry->inChart = true;
        if (std::string(tag) == "IMG")
            entry->type = TagEntry::kImage;
        info->GetTagTable()->AddEntry(std::move(entry));
    }
    return list;
}

// Index 0 stands for the only database of OneDatabase(), so a record made here belongs with a
// builder given that list.
std::unique_ptr<TagDoc> Record(const char* title, const char* author = nullptr)
{
    auto record = std::make_unique<TagDoc>();
    record->SetDatabaseIndex(0);
    record->AddItem(std::make_unique<TagItem>("TI", title));
    if (author)
        record->AddItem(std::make_unique<TagItem>("AU", author));
    return record;
}

class NewChartBuilderTest : public importtest::ImportTest {};

TEST_F(NewChartBuilderTest, LocatorsWithoutRecordLeaveEntriesButNoRows)
{
    std::filesystem::path file;
    {
        NewChartBuilder builder(10, OneDatabase());
        ASSERT_TRUE(builder.Good());
        RecordInfoList locators;
        for (int i = 0; i < 10; ++i)
            locators.push_back(std::make_unique<RecordInfo>());
        int asked = 0;
        // The callback returns null for the 3rd and 7th locator. Pulling goes on regardless, so
        // all ten are asked for and 10 - 2 = 8 rows remain.
        ASSERT_TRUE(builder.PullRecords(
            locators, [&asked](std::unique_ptr<RecordInfo>&, bool&) -> std::unique_ptr<TagDoc> {
                ++asked;
                if (asked == 3 || asked == 7)
                    return nullptr;
                return Record(("Record " + std::to_string(asked)).c_str());
            }));
        EXPECT_EQ(asked, 10);
        ASSERT_TRUE(builder.Build(nullptr));
        file = builder.GetFileName();
        ASSERT_TRUE(capture_.OpenNewChart(file));
        // Without this the destructor at the end of the block would delete the file.
        builder.ReleaseFile();
    }
    const auto& chart = capture_.chart;
    ASSERT_EQ(chart.rows.size(), 8u);
    // Keys run on without gaps although two locators gave nothing: row 2 holds Record 4, since the
    // third was skipped, and row 7 holds Record 10.
    EXPECT_EQ(chart.recordKeys, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(chart.rows[0][0], "Record 1");
    EXPECT_EQ(chart.rows[2][0], "Record 4");
    EXPECT_EQ(chart.rows[7][0], "Record 10");
    // The table keeps the room for ten records asked for in the constructor, not the eight that
    // came.
    EXPECT_EQ(capture_.document->GetChartFile()->Table(kRecordTable)->Capacity(), 10);
}

TEST_F(NewChartBuilderTest, ABuilderDestroyedWithoutReleaseLeavesNoFile)
{
    std::filesystem::path file;
    {
        NewChartBuilder builder(2, OneDatabase());
        ASSERT_TRUE(builder.Good());
        EXPECT_TRUE(builder.AddRecord(Record("One")));
        file = builder.GetFileName();
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(NewChartBuilderTest, MoreRecordsThanExpectedAreRefused)
{
    NewChartBuilder builder(1, OneDatabase());
    EXPECT_TRUE(builder.AddRecord(Record("One")));
    // The builder was made for one record, which the first call used up.
    EXPECT_FALSE(builder.AddRecord(Record("Two")));
    EXPECT_FALSE(builder.AddRecord(nullptr));
}

TEST_F(NewChartBuilderTest, PicturesByFileAreNumberedAndALostOneIsCountedAndNeverCharted)
{
    const std::string good = folder_.File("p1.png");
    QImage image(8, 8, QImage::Format_Mono);
    image.fill(0);
    ASSERT_TRUE(image.save(QString::fromStdString(good)));
    const std::string bad = folder_.File("broken.png");
    // The file exists but can't be decoded, which makes its picture a lost one.
    WriteFileBytes(bad, "not a picture");
    {
        NewChartBuilder builder(3, OneDatabase());
        for (const std::string& path : {good, bad, good}) {
            auto record = Record(path.c_str());
            // The item starts without an image number and carries the path instead. The unreadable
            // picture takes up no number, so the third record ends up with 2, not 3, and the same
            // file used twice counts as two images.
            auto item = std::make_unique<TagItem>("IMG", TagItem::kImageNotLoaded);
            item->SetString(path.c_str());
            record->AddItem(std::move(item));
            EXPECT_TRUE(builder.AddRecord(std::move(record)));
        }
        EXPECT_EQ(builder.LostPictures(), 1);
        ASSERT_TRUE(builder.Build(nullptr));
        ASSERT_TRUE(capture_.OpenNewChart(builder.GetFileName()));
        builder.ReleaseFile();
        // Records are read by zero-based index: 1 is the one with the unreadable picture, whose
        // path is not kept, and 2 the one after it.
        std::unique_ptr<TagDoc> stored = ReadRecord(*capture_.document->GetChartFile(), 1);
        ASSERT_TRUE(stored);
        const TagItem* lost = stored->FindItem("IMG");
        ASSERT_TRUE(lost);
        EXPECT_EQ(lost->GetInt(), TagItem::kImageNotLoaded);
        EXPECT_EQ(lost->GetString(), nullptr);
        stored = ReadRecord(*capture_.document->GetChartFile(), 2);
        ASSERT_TRUE(stored && stored->FindItem("IMG"));
        EXPECT_EQ(stored->FindItem("IMG")->GetInt(), 2);
    }
    const auto& chart = capture_.chart;
    EXPECT_EQ(chart.images, 2);
    const auto column = std::find(chart.columns.begin(), chart.columns.end(), "IMG|Picture|120|1");
    ASSERT_NE(column, chart.columns.end()) << ::testing::PrintToString(chart.columns);
    // The place of the column string is also the index of its cell in each row.
    const auto at = static_cast<std::size_t>(column - chart.columns.begin());
    ASSERT_EQ(chart.rows.size(), 3u);
    EXPECT_EQ(chart.rows[0][at], "[image]");
    EXPECT_EQ(chart.rows[1][at], "");
    EXPECT_EQ(chart.rows[2][at], "[image]");
    EXPECT_EQ(capture_.document->GetRows().GetRow(2)->GetImageNumber(), 2);
}

TEST_F(NewChartBuilderTest, ATemplateOfAnotherDatabaseIsIgnoredAndOneOfTheChartsReordersColumns)
{
    // The chart's database is TESTDB: OTHERDB doesn't match and leaves the default columns, while
    // testdb matches in spite of its case and moves AU to the front.
    for (const char* key : {"OTHERDB", "testdb"}) {
        SCOPED_TRACE(key);
        importtest::ChartCapture capture;
        NewChartBuilder builder(1, OneDatabase());
        builder.AddRecord(Record("A title", "An author"));
        ChartTemplate chartTemplate;
        chartTemplate.SetDatabase(key);
        TemplateColumn author;
        author.tag = "AU";
        author.title = "Written by";
        author.width = 300;
        chartTemplate.AddColumn(author);
        builder.ApplyTemplate(&chartTemplate);
        ASSERT_TRUE(builder.Build(nullptr));
        ASSERT_TRUE(capture.OpenNewChart(builder.GetFileName()));
        builder.ReleaseFile();
        if (std::string(key) == "OTHERDB")
            EXPECT_EQ(capture.chart.columns.front(), "TI|Title|120|1");
        else
            EXPECT_EQ(capture.chart.columns.front(), "AU|Written by|300|1");
        capture.document.reset();
    }
}

TEST_F(NewChartBuilderTest, RecordUrlsBecomeEscapedLinksOfSafeSchemesOnly)
{
    NewChartBuilder builder(3, OneDatabase());
    // The quotes in the first address come out as %22 and its ampersand as an HTML entity, so
    // neither can end or distort the HREF value. The second address is refused and leaves an empty
    // cell, yet its row stays.
    const char* urls[] = {"https://example.com/a?b=1&c=\"2\"", "javascript:alert(1)",
                          "ftp://files.example.com/x"};
    for (const char* url : urls) {
        auto record = Record("Title");
        record->SetURL(url);
        builder.AddRecord(std::move(record));
    }
    ASSERT_TRUE(builder.Build(nullptr));
    ASSERT_TRUE(capture_.OpenNewChart(builder.GetFileName()));
    builder.ReleaseFile();
    const auto& chart = capture_.chart;
    // rfind with start 0 can match at the front alone, so this tests for the prefix.
    const auto column = std::find_if(chart.columns.begin(), chart.columns.end(),
                                     [](const std::string& c) { return c.rfind("#LINK|", 0) == 0; });
    ASSERT_NE(column, chart.columns.end()) << ::testing::PrintToString(chart.columns);
    const auto at = static_cast<std::size_t>(column - chart.columns.begin());
    EXPECT_EQ(chart.rows[0][at],
              "<A HREF=\"https://example.com/a?b=1&amp;c=%222%22\">Full-text link</A>");
    EXPECT_EQ(chart.rows[1][at], "");
    EXPECT_EQ(chart.rows[2][at], "<A HREF=\"ftp://files.example.com/x\">Full-text link</A>");
}

TEST(MakeFullTextLink, AcceptsOnlyWebAndFtpAddresses)
{
    // A null second value means the address is refused. The scheme is matched in any case but kept
    // as written, spaces and angle brackets are percent-encoded, and a scheme with nothing after
    // it is refused.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"http://a.example/x", "<A HREF=\"http://a.example/x\">Full-text link</A>"},
        {"HTTPS://a.example/<b>", "<A HREF=\"HTTPS://a.example/%3Cb%3E\">Full-text link</A>"},
        {"http://a.example/a b", "<A HREF=\"http://a.example/a%20b\">Full-text link</A>"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"http://", nullptr},
        {"", nullptr},
    };
    for (const auto& [url, expected] : cases) {
        const auto anchor = MakeFullTextLink(url);
        if (expected)
            EXPECT_EQ(anchor, std::optional<std::string>(expected)) << url;
        else
            EXPECT_FALSE(anchor) << url;
    }
    EXPECT_FALSE(MakeFullTextLink(nullptr));
}

} // namespace
