#include "chartviewfixture.h"

#include "chart/document/chartdocview.h"

namespace {

// The Records command commits the pending edit and asks for the records window at the row the
// grid stands on, through the displayed-to-model map.
TEST_F(ChartViewTest, RecordsAsksForTheCurrentRowsRecordAfterThePendingEdit)
{
    OpenChart({4, 3, -1});
    ASSERT_TRUE(view_->HideRow(1, true, ChartView::kNewAction));
    host_->GoToGridCell(1, 0); // displayed row 1: model row 2
    const int editEnds = host_->EditEnds();
    view_->ShowRecords();
    ASSERT_EQ(host_->RecordsAsked().size(), 1u);
    EXPECT_EQ(host_->RecordsAsked().front(), doc_->GetRows().GetRow(2));
    EXPECT_EQ(host_->EditEnds(), editEnds + 1);
    host_->GoToGridCell(2, 1);
    view_->ShowRecords();
    ASSERT_EQ(host_->RecordsAsked().size(), 2u);
    EXPECT_EQ(host_->RecordsAsked().back(), doc_->GetRows().GetRow(3));
}

// A chart whose rows are all hidden has no current row: the window opens at no row.
TEST_F(ChartViewTest, RecordsWithoutCurrentRowAsksForNoRow)
{
    OpenChart({2, 2, -1});
    ASSERT_TRUE(view_->HideRows(0, 1, nullptr, ChartView::kNewAction));
    view_->ShowRecords();
    ASSERT_EQ(host_->RecordsAsked().size(), 1u);
    EXPECT_EQ(host_->RecordsAsked().front(), nullptr);
}

} // namespace
