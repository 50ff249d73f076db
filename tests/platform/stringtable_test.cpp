/*
 * Checks that resource strings are found by numeric id and that an unknown id gives no value or an
 * empty string.
 */
#include "platform/stringtable.h"

#include <gtest/gtest.h>

TEST(StringTable, LoadsIdentityStrings)
{
    EXPECT_EQ(LoadResourceString(31638).value_or(""), "qirndefs");
    EXPECT_EQ(ResourceString(31637), "GXP");
}

TEST(StringTable, MissingIdGivesNothing)
{
    EXPECT_FALSE(LoadResourceString(1).has_value());
    EXPECT_EQ(ResourceString(1), "");
}
