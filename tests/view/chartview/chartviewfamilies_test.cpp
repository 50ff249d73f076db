// "Identify Common Patent &Families" on charts written to disk: the common family column made
// or reused, the numbers written to the model and the working copy, one undo step for the run,
// and the runs that cannot be done.

#include "chart/columns/column.h"
#include "view/undo/undolist.h"
#include "viewopstest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// Family cells as a DWPI record lists its members: number, kind, date and week.
const char* const kFamilyA = "US 5123456 A 19920616 (199227)\nEP 412345 A1 19910213 (199107)";
const char* const kFamilyB = "EP 412345 A1 19910213 (199107)\nJP 3012345 A 19910118 (199109)";
const char* const kFamilyC = "JP 3012345 A 19910118 (199109)";
const char* const kOther = "DE 4012345 A1 19910801 (199132)\nUS 5012345 A 19910430 (199120)";

class ChartViewFamiliesTest : public ViewOpsTest {
protected:
    // Title, assignee and family columns; rows A, B, C of one family and one of another.
    ChartDoc& OpenFamilyChart(const std::string& familyTag = "PI")
    {
        return OpenChart({{"TI", "Title"}, {"PA", "Assignee"}, {familyTag, "Patent Family"}},
                         {{"Widget", "ACME", kFamilyA},
                          {"Gadget", "ACME", kFamilyC},
                          {"Gizmo", "BETA", kFamilyB},
                          {"Sprocket", "GAMMA", kOther}});
    }
    static const Column& ColumnAt(ChartDoc& doc, int position) { return *doc.GetColumns().GetColumn(position); }
    static std::vector<std::string> Tags(ChartDoc& doc)
    {
        std::vector<std::string> tags;
        for (int c = 0; c < doc.GetColumns().Count(); ++c)
            tags.push_back(ColumnAt(doc, c).GetTag() ? ColumnAt(doc, c).GetTag() : "");
        return tags;
    }
    static std::vector<std::string> TextsIn(const std::vector<std::vector<std::string>>& cells, std::size_t c)
    {
        std::vector<std::string> texts;
        for (const auto& row : cells)
            texts.push_back(row.at(c));
        return texts;
    }
};

TEST_F(ChartViewFamiliesTest, NewColumnIsSecondAndHoldsEachFamilysNumber)
{
    ChartDoc& doc = OpenFamilyChart();
    OpenView& open = Show(doc);
    const auto before = TextsOf(doc);

    ASSERT_TRUE(open.view.IdentifyCommonFamilies());

    EXPECT_EQ(Tags(doc), (std::vector<std::string>{"TI", "#PNUM", "PA", "PI"}));
    const Column& family = ColumnAt(doc, 1);
    EXPECT_STREQ(family.GetTitle(), "Common Family");
    EXPECT_EQ(family.GetWidth(), 145);
    EXPECT_EQ(family.GetSortType(), 9);
    EXPECT_EQ(family.GetExtraWord(), 1);
    EXPECT_TRUE(family.IsVisible());
    // Rows 0 and 1 are one family through row 2, read last: the family's first numbers are
    // all of one length and stand once each, and row 1's was in the list first.
    const std::vector<std::string> expected{"JP 3012345 A", "JP 3012345 A", "JP 3012345 A", "DE 4012345 A1"};
    EXPECT_EQ(TextsIn(TextsOf(doc), 1), expected);
    // The working copy holds the same: a chart opened from it shows the column and numbers.
    std::unique_ptr<ChartDoc> stored = ReadBack(doc);
    EXPECT_EQ(Tags(*stored), Tags(doc));
    EXPECT_EQ(TextsOf(*stored), TextsOf(doc));
    EXPECT_TRUE(doc.IsDirty());
    // The other columns are untouched.
    EXPECT_EQ(TextsIn(TextsOf(doc), 3), TextsIn(before, 2));
    EXPECT_EQ(ui_->Messages().size(), 0u);
}

