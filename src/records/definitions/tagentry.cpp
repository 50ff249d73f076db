/*
 * Deep-copies a tag entry and appends sub-columns to one, each sub-column being a separate heap
 * object owned by its entry.
 */
#include "records/definitions/tagentry.h"

#include <utility>

std::unique_ptr<TagEntry> TagEntry::Clone() const
{
    auto copy = std::make_unique<TagEntry>();
    copy->tag = tag;
    copy->name = name;
    copy->type = type;
    copy->truncMode = truncMode;
    copy->truncCount = truncCount;
    copy->subColumnMask = subColumnMask;
    copy->subColumns.reserve(subColumns.size());
    for (const auto& sub : subColumns)
        copy->subColumns.push_back(std::make_unique<SubColumn>(*sub));
    return copy;
}

TagEntry::SubColumn* TagEntry::AddSubColumn(std::string subName, std::int32_t subWidth,
                                            std::int32_t subThirdValue)
{
    auto sub = std::make_unique<SubColumn>();
    sub->name = std::move(subName);
    sub->width = subWidth;
    sub->thirdValue = subThirdValue;
    subColumns.push_back(std::move(sub));
    // The pointer outlives later additions: a growing vector moves the owning pointers, not the
    // SubColumn objects.
    return subColumns.back().get();
}
