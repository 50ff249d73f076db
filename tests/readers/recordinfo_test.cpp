#include "readers/recordinfo.h"

#include "readers/rawrecord.h"

#include <gtest/gtest.h>

TEST(KeepScanFindings, WhatTheScanFoundReplacesWhatTheExtractionFound)
{
    RecordInfo info;
    info.accessionNumber = "2004:1";
    info.copyright = "COPYRIGHT 2004 ACS on STN";
    info.url = "http://example.com/one"; // each reader decides on the URL itself
    RawRecord record;
    record.accessionNumber = "from the fields";
    record.recordNumber = "L1 1 OF 2";
    KeepScanFindings(info, record);
    EXPECT_EQ(record.accessionNumber, "2004:1");
    EXPECT_EQ(record.recordNumber, "L1 1 OF 2"); // the scan found none
    EXPECT_EQ(record.copyright, "COPYRIGHT 2004 ACS on STN");
    EXPECT_EQ(record.url, "");
}
