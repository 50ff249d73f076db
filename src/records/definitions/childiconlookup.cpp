#include "records/definitions/childiconlookup.h"

ChildIconLookup& ChildIconLookup::Instance()
{
    static ChildIconLookup lookup; // holds no state, so sharing it is safe
    return lookup;
}

std::unique_ptr<ResourceRef> ChildIconLookup::GetChartViewIcon(std::string_view) const
{
    return std::make_unique<ResourceRef>(ResourceRef{kChartViewIcon});
}

std::unique_ptr<ResourceRef> ChildIconLookup::GetRecordViewIcon(std::string_view) const
{
    return std::make_unique<ResourceRef>(ResourceRef{kRecordViewIcon});
}

std::unique_ptr<ResourceRef> ChildIconLookup::GetPublisherBitmap(std::string_view) const
{
    return nullptr;
}
