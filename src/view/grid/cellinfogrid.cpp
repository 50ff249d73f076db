/*
 * Stores a matrix of owned descriptors as one vector of pointers per row, where a null pointer
 * marks a position without a descriptor. Each row holds as many slots as the separate column count
 * says, and the bounds tests rely on that. Inserting or deleting moves only the pointers, so a
 * descriptor keeps its address, but a slot pointer taken from Element before the change must not
 * be used after it.
 */
#include "view/grid/cellinfogrid.h"

#include <algorithm>

namespace {

std::vector<std::unique_ptr<ThingInfo>> EmptyRow(int columns)
{
    std::vector<std::unique_ptr<ThingInfo>> row;
    // The new elements are null pointers.
    row.resize(static_cast<std::size_t>(std::max(columns, 0)));
    return row;
}

} // namespace

CellInfoGrid::CellInfoGrid(int rows, int columns) : columns_(std::max(columns, 0))
{
    for (int i = 0; i < rows; ++i)
        rows_.push_back(EmptyRow(columns_));
}

std::unique_ptr<ThingInfo>* CellInfoGrid::Element(int row, int column)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= columns_)
        return nullptr;
    return &rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

const ThingInfo* CellInfoGrid::Find(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= columns_)
        return nullptr;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get();
}

void CellInfoGrid::InsertRow(int index)
{
    auto row = EmptyRow(columns_);
    if (index <= 0 || index >= RowCount())
        rows_.push_back(std::move(row));
    else
        rows_.insert(rows_.begin() + index, std::move(row));
}

bool CellInfoGrid::DeleteRow(int index)
{
    if (index < 1 || index >= RowCount())
        return false;
    rows_.erase(rows_.begin() + index);
    return true;
}

void CellInfoGrid::InsertColumn(int index)
{
    // Decided once against the old width, because columns_ grows only after the loop.
    const bool append = index <= 0 || index >= columns_;
    for (auto& row : rows_) {
        if (append)
            row.emplace_back();
        else
            row.insert(row.begin() + index, nullptr);
    }
    ++columns_;
}

bool CellInfoGrid::DeleteColumn(int index)
{
    if (index < 1 || index >= columns_)
        return false;
    for (auto& row : rows_)
        row.erase(row.begin() + index);
    --columns_;
    return true;
}

void CellInfoGrid::Clear()
{
    rows_.clear();
    columns_ = 0;
}
