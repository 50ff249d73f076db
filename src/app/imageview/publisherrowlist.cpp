/*
 * Builds the browser's entries in one walk over the chart's rows and finds a row's entry again by
 * address. The entries borrow their Row pointers, so a list is good only until the rows change.
 */
#include "app/imageview/publisherrowlist.h"

#include "chart/document/chartdoc.h"
#include "chart/rows/row.h"
#include "records/definitions/dbinformation.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string EntryText(ChartDoc& document, const Row& row, int number)
{
    char prefix[16];
    // Row 7 gives three spaces, then "7: "; longer numbers widen the prefix, and 16 bytes hold any
    // 32-bit int.
    std::snprintf(prefix, sizeof prefix, "%4d: ", number);
    std::string text = prefix;
    if (document.GetDatabases().Count() > 1) {
        const DBInformation* database = DatabaseFor(document.GetDatabases(), row);
        const char* abbreviation = database ? database->GetDBAbbr() : nullptr;
        text += "(";
        // A row without a database is marked User; a database without an abbreviation leaves the
        // brackets empty.
        text += database ? (abbreviation ? abbreviation : "") : "User";
        text += ") ";
    }
    if (const char* title = row.GetTitle())
        text += title;
    return text;
}

} // namespace

std::vector<PublisherListEntry> PublisherRowEntries(ChartDoc& document)
{
    std::vector<PublisherListEntry> entries;
    RowList& rows = document.GetRows();
    int shown = 0;
    for (int r = 0; r < rows.Count(); ++r) {
        Row* row = rows.GetRow(r);
        if (!row || !row->IsVisible())
            continue;
        // Hidden rows take no place. Shown rows of record, user, record get places 0, 1 and 2, and
        // the list numbers its two entries 1 and 3.
        const int displayRow = shown++;
        if (row->GetRecordKey() <= 0)
            continue; // a user row: counted, not listed
        entries.push_back(PublisherListEntry{EntryText(document, *row, displayRow + 1), row, displayRow});
    }
    return entries;
}

int PublisherEntryOf(const std::vector<PublisherListEntry>& entries, const Row* row)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [row](const PublisherListEntry& entry) { return entry.row == row; });
    return row && found != entries.end() ? static_cast<int>(found - entries.begin()) : -1;
}
