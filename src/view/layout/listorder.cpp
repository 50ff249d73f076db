/*
 * Reorders the owned rows or columns and rewrites the offset table to match. Columns are taken out
 * of their list, arranged by Arrange and added back one by one, whether or not the order was
 * accepted, so the list ends up complete either way.
 */
#include "view/layout/listorder.h"

#include "chart/columns/column.h"
#include "chart/file/streamtable.h"
#include "chart/rows/row.h"

#include <memory>
#include <unordered_map>

namespace {

// The taken objects in the order given; empty when order is not a permutation of them.
template <class T>
std::vector<std::unique_ptr<T>> Arrange(std::vector<std::unique_ptr<T>>& taken, const std::vector<T*>& order)
{
    if (order.size() != taken.size())
        return {};
    std::unordered_map<T*, std::size_t> at;
    for (std::size_t i = 0; i < taken.size(); ++i)
        at.emplace(taken[i].get(), i);
    std::vector<std::unique_ptr<T>> arranged;
    arranged.reserve(order.size());
    for (T* object : order) {
        auto found = at.find(object);
        // A slot already emptied means the object was named twice. For objects a, b and the order
        // a, a the second a stops the loop, and the first is put back.
        if (found == at.end() || !taken[found->second])
            break;
        arranged.push_back(std::move(taken[found->second]));
    }
    if (arranged.size() == order.size())
        return arranged;
    // Not a permutation: everything goes back where it was.
    for (auto& object : arranged)
        taken[at[object.get()]] = std::move(object);
    return {};
}

} // namespace

bool ReorderRows(RowList& rows, const std::vector<Row*>& order)
{
    return rows.Reorder(order);
}

bool ReorderColumns(ColumnList& columns, const std::vector<Column*>& order)
{
    std::vector<std::unique_ptr<Column>> taken = columns.TakeAll();
    std::vector<std::unique_ptr<Column>> arranged = Arrange(taken, order);
    // A refused order leaves arranged empty and taken full, so the sizes differ. With no columns
    // and an empty order both are empty, which counts as success.
    const bool ok = arranged.size() == taken.size();
    for (auto& column : ok ? arranged : taken)
        columns.AddColumn(std::move(column));
    return ok;
}

void StoreTableEntries(StreamTable* table, const std::vector<std::int32_t>& entries)
{
    if (!table)
        return;
    table->Rewind();
    for (std::int32_t entry : entries) {
        // Entries beyond the table's capacity are dropped.
        if (table->Cursor() >= table->Capacity())
            break;
        table->Set(entry, StreamTable::kCursorIndex);
        table->Advance();
    }
    table->Rewind();
}
