#pragma once
// Helpers of the STN reader tests: fixture files, and a whole import (recognise, scan,
// extract every record) over a transcript held in memory.

#include "readers/locatorview.h"
#include "readers/rawrecord.h"
#include "readers/readerfixtures.h"
#include "readers/recordinfo.h"
#include "readers/stn/stnreader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace stntest {

inline std::filesystem::path FixturePath(const std::string& name)
{
    return ReaderFixturePath("stn", name);
}

inline std::string ReadFixture(const std::string& name)
{
    return ReadReaderFixture("stn", name);
}

// The same text with every LF replaced by lineEnd.
inline std::string WithLineEnds(const std::string& text, const std::string& lineEnd)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += lineEnd;
        else
            out += c;
    }
    return out;
}

// One raw item, as text: name, kind and text (the path of an image file).
struct ItemView {
    std::string name;
    int kind = 0;
    std::string text;
    bool operator==(const ItemView&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ItemView& item)
{
    return out << '"' << item.name << "\" kind " << item.kind << " \"" << item.text << '"';
}

struct Import {
    bool recognized = false;
    int scanResult = 0;
    std::vector<LocatorView> locators;
    std::vector<long> offsets;
    std::vector<long> lengths;
    std::vector<std::unique_ptr<RawRecord>> records; // null where Extract gave none

    std::vector<ItemView> Items(std::size_t record) const
    {
        std::vector<ItemView> items;
        if (record < records.size() && records[record])
            for (const auto& item : records[record]->Items())
                items.push_back({item->name, item->kind, item->text});
        return items;
    }
};

// Recognises, scans and extracts the transcript as the import driver would; path names the
// transcript (its folder holds the image files).
inline Import RunImport(const std::string& content, const std::filesystem::path& path)
{
    Import result;
    std::istringstream in(content);
    STNReader reader(&in, path.string().c_str());
    result.recognized = reader.Recognize();
    RecordInfoList list;
    result.scanResult = reader.Scan(list, nullptr);
    for (auto& info : list) {
        result.locators.push_back(ViewOf(*info));
        result.offsets.push_back(info->offset);
        result.lengths.push_back(info->length);
        result.records.push_back(reader.Extract(std::move(info)));
    }
    return result;
}

inline Import RunFixture(const std::string& name)
{
    return RunImport(ReadFixture(name), FixturePath(name));
}

} // namespace stntest
