/*
 * Saves the chart's columns as entries of one stream table and loads them back. Each entry holds
 * the column's list position, then the column object. A full save starts a new table, while the
 * other save works on the existing one and can leave out unmodified columns. Loading skips entries
 * that cannot be opened or read.
 */
#include "chart/sections/columnsection.h"

#include "chart/columns/column.h"
#include "chart/sections/sectionentries.h"

namespace {
using Placement = ChartDocHeader::Placement;
}

bool WriteAllColumns(ChartDocHeader& header, ColumnList& columns)
{
    if (!header.NewTable(kColumnTable, columns.Count()))
        return false;
    bool ok = true;
    for (int i = 0; i < columns.Count(); ++i) {
        Column* column = columns.GetColumn(i);
        // Growth above 0 is what StoreColumn passes on to PlaceEntry; it returns to 0 only when
        // the column was appended, which the check below takes as success.
        column->SetGrowth(1);
        WriteColumn(header, *column, i);
        ok = column->GetGrowth() == 0 && ok;
        column->SetModified(false);
    }
    return ok;
}

namespace {
Placement StoreColumn(ChartDocHeader& header, Column& column, int index)
{
    const Placement placed = header.PlaceEntry(kColumnTable, index, [&](opstream& os) {
        WriteEntryWord(os, index);
        os.writeObject(column);
    }, column.GetGrowth() > 0);
    if (placed == Placement::Appended)
        column.ClearGrowth();
    return placed;
}
} // namespace

// False covers every placement but Appended, so it does not by itself mean failure.
bool WriteColumn(ChartDocHeader& header, Column& column, int index)
{
    return StoreColumn(header, column, index) == Placement::Appended;
}

bool WriteColumns(ChartDocHeader& header, ColumnList& columns, bool all)
{
    if (!TableOfAtLeast(header, kColumnTable, columns.Count()))
        return false;
    bool ok = true;
    for (int i = 0; i < columns.Count(); ++i) {
        Column* column = columns.GetColumn(i);
        if (!all && !column->IsModified())
            continue;
        // A column that did not reach the file stays modified, so the next write tries it again.
        if (StoreColumn(header, *column, i) == Placement::Failed)
            ok = false;
        else
            column->SetModified(false);
    }
    return ok;
}

bool ReadColumns(ChartDocHeader& header, ColumnList& columns, std::vector<int>* entries)
{
    const StreamTable* t = header.Table(kColumnTable);
    if (!t)
        return false;
    for (int i = 0; i < t->Capacity(); ++i) {
        ipstream* is = OpenStoredEntry(header, kColumnTable, i);
        if (!is)
            continue;
        auto column = std::make_unique<Column>();
        try {
            is->readObject(*column);
        } catch (const XStreamError&) {
            // A corrupt entry is dropped and the remaining ones still load.
            continue;
        }
        NoteEntryRead(header, kColumnTable, i, *is);
        column->SetModified(false);
        columns.AddColumn(std::move(column));
        // Skipped entries leave no gap in the column list, so the table index is noted: if entry 1
        // of 0 to 3 is unreadable, 0, 2, 3 are added.
        if (entries)
            entries->push_back(i);
    }
    return columns.Count() > 0;
}
