/*
 * Sizes a row header from its number on one line: text 20 by 12 measures 28 by 23.
 */
#include "view/celllayout/rowinfo.h"

#include <algorithm>
#include <string>

void RowInfo::Measure(const MeasureContext& context)
{
    const std::string number = std::to_string(number_);
    const GridSize text = context.measurer.Measure(number, GetFont(), 0, false);
    SetMeasured({std::max(23, text.width + 8), std::max(23, text.height + 8)});
}
