#pragma once
// The rows whose records a print command prints, in list order.

#include <vector>

class Row;
class RowList;

struct RecordRowChoice {
    int recordMode = 0; // PrintOptions' record modes
    int from = 1;       // the range, counting visible rows with a record from 1
    int to = 0;         // PrintOptions::kLastRecord: as many as there are visible rows
    // The current record: the row a records window asked for, else the grid's current row;
    // may be null.
    Row* current = nullptr;
    // The "Image only" layout prints only rows with a row image.
    bool imageOnly = false;
};

// Rows without a record (user-added rows) are never chosen; hidden rows only as the current
// record.
std::vector<Row*> RecordRowsToPrint(const RowList& rows, const RecordRowChoice& choice);
