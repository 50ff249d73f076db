#pragma once
// The list the records window picks records from: one entry per visible row of the chart, in
// the chart's order, numbered from 1 as the grid shows them, and the window's caption.

#include <string>
#include <vector>

class ChartDoc;
class Row;

struct RecordListEntry {
    std::string text; // Windows-1252, as the chart holds it
    Row* row = nullptr;
};

// "%4d: " and the row's title; when the chart has more than one database, the row's database
// abbreviation ("User" for a row of no database) in parentheses before the title.
std::vector<RecordListEntry> MakeRecordList(ChartDoc& document);
// "Records: " and the first 25 characters of the chart's title, "..." after a longer one.
std::string RecordsCaption(const char* chartTitle);
