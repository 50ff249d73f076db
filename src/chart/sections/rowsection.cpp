#include "chart/sections/rowsection.h"

#include "chart/rows/row.h"
#include "chart/sections/sectionentries.h"

namespace {
using Placement = ChartDocHeader::Placement;

Placement PlaceRow(ChartDocHeader& header, Row& row, int index, bool append)
{
    return header.PlaceEntry(kRowTable, index, [&](opstream& os) {
        WriteEntryWord(os, index);
        os.writeObject(row);
    }, append);
}
} // namespace

bool WriteAllRows(ChartDocHeader& header, RowList& rows)
{
    if (!NewRowTable(header, rows.Count()))
        return false;
    bool ok = true;
    for (int i = 0; i < rows.Count(); ++i) {
        Row* row = rows.GetRow(i);
        ok = AppendRow(header, *row, i) && ok;
        row->SetModified(false);
    }
    return ok;
}

bool NewRowTable(ChartDocHeader& header, int count)
{
    return header.NewTable(kRowTable, count) != nullptr;
}

bool AppendRow(ChartDocHeader& header, Row& row, int index)
{
    if (PlaceRow(header, row, index, true) != Placement::Appended)
        return false;
    row.ClearGrowth();
    return true;
}

bool WriteRow(ChartDocHeader& header, Row& row, int index)
{
    const Placement placed = PlaceRow(header, row, index, row.GetGrowth() > 0);
    if (placed == Placement::Appended)
        row.ClearGrowth();
    return placed == Placement::Appended;
}

bool WriteRowHeader(ChartDocHeader& header, Row& row, int index)
{
    // Written straight into the file: the row finds its stored cells by their file positions.
    if (!header.SeekOutputEntry(kRowTable, index))
        return false;
    opstream* os = header.GetOutputStream(ChartFileInput::kSeekCurrent);
    if (!os)
        return false;
    row.SetHeaderOnly(true);
    WriteEntryWord(*os, index);
    os->writeObject(row);
    row.SetHeaderOnly(false);
    const bool ok = os->good();
    if (!ok)
        header.NoteWriteFailure();
    header.GetOutputStream(ChartFileInput::kSeekEnd);
    return ok;
}

bool WriteRows(ChartDocHeader& header, RowList& rows, bool all, bool headersOnly)
{
    if (!TableOfAtLeast(header, kRowTable, rows.Count()))
        return false;
    bool ok = true;
    for (int i = 0; i < rows.Count(); ++i) {
        Row* row = rows.GetRow(i);
        if (!all && !row->IsModified())
            continue;
        if (headersOnly)
            ok = WriteRowHeader(header, *row, i) && ok;
        else
            WriteRow(header, *row, i);
        row->SetModified(false);
    }
    return ok;
}

int GetRowCount(ChartDocHeader& header)
{
    const StreamTable* t = header.Table(kRowTable);
    return t ? t->Capacity() : 0;
}

StoredRow ReadRow(ChartDocHeader& header, int index)
{
    StoredRow stored;
    ipstream* is = OpenStoredEntry(header, kRowTable, index, &stored.word);
    if (!is)
        return stored;
    stored.row = std::make_unique<Row>();
    try {
        is->readObject(*stored.row);
        stored.complete = true;
        NoteEntryRead(header, kRowTable, index, *is);
    } catch (const XStreamError&) {
        // Kept as far as it was read; the loader mends what is missing.
    }
    return stored;
}
