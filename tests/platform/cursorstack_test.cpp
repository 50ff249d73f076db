/*
 * Checks that the cursor shown is the newest one not yet removed. Push hands out a token, and Pop
 * takes that token rather than the top entry, so cursors can end in any order. A Pop that finds
 * nothing returns false and leaves the rest alone.
 */
#include "platform/cursorstack.h"

#include <gtest/gtest.h>

TEST(CursorStack, TheNewestCursorStillThereIsShown)
{
    CursorStack cursors;
    EXPECT_EQ(cursors.Top(), std::nullopt);
    const CursorToken wait = cursors.Push(CursorShape::SystemWait);
    const CursorToken busy = cursors.Push(CursorShape::ProgramBusy);
    EXPECT_NE(wait, busy);
    EXPECT_EQ(cursors.Top(), CursorShape::ProgramBusy);
    // The older cursor goes first: the newer one stays shown.
    EXPECT_TRUE(cursors.Pop(wait));
    EXPECT_EQ(cursors.Top(), CursorShape::ProgramBusy);
    EXPECT_TRUE(cursors.Pop(busy));
    EXPECT_EQ(cursors.Top(), std::nullopt);
}

TEST(CursorStack, UnknownOrRepeatedPopsChangeNothing)
{
    CursorStack cursors;
    const CursorToken first = cursors.Push(CursorShape::Arrow);
    cursors.Push(CursorShape::SystemWait);
    EXPECT_FALSE(cursors.Pop(first + 100));
    EXPECT_TRUE(cursors.Pop(first));
    EXPECT_FALSE(cursors.Pop(first));
    EXPECT_EQ(cursors.Top(), CursorShape::SystemWait);
}

// A holder may still pop its old token after Clear. Were the number given out again, that late Pop
// would remove the ProgramBusy cursor of someone else.
TEST(CursorStack, TokensAreNotReusedAfterClear)
{
    CursorStack cursors;
    const CursorToken before = cursors.Push(CursorShape::SystemWait);
    cursors.Clear();
    EXPECT_EQ(cursors.Top(), std::nullopt);
    const CursorToken after = cursors.Push(CursorShape::ProgramBusy);
    EXPECT_NE(before, after);
    EXPECT_FALSE(cursors.Pop(before));
    EXPECT_EQ(cursors.Top(), CursorShape::ProgramBusy);
}
