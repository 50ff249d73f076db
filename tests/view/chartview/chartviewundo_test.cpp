/*
 * Drives the view's undo and redo lists through cell, column and group edits and checks menu
 * texts, the model and the working copy after the replays. A replay makes its own counter-record:
 * undoing fills the redo list and redoing fills the undo list, while a new action goes to the undo
 * list and makes redo unavailable. PushGroup is called after the edits it binds, since it takes
 * the newest records already on the list. A group counts as one unit in a later group.
 */
#include "chartviewfixture.h"

#include "view/undo/unedit.h"
#include "view/undo/ungroupsilent.h"

namespace {

TEST_F(ChartViewTest, UndoOfAnEmptyListDoesNothingAndTheItemIsDisabled)
{
    OpenChart();
    const auto before = ModelFingerprint();
    view_->PerformUndo(ChartView::kUndoing);
    view_->PerformUndo(ChartView::kRedoing);
    // Asking for three units from an empty list must be as harmless as the two plain calls above.
    view_->UndoGroup(3, std::nullopt, ChartView::kUndoing);
    EXPECT_EQ(ModelFingerprint(), before);
    EXPECT_FALSE(view_->CanUndo(false));
    EXPECT_FALSE(view_->CanUndo(true));
    EXPECT_EQ(UndoText(), "&Undo \tAlt+BkSp");
    EXPECT_EQ(RedoText(), "&Redo \tShift+Alt+BkSp");
}

TEST_F(ChartViewTest, UndoTargetPerDirection)
{
    OpenChart();
    // The target is the list that receives the counter-record, so it is the opposite list while
    // undoing. Modes other than the three known ones have no list and give null.
    EXPECT_EQ(view_->UndoTarget(ChartView::kUndoing), view_->GetRedoList());
    EXPECT_EQ(view_->UndoTarget(ChartView::kRedoing), view_->GetUndoList());
    EXPECT_EQ(view_->UndoTarget(ChartView::kNewAction), view_->GetUndoList());
    EXPECT_EQ(view_->UndoTarget(7), nullptr);
    EXPECT_EQ(view_->UndoTarget(-1), nullptr);
    // Mode 7 has no target, so the record handed over is not kept in either list.
    view_->PushUndo(std::make_unique<unEdit>(0, 0, "x"), 7);
    EXPECT_EQ(UndoCount() + RedoCount(), 0) << "a record without list is dropped";
}

TEST_F(ChartViewTest, ANewEditAfterAnUndoMakesRedoUnavailable)
{
    OpenChart();
    view_->SetCellText(0, 0, "one", ChartView::kNewAction);
    view_->PerformUndo(ChartView::kUndoing);
    ASSERT_TRUE(view_->CanUndo(true));
    // The redo record was made for the chart before this edit; replaying it afterwards would mix
    // two histories.
    view_->SetCellText(0, 1, "two", ChartView::kNewAction);
    EXPECT_FALSE(view_->CanUndo(true));
}

TEST_F(ChartViewTest, UndoAndRedoWalkSeveralStepsBothWays)
{
    OpenChart();
    // states[0] is the untouched chart and states[i] the chart after edit i, so four edits give
    // five entries. Undoing compares with entries 3 down to 0, redoing with 1 up to 4.
    std::vector<std::map<std::string, std::string>> states{ModelFingerprint()};
    view_->SetCellText(0, 0, "one", ChartView::kNewAction);
    states.push_back(ModelFingerprint());
    view_->SetColumnWidth(1, 44, ChartView::kNewAction);
    states.push_back(ModelFingerprint());
    view_->SetCellImage(2, 2, 1, ChartView::kNewAction);
    states.push_back(ModelFingerprint());
    view_->SetCellJustify(3, 0, 1, UndoNames::kJustify, ChartView::kNewAction);
    states.push_back(ModelFingerprint());
    EXPECT_EQ(UndoText(), "&Undo Justify\tAlt+BkSp");
    for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i) {
        view_->PerformUndo(ChartView::kUndoing);
        EXPECT_EQ(ModelFingerprint(), states[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(WorkingCopyFingerprint(), states[static_cast<std::size_t>(i)]) << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        view_->PerformUndo(ChartView::kRedoing);
        EXPECT_EQ(ModelFingerprint(), states[i]) << i;
        EXPECT_EQ(WorkingCopyFingerprint(), states[i]) << i;
    }
}

TEST_F(ChartViewTest, GroupWithoutTextShowsItsNewestUnitsName)
{
    OpenChart();
    view_->SetCellText(0, 0, "a", ChartView::kNewAction);
    view_->SetCellFont(0, 1, 0, UndoNames::kFontBold, ChartView::kNewAction);
    // Binds the text and the font edit without a name, so the menu shows the newer of the two,
    // Font Bold.
    view_->PushGroup(2, std::nullopt, ChartView::kNewAction);
    EXPECT_EQ(UndoText(), "&Undo Font Bold\tAlt+BkSp");
    // This group of one wraps the group just made, so finding a name means reading through two
    // markers.
    view_->PushGroup(1, std::string(), ChartView::kNewAction);
    EXPECT_EQ(UndoText(), "&Undo Font Bold\tAlt+BkSp") << "an empty text reads through to the units";
    view_->PushGroup(1, std::string("Named"), ChartView::kNewAction);
    EXPECT_EQ(UndoText(), "&Undo Named\tAlt+BkSp");
}

TEST_F(ChartViewTest, AGroupNeverClaimsMoreUnitsThanTheListHolds)
{
    OpenChart();
    view_->SetCellText(0, 0, "a", ChartView::kNewAction);
    view_->SetCellText(0, 1, "b", ChartView::kNewAction);
    // Five units are asked for but only two are on the list, so the marker's count is cut to 2; a
    // larger count would make the undo reach for units that do not exist.
    view_->PushGroup(5, std::string("Both"), ChartView::kNewAction);
    const auto* marker = dynamic_cast<const unGroupSilent*>(view_->GetUndoList()->Head());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetCount(), 2);
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_STREQ(Text(0, 0), "r0 c0");
    EXPECT_STREQ(Text(0, 1), "r0 c1");
    // The replay passes the group's text on to the redo group, so the name survives the change of
    // list.
    EXPECT_EQ(RedoText(), "&Redo Both\tShift+Alt+BkSp");
}

// Undoing the image put into a text cell replays its font record too; when the font is the
// same by then, that replay records nothing, and the redo group holds one unit, not two: it
// must not take in the older redo record of another edit.
TEST_F(ChartViewTest, ARedoGroupHoldsOnlyTheUnitsItsUndoMade)
{
    OpenChart();
    ASSERT_TRUE(view_->SetCellImage(1, 1, 1, ChartView::kNewAction));
    ASSERT_TRUE(view_->SetCellText(2, 2, "later edit", ChartView::kNewAction));
    view_->PerformUndo(ChartView::kUndoing); // the text
    view_->PerformUndo(ChartView::kUndoing); // the image group
    EXPECT_FALSE(Cell(1, 1)->IsImageCell());
    EXPECT_STREQ(Text(2, 2), "r2 c2");
    // The redo list now holds the text edit below the image. A group count of two here would pull
    // that text edit into the same step.
    view_->PerformUndo(ChartView::kRedoing);
    EXPECT_TRUE(Cell(1, 1)->IsImageCell());
    EXPECT_STREQ(Text(2, 2), "r2 c2") << "the later edit is a step of its own";
    EXPECT_EQ(RedoText(), "&Redo Edit\tShift+Alt+BkSp");
    view_->PerformUndo(ChartView::kRedoing);
    EXPECT_STREQ(Text(2, 2), "later edit");
    EXPECT_FALSE(view_->CanUndo(true));
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
}

TEST_F(ChartViewTest, NestedGroupsUndoAndRedoAsOneUnit)
{
    OpenChart();
    const auto before = ModelFingerprint();
    ASSERT_TRUE(view_->SetCellFont(0, 0, 1, UndoNames::kFontChange, ChartView::kNewAction));
    // The image edit ends as a group of its own, so it is one unit for the Paste group below,
    // whatever number of records it holds.
    view_->SetCellImage(0, 0, 1, ChartView::kNewAction); // font, text, "Paste Image"
    view_->SetCellText(1, 0, "pasted", ChartView::kNewAction);
    // The two units are the image group and the text edit; the font change made before them stays
    // a separate step, as the next menu text after the undo shows.
    view_->PushGroup(2, std::string("Paste"), ChartView::kNewAction);
    const auto after = ModelFingerprint();
    EXPECT_EQ(UndoText(), "&Undo Paste\tAlt+BkSp");
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_STREQ(Text(1, 0), "r1 c0");
    EXPECT_FALSE(Cell(0, 0)->IsImageCell());
    EXPECT_EQ(UndoText(), "&Undo Font Change\tAlt+BkSp");
    view_->PerformUndo(ChartView::kRedoing);
    EXPECT_EQ(ModelFingerprint(), after);
    EXPECT_EQ(UndoText(), "&Undo Paste\tAlt+BkSp");
    // The first undo takes back Paste, the second the font change under it.
    view_->PerformUndo(ChartView::kUndoing);
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(ModelFingerprint(), before);
    EXPECT_EQ(WorkingCopyFingerprint(), before);
}

TEST_F(ChartViewTest, AGroupOfChangelessRecordsLeavesNoEmptyMarker)
{
    OpenChart();
    view_->SetCellText(0, 0, "a", ChartView::kNewAction);
    view_->PushGroup(1, std::nullopt, ChartView::kNewAction);
    // The cell changes behind the record's back, so its replay changes nothing.
    doc_->GetRows().GetCellEntry(0, 0, 0)->SetText("r0 c0");
    // The replay finds the text already at "r0 c0" and makes no redo record, so the redo group
    // would hold zero units. No marker is pushed for it, and both lists end empty.
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_FALSE(view_->CanUndo(false));
    EXPECT_FALSE(view_->CanUndo(true));
}

TEST_F(ChartViewTest, WithoutListsNothingIsRecordedOrOffered)
{
    const std::string path = WriteChartFile({});
    doc_ = std::make_unique<ChartDoc>();
    ASSERT_TRUE(doc_->Open(0, path.c_str()));
    host_ = std::make_unique<HeadlessChartViewHost>(measurer_, 4, 3);
    // Leaving out SetupWindow is the point: edits must still reach the chart, with the undo calls
    // finding no list and doing nothing.
    view_ = std::make_unique<ChartView>(*doc_, *host_); // not set up: no lists
    EXPECT_TRUE(view_->SetCellText(0, 0, "x", ChartView::kNewAction));
    EXPECT_FALSE(view_->CanUndo(false));
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_STREQ(Text(0, 0), "x");
}

} // namespace
