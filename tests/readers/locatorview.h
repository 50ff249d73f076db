#pragma once
// What a reader's scan told of one record, without its place in the input: the tests compare
// the locators of two imports (an RTF transcript and its plain form, one line end and another)
// whose offsets differ.

#include "readers/recordinfo.h"

#include <ostream>
#include <string>

struct LocatorView {
    std::string database;
    std::string system;
    std::string accessionNumber;
    std::string recordNumber;
    std::string copyright;
    std::string url;
    bool operator==(const LocatorView&) const = default;
};

inline LocatorView ViewOf(const RecordInfo& info)
{
    return {info.database, info.system, info.accessionNumber, info.recordNumber,
            info.copyright, info.url};
}

inline std::ostream& operator<<(std::ostream& out, const LocatorView& l)
{
    return out << l.database << " | " << l.system << " | " << l.accessionNumber << " | "
               << l.recordNumber << " | " << l.copyright << " | " << l.url;
}
