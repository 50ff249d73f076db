#include "readers/tablecolumns.h"

#include "readers/readertext.h"

#include <algorithm>

namespace {
// Beyond this many equal names the count is written in digits after as many "$": a header of
// a thousand equal cells must not make names of a thousand characters each.
constexpr std::size_t kMostDollars = 16;
} // namespace

void TableColumns::Add(const std::string& headerText)
{
    if (names_.size() >= kMaxColumns)
        return;
    std::size_t& earlier = seen_[headerText];
    std::string name = headerText;
    name.append(std::min(earlier, kMostDollars), '$');
    if (earlier > kMostDollars)
        name += std::to_string(earlier);
    ++earlier;
    names_.push_back(std::move(name));
}

bool TableColumns::Has(std::string_view name, bool ignoreCase) const
{
    return std::any_of(names_.begin(), names_.end(), [&](const std::string& column) {
        if (!ignoreCase)
            return column == name;
        return column.size() == name.size() && StartsWithIgnoringCase(column, name);
    });
}
