/*
 * Copies what a scan learned into the extracted record, testing each field separately so an empty
 * finding overwrites nothing.
 */
#include "readers/recordinfo.h"

#include "readers/rawrecord.h"

RecordInfo::~RecordInfo() = default;

void KeepScanFindings(const RecordInfo& info, RawRecord& record)
{
    if (!info.accessionNumber.empty())
        record.accessionNumber = info.accessionNumber;
    if (!info.recordNumber.empty())
        record.recordNumber = info.recordNumber;
    if (!info.copyright.empty())
        record.copyright = info.copyright;
}
