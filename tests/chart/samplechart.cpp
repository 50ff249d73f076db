/*
 * Reduces a chart to a map of short texts keyed by object, so that two charts can be compared with
 * one map comparison. ReadFingerprints fills the map from a chart file through the section
 * readers, and ExpectedFingerprints fills it from the sample held in memory. Rows, columns and
 * fonts share one formatting function for both sides. The other texts are built separately on each
 * side, so a change to their format or keys has to be made in both.
 */
#include "samplechart.h"

#include "chart/cells/chartcell.h"
#include "chart/sections/sectionentries.h"

namespace {

// Null gets its own text because a std::string cannot be built from a null pointer, and so that
// null and empty strings compare as different.
std::string Text(const char* text)
{
    return text ? std::string(text) : std::string("<null>");
}

// A table the file lacks counts as empty, so the loops over it make no pass.
int Capacity(ChartDocHeader& header, int table)
{
    const StreamTable* t = header.Table(table);
    return t ? t->Capacity() : 0;
}

void ReadDocument(ChartDocHeader& header, std::map<std::string, std::string>& out)
{
    if (auto title = ReadChartTitle(header))
        out["title"] = *title;
    if (auto counter = ReadUserColumnCounter(header))
        out["counter"] = std::to_string(*counter);
    if (auto page = ReadPageSetup(header))
        out["page"] = std::to_string(page->orientation) + "/" + std::to_string(page->scalePercent);
    ChartDates dates = ReadChartDates(header);
    // The three dates share one key, so a single unreadable date drops them all.
    if (dates.created && dates.saved && dates.third) {
        std::string a, b, c;
        dates.created->FormatIsoDate(a);
        dates.saved->FormatIsoDate(b);
        dates.third->FormatIsoDate(c);
        out["dates"] = a + " " + b + " " + c;
    }
}

void ReadEach(ChartDocHeader& header, std::map<std::string, std::string>& out)
{
    for (int i = 0; i < Capacity(header, kRowTable); ++i) {
        StoredRow stored = ReadRow(header, i);
        // A row read only in part is left out, so it shows up as missing and not as a row with
        // other content.
        if (stored.row && stored.complete)
            out["row/" + std::to_string(i)] = RowFingerprint(*stored.row);
    }
    for (int i = 0; i < Capacity(header, kRecordTable); ++i) {
        if (auto record = ReadRecord(header, i)) {
            std::string f = record->GetAccession();
            for (const auto& item : record->Items())
                f += "|" + Text(item->GetTag()) + "=" + Text(item->GetString());
            out["record/" + std::to_string(i)] = f;
        }
    }
}

void ReadLists(ChartDocHeader& header, std::map<std::string, std::string>& out)
{
    ColumnList columns;
    ReadColumns(header, columns);
    // The key comes from the column's id, not its place in the list: ids 0 and 2 alone give
    // column/0 and column/2, so a gap does not shift later keys.
    for (int i = 0; i < columns.Count(); ++i)
        out["column/" + std::to_string(columns.GetColumn(i)->GetColumnId())] = ColumnFingerprint(*columns.GetColumn(i));
    // Entry by entry (not through the list, which merges equal fonts).
    for (int i = 0; i < Capacity(header, kFontTable); ++i) {
        ipstream* is = OpenStoredEntry(header, kFontTable, i);
        Font font;
        if (is && font.Read(*is))
            out["font/" + std::to_string(i)] = FontFingerprint(font);
    }
    DBInfoList databases;
    ReadDatabases(header, databases);
    for (int i = 0; i < databases.Count(); ++i)
        out["database/" + std::to_string(i)] = Text(databases.GetAt(i)->GetDBCode());
    ImageRefList images;
    ReadImages(header, images);
    // Images count from 1 but their keys from 0, as do their table entries: image 1 becomes
    // image/0.
    for (int n = 1; n <= images.Count(); ++n) {
        const ImageReference* image = images.GetImage(n);
        int size[2];
        image->GetSize(size);
        if (image->IsStored())
            out["image/" + std::to_string(n - 1)] = std::to_string(image->StoredLength()) + "/"
                + std::to_string(size[0]) + "x" + std::to_string(size[1]);
    }
}

} // namespace

