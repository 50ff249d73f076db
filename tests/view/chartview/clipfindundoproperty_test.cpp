// Sorting, Copy, Cut, Paste and Replace All mixed with cell edits in a random sequence: undone
// to the start it gives the chart it started from, redone to the end the chart after the edits,
// in the model and in what the working copy holds (group starts and sort ranks included).

#include "chartviewfixture.h"
#include "memoryclipboard.h"
#include "scriptedseams.h"
#include "view/find/findreplacedata.h"
#include "view/find/findseam.h"
#include "view/sort/sortdialogseam.h"
#include "view/sort/sortkeys.h"
#include "view/sort/sortorder.h"

#include <functional>
#include <random>

namespace {

using Fingerprint = std::map<std::string, std::string>;

// Runs one random edit sequence per seed. The generator is a member so that selections, edits and
// the scripted sort dialog draw from a single stream, which the seed then fixes.
class ClipFindUndoPropertyTest : public ChartViewTest, public testing::WithParamInterface<unsigned> {
protected:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 4;

    // Gives 0 to count - 1. The count must be at least 1, because the distribution is undefined
    // for a range whose end lies before its start; callers check possibly empty lists first.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    void SelectSomething()
    {
        const int rows = Grid().VisibleRowCount();
        const int columns = Grid().VisibleColumnCount();
        const int top = Pick(rows);
        const int left = Pick(columns);
        // The block spans one or two rows and columns and is clipped at the grid's edge: with 6
        // rows and top 5, a draw of 1 gives min(5, 6) = 5.
        SelectBlock(top, left, std::min(rows - 1, top + Pick(2)), std::min(columns - 1, left + Pick(2)));
    }

    void RandomEdit()
    {
        // The texts include an empty one, a tab and a line break, which are also separators in
        // tabular text, and 10 and 9, whose order depends on the column's sort type.
        static const char* const kTexts[] = {"", "10", "9", "b\tc", "two\nlines", "r1 c1", "Zeta"};
        switch (Pick(8)) {
        case 0:
            view_->OnEditedText(Pick(kRows), Pick(kColumns), kTexts[Pick(7)]);
            break;
        case 1: {
            // Keys stay from earlier sorts, so the available list may be used up and the key list
            // may be filled before anything is added; both are checked before a position is drawn.
            ScriptedSortDialog sort([this](SortOrder& order) {
                if (!order.Available().empty())
                    order.Add({Pick(static_cast<int>(order.Available().size()))});
                if (!order.Keys().empty() && Pick(2))
                    order.ToggleDirection(Pick(static_cast<int>(order.Keys().size())));
                if (!order.Keys().empty() && Pick(3) == 0)
                    order.Remove(0);
            });
            view_->CmSortRows(sort);
            break;
        }
        case 2:
        case 3:
            SelectSomething();
            view_->CopyCells(clipboard_, Pick(2) == 0);
            break;
        case 4:
        case 5:
            SelectSomething();
            // One paste in three runs without a selection, so that the grid's current cell is all
            // it has to go by.
            if (Pick(3) == 0)
                Grid().ClearSelection();
            view_->Paste(clipboard_);
            break;
        case 6: {
            Grid().SetCurrentCell(Pick(Grid().VisibleRowCount()), 0);
            view_->StartReplace(find_);
            FindReplaceData data;
            // The chart's own texts look like "r1 c1", so both letters are found often. Replacing
            // them by nothing shortens cells, and "C" changes only the case.
            data.findText = Pick(2) ? "c" : "r";
            data.replaceText = Pick(2) ? "C" : "";
            data.flags = FindReplaceData::kReplaceAll;
            view_->EvFindReplace(find_, data);
            break;
        }
        default:
            SelectSomething();
            view_->ChangeFontStyle(1 + Pick(5));
            break;
        }
    }

    // What the shared fingerprints leave out: group starts and sort ranks.
    Fingerprint SortMarks(bool stored)
    {
        Fingerprint f;
        ChartDocHeader& header = *doc_->GetChartFile();
        for (int r = 0; r < doc_->GetRows().Count(); ++r) {
            bool start = doc_->GetRows().GetRow(r)->IsGroupStart();
            // In stored mode the flag is read back from the working copy; a row that cannot be
            // read counts as no group start. The number of rows comes from the model in both
            // modes.
            if (stored) {
                StoredRow read = ReadRow(header, r);
                start = read.row && read.row->IsGroupStart();
            }
            f["start/" + std::to_string(r)] = start ? "1" : "0";
        }
        ColumnList columns;
        if (stored)
            ReadColumns(header, columns);
        // One loop serves both sources: the list just read from the working copy or the model's
        // own.
        ColumnList& from = stored ? columns : doc_->GetColumns();
        for (int c = 0; c < from.Count(); ++c)
            f["rank/" + std::to_string(c)] = std::to_string(from.GetColumn(c)->GetSortRank());
        return f;
    }
    Fingerprint Everything(bool stored)
    {
        Fingerprint f = stored ? WorkingCopyFingerprint() : ModelFingerprint();
        // merge keeps an entry whose key exists already, so the "start/" and "rank/" prefixes must
        // not be used by the shared fingerprints.
        f.merge(SortMarks(stored));
        return f;
    }
    void ExpectChart(const Fingerprint& expected, const char* when)
    {
        EXPECT_EQ(Everything(false), expected) << when << ", seed " << GetParam();
        EXPECT_EQ(Everything(true), expected) << when << ", seed " << GetParam();
    }

    std::mt19937 random_;
    MemoryClipboard clipboard_;
    SilentFindSeam find_;
};

TEST_P(ClipFindUndoPropertyTest, UndoToTheStartAndRedoToTheEndGiveBothCharts)
{
    random_.seed(GetParam());
    OpenChart({kRows, kColumns, -1});
    // Column 1 sorts as numbers and the others as text, so the random sorts use both kinds of
    // comparison.
    for (int c = 0; c < kColumns; ++c)
        doc_->GetColumns().GetColumn(c)->SetSortType(c == 1 ? SortType::kNumeric : SortType::kAlphabetic);
    // The sort types were set on the model directly, so they have to be written and flushed before
    // the two sides can be compared.
    doc_->WriteColumns(true);
    ASSERT_TRUE(doc_->FlushChart());
    // Puts an image cell into the chart, then clears the record of it, so that undoing everything
    // stops at the chart with the image.
    ASSERT_TRUE(view_->SetCellImage(2, 1, 1, ChartView::kNewAction));
    view_->ClearUndo();
    const Fingerprint start = Everything(false);
    ExpectChart(start, "at the start");

    for (int i = 0; i < 40; ++i) {
        RandomEdit();
        // Comparing after each edit names the first one where model and working copy part, rather
        // than only showing a difference at the end.
        ASSERT_EQ(Everything(true), Everything(false)) << "after edit " << i << ", seed " << GetParam();
    }
    const Fingerprint end = Everything(false);
    int undone = 0;
    while (view_->CanUndo(false)) {
        // The name is taken before the undo, since afterwards the menu already shows the next
        // step.
        const std::string name = view_->UndoMenuText(false);
        view_->PerformUndo(ChartView::kUndoing);
        ++undone;
        ASSERT_EQ(Everything(true), Everything(false)) << "after undo " << undone << " " << name << ", seed " << GetParam();
    }
    ExpectChart(start, "undone to the start");
    while (view_->CanUndo(true))
        view_->PerformUndo(ChartView::kRedoing);
    ExpectChart(end, "redone to the end");
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClipFindUndoPropertyTest, testing::Values(1u, 5u, 23u, 77u, 4242u, 65537u));

} // namespace
