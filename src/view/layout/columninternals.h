#pragma once
// The internals of one column that the common-family run changes and its undo record puts
// back: width, sort type, extra word, title and tag. A number of -1 and an empty text leave
// that property as it is, so one record can carry any subset of them.

#include <cstdint>
#include <string>

struct ColumnInternals {
    std::int32_t width = -1;
    std::int32_t sortType = -1;
    std::int32_t extraWord = -1;
    std::string title;
    std::string tag;

    bool IsEmpty() const { return width == -1 && sortType == -1 && extraWord == -1 && title.empty() && tag.empty(); }
    bool operator==(const ColumnInternals&) const = default;
};
