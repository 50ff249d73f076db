#include "view/celllayout/colinfo.h"

#include <algorithm>

SubColInfo& ColInfo::GetSubThing(int index)
{
    index = std::max(index, 0);
    if (static_cast<int>(subColumns_.size()) <= index)
        subColumns_.resize(static_cast<std::size_t>(index) + 1);
    auto& slot = subColumns_[static_cast<std::size_t>(index)];
    if (!slot)
        slot = std::make_unique<SubColInfo>();
    return *slot;
}

const SubColInfo* ColInfo::FindSubThing(int index) const
{
    if (index < 0 || index >= SubColumnCount())
        return nullptr;
    return subColumns_[static_cast<std::size_t>(index)].get();
}

void ColInfo::Measure(const MeasureContext& context)
{
    grown_.reset();
    int width = GetSize();
    int tallestSub = 0;
    if (HasSubColumns()) {
        width = 1;
        for (int i = 0; i < SubColumnCount(); ++i) {
            SubColInfo& sub = GetSubThing(i);
            sub.Measure(context);
            width += sub.GetMeasured().width - 1;
            tallestSub = std::max(tallestSub, sub.GetMeasured().height);
        }
    }
    const std::string_view title = GetText().empty() ? std::string_view(" ") : std::string_view(GetText());
    const bool wrap = !HasSubColumns();
    const GridSize text = context.measurer.Measure(title, GetFont(), std::max(0, width - 8), wrap);
    titleWrapped_ = wrap && text.height > context.measurer.LineHeight(GetFont());
    titleHeight_ = text.height;
    if (text.width + 8 > width) {
        const int difference = text.width + 8 - width;
        width = text.width + 8;
        if (HasSubColumns()) {
            SubColInfo& last = GetSubThing(SubColumnCount() - 1);
            last.SetSize(last.GetSize() + difference);
            last.Measure(context);
            grown_ = Growth{last.GetSize(), SubColumnCount() - 1};
        } else {
            grown_ = Growth{width, -1};
        }
    }
    SetSize(width);
    SetMeasured({width, text.height + 8 + (HasSubColumns() ? tallestSub - 1 : 0)});
}

void ColInfo::Reset()
{
    ThingInfo::Reset();
    grown_.reset();
    for (auto& sub : subColumns_)
        if (sub)
            sub->Reset();
}
