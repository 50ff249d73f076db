#include "records/definitions/recorddescription.h"

#include "records/document/storedfields.h"
#include "records/text/streamstring.h"
#include "records/definitions/tagentry.h"
#include "records/definitions/tagtable.h"

#include <cstddef>
#include <unordered_map>
#include <utility>

// Stored form, version 7: name, font name, image word; section count, per section title
// and code; item count, per item kind, tag of its tag entry, section number, flags word,
// IFIRST, LSIZE, VSIZE, INDENT, then MAP, PRE, POST and LABEL.
//
// Earlier versions: 1 had no LABEL; 2 had no section codes (the code is the title);
// 3 had no name and font name and its INDENT word meant nothing (INDENT is 1); 4 had no
// IFIRST; 5 had no image word; 6 had no VSIZE (it equals LSIZE).
namespace {
constexpr std::uint16_t kOldestVersion = 1;

constexpr std::uint64_t kMinSectionBytes = 2;
constexpr std::uint64_t kMinItemBytes = 2 + 2 + 2 + 2 + 2 + 2 + 2 + 2 + 2;

// Bits of the stored flags word; bit 4 is unused.
constexpr std::uint16_t kLBold = 1 << 0;
constexpr std::uint16_t kLItalic = 1 << 1;
constexpr std::uint16_t kVBold = 1 << 2;
constexpr std::uint16_t kVItalic = 1 << 3;
constexpr std::uint16_t kNoLabel = 1 << 5;
constexpr std::uint16_t kNoLf = 1 << 6;

std::uint16_t FlagsWord(const RecordDescItem& item)
{
    std::uint16_t flags = 0;
    if (item.LBOLD)
        flags |= kLBold;
    if (item.LITALIC)
        flags |= kLItalic;
    if (item.VBOLD)
        flags |= kVBold;
    if (item.VITALIC)
        flags |= kVItalic;
    if (item.NOLABEL)
        flags |= kNoLabel;
    if (item.NOLF)
        flags |= kNoLf;
    return flags;
}

void SetFlags(RecordDescItem& item, std::uint16_t flags)
{
    item.LBOLD = (flags & kLBold) != 0;
    item.LITALIC = (flags & kLItalic) != 0;
    item.VBOLD = (flags & kVBold) != 0;
    item.VITALIC = (flags & kVItalic) != 0;
    item.NOLABEL = (flags & kNoLabel) != 0;
    item.NOLF = (flags & kNoLf) != 0;
}
} // namespace

RecordDescItem* RecordDescription::AddItem(std::unique_ptr<RecordDescItem> item)
{
    if (!item)
        return nullptr;
    items.push_back(std::move(item));
    return items.back().get();
}

SectionInfo* RecordDescription::AddSection(std::unique_ptr<SectionInfo> section)
{
    if (!section)
        return nullptr;
    sections.push_back(std::move(section));
    return sections.back().get();
}

std::unique_ptr<RecordDescription> RecordDescription::Clone() const
{
    auto copy = std::make_unique<RecordDescription>();
    copy->fontName = fontName;
    copy->name = name;
    copy->image = image;
    // Sections are matched by identity, not by number: a layout fresh from a definition
    // file has every section still numbered 0.
    std::unordered_map<const SectionInfo*, SectionInfo*> sectionCopies;
    for (const auto& section : sections)
        sectionCopies[section.get()] = copy->AddSection(std::make_unique<SectionInfo>(*section));
    for (const auto& item : items) {
        RecordDescItem* itemCopy = copy->AddItem(std::make_unique<RecordDescItem>(*item));
        const auto found = sectionCopies.find(item->section);
        if (found != sectionCopies.end())
            itemCopy->section = found->second;
    }
    return copy;
}

void RecordDescription::LinkTagEntries(const TagTable* table)
{
    for (const auto& item : items)
        item->tagEntry = (table && !item->tagName.empty()) ? table->FindByTag(item->tagName) : nullptr;
}

