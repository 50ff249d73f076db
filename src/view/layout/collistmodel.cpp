/*
 * Builds the check list from the chart's columns, lets it be edited in memory and writes the
 * result back. The constructor files every column after the first either in items_ or as a child
 * of the entry before it. Moving, checking and folding then touch only these items, so the chart
 * stays as it was until Apply. Apply sets the visibility first and, if a move was recorded,
 * flattens items and children into one order for ReorderColumns. The items hold plain Column
 * pointers, so the columns must outlive the model.
 */
#include "view/layout/collistmodel.h"

#include "chart/document/chartdoc.h"
#include "chart/document/chartdocview.h"
#include "records/definitions/dbinformation.h"
#include "view/layout/listorder.h"
#include "view/layout/rowlistmodel.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

bool IsAddedColumnTag(const char* tag)
{
    if (!tag)
        return false;
    if (tag[0] == '^')
        return true;
    return tag[0] == '#' && std::strcmp(tag, "#RNUM") != 0 && std::strcmp(tag, "#LINK") != 0;
}

ColListModel::ColListModel(ChartDoc& chart, bool showAll) : chart_(chart), showEmpty_(showAll)
{
    ColumnList& columns = chart.GetColumns();
    // This must be settled before the first MakeItem call, which reads sourceColumn_ to decide
    // whether to fill in a source. One added column is enough to turn it on in a chart with a
    // single database.
    sourceColumn_ = chart.GetDatabases().Count() > 1;
    for (int i = 0; i < columns.Count() && !sourceColumn_; ++i)
        sourceColumn_ = IsAddedColumnTag(columns.GetColumn(i)->GetTag());
    // aside_.column stays null for a chart without columns; Apply tests for that before it
    // reorders.
    if (columns.Count() == 0)
        return;
    aside_ = MakeItem(*columns.GetColumn(0));
    for (int i = 1; i < columns.Count(); ++i) {
        ColListItem item = MakeItem(*columns.GetColumn(i));
        // Set even when showAll lists the column anyway.
        if (item.empty && !item.visible)
            offersEmpty_ = true;
        // With columns T, A, B, C where only B is empty and hidden, B becomes a child of A. If A
        // were empty and hidden too, items_ would still be empty and both would go to aside_.
        if (!item.empty || item.visible || showAll)
            items_.push_back(std::move(item));
        else
            (items_.empty() ? aside_ : items_.back()).children.push_back(std::move(item));
    }
}

ColListItem ColListModel::MakeItem(Column& column) const
{
    ColListItem item;
    item.column = &column;
    item.empty = column.GetOccurrences() == 0;
    item.visible = column.IsVisible();
    item.checked = item.visible;
    if (sourceColumn_) {
        // A column of a combined chart shows the abbreviation of its database; the program's
        // columns and the user's are told apart by their tag.
        const char* tag = column.GetTag();
        const char* abbreviation = column.GetDatabase() ? column.GetDatabase()->GetDBAbbr() : nullptr;
        // The abbreviation wins over the tag; a column with neither keeps an empty source.
        if (abbreviation && *abbreviation) {
            item.source = abbreviation;
        } else if (IsAddedColumnTag(tag)) {
            item.source = tag[0] == '^' ? "User" : "Vorlin";
            item.user = true;
        }
    }
    // Comes last because the text depends on column and empty.
    item.text = ItemText(item);
    return item;
}

std::string ColListModel::ItemText(const ColListItem& item)
{
    std::string text = item.column && item.column->GetTitle() ? item.column->GetTitle() : "";
    if (item.empty)
        text += "  (empty)";
    return text;
}

void ColListModel::SetChecked(int index, bool checked)
{
    if (index >= 0 && index < Count())
        items_[static_cast<std::size_t>(index)].checked = checked;
}

int ColListModel::CheckedCount() const
{
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const auto& i) { return i.checked; }));
}

void ColListModel::SelectAll()
{
    // Works as a toggle: with 3 of 5 checked all become checked, and the next call clears all 5.
    const bool all = CheckedCount() == Count();
    for (auto& item : items_)
        item.checked = !all;
}

bool ColListModel::Move(int from, int to)
{
    // to is the index the item has after the move: in A B C D, moving 1 to 3 gives A C D B.
    // Children travel inside their item.
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to)
        return false;
    ColListItem item = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
    orderChanged_ = true;
    return true;
}

