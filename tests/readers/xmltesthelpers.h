#pragma once
// Helpers of the XML reader tests: a whole read of an XML input (recognition, scan,
// extraction of every record) through the XML reader with the program's recognisers, and its
// records written down as the tests expect them: the locator's findings, the raw record's
// header strings and one "name|kind|text" line per item ("P<kind>:" before each paragraph of a
// paragraph item, the byte count and format of a picture).

#include "readers/rawrecord.h"
#include "readers/readerfixtures.h"
#include "readers/xml/recognizerregistry.h"
#include "readers/xml/xmlreader.h"
#include "readers/xml/xmlrecognizer.h"
#include "readers/xmlrecognizers/registerrecognizers.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace xmltest {

inline std::string Fixture(const std::string& name)
{
    return ReadReaderFixture("xml", name);
}

inline std::string ItemLine(const RawRecordItem& item)
{
    std::string line = item.name + "|" + std::to_string(item.kind) + "|";
    if (item.kind == RawRecordItem::kParagraphs && item.paragraphs) {
        for (const RawTextPara& para : *item.paragraphs)
            line += "P" + std::to_string(para.kind) + ":" + para.text + "|";
    } else if (item.kind == RawRecordItem::kPictureBytes) {
        line += std::to_string(item.size) + " bytes " + item.format;
    } else {
        line += item.text;
    }
    return line;
}

struct Record {
    // The locator's findings.
    std::string database;
    std::string system;
    std::string locatorAccession;
    std::string locatorCopyright;
    // The raw record's.
    std::string accession;
    std::string date;
    std::string copyright;
    std::string url;
    std::string rawDatabase;
    std::vector<std::string> items;
    bool operator==(const Record&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Record& r)
{
    out << "{" << r.database << " | " << r.system << " | " << r.locatorAccession << " | "
        << r.locatorCopyright << " -> key=" << r.accession << " date=" << r.date
        << " (c)=" << r.copyright << " url=" << r.url << " db=" << r.rawDatabase;
    for (const std::string& item : r.items)
        out << "\n  " << item;
    return out << "}";
}

struct Outcome {
    bool recognized = false;
    int count = 0;
    std::vector<long> offsets;
    std::vector<long> lengths;
    std::vector<Record> records; // one per locator; an empty one where Extract gave none
};

inline Record ViewOf(const RecordInfo& info, const RawRecord* raw)
{
    Record record{info.database, info.system, info.accessionNumber, info.copyright,
                  {}, {}, {}, {}, {}, {}};
    if (!raw)
        return record;
    record.accession = raw->accessionNumber;
    record.date = raw->recordDate;
    record.copyright = raw->copyright;
    record.url = raw->url;
    record.rawDatabase = raw->Database();
    for (const auto& item : raw->Items())
        record.items.push_back(ItemLine(*item));
    return record;
}

// Reads the whole input; the locators are extracted in scan order, or backwards with
// reversed (records do not depend on the ones before them).
inline Outcome ReadXml(const std::string& bytes, bool reversed = false)
{
    RegisterRecognizers();
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    XMLReader reader(&in, "/data/exports/export.xml");
    Outcome outcome;
    outcome.recognized = reader.Recognize();
    if (!outcome.recognized)
        return outcome;
    RecordInfoList list;
    outcome.count = reader.Scan(list, nullptr);
    for (const auto& info : list) {
        outcome.offsets.push_back(info->offset);
        outcome.lengths.push_back(info->length);
    }
    outcome.records.resize(list.size());
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::size_t i = reversed ? list.size() - 1 - n : n;
        const RecordInfo copy = *list[i];
        auto raw = reader.Extract(std::move(list[i]));
        outcome.records[i] = ViewOf(copy, raw.get());
    }
    return outcome;
}

// A document of one root element holding body, behind an XML declaration.
inline std::string Document(const std::string& root, const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<" + root + ">\n" + body + "\n</" + root + ">\n";
}

// The items of the only record of a document.
inline std::vector<std::string> ItemsOf(const std::string& root, const std::string& record)
{
    const Outcome outcome = ReadXml(Document(root, record));
    EXPECT_TRUE(outcome.recognized);
    EXPECT_EQ(outcome.records.size(), 1u) << record;
    return outcome.records.empty() ? std::vector<std::string>{} : outcome.records[0].items;
}

} // namespace xmltest
