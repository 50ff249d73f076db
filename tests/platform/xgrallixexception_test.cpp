/*
 * Checks how two exception types carry their texts: XGrallixException looks its message up by id
 * and keeps two free texts beside it, while XConstructor builds its message from a class name. The
 * last test pins the table texts that the earlier expectations repeat as literals.
 */
#include "platform/xconstructor.h"
#include "platform/xgrallixexception.h"
#include "platform/stringtable.h"

#include <gtest/gtest.h>

TEST(XGrallixException, NullTextsBecomeUnknown)
{
    XGrallixException e(31534, "dummy exception", nullptr);
    EXPECT_EQ(e.MessageId(), 31534);
    EXPECT_EQ(e.Place(), "dummy exception");
    EXPECT_EQ(e.Detail(), "-unknown-");
    // Leaving the texts out must give the same result as passing nullptr.
    XGrallixException bare(31534);
    EXPECT_EQ(bare.Place(), "-unknown-");
    EXPECT_EQ(bare.Detail(), "-unknown-");
}

TEST(XGrallixException, MessageTextComesFromTheStringTable)
{
    XGrallixException e(37730, "a", "b");
    // The %s stays unfilled: what() gives the table text as stored, without the place or detail.
    EXPECT_STREQ(e.what(), "Constructor for class %s failed");
    EXPECT_EQ(e.Message(), "Constructor for class %s failed");
    EXPECT_STREQ(XGrallixException(1).what(), ""); // an id without text gives an empty message
}

TEST(XGrallixException, CopyKeepsIdAndTexts)
{
    XGrallixException original(37729, "place", "detail");
    XGrallixException copy = original;
    EXPECT_EQ(copy.MessageId(), 37729);
    EXPECT_EQ(copy.Place(), "place");
    EXPECT_EQ(copy.Detail(), "detail");
    EXPECT_STREQ(copy.what(), "Memory for class %s could not be allocated.");
}

TEST(XGrallixException, CaughtAsMessageException)
{
    try {
        throw XGrallixException(37730, "TagDoc", nullptr);
    } catch (const XMessage& e) {
        EXPECT_STREQ(e.what(), "Constructor for class %s failed");
        // Catching by reference keeps the dynamic type, so Place() is still reachable; a catch by
        // value would slice the object and this cast would give null.
        const auto* gx = dynamic_cast<const XGrallixException*>(&e);
        ASSERT_NE(gx, nullptr);
        EXPECT_EQ(gx->Place(), "TagDoc");
    }
}

TEST(XConstructor, NamesTheFailingClass)
{
    XConstructor e("StreamTable");
    EXPECT_STREQ(e.what(), "General constructor failure in StreamTable");
    EXPECT_EQ(e.ClassName(), "StreamTable");
    EXPECT_STREQ(XConstructor(nullptr).what(), "General constructor failure in -unknown-");
}

TEST(ConstructorFailureIds, TextsHoldTheClassNamePlaceholder)
{
    EXPECT_EQ(ResourceString(kIdClassMemoryFailure), "Memory for class %s could not be allocated.");
    EXPECT_EQ(ResourceString(kIdClassConstructorFailure), "Constructor for class %s failed");
}
