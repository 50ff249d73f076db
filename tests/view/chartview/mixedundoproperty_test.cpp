// Edits of every kind mixed in one random sequence: cell text, pictures, fonts, alignment,
// highlights, column and sub-column widths; added, removed and hidden rows; added columns; row
// and column order; sorting; Copy, Cut and Paste; Replace All. Undone to the start the sequence
// gives the chart it started from, redone to the end the chart after the edits, in the model
// and in what the working copy holds (group starts and sort ranks included). The per-area
// property tests never meet, for instance, a paste over rows an earlier step added, or an
// undone sub-column width after a new column made the grid lay the columns out again.

#include "chartviewfixture.h"
#include "fingerprint.h"
#include "memoryclipboard.h"
#include "scriptedseams.h"

#include "chart/templates/charttemplate.h"
#include "view/find/findreplacedata.h"
#include "view/find/findseam.h"
#include "view/layout/columnoptionarray.h"
#include "view/layout/layoutdialogs.h"
#include "view/layout/rowlistmodel.h"
#include "view/sort/sortdialogseam.h"
#include "view/sort/sortkeys.h"
#include "view/sort/sortorder.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace {

// Display Rows answered by a function of the test; the other dialogs are not used here.
class RowOrderDialogs : public LayoutDialogs {
public:
    std::function<bool(ChartDoc&)> displayRows;
    bool EditColumnProperties(ColumnPropertyData&) override { return false; }
    bool EditRowProperties(RowPropertyData&) override { return false; }
    bool AskText(std::string&, int, const std::string&, const std::string&) override { return false; }
    bool AskRowNumber(int&) override { return false; }
    bool DisplayRows(ChartDoc& chart) override { return displayRows(chart); }
    bool DisplayColumns(ChartDoc&) override { return false; }
    std::unique_ptr<ChartTemplate> ChooseTemplate(const TemplateLibrary&,
                                                  const std::vector<const CTCdbase_entry*>&) override
    {
        return nullptr;
    }
};

class MixedUndoPropertyTest : public ChartViewTest, public testing::WithParamInterface<unsigned> {
protected:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 4;
    static constexpr int kSubTableColumn = 3;
    static constexpr int kEdits = 60;

