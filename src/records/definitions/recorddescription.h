#pragma once
// A record layout: how the full text of one record of a database is laid out, as an ordered
// list of items grouped optionally into sections. A database has one or more, read from its
// definition file and stored with its database definition in every chart file.

#include "platform/pstream.h"
#include "records/definitions/recorddescitem.h"
#include "records/definitions/sectioninfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TagTable;

class RecordDescription : public Streamable {
public:
    static constexpr const char* kStreamableName = "RecordDescription";
    static constexpr std::uint16_t kStreamableVersion = 7;

    RecordDescription() = default;
    RecordDescription(const RecordDescription&) = delete;
    RecordDescription& operator=(const RecordDescription&) = delete;

    // Append an item or section, which the layout then owns; null is ignored (and returned).
    RecordDescItem* AddItem(std::unique_ptr<RecordDescItem> item);
    SectionInfo* AddSection(std::unique_ptr<SectionInfo> section);

    // Same font name, name and image flag, a copy of every section and every item in order,
    // each item in the copy of its own section. The copies' tag entries stay empty; each
    // keeps its tag name for the caller to link (LinkTagEntries).
    std::unique_ptr<RecordDescription> Clone() const;

    // Points every item at the entry of table whose tag equals the item's tag name; an item
    // with an empty tag name, a name missing from the table, or a null table gets none.
    void LinkTagEntries(const TagTable* table);

    std::vector<std::unique_ptr<RecordDescItem>> items; // in order
    std::vector<std::unique_ptr<SectionInfo>> sections;  // in order
    std::string fontName; // "FONT"
    std::string name;     // "NAME"
    bool image = false;   // "IMAGE"

    // Streamable. Writing numbers the sections 1, 2, ... in list order.
    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kStreamableVersion; }
    void Write(opstream& os) const override;
    void Read(ipstream& is, std::uint16_t version) override;

private:
    void WriteItem(opstream& os, const RecordDescItem& item) const;
    std::unique_ptr<RecordDescItem> ReadItem(ipstream& is, std::uint16_t version) const;
};

// A record layout as an object (not as a pointer).
opstream& operator<<(opstream& os, const RecordDescription& layout);
ipstream& operator>>(ipstream& is, RecordDescription& layout);
