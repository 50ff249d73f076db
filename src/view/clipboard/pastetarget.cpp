/*
 * Chooses the shown rows and columns a pasted block lands on and judges whether the block fits. A
 * one-cell target grows to the block's size, a larger one is cut down to its shown part, and both
 * then pass the same whole-multiple test.
 */
#include "view/clipboard/pastetarget.h"

#include <algorithm>

namespace {

// The shown indices within [first, last].
std::vector<int> ShownWithin(const std::vector<int>& shown, int first, int last)
{
    std::vector<int> inside;
    for (int index : shown)
        if (index >= first && index <= last)
            inside.push_back(index);
    return inside;
}

// The shown indices from first on: first itself (shown or not) counts as the start, then up
// to count - 1 further shown ones.
std::vector<int> GrowFrom(const std::vector<int>& shown, int first, int count)
{
    std::vector<int> grown;
    // Needs shown in ascending order. When first is hidden, the list starts at the next shown
    // index: shown {0, 2, 5}, first 1 and count 2 give {2, 5}. Near the edge fewer than count come
    // back.
    const auto from = std::lower_bound(shown.begin(), shown.end(), first);
    for (auto it = from; it != shown.end() && static_cast<int>(grown.size()) < count; ++it)
        grown.push_back(*it);
    return grown;
}

bool WholeMultiple(std::size_t have, int block) { return block > 0 && have >= static_cast<std::size_t>(block) && have % static_cast<std::size_t>(block) == 0; }

} // namespace

PasteTarget FindPasteTarget(const std::vector<int>& shownRows, const std::vector<int>& shownColumns, int top,
                            int left, int bottom, int right, int blockRows, int blockColumns)
{
    PasteTarget target;
    target.blockRows = blockRows;
    target.blockColumns = blockColumns;
    if (blockRows <= 0 || blockColumns <= 0)
        return target;
    const bool single = top == bottom && left == right;
    if (single) {
        target.rows = GrowFrom(shownRows, top, blockRows);
        target.columns = GrowFrom(shownColumns, left, blockColumns);
    } else {
        target.rows = ShownWithin(shownRows, top, bottom);
        target.columns = ShownWithin(shownColumns, left, right);
    }
    // A block of 2 x 3 fits 4 shown rows by 6 shown columns, as four copies, but not 5 rows. A
    // target with no shown row or column never fits.
    if (WholeMultiple(target.rows.size(), blockRows) && WholeMultiple(target.columns.size(), blockColumns))
        target.fit = PasteTarget::Fit::kFits;
    else
        target.fit = single ? PasteTarget::Fit::kNoRoomFromCell : PasteTarget::Fit::kRangeMismatch;
    return target;
}
