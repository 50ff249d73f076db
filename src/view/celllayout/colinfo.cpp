#include "view/celllayout/colinfo.h"

#include <algorithm>
#include <vector>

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

namespace {

// Narrower sub-columns show no text at all.
constexpr int kMinimumSubColumnWidth = 8;
// Stored widths beyond this are no widths (a width never given reads back as 65535).
constexpr int kLargestSubColumnWidth = 0x7FFF;

bool UsableWidth(int width)
{
    return width > 0 && width <= kLargestSubColumnWidth;
}

} // namespace

// Neighbouring sub-columns share their border line, so n sub-columns of a column w wide add
// up to w + n - 1 pixels.
void ColInfo::ShareWidth(int width)
{
    if (!HasSubColumns()) {
        SetSize(width);
        return;
    }
    const int n = SubColumnCount();
    long long usableSum = 0;
    int usable = 0;
    for (int i = 0; i < n; ++i) {
        const int w = GetSubThing(i).GetSize();
        if (UsableWidth(w)) {
            usableSum += w;
            ++usable;
        }
    }
    const long long fallback = usable > 0 ? std::max(1LL, usableSum / usable) : 1;
    std::vector<long long> weights;
    long long total = 0;
    for (int i = 0; i < n; ++i) {
        const int w = GetSubThing(i).GetSize();
        weights.push_back(UsableWidth(w) ? w : fallback);
        total += weights.back();
    }
    const long long pixels = std::max<long long>(static_cast<long long>(width) + n - 1, static_cast<long long>(n) * kMinimumSubColumnWidth);
    long long given = 0;
    for (int i = 0; i < n; ++i) {
        long long share = i + 1 == n ? pixels - given : pixels * weights[static_cast<std::size_t>(i)] / total;
        share = std::max<long long>(share, kMinimumSubColumnWidth);
        given += share;
        GetSubThing(i).SetSize(static_cast<int>(std::min<long long>(share, kLargestSubColumnWidth)));
    }
    SetSize(static_cast<int>(std::min<long long>(given - (n - 1), kLargestSubColumnWidth)));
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
        width = text.width + 8;
        if (HasSubColumns()) {
            // The sub-columns share the widened column, each keeping its part of it.
            ShareWidth(width);
            width = 1;
            for (int i = 0; i < SubColumnCount(); ++i) {
                SubColInfo& sub = GetSubThing(i);
                sub.Measure(context);
                width += sub.GetMeasured().width - 1;
            }
        }
        grown_ = Growth{width, -1};
    }
    SetSize(width);
    SetMeasured({width, text.height + 8 + (HasSubColumns() ? tallestSub - 1 : 0)});
}

// The sub-column headers go with the rest: a column that takes this position after a reorder
// brings its own sub-columns, or none.
void ColInfo::Reset()
{
    ThingInfo::Reset();
    subColumns_.clear();
    pictureColumn_ = false;
    titleWrapped_ = false;
    titleHeight_ = 0;
    grown_.reset();
}
