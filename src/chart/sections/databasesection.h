#pragma once
// The database definitions, table 5: the definition at list position i at entry i, after its
// entry word.

#include "chart/file/chartdocheader.h"

class DBInfoList;
class DBInformation;

// Makes the table when it is absent or grows it to the list's count; writes every dirty
// definition (every one when all) and clears the flag.
bool WriteDatabases(ChartDocHeader& header, DBInfoList& databases, bool all);
// Where the definition went (Failed when it did not reach the file).
ChartDocHeader::Placement PlaceDatabase(ChartDocHeader& header, const DBInformation& database, int index);
// Appended when the entry is 0 or the definition no longer fits its room (a tag table that
// grew), else in place. Returns whether it was appended.
bool WriteDatabase(ChartDocHeader& header, const DBInformation& database, int index);
// A new definition in the list for every stored entry, read into it (one that cannot be read
// stays, as far as it was read, so that the positions rows name stay right); true when the
// list is not empty.
bool ReadDatabases(ChartDocHeader& header, DBInfoList& databases);
