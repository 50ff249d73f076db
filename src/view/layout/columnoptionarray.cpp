/*
 * Reads a chart's present arrangement into an array and inverts the positions, with an empty
 * result as the sign of failure.
 */
#include "view/layout/columnoptionarray.h"

#include "chart/columns/column.h"

ColumnOptionArray ColumnOptionArray::Current(const ColumnList& columns)
{
    std::vector<ColumnOption> entries;
    entries.reserve(static_cast<std::size_t>(columns.Count()));
    for (int i = 0; i < columns.Count(); ++i)
        entries.push_back({i, columns.GetColumn(i)->IsVisible()});
    return ColumnOptionArray(std::move(entries));
}

bool ColumnOptionArray::IsPermutation() const
{
    // An empty array also yields an empty result but counts as a permutation, hence the second
    // test.
    return !SourcesByTarget().empty() || entries_.empty();
}

std::vector<int> ColumnOptionArray::SourcesByTarget() const
{
    // -1 marks a free target. Positions 2, 0, 1 give sources 1, 2, 0.
    std::vector<int> sources(entries_.size(), -1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::int32_t target = entries_[i].position;
        // A position outside the list or taken twice would lose a column or keep two.
        if (target < 0 || target >= Count() || sources[static_cast<std::size_t>(target)] != -1)
            return {};
        sources[static_cast<std::size_t>(target)] = static_cast<int>(i);
    }
    return sources;
}