void ColListModel::SetShown(ColListItem& item)
{
    // While a column is out of the list its choice sits in visible; it becomes the check mark
    // again here.
    item.checked = item.visible;
}

int ColListModel::ShowEmptyColumns(bool on, int caret)
{
    // The column is remembered, not the index, because folding and unfolding shift the indices.
    const Column* atCaret = caret >= 0 && caret < Count() ? Item(caret).column : nullptr;
    std::vector<ColListItem> list;
    auto unfold = [&](std::vector<ColListItem>& children) {
        for (auto& child : children) {
            SetShown(child);
            list.push_back(std::move(child));
        }
        children.clear();
    };
    if (on) {
        unfold(aside_.children);
        for (auto& item : items_) {
            // The children are detached first so that the parent enters the list ahead of them and
            // they follow it directly.
            std::vector<ColListItem> children = std::move(item.children);
            item.children.clear();
            list.push_back(std::move(item));
            unfold(children);
        }
    } else {
        // An index rather than a pointer, since list may reallocate as it grows.
        int anchor = -1; // -1: the first column, set aside
        for (auto& item : items_) {
            // Saves the check mark as the stored choice, which Apply writes for a column that
            // leaves the list.
            item.visible = item.checked;
            if (!item.checked && item.empty) {
                auto& children = anchor < 0 ? aside_.children : list[static_cast<std::size_t>(anchor)].children;
                // An item that leaves hands its own children to the same anchor, right behind
                // itself. This keeps the nesting one level deep, which is all that unfolding and
                // Apply walk through.
                std::vector<ColListItem> own = std::move(item.children);
                item.children.clear();
                children.push_back(std::move(item));
                for (auto& child : own)
                    children.push_back(std::move(child));
            } else {
                list.push_back(std::move(item));
                anchor = static_cast<int>(list.size()) - 1;
            }
        }
    }
    items_ = std::move(list);
    showEmpty_ = on;
    for (int i = 0; i < Count(); ++i) {
        // Without a valid caret atCaret is null and matches no item, so the result is -1.
        if (Item(i).column == atCaret)
            return i;
    }
    return -1;
}

std::string ColListModel::StatusText() const
{
    return ListStatusText(Count(), CheckedCount(), "columns");
}

bool ColListModel::Apply()
{
    ColumnList& columns = chart_.GetColumns();
    StreamTable* table = chart_.GetChartFile() ? chart_.GetChartFile()->Table(kColumnTable) : nullptr;
    bool changed = false;
    for (auto& item : items_) {
        if (item.column->SetVisible(item.checked))
            changed = true;
        // A column taken out of the list keeps the choice made for it while it was listed.
        for (auto& child : item.children) {
            if (child.column->SetVisible(child.visible))
                changed = true;
        }
    }
    for (auto& child : aside_.children) {
        if (child.column->SetVisible(child.visible))
            changed = true;
    }
    // Check marks alone never rewrite the order or the offset table.
    if (orderChanged_ && aside_.column) {
        // Each entry is looked up by the column's present position, so this has to happen before
        // ReorderColumns changes the positions. Without a table the entries are 0 and
        // StoreTableEntries ignores them.
        std::unordered_map<const Column*, std::int32_t> entryOf;
        for (int i = 0; i < columns.Count(); ++i)
            entryOf.emplace(columns.GetColumn(i), table ? table->Get(i) : 0);
        // The set-aside column leads, and each parent is followed by its children. If C is moved
        // before A, which has child B, the order is T, C, A, B.
        std::vector<Column*> order{aside_.column};
        auto addChildren = [&](const ColListItem& parent) {
            for (const auto& child : parent.children)
                order.push_back(child.column);
        };
        addChildren(aside_);
        for (const auto& item : items_) {
            order.push_back(item.column);
            addChildren(item);
        }
        std::vector<std::int32_t> entries;
        for (Column* column : order)
            entries.push_back(entryOf[column]);
        // The entries are stored only after the columns were really reordered; otherwise table and
        // list would no longer match by position.
        if (ReorderColumns(columns, order)) {
            StoreTableEntries(table, entries);
            changed = true;
        }
    }
    if (changed) {
        chart_.SetDocumentModified();
        chart_.NotifyViews(kEventRowsColumns);
    }
    return changed;
}
