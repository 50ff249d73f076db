#include "chart/planning/columndesigninfo.h"

#include "chart/celltext/celltext.h"
#include "records/definitions/tagentry.h"
#include "records/document/tagitem.h"

ColumnKind ColumnKindOf(const TagEntry& entry)
{
    if (!entry.subColumns.empty() || entry.type == TagEntry::kTable)
        return ColumnKind::kSubTable;
    switch (entry.type) {
    case TagEntry::kNumeric: return ColumnKind::kNumeric;
    case TagEntry::kStatus: return ColumnKind::kStatus;
    case TagEntry::kImage: return ColumnKind::kImage;
    case TagEntry::kDrugName: return ColumnKind::kDrugName;
    case TagEntry::kCasNumber: return ColumnKind::kCasNumber;
    case TagEntry::kIcd9: return ColumnKind::kIcd9;
    default: return ColumnKind::kText;
    }
}

std::int32_t SortTypeOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::kText: return 1;
    case ColumnKind::kNumeric: return 2;
    case ColumnKind::kStatus: return 3;
    case ColumnKind::kSubTable: return 0;
    case ColumnKind::kImage: return 0;
    case ColumnKind::kDrugName: return 8;
    case ColumnKind::kCasNumber: return 4;
    case ColumnKind::kIcd9: return 7;
    }
    return 1;
}

namespace {

// A definition gives a sub-column's width in characters (a patent number 14, a kind code 4);
// the chart keeps widths in pixels: so many characters of the chart's font and the frame.
constexpr int kPixelsPerCharacter = 7;
constexpr int kSubColumnFrame = 8;
// A sub-column defined without a width (or with one no definition means) gets ten characters.
constexpr int kDefaultSubColumnCharacters = 10;
constexpr int kLargestSubColumnCharacters = 200;

int SubColumnPixels(int characters)
{
    if (characters <= 0 || characters > kLargestSubColumnCharacters)
        characters = kDefaultSubColumnCharacters;
    return characters * kPixelsPerCharacter + kSubColumnFrame;
}

} // namespace

ColumnDesignInfo::ColumnDesignInfo(const TagEntry& entry)
    : titleColumn(entry.title), defaultColumn(entry.defaultColumn), tag(entry.tag),
      title(entry.name), truncMode(entry.truncMode)
{
    kind = ColumnKindOf(entry);
    if (kind == ColumnKind::kSubTable) {
        subColumnMask = static_cast<std::int16_t>(entry.subColumnMask);
        const auto mask = static_cast<std::uint16_t>(subColumnMask);
        int total = 1;
        int selected = 0;
        for (std::size_t i = 0; i < entry.subColumns.size() && i < 16; ++i) {
            if (!(mask & (1u << i)))
                continue;
            if (!subColumnSpec.empty())
                subColumnSpec += '\t';
            const int pixels = SubColumnPixels(entry.subColumns[i]->width);
            subColumnSpec += std::to_string(pixels);
            subColumnSpec += '\t';
            subColumnSpec += entry.subColumns[i]->name;
            total += pixels - 1;
            ++selected;
        }
        // The column is as wide as its sub-columns side by side (neighbours share a border).
        if (selected > 0)
            width = total;
        return;
    }
    if (entry.width > 0)
        width = entry.width;
}

void ColumnDesignInfo::CountOccurrence(const TagItem& item)
{
    if (kind == ColumnKind::kImage) {
        if (item.GetType() == TagItem::kTypeInt && item.GetInt() > 0)
            ++occurrences;
        return;
    }
    if (HasCellContent(item))
        ++occurrences;
}
