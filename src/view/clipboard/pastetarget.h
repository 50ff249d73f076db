#pragma once
// Where a pasted block of rows x columns lands: on the shown rows and columns of the target
// selection. A single target cell grows to the block's size over the shown rows and columns
// after it; a larger selection takes the block repeatedly when it holds whole multiples of
// it. Only shown rows and columns receive cells.

#include <vector>

struct PasteTarget {
    enum class Fit {
        kFits,
        kNoRoomFromCell,  // a single target cell too near the chart's edge
        kRangeMismatch,   // a selection that is no whole multiple of the block
        kEmptyBlock,      // a block without rows or columns: nothing to paste
    };
    Fit fit = Fit::kEmptyBlock;
    std::vector<int> rows;    // the shown model rows of the target, in order
    std::vector<int> columns; // the shown model columns of the target, in order
    int blockRows = 0;
    int blockColumns = 0;

    bool Fits() const { return fit == Fit::kFits; }
    // The target cells of source cell (i, j): every position a whole multiple of the block
    // further; pairs of model row and model column.
    template <class F>
    void ForEachPlace(int i, int j, F&& place) const
    {
        for (std::size_t r = static_cast<std::size_t>(i); r < rows.size(); r += static_cast<std::size_t>(blockRows))
            for (std::size_t c = static_cast<std::size_t>(j); c < columns.size(); c += static_cast<std::size_t>(blockColumns))
                place(rows[r], columns[c]);
    }
};

// shownRows and shownColumns are the chart's shown model rows and columns in order; the
// selection is in model indices, ends included.
PasteTarget FindPasteTarget(const std::vector<int>& shownRows, const std::vector<int>& shownColumns, int top,
                            int left, int bottom, int right, int blockRows, int blockColumns);

// The messages of a block that does not fit, with their caption "Pasting Error".
inline constexpr const char* kPastingErrorCaption = "Pasting Error";
inline constexpr const char* kNoRoomFromCellText =
    "The copied information will not fit between the target cell and the edge of the chart.\n"
    "Please select a different target cell and reissue the paste operation.";
inline constexpr const char* kRangeMismatchText =
    "The selected target range does not match the dimensions of the copied information.\n"
    "Please select a new target range and reissue the paste operation.";
