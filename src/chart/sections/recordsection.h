#pragma once
// The records, table 1: the analysed record of record key k at entry k - 1, each written as
// an object pointer after its entry word. Records are never rewritten: a changed record is
// appended and its entry moved.

#include "chart/file/chartdocheader.h"

#include <memory>

class TagDoc;

// False, writing nothing, when the record table is absent or index is outside it; otherwise
// whether the record was written whole.
bool WriteRecord(ChartDocHeader& header, const TagDoc* record, int index);
// The record at that entry; null for an index outside the table, an entry 0, a stream that
// cannot be had, and a record that cannot be read (the next read starts afresh).
std::unique_ptr<TagDoc> ReadRecord(ChartDocHeader& header, int index);
