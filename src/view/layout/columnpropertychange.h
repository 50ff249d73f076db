#pragma once
// A change of the column settings that the Column Properties dialog edits: width, sort type,
// extra word, title and the full-text link of the HTML export. A number of -1 and an empty
// title leave that property as it is; a link of kKeepLink leaves the link setting, 0 or 1
// sets it.

#include <cstdint>
#include <string>

struct ColumnPropertyChange {
    static constexpr std::int8_t kKeepLink = -1;

    std::int32_t width = -1;
    std::int32_t sortType = -1;
    std::int32_t extraWord = -1;
    std::string title;
    std::int8_t linkFullText = kKeepLink;

    bool IsEmpty() const
    {
        return width == -1 && sortType == -1 && extraWord == -1 && title.empty() && linkFullText == kKeepLink;
    }
    bool operator==(const ColumnPropertyChange&) const = default;
};
