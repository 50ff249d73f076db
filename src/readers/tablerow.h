#pragma once
// The extraction of one row of a tabular input (CSV and HTML tables): the row's cells in
// column order become the record's plain items, each named by its column.

#include "readers/rawrecord.h"
#include "readers/rawrecorditem.h"
#include "readers/recordinfo.h"
#include "readers/streamwindow.h"
#include "readers/tablecolumns.h"

#include <cstdint>
#include <memory>
#include <string>

// Reads the row the locator names: from its offset, for each column in order while the input
// stands before the row's end and readCell(cell, end) gives a cell, an item (column name, cell
// text) when the cell is not empty (and, with skipUnnamed, the column has a name). Cells
// beyond the last column are not read. Null for a row without such a cell, or a locator that
// names no bytes.
template <class ReadCell>
std::unique_ptr<RawRecord> ExtractTableRow(const RecordInfo& info, const TableColumns& columns,
                                           StreamWindow& input, bool skipUnnamed,
                                           ReadCell readCell)
{
    if (info.offset < 0 || info.length <= 0)
        return nullptr;
    input.Seek(info.offset);
    const std::int64_t end = static_cast<std::int64_t>(info.offset) + info.length;
    std::unique_ptr<RawRecord> record;
    std::string cell;
    for (std::size_t column = 0; column < columns.Count(); ++column) {
        if (input.Position() >= end || !readCell(cell, end))
            break;
        if (cell.empty() || (skipUnnamed && columns.At(column).empty()))
            continue;
        if (!record) {
            record = std::make_unique<RawRecord>();
            record->ReserveItems(columns.Count() - column);
        }
        // A copy of exactly the cell's size; the buffer keeps its room for the next cell.
        record->AddItem(std::make_unique<RawRecordItem>(columns.At(column), cell));
    }
    return record;
}
