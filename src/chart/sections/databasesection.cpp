/*
 * Stores the database definitions one per table entry and loads them back into a list. Writing
 * first makes sure the table reaches the list's length, then places the dirty definitions one by
 * one. Reading walks the whole table and adds a definition for each entry that opens, its entry
 * word already taken off by OpenStoredEntry.
 */
#include "chart/sections/databasesection.h"

#include "chart/sections/sectionentries.h"
#include "records/definitions/dbinfolist.h"
#include "records/definitions/dbinformation.h"

bool WriteDatabases(ChartDocHeader& header, DBInfoList& databases, bool all)
{
    if (!TableOfAtLeast(header, kDatabaseTable, databases.Count()))
        return false;
    // One failure does not end the loop: later definitions are still tried, and the result is
    // false.
    bool ok = true;
    for (int i = 0; i < databases.Count(); ++i) {
        DBInformation* database = databases.GetAt(i);
        if (!all && !database->IsDirty())
            continue;
        // A definition that did not reach the file stays dirty, so the next write tries it again.
        if (PlaceDatabase(header, *database, i) == ChartDocHeader::Placement::Failed)
            ok = false;
        else
            database->SetDirty(false);
    }
    return ok;
}

ChartDocHeader::Placement PlaceDatabase(ChartDocHeader& header, const DBInformation& database, int index)
{
    const StreamTable* t = header.Table(kDatabaseTable);
    // Entry 0 means nothing is stored at this position yet, so there are no bytes to write over
    // and the definition must be appended.
    const bool append = !t || t->Get(index) == 0;
    return header.PlaceEntry(kDatabaseTable, index, [&](opstream& os) {
               WriteEntryWord(os, index);
               os << database;
           }, append);
}

bool WriteDatabase(ChartDocHeader& header, const DBInformation& database, int index)
{
    return PlaceDatabase(header, database, index) == ChartDocHeader::Placement::Appended;
}

bool ReadDatabases(ChartDocHeader& header, DBInfoList& databases)
{
    const StreamTable* t = header.Table(kDatabaseTable);
    if (!t)
        return false;
    for (int i = 0; i < t->Capacity(); ++i) {
        ipstream* is = OpenStoredEntry(header, kDatabaseTable, i);
        if (!is)
            continue;
        DBInformation* database = databases.AddNew();
        try {
            *is >> *database;
            // Reached only when the whole object was read, so the stream then stands at the
            // entry's end.
            NoteEntryRead(header, kDatabaseTable, i, *is);
        } catch (const XStreamError&) {
            // Kept, as far as it was read: rows name their database by its position.
        }
    }
    return databases.Count() > 0;
}
