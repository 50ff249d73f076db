#include "records/definitions/tagtable.h"

#include "records/document/storedfields.h"
#include "records/text/streamstring.h"

#include <limits>
#include <utility>

// Stored form, version 7: entry count; per entry tag, name, type, sub-column mask,
// sub-column count, per sub-column name, width and third value, then the title word.
// The in-chart and default-column flags, the width and the truncation only plan a new
// chart, so they are not stored (version 4 alone stored the truncation).
namespace {
constexpr std::uint16_t kOldestVersion = 1;

// Smallest stored entry and sub-column: empty texts and zero counts.
constexpr std::uint64_t kMinEntryBytes = 2 + 2 + 2 + 2 + 2;
constexpr std::uint64_t kMinSubColumnBytes = 2 + 2 + 2;

// A sub-column width is an unsigned 16-bit word on the stream, and 0xFFFF means "none
// given" (-1). Older files hold widths up to 65,534 as they are, so they read back as they
// were stored. A width the word cannot hold is refused (the stream fails and XStreamError
// names it), never stored as another width.
constexpr std::uint16_t kNoWidth = 0xFFFF;

std::uint16_t StoredWidth(opstream& os, std::int32_t width)
{
    if (width == -1)
        return kNoWidth;
    if (width < 0 || width >= kNoWidth) {
        os.setFail();
        throw XStreamError("cannot store sub-column width " + std::to_string(width) + " in 16 bits");
    }
    return static_cast<std::uint16_t>(width);
}

std::int32_t ReadWidth(ipstream& is)
{
    const std::uint16_t stored = is.readU16();
    return stored == kNoWidth ? -1 : stored;
}

void WriteEntry(opstream& os, const TagEntry& entry)
{
    WriteStreamString(os, entry.tag);
    WriteStreamString(os, entry.name);
    os.writeU16(static_cast<std::uint16_t>(entry.type));
    os.writeU16(entry.subColumnMask);
    WriteCheckedU16(os, entry.subColumns.size(), "sub-column count");
    for (const auto& sub : entry.subColumns) {
        WriteStreamString(os, sub->name);
        os.writeU16(StoredWidth(os, sub->width));
        os.writeU16(static_cast<std::uint16_t>(sub->thirdValue));
    }
    os.writeU16(entry.title ? 1 : 0);
}

// Version 4 stored the truncation as a letter, with a count after "L" and "W".
void ReadTruncation(ipstream& is, TagEntry& entry)
{
    switch (is.readU8()) {
    case 'L':
        entry.truncMode = TagEntry::kTruncLines;
        entry.truncCount = is.readU16();
        break;
    case 'W':
        entry.truncMode = TagEntry::kTruncWords;
        entry.truncCount = is.readU16();
        break;
    case 'N':
        entry.truncMode = TagEntry::kTruncNever;
        break;
    default:
        entry.truncMode = TagEntry::kTruncDefault;
        break;
    }
}
} // namespace

TagEntry* TagTable::AddEntry(std::unique_ptr<TagEntry> entry)
{
    if (!entry)
        return nullptr;
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

TagEntry* TagTable::FindByTag(const char* tag)
{
    return tag ? FindByTag(std::string_view(tag)) : nullptr;
}

const TagEntry* TagTable::FindByTag(const char* tag) const
{
    return tag ? FindByTag(std::string_view(tag)) : nullptr;
}

TagEntry* TagTable::FindByTag(std::string_view tag)
{
    for (const auto& entry : entries_)
        if (entry->tag == tag)
            return entry.get();
    return nullptr;
}

const TagEntry* TagTable::FindByTag(std::string_view tag) const
{
    return const_cast<TagTable*>(this)->FindByTag(tag);
}

TagEntry* TagTable::FirstEntry()
{
    cursor_ = 0;
    return NextEntry();
}

TagEntry* TagTable::NextEntry()
{
    if (cursor_ >= entries_.size())
        return nullptr;
    return entries_[cursor_++].get();
}

std::unique_ptr<TagTable> TagTable::Clone() const
{
    auto copy = std::make_unique<TagTable>();
    copy->entries_.reserve(entries_.size());
    for (const auto& entry : entries_)
        copy->entries_.push_back(entry->Clone());
    return copy;
}

void TagTable::Write(opstream& os) const
{
    WriteCheckedU16(os, entries_.size(), "tag table entry count");
    for (const auto& entry : entries_)
        WriteEntry(os, *entry);
}

void TagTable::Read(ipstream& is, std::uint16_t version)
{
    CheckStoredVersion(version, kOldestVersion, kStreamableVersion, kStreamableName);
    entries_.clear();
    cursor_ = 0;
    // Tables before version 3 held nothing that is still used; their bodies are empty.
    if (version < 3)
        return;
    const std::uint32_t count = ReadCheckedCount(is, kMinEntryBytes, "tag table");
    entries_.reserve(count);
    for (std::uint32_t i = 0; i < count && !is.fail(); ++i)
        entries_.push_back(ReadEntry(is, version));
    if (is.fail())
        throw XStreamError("persistent stream ends inside a tag table");
}

std::unique_ptr<TagEntry> TagTable::ReadEntry(ipstream& is, std::uint16_t version)
{
    auto entry = std::make_unique<TagEntry>();
    ReadStreamStringInto(is, entry->tag);
    ReadStreamStringInto(is, entry->name);
    entry->type = is.readU16();
    entry->subColumnMask = is.readU16();
    if (version == 4)
        ReadTruncation(is, *entry);
    const std::uint32_t subCount = ReadCheckedCount(is, kMinSubColumnBytes, "tag table entry");
    entry->subColumns.reserve(subCount);
    for (std::uint32_t i = 0; i < subCount && !is.fail(); ++i) {
        auto sub = std::make_unique<TagEntry::SubColumn>();
        ReadStreamStringInto(is, sub->name);
        sub->width = ReadWidth(is);
        sub->thirdValue = is.readU16();
        entry->subColumns.push_back(std::move(sub));
    }
    if (version >= 6) {
        const std::uint16_t titleWord = is.readU16();
        // Version 6 wrote a word here whose meaning was dropped; only version 7 holds the flag.
        if (version >= 7)
            entry->title = (titleWord & 1) != 0;
    }
    return entry;
}

opstream& operator<<(opstream& os, const TagTable& table)
{
    os.writeObject(table);
    return os;
}

ipstream& operator>>(ipstream& is, TagTable& table)
{
    is.readObject(table);
    return is;
}
