// Common families of a chart imported from an STN transcript: the family tables that the
// DWPI analysis put into the "PI" column are grouped, and the chart file keeps the result.

#include "chart/file/chartfilecopy.h"
#include "chart/importtesting.h"
#include "fixedmeasurer.h"
#include "view/chartview/chartview.h"
#include "view/chartview/headlesschartviewhost.h"

#include <gtest/gtest.h>

namespace {

using importtest::CellText;
using importtest::Fixture;

class ImportedFamiliesTest : public importtest::ImportTest {};

TEST_F(ImportedFamiliesTest, RecordsSharingAFamilyMemberGetOneNumber)
{
    ASSERT_TRUE(Import(Fixture("dwpi/stn_wpids_families.txt"))) << MessagesText();
    ChartDoc& doc = *capture_.document;
    ASSERT_EQ(doc.GetRows().Count(), 3);
    ASSERT_NE(doc.GetColumns().FindByTag("PI"), nullptr);
    FixedMeasurer measurer;
    HeadlessChartViewHost host(measurer, doc.GetRows().Count(), doc.GetColumns().Count());
    ChartView view(doc, host);
    view.SetupWindow();

    ASSERT_TRUE(view.IdentifyCommonFamilies()) << MessagesText();

    const Column* family = doc.GetColumns().GetColumn(1);
    ASSERT_STREQ(family->GetTag(), "#PNUM");
    std::vector<std::string> numbers;
    for (int r = 0; r < doc.GetRows().Count(); ++r)
        numbers.push_back(CellText(*doc.GetRows().GetRow(r), family->GetColumnId()));
    // The analysis keeps kind and date after tabs; the number before them is the family's.
    EXPECT_EQ(numbers, (std::vector<std::string>{"WO 2004035123", "WO 2004035123", "DE 10123456"}));

    // What the working copy holds: the chart opened again shows the same column.
    ASSERT_TRUE(doc.FlushChart());
    const std::string copy = folder_.File("families.chp");
    ASSERT_TRUE(CopyChartFile(doc.GetChartFile()->Path().c_str(), copy.c_str(), false));
    ChartDoc stored;
    ASSERT_TRUE(stored.Open(0, copy.c_str()));
    const Column* storedFamily = stored.GetColumns().GetColumn(1);
    ASSERT_STREQ(storedFamily->GetTag(), "#PNUM");
    for (int r = 0; r < stored.GetRows().Count(); ++r)
        EXPECT_EQ(CellText(*stored.GetRows().GetRow(r), storedFamily->GetColumnId()), numbers[static_cast<std::size_t>(r)]);
}

} // namespace
