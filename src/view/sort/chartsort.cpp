#include "view/sort/chartsort.h"

#include "chart/document/chartdoc.h"
#include "chart/document/chartdocview.h"
#include "chart/file/chartfileformat.h"
#include "view/sort/rowsorter.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The row table, with an entry for every row of the list.
StreamTable* RowTable(ChartDoc& document)
{
    ChartDocHeader* file = document.GetChartFile();
    if (!file)
        return nullptr;
    StreamTable* table = file->Table(kRowTable);
    const int rows = document.GetRows().Count();
    if (table && table->Capacity() < rows)
        table = file->GrowTable(kRowTable, rows - table->Capacity());
    return table;
}

void SetGroupStart(Row& row, bool start)
{
    if (row.IsGroupStart() != start) {
        row.SetGroupStart(start);
        row.SetModified(true);
    }
}

// Puts the rows in order, each taking its remembered table entry to its new position.
void Arrange(ChartDoc& document, const std::vector<Row*>& order, const std::vector<std::int32_t>& entries)
{
    document.GetRows().Reorder(order);
    if (StreamTable* table = RowTable(document)) {
        for (std::size_t k = 0; k < entries.size(); ++k)
            table->Set(entries[k], static_cast<int>(k));
    }
}

} // namespace

SortState TakeSortState(ChartDoc& document)
{
    SortState state;
    ColumnList& columns = document.GetColumns();
    for (int c = 0; c < columns.Count(); ++c) {
        const Column* column = columns.GetColumn(c);
        state.columns.push_back({column->GetSortType(), column->GetSortRank()});
    }
    RowList& rows = document.GetRows();
    const StreamTable* table = RowTable(document);
    for (int r = 0; r < rows.Count(); ++r) {
        Row* row = rows.GetRow(r);
        state.rows.push_back({row, table ? table->Get(r) : 0, row->IsGroupStart()});
    }
    return state;
}

bool RestoreSortState(ChartDoc& document, const SortState& state)
{
    ColumnList& columns = document.GetColumns();
    RowList& rows = document.GetRows();
    if (static_cast<int>(state.columns.size()) != columns.Count() ||
        static_cast<int>(state.rows.size()) != rows.Count())
        return false;
    // Each row takes its present table entry along, not the one the state remembers: a row
    // written anew since the state was taken (a new column grew its cells) lives at a new
    // place, and the old one holds a stale copy whose stored cells the row no longer knows,
    // so that a later header written alone over it would be refused.
    const StreamTable* table = RowTable(document);
    std::unordered_map<const Row*, std::int32_t> entryOf;
    for (int r = 0; r < rows.Count(); ++r)
        entryOf.emplace(rows.GetRow(r), table ? table->Get(r) : 0);
    std::vector<Row*> order;
    std::vector<std::int32_t> entries;
    for (const SortState::RowPlace& place : state.rows) {
        const auto present = entryOf.find(place.row);
        if (present == entryOf.end())
            return false;
        order.push_back(place.row);
        entries.push_back(present->second);
    }
    if (!rows.Reorder(order))
        return false;
    Arrange(document, order, entries);
    for (const SortState::RowPlace& place : state.rows)
        SetGroupStart(*place.row, place.groupStart);
    for (int c = 0; c < columns.Count(); ++c) {
        Column* column = columns.GetColumn(c);
        column->SetSortType(state.columns[static_cast<std::size_t>(c)].sortType);
        column->SetSortRank(state.columns[static_cast<std::size_t>(c)].sortRank);
    }
    return true;
}

bool SortChartRows(ChartDoc& document, PhaseRankList& phases)
{
    RowList& rows = document.GetRows();
    if (rows.Count() < 2)
        return false;
    ColumnList& columns = document.GetColumns();
    std::vector<std::pair<int, SortKeySpec>> ranked;
    for (int c = 0; c < columns.Count(); ++c) {
        const Column* column = columns.GetColumn(c);
        if (column->GetSortRank() > 0 && column->GetSortType() != 0)
            ranked.push_back({column->GetSortRank(), {column->GetColumnId(), column->GetSortType()}});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SortKeySpec> keys;
    for (const auto& k : ranked)
        keys.push_back(k.second);

    std::vector<Row*> before;
    std::vector<std::int32_t> entries;
    const StreamTable* table = RowTable(document);
    for (int r = 0; r < rows.Count(); ++r) {
        before.push_back(rows.GetRow(r));
        entries.push_back(table ? table->Get(r) : 0);
    }
    if (keys.empty()) {
        for (Row* row : before)
            SetGroupStart(*row, false);
    } else {
        std::vector<int> groups;
        const std::vector<int> order = RowSorter(phases).Sort(before, keys, &groups);
        std::vector<Row*> sorted;
        std::vector<std::int32_t> sortedEntries;
        sorted.reserve(order.size());
        sortedEntries.reserve(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            Row* row = before[static_cast<std::size_t>(order[k])];
            SetGroupStart(*row, k > 0 && groups[k] != groups[k - 1]);
            sorted.push_back(row);
            sortedEntries.push_back(entries[static_cast<std::size_t>(order[k])]);
        }
        Arrange(document, sorted, sortedEntries);
    }
    document.SetDirty(true);
    document.NotifyViews(kEventRowsColumns);
    return true;
}

bool WriteSortResult(ChartDoc& document)
{
    // A sort changes only what rows keep in their headers (the group starts): each header goes
    // over its stored row, and a row whose header no longer fits there is written whole.
    document.WriteRowHeaders(false);
    document.WriteColumns(false);
    return document.FlushChart();
}
