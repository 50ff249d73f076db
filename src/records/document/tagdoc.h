#pragma once
// TagDoc: one analysed record: its header values (accession number, record date, copyright,
// record number, the record's URL at its publisher, the index of its database in the chart's
// database list) and its fields, an ordered list of TagItem. The analysis builds one per raw
// record; every chart file stores one per record.
//
// Stored as the persistent object "TagDoc", class version 6: reserved (32 bits), database
// index (unsigned 16 bits), date (DateTime object pointer, null for none), accession, URL,
// copyright, record number (stream strings), item count (unsigned 16 bits), then the items as
// TagItem object pointers in list order. Older stored versions:
//   1  item count (32 bits) and items only
//   2  reserved (32 bits), item count (32 bits), items
//   3  reserved (16 bits), database index, date, accession, item count (16 bits), items
//   4  as 3 with a 32-bit reserved value
//   5  as 4 with the URL after the accession
// Records of versions 1 and 2 carried their date and accession as items: an item tagged
// "$DATE" becomes the record date (its text parsed as a date) and is not kept; an item tagged
// "AN" sets the accession and is kept.

#include "platform/pstream.h"
#include "records/dates/datetime.h"
#include "records/document/tagitem.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

class TagDoc : public Streamable {
public:
    using ItemList = std::list<std::unique_ptr<TagItem>>;

    static constexpr const char* kStreamableName = "TagDoc";

    struct Streamer {
        static constexpr std::uint16_t ClassVersion = 6;
        // An empty record, for the reader to fill.
        static std::unique_ptr<Streamable> Build();
    };

    // The reserved value of new records; nothing reads or changes it, it is only carried.
    static constexpr std::int32_t kNewReserved = -1;

    // Database index 0, reserved -1, no date, empty texts and no items.
    TagDoc();
    TagDoc(const TagDoc&) = delete;
    TagDoc& operator=(const TagDoc&) = delete;
    ~TagDoc() override;

    // --- Items ---

    // The first item with that tag (case-sensitive; a null tag finds only an item without
    // tag), or null.
    TagItem* FindItem(const char* tag) const;
    // The first item of that type, or null (type 2 finds the record's image-number item).
    TagItem* FindItemOfType(int type) const;
    // Appends the item, which the record owns from then on; a null item adds nothing.
    // Returns the item.
    TagItem* AddItem(std::unique_ptr<TagItem> item);
    // Detaches that very item (by identity, not by tag) and hands it back; null when it is
    // not in the record.
    std::unique_ptr<TagItem> DetachItem(const TagItem* item);
    // Detaches and deletes that very item; false when it is not in the record.
    bool RemoveItem(const TagItem* item);
    // The items in list order.
    const ItemList& Items() const { return items_; }
    // Gives every type-2 item the value map(value) through SetInt. True when the record has
    // a type-2 item; an empty map changes nothing and gives false.
    bool RemapIntItems(const std::function<int(int)>& map);

    // --- Header values ---

    // Never null: an empty text when unset.
    const char* GetAccession() const { return accession_.c_str(); }
    // Null stores an empty text.
    void SetAccession(const char* accession);

    // Null when the record has no date.
    DateTime* GetDate() const { return date_.get(); }
    // Takes the new date over (null: none) and deletes the previous one.
    void SetDate(std::unique_ptr<DateTime> date);

    // Each is null when its text is empty: callers decide from it whether a chart gets
    // the column. A null argument stores an empty text.
    const char* GetURL() const { return NullIfEmpty(url_); }
    const char* GetCopyright() const { return NullIfEmpty(copyright_); }
    const char* GetRecordNumber() const { return NullIfEmpty(recordNumber_); }
    void SetURL(const char* url);
    void SetCopyright(const char* copyright);
    void SetRecordNumber(const char* recordNumber);

    // The 0-based index of the record's database in the chart's database list.
    int GetDatabaseIndex() const { return databaseIndex_; }
    void SetDatabaseIndex(int index) { databaseIndex_ = index; }
    std::int32_t GetReserved() const { return reserved_; }
    void SetReserved(std::int32_t reserved) { reserved_ = reserved; }

    // --- Persistent form ---

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return Streamer::ClassVersion; }
    // Raises XStreamError for a database index outside 0 to 65535, more than 65,535 items
    // and items that cannot be stored (tagitem.h); the output is then incomplete and failed.
    void Write(opstream& os) const override;
    // Reads stored versions 1 to 6 into a record without values; raises XStreamError for
    // other versions and corrupt or truncated input.
    void Read(ipstream& is, std::uint16_t version) override;

private:
    static const char* NullIfEmpty(const std::string& text)
    {
        return text.empty() ? nullptr : text.c_str();
    }
    void Clear();
    void ReadHeader(ipstream& is, std::uint16_t version);
    void ReadItems(ipstream& is, std::uint16_t version);
    // Versions 1 and 2 carried the date and the accession as items.
    void TakeOldHeaderItem(std::unique_ptr<TagItem> item);

    ItemList items_;
    int databaseIndex_ = 0;
    std::string accession_;
    std::unique_ptr<DateTime> date_;
    std::string copyright_;
    std::string recordNumber_;
    std::int32_t reserved_ = kNewReserved;
    std::string url_;
};

// A record as an object pointer: null, or the record.
opstream& operator<<(opstream& os, const TagDoc* doc);
// Null when the stream holds a null pointer or an object of another class; raises
// XStreamError for corrupt input.
ipstream& operator>>(ipstream& is, std::unique_ptr<TagDoc>& doc);
