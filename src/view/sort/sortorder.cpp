/*
 * Holds the sort settings being edited as column positions in two lists, the ordered keys and the
 * offered columns, beside a copy of the sort types. The constructor fills them from the columns,
 * the editing methods move positions within or between the lists, and Commit writes the outcome
 * back. Positions index both types_ and the ColumnList, so the columns must keep their number and
 * order until Commit.
 */
#include "view/sort/sortorder.h"

#include "chart/columns/column.h"
#include "platform/text.h"

#include <algorithm>

namespace {

bool TitleLess(const char* a, const char* b)
{
    return CompareIgnoringAsciiCase(a ? a : "", b ? b : "") < 0;
}

} // namespace

SortOrder::SortOrder(ColumnList& columns) : columns_(columns)
{
    const int count = columns.Count();
    // Indexed by rank, with place 0 unused and -1 for a free place. Ranks 3, 1, 3 on three
    // sortable columns give the keys {1, 0}: the gap at rank 2 closes, and the last column is
    // offered because rank 3 is taken.
    std::vector<int> slots(static_cast<std::size_t>(count) + 1, -1);
    for (int c = 0; c < count; ++c) {
        const Column* column = columns.GetColumn(c);
        // Stored for unsortable columns too, since types_ is indexed by column position.
        types_.push_back(column->GetSortType());
        if (column->GetSortType() == 0)
            continue;
        const int rank = column->GetSortRank();
        if (rank >= 1 && rank <= count && slots[static_cast<std::size_t>(rank)] < 0)
            slots[static_cast<std::size_t>(rank)] = c;
        else
            InsertAvailable(c);
    }
    for (int rank = 1; rank <= count; ++rank) {
        if (slots[static_cast<std::size_t>(rank)] >= 0)
            keys_.push_back(slots[static_cast<std::size_t>(rank)]);
    }
}

const char* SortOrder::Title(int column) const
{
    const Column* c = columns_.GetColumn(column);
    return c && c->GetTitle() ? c->GetTitle() : "";
}

void SortOrder::InsertAvailable(int column)
{
    // Needs available_ already in title order, which holds because columns enter it only here.
    // Among equal titles the new column goes last.
    const auto at = std::upper_bound(available_.begin(), available_.end(), column,
                                     [&](int a, int b) { return TitleLess(Title(a), Title(b)); });
    available_.insert(at, column);
}

void SortOrder::Add(std::vector<int> positions)
{
    std::sort(positions.begin(), positions.end());
    // A position given twice would otherwise become two keys for one column.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<int> taken;
    for (int p : positions) {
        if (p < 0 || p >= static_cast<int>(available_.size()))
            continue;
        // available_ stays whole until the loop ends, so the remaining positions still mean the
        // same columns.
        const int column = available_[static_cast<std::size_t>(p)];
        int& type = types_[static_cast<std::size_t>(column)];
        type = type < 0 ? -type : type;
        keys_.push_back(column);
        taken.push_back(column);
    }
    std::erase_if(available_, [&](int c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); });
}

void SortOrder::Remove(int keyPosition)
{
    if (keyPosition < 0 || keyPosition >= static_cast<int>(keys_.size()))
        return;
    const int column = keys_[static_cast<std::size_t>(keyPosition)];
    keys_.erase(keys_.begin() + keyPosition);
    InsertAvailable(column);
}

void SortOrder::ToggleDirection(int keyPosition)
{
    if (keyPosition < 0 || keyPosition >= static_cast<int>(keys_.size()))
        return;
    int& type = types_[static_cast<std::size_t>(keys_[static_cast<std::size_t>(keyPosition)])];
    type = -type;
}

int SortOrder::MoveKey(int from, int target)
{
    const int count = static_cast<int>(keys_.size());
    if (from < 0 || from >= count || target < 0 || target > count)
        return -1;
    if (target == from || target == from + 1)
        return from;
    const int column = keys_[static_cast<std::size_t>(from)];
    keys_.erase(keys_.begin() + from);
    // Erasing shifts later keys down by one. Moving key 0 of {A, B, C, D} to target 3 leaves {B,
    // C, D} and inserts at 2, giving {B, C, A, D}.
    const int to = target > from ? target - 1 : target;
    keys_.insert(keys_.begin() + to, column);
    return to;
}

bool SortOrder::Commit()
{
    bool cleared = false;
    for (int c : available_) {
        Column* column = columns_.GetColumn(c);
        // The call stands left of the || so that it is made for every ranked column, even once
        // cleared is true.
        if (column->GetSortRank() != 0)
            cleared = column->SetSortRank(0) || cleared;
    }
    for (int c = 0; c < columns_.Count(); ++c)
        columns_.GetColumn(c)->SetSortType(types_[static_cast<std::size_t>(c)]);
    for (std::size_t i = 0; i < keys_.size(); ++i)
        columns_.GetColumn(keys_[i])->SetSortRank(static_cast<int>(i) + 1);
    // Any key makes this true, even when ranks and types are the same as before.
    return cleared || !keys_.empty();
}
