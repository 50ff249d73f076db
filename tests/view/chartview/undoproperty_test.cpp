// A random sequence of edits, undone to the start, gives the chart it started from, and redone
// to the end gives the chart after the edits: the model and what the working copy holds.

#include "chartviewfixture.h"

#include <functional>
#include <random>

namespace {

using Fingerprint = std::map<std::string, std::string>;

class UndoPropertyTest : public ChartViewTest, public testing::WithParamInterface<unsigned> {
protected:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 4;
    static constexpr int kSubTableColumn = 3;

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // A visible block of the grid, selected; or the current cell alone.
    void SelectSomething()
    {
        const int rows = Grid().VisibleRowCount();
        const int columns = Grid().VisibleColumnCount();
        if (rows == 0 || columns == 0)
            return;
        const int top = Pick(rows);
        const int left = Pick(columns);
        if (Pick(3) == 0) {
            Grid().ClearSelection();
            Grid().SetCurrentCell(top, left);
        } else {
            SelectBlock(top, left, std::min(rows - 1, top + Pick(3)), std::min(columns - 1, left + Pick(3)));
        }
    }

    // One random edit through the view, as the user's commands make them.
    void RandomEdit()
    {
        const int row = Pick(kRows);
        const int column = Pick(kColumns);
        static const char* const kTexts[] = {"", "short", "a longer text\nwith a second line", "r0 c0", "\xE9t\xE9"};
        switch (Pick(11)) {
        case 0:
        case 1:
            view_->OnEditedText(row, column, kTexts[Pick(5)]);
            break;
        case 2:
            view_->SetCellImage(row, column, Pick(2) + 1, ChartView::kNewAction);
            break;
        case 3:
            SelectSomething();
            view_->ChangeFontStyle(1 + Pick(5));
            break;
        case 4:
            SelectSomething();
            view_->AlignSelection(11 + Pick(3));
            break;
        case 5:
            SelectSomething();
            view_->HighlightSelection(Pick(2) == 0, ChartView::HighlightCommandValue());
            break;
        case 6:
            SelectSomething();
            view_->HighlightSelection(false, static_cast<int>(ChartCell::kHighlightColor) | Pick(0xFFFFFF));
            break;
        case 7:
            SelectSomething();
            view_->EditFont([this](const LOGFONT& start) {
                LOGFONT chosen = start;
                chosen.lfHeight = HeightFromPoints(8 + Pick(20));
                SetFaceName(chosen, Pick(2) ? "Arial" : "Courier New");
                return std::optional<LOGFONT>(chosen);
            });
            break;
        case 8:
            view_->OnColumnWidth(Pick(300) - 20, column, -1, false);
            break;
        case 9:
            view_->OnColumnWidth(5 + Pick(120), kSubTableColumn, Pick(2), false);
            break;
        default:
            view_->SetCellJustify(row, column, Pick(3), UndoNames::kJustify, ChartView::kNewAction);
            break;
        }
    }

    void ExpectChart(const Fingerprint& expected, const char* when)
    {
        EXPECT_EQ(ModelFingerprint(), expected) << when << ", seed " << GetParam();
        EXPECT_EQ(WorkingCopyFingerprint(), expected) << when << ", seed " << GetParam();
    }

    std::mt19937 random_;
};

TEST_P(UndoPropertyTest, UndoToTheStartAndRedoToTheEndGiveBothCharts)
{
    random_.seed(GetParam());
    OpenChart({kRows, kColumns, kSubTableColumn});
    // Some cells of the chart begin as pictures and some rows hidden, so that edits meet them.
    ASSERT_TRUE(view_->SetCellImage(2, 1, 1, ChartView::kNewAction));
    HideRow(4);
    view_->ClearUndo();
    const Fingerprint start = ModelFingerprint();
    ExpectChart(start, "at the start");

    for (int i = 0; i < 40; ++i) {
        RandomEdit();
        ASSERT_EQ(WorkingCopyFingerprint(), ModelFingerprint()) << "after edit " << i << ", seed " << GetParam();
    }
    const Fingerprint end = ModelFingerprint();

    int steps = 0;
    while (view_->CanUndo(false) && steps < 1000) {
        view_->PerformUndo(ChartView::kUndoing);
        ++steps;
    }
    ExpectChart(start, "undone to the start");
    int redone = 0;
    while (view_->CanUndo(true) && redone < 1000) {
        view_->PerformUndo(ChartView::kRedoing);
        ++redone;
    }
    EXPECT_EQ(redone, steps) << "every step undone is one step to redo";
    ExpectChart(end, "redone to the end");
    // And once more down and up: the lists a replay made replay as well.
    while (view_->CanUndo(false))
        view_->PerformUndo(ChartView::kUndoing);
    ExpectChart(start, "undone again");
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoPropertyTest, testing::Values(1u, 2u, 3u, 17u, 42u, 1234u, 99991u, 271828u));

} // namespace
