/*
 * Collects the texts shown for one row from its stored record and the row itself, and later takes
 * in the edited URL.
 */
#include "view/layout/rowpropertydata.h"

#include "chart/document/chartdoc.h"
#include "records/document/tagdoc.h"

RowPropertyData RowPropertyData::FromRow(ChartDoc& chart, Row& row)
{
    RowPropertyData data;
    // Placeholders go in first and are replaced one by one, so a record without a date still shows
    // "---" there.
    data.database = "User-added row";
    data.date = "---";
    data.accession = "---";
    if (std::unique_ptr<TagDoc> record = chart.GetRowRecord(row)) {
        if (const DBInformation* db = chart.GetDatabase(record->GetDatabaseIndex())) {
            const char* name = db->GetDBName();
            const char* code = db->GetDBCode();
            data.database = std::string(name ? name : "") + " (" + (code ? code : "") + ")";
        }
        if (const DateTime* date = record->GetDate()) {
            std::string iso;
            date->FormatIsoDate(iso);
            data.date = iso;
        }
        if (record->GetAccession()[0] != '\0')
            data.accession = record->GetAccession();
    }
    data.status = row.GetStatusText() ? row.GetStatusText() : "";
    const char* url = row.GetPublisherUrl(&chart);
    data.url = url ? url : "";
    return data;
}

void RowPropertyData::Confirm(const std::string& urlText)
{
    // Must be compared before url is overwritten. Confirming the same text a second time therefore
    // resets urlChanged to false.
    urlChanged = urlText != url;
    if (urlChanged)
        url = urlText;
}
