/*
 * Builds the texts of the records window from a chart: the entries to pick from and the caption.
 * MakeRecordList walks the rows once, skips hidden ones and puts number, optional database label
 * and title together. RecordsCaption shortens the chart's title.
 */
#include "app/recordview/recordlist.h"

#include "chart/document/chartdoc.h"
#include "chart/rows/row.h"
#include "records/definitions/dbinformation.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kCaptionTitleLength = 25;

// A database that is not found, or has no abbreviation, gives an empty label, which shows as "()"
// before the title.
std::string DatabaseLabel(ChartDoc& document, const Row& row)
{
    if (row.GetDatabaseIndex() == Row::kNoDatabase)
        return "User";
    const DBInformation* database = document.GetDatabase(row.GetDatabaseIndex());
    const char* abbreviation = database ? database->GetDBAbbr() : nullptr;
    return abbreviation ? abbreviation : "";
}

} // namespace

std::vector<RecordListEntry> MakeRecordList(ChartDoc& document)
{
    std::vector<RecordListEntry> entries;
    const bool severalDatabases = document.GetDatabases().Count() > 1;
    RowList& rows = document.GetRows();
    for (int r = 0; r < rows.Count(); ++r) {
        Row* row = rows.GetRow(r);
        if (!row || !row->IsVisible())
            continue;
        char number[32];
        // Counts the entries made so far, not the row index, so skipped rows leave no gap. If row
        // 0 is hidden, row 1 becomes "   1: ".
        std::snprintf(number, sizeof number, "%4d: ", static_cast<int>(entries.size()) + 1);
        std::string text = number;
        if (severalDatabases)
            text += "(" + DatabaseLabel(document, *row) + ") ";
        text += row->GetTitle();
        // The entry only points to the row, so the list must not be used after the row is gone.
        entries.push_back({std::move(text), row});
    }
    return entries;
}

std::string RecordsCaption(const char* chartTitle)
{
    // A null title counts as an empty one; a std::string cannot be made from null.
    const std::string title = chartTitle ? chartTitle : "";
    std::string caption = "Records: " + title.substr(0, kCaptionTitleLength);
    // A title of exactly 25 characters stays whole without dots; one of 26 loses its last
    // character and gets them.
    if (title.size() > kCaptionTitleLength)
        caption += "...";
    return caption;
}
