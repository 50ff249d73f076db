/*
 * Measures a sub-column's title without wrapping; an empty title is measured as a space to keep a
 * line's height.
 */
#include "view/celllayout/subcolinfo.h"

#include <algorithm>

void SubColInfo::Measure(const MeasureContext& context)
{
    const std::string_view title = GetText().empty() ? std::string_view(" ") : std::string_view(GetText());
    const GridSize text = context.measurer.Measure(title, GetFont(), std::max(0, GetSize() - 8), false);
    SetMeasured({GetSize(), text.height + 8});
}
