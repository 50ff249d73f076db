/*
 * Owns the definitions in a vector and finds them by position or, with a linear search, by code.
 * AddIfNew uses that search to refuse a second entry with the same code; AddNew checks nothing, as
 * its entry has no code yet.
 */
#include "records/definitions/dbinfolist.h"

#include "records/text/safecompare.h"

#include <utility>

namespace {
// Database codes are ASCII; letters compare without case as the definition files write them
// in either.
bool SameCode(const char* a, const char* b)
{
    return SafeStricmp(a, b) == 0;
}
} // namespace

DBInformation* DBInfoList::AddNew()
{
    // Entries are held by pointer, so the returned address survives growth of the vector.
    items_.push_back(std::make_unique<DBInformation>());
    return items_.back().get();
}

int DBInfoList::AddIfNew(std::unique_ptr<DBInformation>& info)
{
    if (!info || IndexOfCode(info->GetDBCode()) >= 0)
        return -1;
    items_.push_back(std::move(info));
    return static_cast<int>(items_.size()) - 1;
}

DBInformation* DBInfoList::GetAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
        return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

DBInformation* DBInfoList::FindByCode(const char* code) const
{
    // A miss gives -1, which GetAt turns into null.
    return GetAt(IndexOfCode(code));
}

int DBInfoList::IndexOfCode(const char* code) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (SameCode(items_[i]->GetDBCode(), code))
            return static_cast<int>(i);
    return -1;
}
