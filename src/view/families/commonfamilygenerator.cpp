/*
 * Groups the visible rows by shared family numbers and writes each family's representative number
 * into the chart. The constructor opens the progress window and has Prepare collect the rows; Run
 * then loads the numbers of all rows before AssignNumbers picks representatives, finds or makes
 * the target column and fills it. Loading must be complete first, because a later row can still
 * join two families. The user can stop the run only until the chart starts to change.
 */
#include "view/families/commonfamilygenerator.h"

#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "platform/uiservices.h"
#include "records/statusdialog.h"
#include "view/chartview/chartview.h"
#include "view/layout/columninternals.h"
#include "view/layout/columnoptionarray.h"

namespace {

constexpr const char* kFamilyTags[] = {"/QIRN/PI", "PI"};
constexpr const char* kCommonFamilyTag = "#PNUM";
constexpr int kCommonFamilyWidth = 145;
constexpr int kPatentNumberSortType = 9;

// The array that moves the column just added at the end to position 1, shifting every other
// column but the first one place right, each keeping its visibility.
ColumnOptionArray SecondColumnOrder(const ColumnList& columns)
{
    // Entry i holds the new position of column i: with four columns, the last just added, the
    // positions are 0, 2, 3, 1. At least two columns are needed, as a lone column would be sent to
    // position 1; TargetColumn returns before this call when the chart had none.
    const int count = columns.Count();
    std::vector<ColumnOption> entries;
    for (int i = 0; i < count; ++i) {
        const bool visible = columns.GetColumn(i)->IsVisible();
        if (i == count - 1)
            entries.push_back({1, true});
        else
            entries.push_back({i == 0 ? 0 : i + 1, visible});
    }
    return ColumnOptionArray(std::move(entries));
}

} // namespace

CommonFamilyGenerator::CommonFamilyGenerator(ChartView& view) : view_(view), document_(view.Document())
{
    progress_ = std::make_unique<StatusDialog>(
        UserInterface().MainWindow(), nullptr, false, "Generating Common Patent Numbers", "Initializing", "",
        "Do you want to stop this operation?\n(No column will be created if you stop.)", true);
    progress_->Create();
    progress_->SetRange(100);
    progress_->SetProgress(0);
    UserInterface().PumpWaitingMessages();
    Prepare();
}

// Defined here, where StatusDialog is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
CommonFamilyGenerator::~CommonFamilyGenerator() = default;

void CommonFamilyGenerator::Prepare()
{
    const ColumnList& columns = document_.GetColumns();
    const Column* family = nullptr;
    for (const char* tag : kFamilyTags) {
        if ((family = columns.FindByTag(tag)) != nullptr)
            break;
    }
    if (!family) {
        errorText_ = "Common numbers could not be generated because the\n"
                     "Patent Family column could not be located in this chart.";
        return;
    }
    familyColumnId_ = family->GetColumnId();
    RowList& rows = document_.GetRows();
    const int visible = rows.CountVisible();
    if (visible <= 0) {
        errorText_ = "Numbers could not be generated because\nof an internal error (no visible rows)";
        return;
    }
    try {
        entries_.reserve(static_cast<std::size_t>(visible));
    } catch (const std::bad_alloc&) {
        errorText_ = "Numbers could not be generated because\nof an internal error (out of memory)";
        return;
    }
    for (int r = 0; r < rows.Count() && static_cast<int>(entries_.size()) < visible; ++r) {
        Row* row = rows.GetRow(r);
        if (!row || !row->IsVisible())
            continue;
        CPRowEntry entry;
        entry.row = row;
        entry.rowIndex = r;
        entry.familyEntry = row->GetCellEntry(familyColumnId_, 0);
        entries_.push_back(entry);
    }
}

bool CommonFamilyGenerator::StopRequested()
{
    // Events go first, so that a click still waiting can be handled before the flag is read. Once
    // set, stopped_ is not cleared again.
    UserInterface().PumpWaitingMessages();
    if (progress_->cancelled)
        stopped_ = true;
    return stopped_;
}

