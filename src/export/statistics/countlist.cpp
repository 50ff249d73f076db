/*
 * Counts each value under its folded form, which a map ties to a position in the element list.
 */
#include "export/statistics/countlist.h"

namespace {

std::string Folded(const std::string& value)
{
    std::string folded = value;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

} // namespace

void CountList::CountValue(const std::string& value)
{
    if (value.empty())
        return;
    // The size is read before the push, so it is the new element's position; "Abc" then "ABC"
    // leaves one element "Abc" with count 2.
    const auto [it, added] = index_.emplace(Folded(value), elements_.size());
    if (added)
        elements_.push_back({value, 1});
    else
        ++elements_[it->second].count;
}

void CountList::Clear()
{
    elements_.clear();
    index_.clear();
}
