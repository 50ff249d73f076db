#pragma once
// Shared pieces of the Questel-Orbit reader tests: fixture paths, a reader over a fixture file
// or over bytes in memory, and the raw records of a whole transcript in a comparable form.

#include "readers/questel/questelreader.h"
#include "readers/rawrecord.h"
#include "readers/readerfixtures.h"
#include "readers/recordinfo.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace questeltest {

inline std::string FixturePath(const std::string& name)
{
    return ReaderFixturePath("questel", name).string();
}

inline std::string FixtureBytes(const std::string& name)
{
    return ReadReaderFixture("questel", name);
}

// One raw item as the tests compare it.
struct Item {
    std::string name;
    std::string text;
    int kind = 0;
    bool formFeedLines = false;
    bool operator==(const Item&) const = default;
};

inline std::vector<Item> Items(const RawRecord& record)
{
    std::vector<Item> items;
    for (const auto& item : record.Items())
        items.push_back({item->name, item->text, item->kind, item->formFeedLines});
    return items;
}

// The transcript given as bytes, with the reader reading it through its own texter.
struct Transcript {
    explicit Transcript(std::string bytes, const char* path = "/data/session/transcript.txt")
        : in(std::move(bytes), std::ios::in | std::ios::binary),
          reader(std::make_unique<QuestelReader>(&in, path))
    {
    }

    std::istringstream in;
    std::unique_ptr<QuestelReader> reader;
};

// The transcript file opened as the import opens it: in binary mode.
struct TranscriptFile {
    explicit TranscriptFile(const std::string& name)
        : path(FixturePath(name)), in(path, std::ios::binary),
          reader(std::make_unique<QuestelReader>(&in, path.c_str()))
    {
    }

    std::string path;
    std::ifstream in;
    std::unique_ptr<QuestelReader> reader;
};

// Scans and extracts every record; a null record gives an empty item list.
inline std::vector<std::vector<Item>> ReadAll(QuestelReader& reader)
{
    RecordInfoList list;
    reader.Scan(list, nullptr);
    std::vector<std::vector<Item>> records;
    for (auto& info : list) {
        auto record = reader.Extract(std::move(info));
        records.push_back(record ? Items(*record) : std::vector<Item>{});
    }
    return records;
}

} // namespace questeltest
