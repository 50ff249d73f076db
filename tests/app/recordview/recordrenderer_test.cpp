/*
 * Checks how a RecordRenderer enlarges its buffer, gives up at the bound and handles a row that
 * has no record. The tests open a chart written by the fixture's WriteDrugChart, render one row to
 * RTF and look at the text, the buffer size and the messages. The two sizes given to the
 * constructor are the starting size and the bound, and the last test uses the defaults.
 */
#include "app/recordview/recordrenderer.h"

#include "recordviewfixture.h"

#include <gtest/gtest.h>

namespace {

using RecordRendererTest = RecordViewTest;

// RV alone brings 5000 characters, so a buffer of 4000 is too small and one of 8000 holds the
// record.
const std::vector<DrugRecord> kLongAbstract = {
    {{{"TI", "Zelvorin"}, {"PH", "Phase II"}, {"RV", std::string(5000, 'w')}}}};

// A record longer than the buffer is written again into a larger one, whole.
TEST_F(RecordRendererTest, ARecordLongerThanTheBufferGetsALargerOne)
{
    ChartViewWindow* chart = OpenChartFile(WriteDrugChart(kLongAbstract));
    ASSERT_NE(chart, nullptr);
    ChartDoc& document = chart->Document();
    RecordRenderer renderer(1000, 64000);
    const std::optional<std::string> rtf = renderer.Render(document, *document.GetRows().GetRow(0));
    ASSERT_TRUE(rtf.has_value());
    EXPECT_NE(rtf->find(std::string(5000, 'w')), std::string::npos);
    EXPECT_NE(rtf->find("Zelvorin"), std::string::npos);
    EXPECT_EQ(renderer.BufferSize(), 8000); // 1000, 2000, 4000, 8000
    EXPECT_TRUE(ui_->Messages().empty());
}

// A record that fits no buffer up to the bound is not shown, with the message, and the buffer
// keeps the size it had.
TEST_F(RecordRendererTest, ARecordBeyondTheLargestBufferIsReported)
{
    ChartViewWindow* chart = OpenChartFile(WriteDrugChart(kLongAbstract));
    ASSERT_NE(chart, nullptr);
    ChartDoc& document = chart->Document();
    // Even a buffer at the bound of 3000 cannot hold the 5000 characters of RV, so no retry can
    // succeed.
    RecordRenderer renderer(1000, 3000);
    EXPECT_FALSE(renderer.Render(document, *document.GetRows().GetRow(0)).has_value());
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages().front().caption, "Out of Memory");
    EXPECT_EQ(ui_->Messages().front().text, "Record Display Ran Out of Memory (reallocate)");
    EXPECT_EQ(renderer.BufferSize(), 1000);
}

TEST_F(RecordRendererTest, ARowWithoutRecordGetsTheNoRecordText)
{
    ChartViewWindow* chart = OpenChartFile(WriteDrugChart(kLongAbstract));
    ASSERT_NE(chart, nullptr);
    ChartDoc& document = chart->Document();
    ASSERT_TRUE(chart->View()->AddRow(0, false, ChartView::kNewAction));
    RecordRenderer renderer;
    // The chart holds a single drug at index 0, so index 1 is the row just added.
    const std::optional<std::string> rtf = renderer.Render(document, *document.GetRows().GetRow(1));
    ASSERT_TRUE(rtf.has_value());
    EXPECT_NE(rtf->find("No Record"), std::string::npos);
    EXPECT_NE(rtf->find("User-added row"), std::string::npos);
}

} // namespace
