/*
 * Finds how far a chart must shrink to fit the requested pages across. FitToWidthScale first packs
 * the columns unscaled with DistributeIntoBands, and only if the last permitted band overflows
 * packs them again near an even share, whose widest band sets the scale. A single column or a
 * single page needs no packing.
 */
#include "export/print/fittowidth.h"

#include <algorithm>
#include <numeric>

std::vector<int> DistributeIntoBands(const std::vector<int>& widths, int limit, int maxBands)
{
    std::vector<int> bands;
    for (const int width : widths) {
        const bool lastBand = static_cast<int>(bands.size()) >= maxBands;
        if (bands.empty() || (bands.back() + width > limit && !lastBand))
            bands.push_back(width);
        else
            bands.back() += width;
    }
    return bands;
}

double FitToWidthScale(const FitToWidthInput& input)
{
    const int available = std::max(1, input.available);
    const std::vector<int>& widths = input.columnWidths;
    int b = input.rowNumberWidth;
    int c = std::accumulate(widths.begin(), widths.end(), 0);
    if (b + c + 4 < available)
        return 1.0;
    if (widths.size() == 1 || input.pages <= 1)
        return double(b + c + 4) / available;

    std::vector<int> distributed = widths;
    if (input.firstColumnRepeated && !widths.empty()) {
        // The repeated column is on every page and takes no part in the distribution.
        b += widths.front() + 4;
        c -= widths.front();
        distributed.erase(distributed.begin());
    } else {
        b += 4;
    }
    if (c < available - b)
        return 1.0;
    const std::vector<int> unscaled = DistributeIntoBands(distributed, available - b, input.pages);
    if (static_cast<int>(unscaled.size()) < input.pages || unscaled.back() <= available - b)
        return 1.0;
    // The 1 makes up for the integer division. Four columns of 298 on two pages of 400, without
    // row numbers, get a limit of 597 and two bands of 596; with b at 4 the scale is 600 / 400 =
    // 1.5.
    const std::vector<int> even = DistributeIntoBands(distributed, c / input.pages + 1, input.pages);
    const int widest = even.empty() ? 0 : *std::max_element(even.begin(), even.end());
    return std::max(1.0, double(b + widest) / available);
}
