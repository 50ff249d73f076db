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

ColumnDesignInfo::ColumnDesignInfo(const TagEntry& entry)
    : titleColumn(entry.title), defaultColumn(entry.defaultColumn), tag(entry.tag),
      title(entry.name), truncMode(entry.truncMode)
{
    kind = ColumnKindOf(entry);
    if (kind == ColumnKind::kSubTable) {
        subColumnMask = static_cast<std::int16_t>(entry.subColumnMask);
        const auto mask = static_cast<std::uint16_t>(subColumnMask);
        for (std::size_t i = 0; i < entry.subColumns.size() && i < 16; ++i) {
            if (!(mask & (1u << i)))
                continue;
            if (!subColumnSpec.empty())
                subColumnSpec += '\t';
            subColumnSpec += std::to_string(entry.subColumns[i]->width);
            subColumnSpec += '\t';
            subColumnSpec += entry.subColumns[i]->name;
        }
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