TEST_F(ChartViewFamiliesTest, OneUndoTakesBackTheWholeRunAndRedoPutsItBack)
{
    ChartDoc& doc = OpenFamilyChart();
    OpenView& open = Show(doc);
    const auto before = TextsOf(doc);
    const auto tagsBefore = Tags(doc);
    ASSERT_TRUE(open.view.IdentifyCommonFamilies());
    const auto after = TextsOf(doc);
    const auto tagsAfter = Tags(doc);
    EXPECT_EQ(open.view.GetUndoList()->UnitsAbove(nullptr), 1);
    EXPECT_EQ(open.view.UndoMenuText(false), "&Undo Identify Common Families\tAlt+BkSp");

    // The model and a chart opened from the working copy both show the expected columns.
    const auto expectChart = [&](const auto& texts, const auto& tags, const std::string& name) {
        EXPECT_EQ(TextsOf(doc), texts);
        EXPECT_EQ(Tags(doc), tags);
        std::unique_ptr<ChartDoc> stored = ReadBack(doc, name);
        EXPECT_EQ(TextsOf(*stored), texts);
        EXPECT_EQ(Tags(*stored), tags);
    };
    open.view.PerformUndo(ChartView::kUndoing);
    expectChart(before, tagsBefore, "undone.chp");
    EXPECT_TRUE(open.view.GetUndoList()->IsEmpty());
    open.view.PerformUndo(ChartView::kRedoing);
    expectChart(after, tagsAfter, "redone.chp");
}

TEST_F(ChartViewFamiliesTest, SecondRunReusesTheColumn)
{
    ChartDoc& doc = OpenFamilyChart();
    OpenView& open = Show(doc);
    ASSERT_TRUE(open.view.IdentifyCommonFamilies());
    // The user overwrites one number; the second run sets it again, in the same column.
    open.view.SetCellText(0, 1, "edited", ChartView::kNewAction);
    ASSERT_TRUE(open.view.IdentifyCommonFamilies());
    EXPECT_EQ(doc.GetColumns().Count(), 4);
    EXPECT_EQ(TextsIn(TextsOf(doc), 1)[0], "JP 3012345 A");
    EXPECT_EQ(TextsIn(StoredCells(doc), 1)[0], "JP 3012345 A");
    // Only the one changed cell was recorded: undo brings the edit back.
    open.view.PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(TextsIn(TextsOf(doc), 1)[0], "edited");
}

TEST_F(ChartViewFamiliesTest, QirnFamilyColumnComesBeforePi)
{
    ChartDoc& doc = OpenChart({{"TI", "Title"}, {"PI", "Patent"}, {"/QIRN/PI", "Family"}},
                              {{"Widget", "US 5000001 A", kFamilyA}, {"Gizmo", "US 5000001 A", kFamilyB}});
    OpenView& open = Show(doc);
    ASSERT_TRUE(open.view.IdentifyCommonFamilies());
    EXPECT_EQ(TextsIn(TextsOf(doc), 1), (std::vector<std::string>{"US 5123456 A", "US 5123456 A"}));
}

TEST_F(ChartViewFamiliesTest, RowWithoutNumberKeepsItsCell)
{
    ChartDoc& doc = OpenChart({{"TI", "Title"}, {"#PNUM", "Common Family"}, {"PI", "Patent Family"}},
                              {{"Widget", "kept", "no numbers\nin this cell"}, {"Gizmo", "old", kFamilyC}});
    OpenView& open = Show(doc);
    ASSERT_TRUE(open.view.IdentifyCommonFamilies());
    EXPECT_EQ(TextsIn(TextsOf(doc), 1), (std::vector<std::string>{"kept", "JP 3012345 A"}));
    EXPECT_EQ(doc.GetColumns().Count(), 3);
}

TEST_F(ChartViewFamiliesTest, HiddenRowsAreLeftOut)
{
    ChartDoc& doc = OpenFamilyChart();
    OpenView& open = Show(doc);
    // Row 2 links rows 0 and 1; hidden, it leaves them two families.
    ASSERT_TRUE(open.view.HideRow(2, true, ChartView::kNewAction));
    ASSERT_TRUE(open.view.IdentifyCommonFamilies());
    EXPECT_EQ(TextsIn(TextsOf(doc), 1), (std::vector<std::string>{"US 5123456 A", "JP 3012345 A", "", "DE 4012345 A1"}));
}

