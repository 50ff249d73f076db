/*
 * Keeps strings unique ignoring ASCII case, by binary search when sorted and by a scan of the list
 * otherwise. The list owns its strings, and a refused duplicate leaves the spelling added first.
 */
#include "records/text/uniquestringlist.h"

#include "platform/text.h"

#include <algorithm>

UniqueStringList::UniqueStringList(bool sorted) : sorted_(sorted) {}

void UniqueStringList::Add(const std::string& s)
{
    if (sorted_) {
        auto at = std::lower_bound(items_.begin(), items_.end(), s,
                                   [](const std::unique_ptr<std::string>& item, const std::string& v) {
                                       return CompareIgnoringAsciiCase(*item, v) < 0;
                                   });
        // lower_bound gives the first item not less than s, so a duplicate can only be here, and
        // inserting here keeps the order that the next search relies on.
        if (at != items_.end() && EqualsIgnoringAsciiCase(**at, s))
            return;
        items_.insert(at, std::make_unique<std::string>(s));
        return;
    }
    for (const auto& item : items_)
        if (EqualsIgnoringAsciiCase(*item, s))
            return;
    items_.push_back(std::make_unique<std::string>(s));
}

const std::string* UniqueStringList::Find(const std::string& s) const
{
    for (const auto& item : items_)
        if (*item == s)
            return item.get();
    return nullptr;
}

void UniqueStringList::Join(std::string& out, const char* sep) const
{
    out.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0 && sep)
            out += sep;
        out += *items_[i];
    }
}
