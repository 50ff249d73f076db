/*
 * Feeds records one at a time to AddRecord, from a ready vector or from a callback asked for each
 * locator, and ends at the first failure.
 */
#include "chart/builders/chartbuilder.h"

#include "records/document/tagdoc.h"

bool ChartBuilder::AddRecords(std::vector<std::unique_ptr<TagDoc>> records)
{
    for (auto& record : records)
        if (!AddRecord(std::move(record)))
            return false;
    return true;
}

bool ChartBuilder::PullRecords(RecordInfoList& locators, const ExtractCallback& extract)
{
    if (!extract || !Good())
        return false;
    for (auto& info : locators) {
        if (!info)
            continue;
        bool stop = false;
        std::unique_ptr<TagDoc> record = extract(info, stop);
        // Tested before the record, so one returned together with stop is not added.
        if (stop)
            return false;
        if (record && !AddRecord(std::move(record))) {
            NoteWriteFailed();
            return false;
        }
    }
    return true;
}
