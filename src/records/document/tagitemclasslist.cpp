/*
 * Keeps label/value pairs in order and stores them as a count followed by the pairs. The std::list
 * keeps references returned by Add and AddFirst valid when more pairs are added.
 */
#include "records/document/tagitemclasslist.h"

#include "records/document/storedfields.h"

#include <utility>

namespace {
constexpr std::uint64_t kMinPairBytes = 4; // two empty texts
} // namespace

std::unique_ptr<Streamable> TagItemClassList::Streamer::Build()
{
    return std::make_unique<TagItemClassList>();
}

TagItemClassItem& TagItemClassList::Add(TagItemClassItem item)
{
    return pairs_.emplace_back(std::move(item));
}

TagItemClassItem& TagItemClassList::AddFirst(TagItemClassItem item)
{
    return pairs_.emplace_front(std::move(item));
}

void TagItemClassList::Write(opstream& os) const
{
    WriteCheckedU16(os, pairs_.size(), "class list count");
    for (const TagItemClassItem& pair : pairs_)
        pair.Write(os);
}

void TagItemClassList::Read(ipstream& is, std::uint16_t /*version: one layout only*/)
{
    pairs_.clear();
    // A count of 10, for example, needs at least 40 bytes left in the input.
    const std::uint32_t count = ReadCheckedCount(is, kMinPairBytes, "class list");
    // A failed read ends the loop early.
    for (std::uint32_t i = 0; i < count && !is.fail(); ++i)
        pairs_.emplace_back().Read(is);
}
