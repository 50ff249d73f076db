#include "app/recordview/recordlist.h"

#include "recordviewfixture.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordsCaption, TitleCutAfterTwentyFiveCharacters)
{
    struct Case {
        const char* title;
        const char* caption;
    };
    const Case cases[] = {
        {nullptr, "Records: "},
        {"", "Records: "},
        {"Aspirin", "Records: Aspirin"},
        {"Exactly twenty-five chars", "Records: Exactly twenty-five chars"},
        {"Twenty-six characters long", "Records: Twenty-six characters lon..."},
        {"A chart titled with thirty ch", "Records: A chart titled with thirt..."},
        {"Platelet aggregation 2004", "Records: Platelet aggregation 2004"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordsCaption(c.title), c.caption) << (c.title ? c.title : "(null)");
}

using RecordListTest = RecordViewTest;

// A chart of several databases names each row's database; a row the user added names none.
TEST_F(RecordListTest, EntriesOfSeveralDatabasesShowTheAbbreviation)
{
    ChartViewWindow* chart = ImportAnswerSet("endtoend/stn_caplus_medline.txt");
    ASSERT_NE(chart, nullptr) << (ui_->Messages().empty() ? "" : ui_->Messages().front().text);
    ChartDoc& document = chart->Document();
    ASSERT_EQ(document.GetDatabases().Count(), 2);
    chart->View()->AddRow(1, false, ChartView::kNewAction);
    const std::vector<RecordListEntry> entries = MakeRecordList(document);
    ASSERT_EQ(entries.size(), 3u);
    // The rows' titles are their first column's, the database name the import put there.
    EXPECT_EQ(entries[0].text, "   1: (CAPLUS) CAplus");
    EXPECT_EQ(entries[1].text, "   2: (MEDL) MEDLINE");
    EXPECT_EQ(entries[2].text, "   3: (User) ");
    EXPECT_EQ(entries[0].row, document.GetRows().GetRow(0));
    EXPECT_EQ(entries[2].row, document.GetRows().GetRow(2));
}

// Hidden rows are not listed, and the numbers count the listed rows as the grid shows them.
TEST_F(RecordListTest, HiddenRowsAreLeftOutAndTheNumbersCloseUp)
{
    const std::string path = WriteDrugChart({{{{"TI", "Arvotinib"}}}, {{{"TI", "Belzamab"}}},
                                             {{{"TI", "Cortivane"}}}, {{{"TI", "Dexlumir"}}}});
    ChartViewWindow* chart = OpenChartFile(path);
    ASSERT_NE(chart, nullptr);
    ChartDoc& document = chart->Document();
    ASSERT_TRUE(chart->View()->HideRow(1, true, ChartView::kNewAction));
    const std::vector<RecordListEntry> entries = MakeRecordList(document);
    ASSERT_EQ(entries.size(), 3u);
    // One database: no parentheses.
    EXPECT_EQ(entries[0].text, "   1: Arvotinib");
    EXPECT_EQ(entries[1].text, "   2: Cortivane");
    EXPECT_EQ(entries[2].text, "   3: Dexlumir");
    EXPECT_EQ(entries[1].row, document.GetRows().GetRow(2));
}

} // namespace
