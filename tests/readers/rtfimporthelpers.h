#pragma once
// A whole import as the import driver runs one (scan, then extract every record), seen as
// plain values, so that an RTF transcript can be compared with its plain form.

#include "readers/locatorview.h"
#include "readers/rawrecord.h"
#include "readers/reader.h"
#include "readers/recordinfo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rtftest {

struct ItemView {
    std::string name;
    int kind = 0;
    std::string text;
    bool formFeedLines = false;
    std::vector<unsigned char> memory;
    bool operator==(const ItemView&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ItemView& item)
{
    return out << '"' << item.name << "\" kind " << item.kind << " \"" << item.text << "\" "
               << item.memory.size() << " bytes";
}

struct ImportView {
    int scanResult = 0;
    std::vector<LocatorView> locators;
    std::vector<std::vector<ItemView>> records;
};

inline ImportView ImportWith(Reader& reader)
{
    ImportView view;
    RecordInfoList list;
    view.scanResult = reader.Scan(list, nullptr);
    for (auto& info : list) {
        view.locators.push_back(ViewOf(*info));
        std::vector<ItemView> items;
        if (const auto record = reader.Extract(std::move(info)))
            for (const auto& item : record->Items())
                items.push_back({item->name, item->kind, item->text, item->formFeedLines,
                                 item->memory});
        view.records.push_back(std::move(items));
    }
    return view;
}

// The two imports hold the same records.
inline void ExpectSameImport(const ImportView& rtf, const ImportView& plain)
{
    EXPECT_EQ(rtf.scanResult, plain.scanResult);
    EXPECT_EQ(rtf.locators, plain.locators);
    ASSERT_EQ(rtf.records.size(), plain.records.size());
    for (std::size_t i = 0; i < plain.records.size(); ++i)
        EXPECT_EQ(rtf.records[i], plain.records[i]) << "record " << i;
}

} // namespace rtftest
