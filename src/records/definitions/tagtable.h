#pragma once
// A database's tag table: the tags its records carry, in the order of the definition file's
// tag section. The definition loader fills it, the chart builders walk it to plan the
// columns of a new chart, the record text looks entries up by tag; it is stored with its
// database definition in every chart file.

#include "platform/pstream.h"
#include "records/definitions/tagentry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TagTable : public Streamable {
public:
    static constexpr const char* kStreamableName = "TagTable";
    static constexpr std::uint16_t kStreamableVersion = 7;

    TagTable() = default;
    TagTable(const TagTable&) = delete;
    TagTable& operator=(const TagTable&) = delete;

    // Appends the entry, which the table then owns; a null entry is ignored (and returned).
    TagEntry* AddEntry(std::unique_ptr<TagEntry> entry);

    // The first entry whose tag equals tag exactly (case-sensitive); null for a null tag or
    // when none does.
    TagEntry* FindByTag(const char* tag);
    const TagEntry* FindByTag(const char* tag) const;
    TagEntry* FindByTag(std::string_view tag);
    const TagEntry* FindByTag(std::string_view tag) const;

    // The table's one built-in cursor: FirstEntry restarts it and returns the first entry,
    // NextEntry advances it; both return null past the end. Walks with it cannot nest.
    TagEntry* FirstEntry();
    TagEntry* NextEntry();

    // A copy of every entry in order, each made by TagEntry::Clone. The cursor of this
    // table is left where it was, so a walk in progress is not disturbed.
    std::unique_ptr<TagTable> Clone() const;

    std::size_t Count() const { return entries_.size(); }
    const std::vector<std::unique_ptr<TagEntry>>& Entries() const { return entries_; }

    // Streamable
    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kStreamableVersion; }
    void Write(opstream& os) const override;
    void Read(ipstream& is, std::uint16_t version) override;

private:
    std::unique_ptr<TagEntry> ReadEntry(ipstream& is, std::uint16_t version);

    std::vector<std::unique_ptr<TagEntry>> entries_;
    std::size_t cursor_ = 0; // index of the entry NextEntry moves past
};

// A tag table as an object (not as a pointer).
opstream& operator<<(opstream& os, const TagTable& table);
ipstream& operator>>(ipstream& is, TagTable& table);
