/*
 * Sizes the corner cell from a string of eights, one per digit of number_ + 1: 99 measures "888".
 */
#include "view/celllayout/controlinfo.h"

#include <algorithm>
#include <string>

void ControlInfo::Measure(const MeasureContext& context)
{
    const std::string widest(std::to_string(std::max(number_, 0) + 1).size(), '8');
    const GridSize text = context.measurer.Measure(widest, GetFont(), 0, false);
    SetMeasured({std::max(23, text.width + 8), std::max(23, text.height + 8)});
}
