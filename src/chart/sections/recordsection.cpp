/*
 * Appends a record under its table entry and reads one back by index.
 */
#include "chart/sections/recordsection.h"

#include "chart/sections/sectionentries.h"
#include "records/document/tagdoc.h"

bool WriteRecord(ChartDocHeader& header, const TagDoc* record, int index)
{
    const StreamTable* t = header.Table(kRecordTable);
    // The table is neither made nor grown here; WriteDocumentSection makes it from the record
    // count.
    if (!t || index < 0 || index >= t->Capacity())
        return false;
    return header.PlaceEntry(kRecordTable, index, [&](opstream& os) {
               WriteEntryWord(os, index);
               os << record;
           }, true) == ChartDocHeader::Placement::Appended;
}

std::unique_ptr<TagDoc> ReadRecord(ChartDocHeader& header, int index)
{
    ipstream* is = OpenStoredEntry(header, kRecordTable, index);
    if (!is)
        return nullptr;
    std::unique_ptr<TagDoc> record;
    try {
        *is >> record;
    } catch (const XStreamError&) {
        // Whatever was read before the failure is dropped: the caller gets a whole record or null.
        return nullptr;
    }
    return record;
}