    int Pick(int count) { return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random_); }
    int Rows() { return doc_->GetRows().Count(); }
    int Columns() { return doc_->GetColumns().Count(); }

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

    void RandomRowOrder()
    {
        dialogs_.displayRows = [this](ChartDoc& chart) {
            RowListModel list(chart);
            for (int i = 0; i < 3; ++i)
                list.Move(Pick(list.Count()), Pick(list.Count()));
            for (int i = 0; i < list.Count(); ++i)
                list.SetChecked(i, Pick(4) != 0);
            list.SetChecked(Pick(list.Count()), true);
            return list.Apply() == RowListModel::ApplyResult::Applied;
        };
        view_->SetRowOptions(nullptr, &dialogs_, ChartView::kNewAction);
    }

    void RandomColumnOrder()
    {
        std::vector<int> positions(static_cast<std::size_t>(Columns()));
        std::iota(positions.begin(), positions.end(), 0);
        std::shuffle(positions.begin(), positions.end(), random_);
        std::vector<ColumnOption> options;
        for (int position : positions)
            options.push_back({position, Pick(4) != 0});
        const ColumnOptionArray array(std::move(options));
        view_->SetColumnOptions(&array, nullptr, ChartView::kNewAction);
    }

    void RandomSort()
    {
        ScriptedSortDialog sort([this](SortOrder& order) {
            if (!order.Available().empty())
                order.Add({Pick(static_cast<int>(order.Available().size()))});
            if (!order.Keys().empty() && Pick(2))
                order.ToggleDirection(Pick(static_cast<int>(order.Keys().size())));
            if (!order.Keys().empty() && Pick(3) == 0)
                order.Remove(0);
        });
        view_->CmSortRows(sort);
    }

    void RandomReplaceAll()
    {
        if (Grid().VisibleRowCount() == 0)
            return;
        Grid().SetCurrentCell(Pick(Grid().VisibleRowCount()), 0);
        view_->StartReplace(find_);
        FindReplaceData data;
        data.findText = Pick(2) ? "c" : "r";
        data.replaceText = Pick(2) ? "C" : "";
        data.flags = FindReplaceData::kReplaceAll;
        view_->EvFindReplace(find_, data);
    }

    // One random edit through the view, as the user's commands make them.
    void RandomEdit()
    {
        const int row = Pick(Rows());
        const int column = Pick(Columns());
        static const char* const kTexts[] = {"", "short", "a longer text\nwith a second line", "r0 c0", "\xE9t\xE9", "10"};
        switch (Pick(24)) {
        case 0:
        case 1:
            view_->OnEditedText(row, column, kTexts[Pick(6)]);
            break;
        case 2:
            view_->SetCellImage(row, column, 1, ChartView::kNewAction);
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
            view_->SetCellJustify(row, column, Pick(3), UndoNames::kJustify, ChartView::kNewAction);
            break;
        case 9:
            view_->AddRow(Pick(Rows() + 1) - 1, false, ChartView::kNewAction);
            break;
        case 10:
            if (Rows() > 1)
                view_->AddRow(row, true, ChartView::kNewAction);
            break;
        case 11:
            view_->HideRow(row, Pick(2) == 0, ChartView::kNewAction);
            break;
        case 12:
            view_->HideRows(row, row + Pick(3), nullptr, ChartView::kNewAction);
            break;
        case 13:
            if (Columns() < kColumns + 2)
                view_->AddColumn(Columns(), false, ChartView::kNewAction);
            break;
        case 14:
            RandomRowOrder();
            break;
        case 15:
            RandomColumnOrder();
            break;
        case 16:
            RandomSort();
            break;
        case 17:
        case 18:
            SelectSomething();
            view_->CopyCells(clipboard_, Pick(2) == 0);
            break;
        case 19:
        case 20:
            SelectSomething();
            if (Pick(3) == 0)
                Grid().ClearSelection();
            view_->Paste(clipboard_);
            break;
        case 21:
            view_->OnColumnWidth(Pick(300) - 20, column, -1, false);
            break;
        case 22:
            view_->OnColumnWidth(5 + Pick(120), kSubTableColumn, Pick(2), false);
            break;
        default:
            RandomReplaceAll();
            break;
        }
    }

    // The chart as the model or the working copy holds it, with what the shared fingerprints
    // leave out: group starts and sort ranks. A cell made for a new row or column holds no
    // text, which the working copy stores as an empty text: the two read the same here.
    Fingerprint Everything(bool stored)
    {
        Fingerprint f = stored ? WorkingCopyFingerprint() : ModelFingerprint();
        ChartDocHeader& header = *doc_->GetChartFile();
        for (int r = 0; r < Rows(); ++r) {
            bool start = doc_->GetRows().GetRow(r)->IsGroupStart();
            if (stored) {
                StoredRow read = ReadRow(header, r);
                start = read.row && read.row->IsGroupStart();
            }
            f["start/" + std::to_string(r)] = start ? "1" : "0";
        }
        ColumnList columns;
        if (stored)
            ReadColumns(header, columns);
        ColumnList& from = stored ? columns : doc_->GetColumns();
        for (int c = 0; c < from.Count(); ++c)
            f["rank/" + std::to_string(c)] = std::to_string(from.GetColumn(c)->GetSortRank());
        for (auto& [key, value] : f) {
            for (std::size_t at; (at = value.find("[<null>/")) != std::string::npos;)
                value.replace(at, 8, "[/");
        }
        return f;
    }


    void ExpectChart(const Fingerprint& expected, const char* when)
    {
        const Fingerprint model = Everything(false);
        const Fingerprint stored = Everything(true);
        EXPECT_TRUE(model == expected) << when << " (model), seed " << GetParam() << FingerprintDifferences(model, expected);
        EXPECT_TRUE(stored == expected) << when << " (working copy), seed " << GetParam()
                                        << FingerprintDifferences(stored, expected);
    }

    // Undoes (or redoes) every step, each step keeping the working copy equal to the model and
    // moving exactly one unit to the other list; gives the number of steps.
    int ReplayAll(bool redo)
    {
        int steps = 0;
        while (view_->CanUndo(redo) && steps < 1000) {
            const std::string name = view_->UndoMenuText(redo);
            const int otherBefore = redo ? UndoUnits() : RedoUnits();
            view_->PerformUndo(redo ? ChartView::kRedoing : ChartView::kUndoing);
            ++steps;
            EXPECT_EQ(redo ? UndoUnits() : RedoUnits(), otherBefore + 1)
                << (redo ? "redo " : "undo ") << steps << " " << name << ", seed " << GetParam();
            const Fingerprint model = Everything(false);
            const Fingerprint stored = Everything(true);
            EXPECT_TRUE(stored == model) << "after " << (redo ? "redo " : "undo ") << steps << " " << name << ", seed "
                                         << GetParam() << FingerprintDifferences(stored, model);
            if (stored != model)
                break;
        }
        return steps;
    }
    int UndoUnits() { return view_->GetUndoList()->UnitsAbove(nullptr); }
    int RedoUnits() { return view_->GetRedoList()->UnitsAbove(nullptr); }

    std::mt19937 random_;
    MemoryClipboard clipboard_;
    SilentFindSeam find_;
    RowOrderDialogs dialogs_;
};

