/*
 * Keeps one lookup object behind a function-local static pointer and answers each icon request
 * with a new resource reference. Instance makes the object when it is absent, while Exists only
 * looks and never makes one.
 */
#include "records/definitions/childiconlookup.h"

namespace {

std::unique_ptr<ChildIconLookup>& TheLookup()
{
    static std::unique_ptr<ChildIconLookup> lookup;
    return lookup;
}

} // namespace

ChildIconLookup& ChildIconLookup::Instance()
{
    std::unique_ptr<ChildIconLookup>& lookup = TheLookup();
    if (!lookup)
        lookup.reset(new ChildIconLookup); // the constructor is private
    return *lookup;
}

// References obtained from Instance earlier dangle after this, so callers must fetch a new one.
void ChildIconLookup::FreeInstance() { TheLookup().reset(); }

bool ChildIconLookup::Exists() { return TheLookup() != nullptr; }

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
