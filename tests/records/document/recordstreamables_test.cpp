/*
 * Checks that RegisterRecordStreamables makes the listed record classes creatable by name, and
 * that an object made that way reports the same name.
 */
#include "records/document/recordstreamables.h"

#include "platform/pstream.h"

#include <gtest/gtest.h>

TEST(RecordStreamables, RegistersEveryStoredRecordClass)
{
    RegisterRecordStreamables();
    RegisterRecordStreamables(); // a second call changes nothing
    for (const char* name : {"DateTime", "TagDoc", "TagItem", "TagItemText", "TagItemClassList"}) {
        const auto obj = StreamableRegistry::Instance().Create(name);
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_STREQ(obj->StreamableName(), name);
    }
}