TEST_P(MixedUndoPropertyTest, UndoToTheStartAndRedoToTheEndGiveBothCharts)
{
    random_.seed(GetParam());
    OpenChart({kRows, kColumns, kSubTableColumn});
    for (int c = 0; c < kColumns; ++c)
        doc_->GetColumns().GetColumn(c)->SetSortType(c == 1 ? SortType::kNumeric : SortType::kAlphabetic);
    doc_->WriteColumns(true);
    ASSERT_TRUE(doc_->FlushChart());
    // Some cells of the chart begin as pictures, a group starts and a row is hidden, so that
    // the edits meet them.
    ASSERT_TRUE(view_->SetCellImage(2, 1, 1, ChartView::kNewAction));
    doc_->GetRows().GetRow(3)->SetGroupStart(true);
    doc_->WriteRowAt(3);
    ASSERT_TRUE(doc_->FlushChart());
    HideRow(4);
    view_->ClearUndo();
    const Fingerprint start = Everything(false);
    ExpectChart(start, "at the start");

    for (int i = 0; i < kEdits; ++i) {
        RandomEdit();
        const Fingerprint model = Everything(false);
        const Fingerprint stored = Everything(true);
        ASSERT_TRUE(stored == model) << "after edit " << i << ", seed " << GetParam() << FingerprintDifferences(stored, model);
    }
    const Fingerprint end = Everything(false);

    const int steps = ReplayAll(false);
    ExpectChart(start, "undone to the start");
    const int redone = ReplayAll(true);
    EXPECT_EQ(redone, steps) << "every step undone is one step to redo, seed " << GetParam();
    ExpectChart(end, "redone to the end");
    // And once more down: the lists a replay made replay as well.
    ReplayAll(false);
    ExpectChart(start, "undone again");
}

// 42 met an undone sub-column width after a new column; 9, 24 and 59 an undone sort after
// the rows were written anew.
INSTANTIATE_TEST_SUITE_P(Seeds, MixedUndoPropertyTest,
                         testing::Values(1u, 2u, 3u, 9u, 17u, 24u, 42u, 59u, 1234u, 4242u, 65537u, 99991u, 271828u));

} // namespace
