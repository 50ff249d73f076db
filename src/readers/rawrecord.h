#pragma once
// RawRecord: one record as a reader extracted it: five header strings and the record's fields
// in input order. The analysis turns it into a tagged record document. A record keeps one
// iteration position over its items, moved by FirstItem, NextItem and FindItem.

#include "readers/rawrecorditem.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ZipArchive;
class RawTextParaList;

class RawRecord {
public:
    RawRecord() = default;
    // Items point back at their record, so a record never moves or copies.
    RawRecord(const RawRecord&) = delete;
    RawRecord& operator=(const RawRecord&) = delete;

    // The database name given with the items (the XML recognisers pass the locator's).
    void SetDatabase(std::string name) { database_ = std::move(name); }
    const std::string& Database() const { return database_; }

    // Makes room for count items, for readers that know how many fields a record has.
    void ReserveItems(std::size_t count) { items_.reserve(count); }
    // Appends the item and makes it the record's; returns it.
    RawRecordItem& AddItem(std::unique_ptr<RawRecordItem> item);
    RawRecordItem& AddTextItem(const char* name, const char* text);
    RawRecordItem& AddParagraphItem(const char* name, std::unique_ptr<RawTextParaList> paras);

    // Starts the iteration at the first item; null for an empty record.
    RawRecordItem* FirstItem();
    // Moves on; null past the last item, and null when FirstItem was never called.
    RawRecordItem* NextItem();
    RawRecordItem* CurrentItem();
    int ItemCount() const { return static_cast<int>(items_.size()); }
    // The first item whose name equals name ignoring case, with the iteration left on it; when
    // there is none the iteration stands past the last item.
    RawRecordItem* FindItem(const char* name);

    const std::vector<std::unique_ptr<RawRecordItem>>& Items() const { return items_; }

    std::string accessionNumber; // becomes the analysed record's key
    std::string recordDate;      // parsed as a date when not empty
    std::string copyright;
    std::string recordNumber;
    std::string url;
    // The import's archive when the input came from a ZIP file; set by the import driver after
    // Extract so that picture steps can fetch the record's pictures from it.
    std::shared_ptr<ZipArchive> zipArchive;
    // The folder of the input file, set by the import driver after Extract: file names written
    // in the record's text are resolved inside it only. Empty when not known.
    std::filesystem::path inputFolder;

private:
    RawRecordItem* ItemAtPosition();

    std::string database_;
    std::vector<std::unique_ptr<RawRecordItem>> items_;
    std::optional<std::size_t> position_; // none until FirstItem or FindItem
};
