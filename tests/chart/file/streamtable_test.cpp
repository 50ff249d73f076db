/*
 * Checks a fixed-capacity table of 32-bit entries with a cursor that reading, writing and pushing
 * share. Index -1 stands for the cursor's entry, and an access that names no entry yields 0 and
 * changes nothing. The resizing calls either return a new table or alter the table in place.
 */
#include "chart/file/streamtable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

StreamTable Of(const std::vector<std::int32_t>& entries)
{
    StreamTable t(static_cast<int>(entries.size()));
    for (std::int32_t v : entries)
        t.Push(v);
    // Pushing moves the cursor along, so without this the table would be handed out with its
    // cursor at the end.
    t.Rewind();
    return t;
}

} // namespace

TEST(StreamTable, WalkWithTheCursor)
{
    StreamTable t = Of({11, 22, 33});
    std::vector<std::int32_t> seen;
    for (t.Rewind(); t.Cursor() < t.Capacity(); t.Advance())
        seen.push_back(t.Get(-1));
    EXPECT_EQ(seen, (std::vector<std::int32_t>{11, 22, 33}));
    t.Rewind();
    EXPECT_EQ(t.Get(-1), 11);
    t.Advance();
    EXPECT_EQ(t.Advance(), 2);
    EXPECT_EQ(t.Advance(), 3); // onto the capacity
    EXPECT_EQ(t.Advance(), 0); // no further
    EXPECT_EQ(t.Cursor(), 3);
}

TEST(StreamTable, IndexOutsideTheTableTouchesNoEntry)
{
    StreamTable t = Of({5, 9, 7});
    t.Advance(); // the cursor on entry 1
    for (int index : {-2, -1000, 3, 4, 1 << 30}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(t.Get(index), 0);
        EXPECT_EQ(t.Set(42, index), 0);
    }
    EXPECT_EQ(t.Entries(), (std::vector<std::int32_t>{5, 9, 7}));
    EXPECT_EQ(t.Set(42, -1), 42); // -1 is the cursor's entry
    EXPECT_EQ(t.Entries(), (std::vector<std::int32_t>{5, 42, 7}));

    // At the end the cursor names no entry either.
    t.Advance();
    // The cursor goes from entry 1 through 2 to 3, the capacity, where -1 no longer names an
    // entry.
    t.Advance();
    EXPECT_EQ(t.Get(-1), 0);
    EXPECT_EQ(t.Set(1, -1), 0);
    EXPECT_EQ(t.Push(1), 0);
    EXPECT_EQ(t.Entries(), (std::vector<std::int32_t>{5, 42, 7}));
}

TEST(StreamTable, GrowInsertShrinkRemove)
{
    const StreamTable t = Of({5, 9});
    EXPECT_EQ(t.Grown(2).Entries(), (std::vector<std::int32_t>{5, 9, 0, 0}));
    EXPECT_EQ(t.Grown(0).Entries(), t.Entries());
    StreamTable inserted = t.Inserted(0);
    EXPECT_EQ(inserted.Entries(), (std::vector<std::int32_t>{0, 5, 9}));
    EXPECT_EQ(t.Inserted(2).Entries(), (std::vector<std::int32_t>{5, 9, 0}));
    inserted.RemoveAt(1);
    EXPECT_EQ(inserted.Entries(), (std::vector<std::int32_t>{0, 9}));
    // Two entries are left, so 2 is one past the last; and -1 does not mean the cursor's entry
    // here.
    inserted.RemoveAt(2);
    inserted.RemoveAt(-1);
    EXPECT_EQ(inserted.Entries(), (std::vector<std::int32_t>{0, 9}));
    inserted.Shrink(1);
    EXPECT_EQ(inserted.Entries(), (std::vector<std::int32_t>{0}));
    // Shrinking by more than the capacity stops at zero.
    inserted.Shrink(5);
    EXPECT_EQ(inserted.Capacity(), 0);

    StreamTable small(1), big = Of({1, 2, 3});
    // Only what fits the receiving table is copied; its capacity stays 1.
    small.CopyFrom(big);
    EXPECT_EQ(small.Entries(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(StreamTable(-4).Capacity(), 0);
}