bool CommonFamilyGenerator::Run()
{
    // Covers the failures of Prepare as well, since each of them returns before a row is added.
    if (entries_.empty())
        return false;
    progress_->SetMessage("Loading all numbers from rows...");
    progress_->SetProgress(10);
    UserInterface().PumpWaitingMessages();
    if (!LoadNumbers())
        return false;
    progress_->SetMessage("Assigning numbers to rows...");
    progress_->SetProgress(90);
    UserInterface().PumpWaitingMessages();
    if (!AssignNumbers())
        return false;
    document_.WriteRows(false);
    document_.FlushChart();
    document_.SetDocumentModified();
    progress_->SetProgress(100);
    UserInterface().PumpWaitingMessages();
    return true;
}

bool CommonFamilyGenerator::LoadNumbers()
{
    const int count = static_cast<int>(entries_.size());
    for (int i = 0; i < count; ++i) {
        CPRowEntry& entry = entries_[static_cast<std::size_t>(i)];
        const char* text = entry.familyEntry ? entry.familyEntry->GetText() : nullptr;
        // The set keeps the entry's address in its nodes, so entries_ must not grow or be
        // reordered from here on. A row without a family entry adds no numbers and keeps a null
        // firstNode.
        numbers_.AddCellText(text ? text : "", entry);
        if (i % 10 == 0) {
            // Loading takes the bar from 10 towards 80: entry 100 of 200 gives 10 + 7000 / 200 =
            // 45. The product is made in long long so that a large row count does not overflow it.
            progress_->SetProgress(10 + static_cast<int>(static_cast<long long>(i) * 70 / count));
            progress_->SetMessage(("Loading numbers from row " + std::to_string(i) + "...").c_str());
        }
        if (StopRequested())
            return false;
    }
    return true;
}

bool CommonFamilyGenerator::AssignNumbers()
{
    const int count = static_cast<int>(entries_.size());
    int position = 0;
    // Representatives are chosen while the chart is still untouched, so a stop in this loop leaves
    // it as it was.
    for (CPCluster& cluster : numbers_.Clusters()) {
        cluster.ChooseRepresentative();
        if (StopRequested())
            return false;
        if (position % 10 == 0)
            progress_->SetProgress(80 + static_cast<int>(static_cast<long long>(position) * 15 / count));
        ++position;
    }
    // From here on the chart changes, so the run can no longer be stopped.
    progress_->EnableStop(false);
    const int target = TargetColumn();
    if (target < 0) {
        errorText_ = "Common numbers could not be generated because the\n"
                     "Common Family column could not be added to this chart.";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        CPRowEntry& entry = entries_[static_cast<std::size_t>(i)];
        // Looked up only now, as the row's family may have been merged into another after the row
        // was read. A row without a readable number has no cluster, and its cell is not written.
        entry.cluster = entry.firstNode ? entry.firstNode->GetCluster() : nullptr;
        if (entry.cluster)
            view_.SetCellText(entry.rowIndex, target, entry.cluster->representative.c_str(), ChartView::kNewAction);
        if (i % 10 == 0)
            progress_->SetProgress(95 + static_cast<int>(static_cast<long long>(i) * 5 / count));
        UserInterface().PumpWaitingMessages();
    }
    return true;
}

int CommonFamilyGenerator::TargetColumn()
{
    ColumnList& columns = document_.GetColumns();
    if (const Column* existing = columns.FindByTag(kCommonFamilyTag))
        return columns.IndexOf(existing);
    const int added = columns.Count();
    if (!view_.AddColumn(added, false, ChartView::kNewAction) || columns.Count() != added + 1)
        return -1;
    ColumnInternals internals;
    internals.width = kCommonFamilyWidth;
    internals.sortType = kPatentNumberSortType;
    internals.extraWord = 1;
    internals.title = "Common Family";
    internals.tag = kCommonFamilyTag;
    view_.SetColumnInternals(added, internals, ChartView::kNewAction);
    if (added == 0)
        return 0; // a chart of no columns: the new one is the first
    // The properties above were set through the index added, so this move has to come after them;
    // from here on the column stands at position 1.
    const ColumnOptionArray order = SecondColumnOrder(columns);
    view_.SetColumnOptions(&order, nullptr, ChartView::kNewAction);
    return 1;
}