void RecordDescription::Write(opstream& os) const
{
    WriteStreamString(os, name);
    WriteStreamString(os, fontName);
    os.writeU16(image ? 1 : 0);
    WriteCheckedU16(os, sections.size(), "layout section count");
    // Each section keeps the number it is stored under, which is how items refer to it.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        sections[i]->number = static_cast<std::int32_t>(i + 1);
        WriteStreamString(os, sections[i]->title);
        WriteStreamString(os, sections[i]->code);
    }
    WriteCheckedU16(os, items.size(), "layout item count");
    for (const auto& item : items)
        WriteItem(os, *item);
}

void RecordDescription::WriteItem(opstream& os, const RecordDescItem& item) const
{
    os.writeU16(static_cast<std::uint16_t>(item.kind));
    if (item.tagEntry)
        WriteStreamString(os, item.tagEntry->tag);
    else
        WriteStreamString(os, static_cast<const char*>(nullptr));
    // An item whose section is not one of this layout's is written without section.
    std::uint16_t sectionNumber = 0;
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].get() == item.section) {
            sectionNumber = static_cast<std::uint16_t>(i + 1);
            break;
        }
    os.writeU16(sectionNumber);
    os.writeU16(FlagsWord(item));
    os.writeU16(static_cast<std::uint16_t>(item.IFIRST));
    os.writeI16(item.LSIZE);
    os.writeI16(item.VSIZE);
    os.writeI16(item.INDENT);
    WriteStreamString(os, item.MAP);
    WriteStreamString(os, item.PRE);
    WriteStreamString(os, item.POST);
    WriteStreamString(os, item.LABEL);
}

void RecordDescription::Read(ipstream& is, std::uint16_t version)
{
    CheckStoredVersion(version, kOldestVersion, kStreamableVersion, kStreamableName);
    items.clear();
    sections.clear();
    name.clear();
    fontName.clear();
    image = false;
    if (version >= 4) {
        ReadStreamStringInto(is, name);
        ReadStreamStringInto(is, fontName);
    }
    if (version >= 6)
        image = (is.readU16() & 1) != 0;

    const std::uint32_t sectionCount = ReadCheckedCount(is, kMinSectionBytes, "layout");
    sections.reserve(sectionCount);
    for (std::uint32_t i = 0; i < sectionCount && !is.fail(); ++i) {
        auto section = std::make_unique<SectionInfo>();
        section->number = static_cast<std::int32_t>(i + 1);
        ReadStreamStringInto(is, section->title);
        if (version >= 3)
            ReadStreamStringInto(is, section->code);
        else
            section->code = section->title;
        sections.push_back(std::move(section));
    }

    const std::uint32_t itemCount = ReadCheckedCount(is, kMinItemBytes, "layout");
    items.reserve(itemCount);
    for (std::uint32_t i = 0; i < itemCount && !is.fail(); ++i)
        items.push_back(ReadItem(is, version));
    if (is.fail())
        throw XStreamError("persistent stream ends inside a record layout");
}

std::unique_ptr<RecordDescItem> RecordDescription::ReadItem(ipstream& is, std::uint16_t version) const
{
    auto item = std::make_unique<RecordDescItem>();
    item->kind = is.readU16();
    ReadStreamStringInto(is, item->tagName);
    const std::uint16_t sectionNumber = is.readU16();
    if (sectionNumber >= 1 && sectionNumber <= sections.size()) {
        item->section = sections[sectionNumber - 1].get();
        item->sectionNumber = sectionNumber;
    }
    SetFlags(*item, is.readU16());
    if (version >= 5)
        item->IFIRST = is.readU16();
    item->LSIZE = is.readI16();
    item->VSIZE = version >= 7 ? is.readI16() : item->LSIZE;
    const std::int16_t indent = is.readI16();
    item->INDENT = version >= 4 ? indent : 1;
    ReadStreamStringInto(is, item->MAP);
    ReadStreamStringInto(is, item->PRE);
    ReadStreamStringInto(is, item->POST);
    if (version >= 2)
        ReadStreamStringInto(is, item->LABEL);
    return item;
}

opstream& operator<<(opstream& os, const RecordDescription& layout)
{
    os.writeObject(layout);
    return os;
}

ipstream& operator>>(ipstream& is, RecordDescription& layout)
{
    is.readObject(layout);
    return is;
}