std::string RowFingerprint(const Row& row)
{
    std::string f = std::to_string(row.GetRecordKey()) + "/" + std::to_string(row.GetDatabaseIndex()) + "/"
        + std::to_string(row.GetStatus()) + "/" + row.GetStoredUrl();
    const ChartCellList* cells = row.GetCells();
    // A missing cell still adds its bar, which keeps later cells in position. Entries run until
    // GetEntry gives null, so a cell with entries a and b reads |[a][b].
    for (int c = 0; cells && c < cells->Count(); ++c) {
        f += "|";
        const ChartCell* cell = cells->GetCell(c);
        for (int e = 0; cell && cell->GetEntry(e); ++e)
            f += "[" + Text(cell->GetEntry(e)->GetText()) + "]";
    }
    return f;
}

std::string FontFingerprint(const Font& font)
{
    // Two fonts that differ in anything but face, height and weight, such as italics, get the same
    // text.
    return FaceName(*font.Get()) + "/" + std::to_string(font.Get()->lfHeight) + "/" + std::to_string(font.Get()->lfWeight);
}

std::string ColumnFingerprint(const Column& column)
{
    // Column 1 of the sample gives F1/Title 1/101/1.
    return Text(column.GetTag()) + "/" + Text(column.GetTitle()) + "/" + std::to_string(column.GetWidth()) + "/"
        + std::to_string(column.GetColumnId());
}

std::map<std::string, std::string> ReadFingerprints(ChartDocHeader& header)
{
    std::map<std::string, std::string> out;
    ReadDocument(header, out);
    ReadEach(header, out);
    ReadLists(header, out);
    return out;
}

// Call this after the chart has been written, since the image texts use the stored length. It
// describes the chart as it is in memory now, so edits made after the write show up here too.
std::map<std::string, std::string> ExpectedFingerprints(SampleChart& chart)
{
    std::map<std::string, std::string> out;
    // The title and the counter are not kept in the chart; these literals must match those
    // WriteAll puts into the document section.
    out["title"] = "Untitled";
    out["counter"] = "3";
    out["page"] = std::to_string(chart.page.orientation) + "/" + std::to_string(chart.page.scalePercent);
    std::string a, b, c;
    chart.created.FormatIsoDate(a);
    chart.saved.FormatIsoDate(b);
    chart.third.FormatIsoDate(c);
    out["dates"] = a + " " + b + " " + c;
    for (int i = 0; i < chart.rows.Count(); ++i)
        out["row/" + std::to_string(i)] = RowFingerprint(*chart.rows.GetRow(i));
    // Position serves as the key here, which agrees with the reader's ids because the sample
    // numbers its columns from 0 in list order.
    for (int i = 0; i < chart.columns.Count(); ++i)
        out["column/" + std::to_string(i)] = ColumnFingerprint(*chart.columns.GetColumn(i));
    for (int i = 0; i < chart.fonts.Count(); ++i)
        out["font/" + std::to_string(i)] = FontFingerprint(*chart.fonts.GetFont(i));
    for (int i = 0; i < chart.databases.Count(); ++i)
        out["database/" + std::to_string(i)] = Text(chart.databases.GetAt(i)->GetDBCode());
    for (std::size_t i = 0; i < chart.records.size(); ++i) {
        std::string f = chart.records[i]->GetAccession();
        for (const auto& item : chart.records[i]->Items())
            f += "|" + Text(item->GetTag()) + "=" + Text(item->GetString());
        out["record/" + std::to_string(i)] = f;
    }
    for (int n = 1; n <= chart.images.Count(); ++n) {
        const ImageReference* image = chart.images.GetImage(n);
        int size[2];
        image->GetSize(size);
        out["image/" + std::to_string(n - 1)] = std::to_string(image->StoredLength()) + "/"
            + std::to_string(size[0]) + "x" + std::to_string(size[1]);
    }
    return out;
}
