// A random sequence of row, column and layout edits mixed with cell edits, undone to the start,
// gives the chart it started from, and redone to the end gives the chart after the edits: the
// model (order, visibility and group starts included) and what the working copy holds.

#include "chartviewfixture.h"
#include "fingerprint.h"

#include "chart/templates/charttemplate.h"
#include "view/layout/columninternals.h"
#include "view/layout/columnoptionarray.h"
#include "view/layout/columnpropertychange.h"
#include "view/layout/layoutdialogs.h"
#include "view/layout/rowlistmodel.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace {

// Display Rows answered by a function of the test; the other dialogs are not used here.
class RowOrderDialogs : public LayoutDialogs {
public:
    // Must be set before DisplayRows runs, because calling an empty std::function throws;
    // RandomRowOrder fills it before it hands dialogs_ to the view.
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

// The parameter is the seed. Every choice draws from random_, so one more or one fewer draw
// changes all the edits after it, for every seed.
class LayoutUndoPropertyTest : public ChartViewTest, public testing::WithParamInterface<unsigned> {
protected:
    // Gives 0 to count - 1. For a count of 0 or less it gives 0 without drawing, since the
    // distribution needs a range that is not reversed; that 0 is then no valid index.
    int Pick(int count) { return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random_); }
    int Rows() { return doc_->GetRows().Count(); }
    int Columns() { return doc_->GetColumns().Count(); }

    // A permutation of 0 to count - 1, so RandomColumnOrder names each column exactly once.
    std::vector<int> Shuffled(int count)
    {
        std::vector<int> order(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random_);
        return order;
    }

    void RandomRowOrder()
    {
        // The function captures only the fixture, so it stays valid while it is kept in dialogs_
        // after this method returns.
        dialogs_.displayRows = [this](ChartDoc& chart) {
            RowListModel list(chart);
            for (int i = 0; i < 3; ++i)
                list.Move(Pick(list.Count()), Pick(list.Count()));
            for (int i = 0; i < list.Count(); ++i)
                list.SetChecked(i, Pick(4) != 0);
            // Each row is unchecked one time in four, so a short list could end with none checked;
            // this leaves at least one checked whatever was drawn.
            list.SetChecked(Pick(list.Count()), true);
            return list.Apply() == RowListModel::ApplyResult::Applied;
        };
        view_->SetRowOptions(nullptr, &dialogs_, ChartView::kNewAction);
    }

    void RandomColumnOrder()
    {
        std::vector<ColumnOption> options;
        // Each flag is true three times in four. Unlike in RandomRowOrder nothing forces one to be
        // true, so all may be false.
        for (int position : Shuffled(Columns()))
            options.push_back({position, Pick(4) != 0});
        const ColumnOptionArray array(std::move(options));
        view_->SetColumnOptions(&array, nullptr, ChartView::kNewAction);
    }

    void RandomEdit()
    {
        // The texts cover an empty one, a line break and bytes outside ASCII. The Pick(4) calls
        // below, and Pick(3) for kUrls, repeat the array sizes and must change with them.
        static const char* const kTexts[] = {"", "Assignee", "Notes\nsecond", "\xE9t\xE9"};
        static const char* const kUrls[] = {"", "http://example.org/a", "http://example.org/b"};
        // Values 11 and 12 fall to the default, so a cell text is set in 2 of 13 edits on average.
        switch (Pick(13)) {
        case 0:
            // The position runs from -1 to the last row: -1 to 5 for six rows.
            view_->AddRow(Pick(Rows() + 1) - 1, false, ChartView::kNewAction);
            break;
        case 1:
            // Skipped when a single row is left, as the other cases need a row to pick.
            if (Rows() > 1)
                view_->AddRow(Pick(Rows()), true, ChartView::kNewAction);
            break;
        case 2:
            view_->HideRow(Pick(Rows()), Pick(2) == 0, ChartView::kNewAction);
            break;
        case 3: {
            const int first = Pick(Rows());
            // The end may pass the last row: with six rows, first 5 and a draw of 2 give 5 to 7.
            view_->HideRows(first, first + Pick(3), nullptr, ChartView::kNewAction);
            break;
        }
        case 4:
            RandomRowOrder();
            break;
        case 5:
            view_->AddColumn(Columns(), false, ChartView::kNewAction);
            break;
        case 6:
            RandomColumnOrder();
            break;
        case 7: {
            ColumnPropertyChange change;
            change.title = kTexts[Pick(4)];
            // Width is -1 one time in three, otherwise 20 to 219; sortType is likewise -1 or 0 to
            // 9, and linkFullText is -1, 0 or 1.
            change.width = Pick(3) == 0 ? -1 : 20 + Pick(200);
            change.sortType = Pick(3) == 0 ? -1 : Pick(10);
            change.linkFullText = static_cast<std::int8_t>(Pick(3) - 1);
            view_->SetColumnProperties(Pick(Columns()), change, ChartView::kNewAction);
            break;
        }
        case 8: {
            ColumnInternals values;
            values.tag = Pick(2) ? "/QIRN/PI" : "";
            values.title = kTexts[Pick(4)];
            values.extraWord = Pick(2) ? -1 : Pick(50);
            view_->SetColumnInternals(Pick(Columns()), values, ChartView::kNewAction);
            break;
        }
        case 9:
            // A null title and the empty text from kTexts are different inputs, and both occur.
            view_->SetUserTitle(Pick(3) ? kTexts[Pick(4)] : nullptr, ChartView::kNewAction);
            break;
        case 10:
            view_->SetRowPublisherUrl(Pick(Rows()), Pick(2) ? kUrls[Pick(3)] : nullptr, ChartView::kNewAction);
            break;
        default:
            view_->SetCellText(Pick(Rows()), Pick(Columns()), kTexts[Pick(4)], ChartView::kNewAction);
            break;
        }
    }

