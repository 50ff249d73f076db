/*
 * Copies the chart's rows into a list of items, lets the caller reorder and check those copies,
 * and writes the outcome back in one step. The constructor fills the items; moving and checking
 * touch only the items; Apply carries first the order and then the visibility into the chart's row
 * list. The items hold plain Row pointers, so the rows must stay alive until Apply has run.
 */
#include "view/layout/rowlistmodel.h"

#include "chart/document/chartdoc.h"
#include "chart/document/chartdocview.h"
#include "records/text/stringeditor.h"
#include "view/layout/listorder.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

std::string ListStatusText(int count, int checked, const char* noun)
{
    // snprintf cuts the text to fit, so a long noun shortens the line instead of overrunning the
    // buffer.
    char text[96];
    std::snprintf(text, sizeof text, "%4d %s, %4d selected", count, noun, checked);
    return text;
}

RowListModel::RowListModel(ChartDoc& chart) : chart_(chart)
{
    RowList& rows = chart.GetRows();
    rows.NumberRows();
    highestNumber_ = rows.CountVisible();
    sourceColumn_ = chart.GetDatabases().Count() > 1;
    items_.reserve(static_cast<std::size_t>(rows.Count()));
    for (int i = 0; i < rows.Count(); ++i) {
        Row* row = rows.GetRow(i);
        RowListItem item;
        item.row = row;
        item.text = ShortTitle(row->GetTitle());
        item.number = row->GetDisplayNumber();
        item.visible = row->IsVisible();
        item.checked = item.visible;
        if (sourceColumn_) {
            if (const DBInformation* db = DatabaseFor(chart.GetDatabases(), *row))
                item.source = db->GetDBAbbr() ? db->GetDBAbbr() : "";
        }
        items_.push_back(std::move(item));
    }
}

std::string RowListModel::ShortTitle(const char* title)
{
    std::string text = title ? title : "";
    // The limit is strict: a title of exactly 120 characters stays whole. The dots follow only
    // when TruncateAtWordEnd returns true.
    if (text.size() > kLongTitle && StringEditor(text).TruncateAtWordEnd(kTitleCut))
        text += " ...";
    return text;
}

void RowListModel::SetChecked(int index, bool checked)
{
    if (index >= 0 && index < Count())
        items_[static_cast<std::size_t>(index)].checked = checked;
}

int RowListModel::CheckedCount() const
{
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const auto& i) { return i.checked; }));
}

void RowListModel::SelectAll()
{
    // With 3 of 5 items checked this is false, so the first call checks everything and a second
    // one unchecks everything.
    const bool all = CheckedCount() == Count();
    for (auto& item : items_)
        item.checked = !all;
}

bool RowListModel::Move(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to)
        return false;
    // The item is taken out before it is put in, so to is its final index in either direction: in
    // A B C D, Move(0, 2) leaves B C D, then gives B C A D.
    RowListItem item = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
    orderChanged_ = true;
    return true;
}

std::string RowListModel::StatusText() const
{
    return ListStatusText(Count(), CheckedCount(), "rows");
}

RowListModel::ApplyResult RowListModel::Apply()
{
    // Tested before anything is written, so a refused call leaves the chart as it was. An empty
    // list ends here too.
    if (CheckedCount() == 0)
        return ApplyResult::NoneChecked;
    RowList& rows = chart_.GetRows();
    StreamTable* table = chart_.GetChartFile() ? chart_.GetChartFile()->Table(kRowTable) : nullptr;
    bool changed = false;
    if (orderChanged_) {
        // The entries follow their rows: each row keeps the entry it had in its old place.
        std::unordered_map<const Row*, std::int32_t> entryOf;
        // Table entries are found by position, so they must be tied to their rows before
        // ReorderRows changes the positions. Without a table each entry counts as 0.
        for (int i = 0; i < rows.Count(); ++i)
            entryOf.emplace(rows.GetRow(i), table ? table->Get(i) : 0);
        std::vector<Row*> order;
        std::vector<std::int32_t> entries;
        for (const auto& item : items_) {
            order.push_back(item.row);
            entries.push_back(entryOf[item.row]);
        }
        // orderChanged_ only says that a move was made or reported; the table and the group starts
        // are touched only when ReorderRows returns true.
        if (ReorderRows(rows, order)) {
            StoreTableEntries(table, entries);
            changed = true;
            // A moved row can no longer start a group of the last sort.
            for (const auto& item : items_) {
                if (item.row->IsGroupStart()) {
                    item.row->SetGroupStart(false);
                    item.row->SetModified(true);
                }
            }
        }
    }
    for (const auto& item : items_) {
        // The row's own answer decides whether this is a change, not the visible flag copied when
        // the model was built.
        if (item.row->SetVisible(item.checked))
            changed = true;
    }
    if (changed) {
        chart_.SetDocumentModified();
        chart_.NotifyViews(kEventRowsColumns);
    }
    return ApplyResult::Applied;
}
