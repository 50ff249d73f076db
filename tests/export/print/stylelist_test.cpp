/*
 * Checks which record layouts of a chart's database are offered as print styles, and how a
 * position in that list leads back to the layout's own index. The fixture tests add rows and
 * layouts first and call Open() after that, then build the list from the document it returns. The
 * last test fills a ChartDoc by hand.
 */
#include "export/print/stylelist.h"

#include "recordchartfixture.h"

namespace {

using StyleListTest = RecordChartTest;

TEST_F(StyleListTest, AnImageLayoutNeedsAVisibleImageCell)
{
    AddRow({"Rotary pump", 10});
    ChartDoc& doc = Open();
    const StyleList styles(doc);
    ASSERT_EQ(styles.Count(), 1);
    EXPECT_EQ(styles.Joined(), "Full");
    EXPECT_EQ(styles.ImageOnlyPosition(), -1);
}

TEST_F(StyleListTest, WithImageCellsTheImageLayoutIsOfferedAndFound)
{
    AddRow({"Rotary pump", 10, false, 1, true});
    ChartDoc& doc = Open();
    const StyleList styles(doc);
    EXPECT_EQ(styles.Joined(), "Full\nImage only");
    EXPECT_EQ(styles.ImageOnlyPosition(), 1);
    EXPECT_EQ(styles.LayoutIndex(1), 1);
}

TEST_F(StyleListTest, AnImageCellOfAHiddenRowDoesNotCount)
{
    AddRow({"Rotary pump", 10});
    // This hidden row has the only image cell, so the image layout stays out.
    AddRow({"Gear pump", 10, true, 1, true});
    ChartDoc& doc = Open();
    EXPECT_EQ(StyleList(doc).Joined(), "Full");
}

// Layouts left out of the list keep the layouts after them: each entry prints in its own.
TEST_F(StyleListTest, EntriesKeepTheirLayoutsWhenLayoutsBeforeAreLeftOut)
{
    AddLayout("", false, {"TI"}); // unnamed and not the first: left out
    AddLayout("Brief", false, {"TI"});
    AddRow({"Rotary pump", 10});
    ChartDoc& doc = Open();
    const StyleList styles(doc);
    ASSERT_EQ(styles.Joined(), "Full\nBrief");
    EXPECT_EQ(styles.LayoutIndex(0), 0);
    EXPECT_EQ(styles.LayoutIndex(1), 3); // "Image only" (1) and the unnamed one (2) left out
    // Positions past the end or below zero give layout 0.
    EXPECT_EQ(styles.LayoutIndex(7), 0);
    EXPECT_EQ(styles.LayoutIndex(-1), 0);
}

TEST(StyleList, AnUnnamedFirstLayoutIsDefaultAndNoDatabaseGivesNone)
{
    ChartDoc empty;
    EXPECT_EQ(StyleList(empty).Count(), 0);
    EXPECT_EQ(StyleList(empty).Joined(), "");

    ChartDoc doc;
    DBInformation* database = doc.GetDatabases().AddNew();
    // Having no name, the first layout is listed as "Default"; a later one would be dropped.
    database->AddRecordDescription();
    // The odd capitals show that case plays no part in finding the image layout.
    database->AddRecordDescription()->name = "image ONLY";
    const StyleList styles(doc);
    EXPECT_EQ(styles.Joined(), "Default\nimage ONLY");
    EXPECT_EQ(styles.ImageOnlyPosition(), 1);
}

} // namespace