    // The model as the shared fingerprint gives it, with the rows' group starts.
    Fingerprint Chart()
    {
        Fingerprint f = ModelFingerprint();
        for (int r = 0; r < Rows(); ++r)
            f["row/" + std::to_string(r)] += doc_->GetRows().GetRow(r)->IsGroupStart() ? "/group" : "";
        f["counter"] = std::to_string(doc_->GetUserColumnCounter());
        return f;
    }

    // A cell made for a new row or column holds no text, which the working copy stores as an
    // empty text: the two read the same here.
    static Fingerprint Normalised(Fingerprint f)
    {
        for (auto& [key, value] : f) {
            // The pattern is 8 characters long, so "[<null>/x" becomes "[/x". Each pass removes
            // one match, which ends the loop.
            for (std::size_t at; (at = value.find("[<null>/")) != std::string::npos;)
                value.replace(at, 8, "[/");
        }
        return f;
    }

    // The model must match exactly, group starts and counter included. The working copy is
    // compared without these two, and with null and empty texts read alike.
    void ExpectChart(const Fingerprint& expected, const char* when)
    {
        EXPECT_TRUE(Chart() == expected) << when << ", seed " << GetParam() << FingerprintDifferences(Chart(), expected);
        Fingerprint stored = expected;
        for (int r = 0; r < Rows(); ++r) {
            std::string& row = stored["row/" + std::to_string(r)];
            // "/group" has 6 characters; the size test keeps the subtraction from wrapping below
            // zero on a shorter entry.
            if (row.size() > 6 && row.compare(row.size() - 6, 6, "/group") == 0)
                row.resize(row.size() - 6);
        }
        stored.erase("counter");
        EXPECT_TRUE(Normalised(WorkingCopyFingerprint()) == Normalised(stored))
            << when << ", seed " << GetParam() << FingerprintDifferences(Normalised(WorkingCopyFingerprint()), Normalised(stored));
    }

    std::mt19937 random_;
    RowOrderDialogs dialogs_;
};

TEST_P(LayoutUndoPropertyTest, UndoToTheStartAndRedoToTheEndGiveBothCharts)
{
    random_.seed(GetParam());
    OpenChart({6, 4, -1});
    doc_->GetRows().GetRow(2)->SetGroupStart(true);
    HideRow(4);
    // Drops the steps recorded during the setup, so that undoing until nothing is left stops at
    // the chart captured next.
    view_->ClearUndo();
    const Fingerprint start = Chart();
    ExpectChart(start, "at the start");

    for (int i = 0; i < 40; ++i) {
        RandomEdit();
        // Checked after each edit, so a failure names the edit that parted the two; the assertion
        // stops there because later edits would build on the difference.
        ASSERT_TRUE(Normalised(WorkingCopyFingerprint()) == Normalised(ModelFingerprint()))
            << "after edit " << i << ", seed " << GetParam()
            << FingerprintDifferences(Normalised(WorkingCopyFingerprint()), Normalised(ModelFingerprint()));
    }
    const Fingerprint end = Chart();

    int steps = 0;
    // The limit ends the loop should undoing never empty the list. Steps are counted rather than
    // taken as 40, since an edit can be skipped.
    while (view_->CanUndo(false) && steps < 1000) {
        // Read before the undo, while the menu text still names the step about to be undone.
        const std::string name = view_->UndoMenuText(false);
        const int redoBefore = view_->GetRedoList()->Count();
        view_->PerformUndo(ChartView::kUndoing);
        EXPECT_EQ(view_->GetRedoList()->Count(), redoBefore + 1) << name << ", seed " << GetParam();
        ++steps;
    }
    ExpectChart(start, "undone to the start");
    int redone = 0;
    while (view_->CanUndo(true) && redone < 1000) {
        view_->PerformUndo(ChartView::kRedoing);
        ++redone;
    }
    EXPECT_EQ(redone, steps);
    ExpectChart(end, "redone to the end");
    // This pass undoes the steps that the redo put back, not those the edits recorded, so it
    // checks that redoing rebuilds usable undo steps.
    while (view_->CanUndo(false))
        view_->PerformUndo(ChartView::kUndoing);
    ExpectChart(start, "undone again");
}

// Each seed runs as a test of its own. The default test names end in the position in this list,
// not the seed, which is why the messages print it.
INSTANTIATE_TEST_SUITE_P(Seeds, LayoutUndoPropertyTest, testing::Values(1u, 2u, 3u, 17u, 42u, 1234u, 99991u, 271828u));

} // namespace
