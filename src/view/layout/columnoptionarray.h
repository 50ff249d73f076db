#pragma once
// The order and visibility of a chart's columns as one array: entry i belongs to the column
// that is now at position i of the ColumnList and gives the position it is to take and the
// visibility it is to get. Applying an array and recording, for every column in its new
// order, where it came from gives the array that undoes it.

#include <cstdint>
#include <vector>

class ColumnList;

struct ColumnOption {
    std::int32_t position = 0;
    bool visible = true;

    bool operator==(const ColumnOption&) const = default;
};

class ColumnOptionArray {
public:
    ColumnOptionArray() = default;
    explicit ColumnOptionArray(std::vector<ColumnOption> entries) : entries_(std::move(entries)) {}

    // Every column where it is, with its present visibility: the array that changes nothing.
    static ColumnOptionArray Current(const ColumnList& columns);

    int Count() const { return static_cast<int>(entries_.size()); }
    const ColumnOption& At(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    const std::vector<ColumnOption>& Entries() const { return entries_; }

    // True when the positions are a permutation of 0..Count()-1.
    bool IsPermutation() const;
    // For every target position, the present position of the column that goes there; empty
    // when the array is no permutation.
    std::vector<int> SourcesByTarget() const;

    bool operator==(const ColumnOptionArray&) const = default;

private:
    std::vector<ColumnOption> entries_;
};