struct RefusedCase {
    const char* name;
    std::vector<ViewColumn> columns;
    bool hideAll;
    const char* message;
};

class ChartViewFamiliesRefused : public ChartViewFamiliesTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(ChartViewFamiliesRefused, SaysWhyAndChangesNothing)
{
    ChartDoc& doc = OpenChart(GetParam().columns, {{"Widget", kFamilyA}, {"Gizmo", kFamilyB}});
    OpenView& open = Show(doc);
    if (GetParam().hideAll) {
        ASSERT_TRUE(open.view.HideRow(0, true, ChartView::kNewAction));
        ASSERT_TRUE(open.view.HideRow(1, true, ChartView::kNewAction));
    }
    const auto before = TextsOf(doc);
    const int undoBefore = open.view.GetUndoList()->Count();

    EXPECT_FALSE(open.view.IdentifyCommonFamilies());

    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Generating names stopped");
    EXPECT_EQ(ui_->Messages()[0].text, GetParam().message);
    EXPECT_EQ(ui_->Messages()[0].icon, MessageIcon::Stop);
    EXPECT_EQ(doc.GetColumns().Count(), 2);
    EXPECT_EQ(TextsOf(doc), before);
    EXPECT_EQ(StoredCells(doc), before);
    EXPECT_EQ(open.view.GetUndoList()->Count(), undoBefore);
    EXPECT_FALSE(ui_->LastProgressWindow().open);
}

INSTANTIATE_TEST_SUITE_P(
    Families, ChartViewFamiliesRefused,
    testing::Values(RefusedCase{"NoPatentNumbers",
                                {{"TI", "Title"}, {"PN", "Patent Number"}},
                                false,
                                "Common numbers could not be generated because the\n"
                                "Patent Family column could not be located in this chart."},
                    RefusedCase{"AllRowsHidden",
                                {{"TI", "Title"}, {"PI", "Patent Family"}},
                                true,
                                "Numbers could not be generated because\nof an internal error (no visible rows)"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(ChartViewFamiliesTest, StopWhileLoadingLeavesChartAndUndoListAsTheyWere)
{
    ChartDoc& doc = OpenFamilyChart();
    OpenView& open = Show(doc);
    open.view.SetCellText(0, 0, "Edited title", ChartView::kNewAction);
    open.view.PerformUndo(ChartView::kUndoing); // a redo record that the command takes away
    const auto before = TextsOf(doc);
    // The constructor pumps once and the run once before it reads the first row.
    ui_->ConfirmStopAfterPumps(3);

    EXPECT_FALSE(open.view.IdentifyCommonFamilies());

    EXPECT_EQ(TextsOf(doc), before);
    EXPECT_EQ(StoredCells(doc), before);
    EXPECT_EQ(doc.GetColumns().Count(), 3);
    EXPECT_TRUE(open.view.GetUndoList()->IsEmpty());
    // The stop question is the only message: a stop is not reported as a failure.
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Do you want to stop this operation?\n(No column will be created if you stop.)");
}

TEST_F(ChartViewFamiliesTest, ProgressWindowShowsTheRun)
{
    ChartDoc& doc = OpenFamilyChart();
    OpenView& open = Show(doc);
    ASSERT_TRUE(open.view.IdentifyCommonFamilies());
    const HeadlessProgressRecord& progress = ui_->LastProgressWindow();
    EXPECT_EQ(progress.caption, "Generating Common Patent Numbers");
    EXPECT_EQ(progress.messageLines.front(), "Initializing");
    EXPECT_NE(std::find(progress.messageLines.begin(), progress.messageLines.end(), "Loading numbers from row 0..."),
              progress.messageLines.end());
    EXPECT_EQ(progress.messageLines.back(), "Assigning numbers to rows...");
    EXPECT_EQ(progress.gaugeValues.back(), 100);
    EXPECT_FALSE(progress.stopEnabled);
    EXPECT_FALSE(progress.open);
}

} // namespace
