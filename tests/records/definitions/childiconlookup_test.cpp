/*
 * Checks that the icon lookup is a single shared object and gives the same chart and record icon
 * ids, and no publisher bitmap, for three different codes including the empty one.
 */
#include "records/definitions/childiconlookup.h"

#include <gtest/gtest.h>

TEST(ChildIconLookup, SameIconsWhateverTheCode)
{
    ChildIconLookup& lookup = ChildIconLookup::Instance();
    EXPECT_EQ(&lookup, &ChildIconLookup::Instance());
    for (const char* code : {"WPI", "CAPLUS", ""}) {
        SCOPED_TRACE(code);
        auto chart = lookup.GetChartViewIcon(code);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->id, 1003);
        auto record = lookup.GetRecordViewIcon(code);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->id, 1004);
        EXPECT_EQ(lookup.GetPublisherBitmap(code), nullptr);
    }
}
