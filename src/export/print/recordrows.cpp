/*
 * Filters a row list by record mode; an unknown mode gives an empty result. The pointers returned
 * are the list's own rows.
 */
#include "export/print/recordrows.h"

#include "chart/rows/row.h"
#include "export/print/printoptions.h"

std::vector<Row*> RecordRowsToPrint(const RowList& rows, const RecordRowChoice& choice)
{
    std::vector<Row*> chosen;
    if (choice.recordMode == PrintOptions::kCurrentRecord) {
        if (choice.current && choice.current->GetRecordKey() > 0)
            chosen.push_back(choice.current);
        return chosen;
    }
    if (choice.recordMode != PrintOptions::kAllRecords && choice.recordMode != PrintOptions::kRecordRange)
        return chosen;
    const bool range = choice.recordMode == PrintOptions::kRecordRange;
    const int last = choice.to == PrintOptions::kLastRecord ? rows.CountVisible() : choice.to;
    int number = 0;
    for (int i = 0; i < rows.Count(); ++i) {
        Row* row = rows.GetRow(i);
        if (!row || !row->IsVisible() || row->GetRecordKey() <= 0)
            continue;
        // Counted before the image test, so a range of 2 to 3 means the second and third visible
        // rows with a record, even if one of them is then dropped for having no image.
        ++number;
        if (range && (number < choice.from || number > last))
            continue;
        if (choice.imageOnly && row->GetImageNumber() <= 0)
            continue;
        chosen.push_back(row);
    }
    return chosen;
}
