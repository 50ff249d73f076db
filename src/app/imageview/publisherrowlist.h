#pragma once
// The list of the picture browser: one entry for each shown row that has a record, numbered
// by its place among the shown rows (so a row the user added takes a number but no entry),
// with its database when the chart has several, and the row's title.

#include <string>
#include <vector>

class ChartDoc;
class Row;

struct PublisherListEntry {
    std::string text; // Windows-1252, as the chart holds it
    Row* row = nullptr;
    int displayRow = 0; // the row's place among the chart's shown rows, from 0
};

std::vector<PublisherListEntry> PublisherRowEntries(ChartDoc& document);
// The entry of row in entries; -1 when it has none.
int PublisherEntryOf(const std::vector<PublisherListEntry>& entries, const Row* row);
