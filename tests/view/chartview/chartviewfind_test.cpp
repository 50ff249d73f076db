/*
 * Drives a chart view's find and replace commands and checks the matches shown, the cell texts,
 * the message boxes and the undo menu. The tests hand the view a FindReplaceData with search text
 * and flags, as a Find or Replace dialog would, and a recording seam stands in for the dialog and
 * notes what the view asks of it. They share one small chart, and a search goes on from where the
 * one before it stopped, so the order of the calls within a test matters.
 */
#include "view/find/chartfind.h"
#include "view/find/findreplacedata.h"
#include "view/find/findseam.h"
#include "viewopstest.h"

#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Calls are kept as plain values in the order they came, so that a test can compare them with a
// brace list in one expectation. That is why the selection flag is stored as 1 or 0. The match
// length is not recorded.
class RecordingFindSeam : public FindSeam {
public:
    void OpenFindDialog(bool replace) override { opened.push_back(replace); }
    UiWindow* DialogWindow() override { return nullptr; }
    void ShowMatch(int row, int column, std::size_t start, std::size_t, bool select) override
    {
        matches.push_back({row, column, static_cast<int>(start), select ? 1 : 0});
    }
    std::vector<bool> opened;
    std::vector<std::vector<int>> matches; // row, column, start, selected
};

class ChartViewFindTest : public ViewOpsTest {
protected:
    OpenView& Chart()
    {
        // Ignoring case, "aspirin" occurs five times here: in (0,0), in (1,0), inside "aspirinate"
        // in (1,1) and twice in (2,1). The positions and counts expected below depend on these
        // texts.
        return Show(OpenChart({{"TI", "Title"}, {"AB", "Abstract"}},
                              {{"aspirin tablet", "no"}, {"ASPIRIN", "aspirinate"}, {"other", "aspirin and aspirin"}}));
    }
    FindReplaceData Data(const char* find, const char* replace = "", int options = 0)
    {
        FindReplaceData data;
        data.findText = find;
        data.replaceText = replace;
        data.flags = options;
        return data;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const HeadlessMessage& m : ui_->Messages())
            texts.push_back(m.caption + ": " + m.text);
        return texts;
    }
    RecordingFindSeam seam_;
};

TEST_F(ChartViewFindTest, FindNextWalksTheChartAndRestartsOnceAtTheEnd)
{
    OpenView& open = Chart();
    open.host.Grid().SetCurrentCell(0, 0);
    const int editsEnded = open.host.EditEnds();
    open.view.StartFind(seam_);
    EXPECT_GT(open.host.EditEnds(), editsEnded); // an open edit reaches the chart first
    EXPECT_EQ(seam_.opened, (std::vector<bool>{false}));
    FindReplaceData data = Data("aspirin", "", FindReplaceData::kWholeWord);
    data.flags |= FindReplaceData::kFindNext;
    // The whole-word search passes over "aspirinate", which leaves four matches for four calls.
    // The last one starts at 12 because "aspirin and " is twelve characters long: a cell is
    // searched to its end before the search moves on.
    for (int i = 0; i < 4; ++i)
        open.view.EvFindReplace(seam_, data);
    EXPECT_EQ(seam_.matches, (std::vector<std::vector<int>>{{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 1, 0, 1}, {2, 1, 12, 1}}));
    EXPECT_TRUE(Messages().empty());
    // The fifth call only tells the user that the end was reached; the sixth one searches from the
    // top again.
    open.view.EvFindReplace(seam_, data);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Find: Reached end of chart.\n\nRestarting from the top."}));
    open.view.EvFindReplace(seam_, data);
    EXPECT_EQ(seam_.matches.back(), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(open.host.Grid().CurrentRow(), 0);
}

TEST_F(ChartViewFindTest, EmptyPatternDoesNothing)
{
    OpenView& open = Chart();
    open.view.StartFind(seam_);
    FindReplaceData data = Data("");
    open.view.CmFindNext(seam_, data);
    // Replace All goes through another command than Find Next, so the empty text is tried there
    // too. It must not leave an undo step behind.
    data.flags = FindReplaceData::kReplaceAll;
    open.view.CmReplaceStep(seam_, data);
    EXPECT_TRUE(seam_.matches.empty());
    EXPECT_FALSE(open.view.CanUndo(false));
}

TEST_F(ChartViewFindTest, ReplaceAllIsOneUndoStepWithTheCountsOfThisRun)
{
    OpenView& open = Chart();
    open.host.Grid().SetCurrentCell(0, 1); // matches before this cell stay
    open.view.StartReplace(seam_);
    FindReplaceData data = Data("aspirin", "ASA", FindReplaceData::kReplaceAll);
    const Cells before = TextsOf(open.doc);
    // Starting at (0,1) spares the match in (0,0). One match in (1,0), one in (1,1) and two in
    // (2,1) make 4 in 3 cells.
    open.view.EvFindReplace(seam_, data);
    const Cells after = TextsOf(open.doc);
    EXPECT_EQ(after[0][0], "aspirin tablet");
    EXPECT_EQ(after[1], (std::vector<std::string>{"ASA", "ASAate"}));
    EXPECT_EQ(after[2][1], "ASA and ASA");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Replace All: Reached end of chart.\n\nReplaced 4 occurances in 3 cells."}));
    EXPECT_EQ(open.view.UndoMenuText(false), "&Undo Replace 4 items\tAlt+BkSp");
    // The helper has to leave the replacement redone, because the next run expects to find only
    // the match in (0,0).
    ExpectUndoRedo(open, before);
    // The next run from the top counts only what it replaces itself.
    open.view.EvFindReplace(seam_, data);
    EXPECT_EQ(Messages().back(), "Replace All: Reached end of chart.\n\nReplaced 1 occurance in 1 cell.");
    EXPECT_EQ(open.view.UndoMenuText(false), "&Undo Replace 1 item\tAlt+BkSp");
    // A run that replaces nothing adds no undo step, so the menu still names the run before it.
    open.view.EvFindReplace(seam_, data);
    EXPECT_EQ(Messages().back(), "Replace All: Reached end of chart.\n\nNothing replaced.");
    EXPECT_EQ(open.view.UndoMenuText(false), "&Undo Replace 1 item\tAlt+BkSp");
}

TEST_F(ChartViewFindTest, ReplaceOneMatchThenFindTheNext)
{
    OpenView& open = Chart();
    open.host.Grid().SetCurrentCell(2, 1);
    open.view.StartReplace(seam_);
    FindReplaceData data = Data("aspirin", "X", FindReplaceData::kFindNext);
    open.view.EvFindReplace(seam_, data);
    data.flags = FindReplaceData::kReplace;
    const Cells before = TextsOf(open.doc);
    // Replace acts on the match that Find Next has just shown and then looks for the next one. The
    // shorter "X" moves the rest of the cell to the left, so the second match starts at 6 and no
    // longer at 12.
    open.view.EvFindReplace(seam_, data);
    EXPECT_EQ(TextsOf(open.doc)[2][1], "X and aspirin");
    EXPECT_EQ(seam_.matches.back(), (std::vector<int>{2, 1, 6, 1}));
    ExpectUndoRedo(open, before);
}

TEST_F(ChartViewFindTest, OldFindInTheSelectionCoversItsLastColumn)
{
    WriteIni("[Debug]\nDoOldFind=1\nSearchInSelection=1\n");
    OpenView& open = Chart();
    // Rows 1 and 2 are selected across both columns. Matching case skips "ASPIRIN" in (1,0), so
    // the first hit is "aspirinate" in (1,1), which a search stopping short of the last column
    // would miss.
    open.Select(1, 0, 2, 1);
    open.host.Grid().SetCurrentCell(1, 0);
    FindReplaceData data = Data("aspirin", "", FindReplaceData::kMatchCase);
    open.view.CmFindNext(seam_, data);
    ASSERT_FALSE(seam_.matches.empty());
    EXPECT_EQ(seam_.matches.back()[0], 1);
    EXPECT_EQ(seam_.matches.back()[1], 1); // the selection's last column
}

} // namespace
