/*
 * Checks a string list that refuses duplicates without regard to case and keeps either sorted or
 * insertion order, as its constructor argument says. Most results are read through Join, which
 * shows content and order at once.
 */
#include "records/text/uniquestringlist.h"

#include <gtest/gtest.h>

namespace {

std::string Joined(const UniqueStringList& list, const char* sep = ",")
{
    std::string out;
    list.Join(out, sep);
    return out;
}

} // namespace

TEST(UniqueStringList, SortedListIgnoresCaseForOrderAndDuplicates)
{
    UniqueStringList list(true);
    for (const char* s : {"b", "A", "a", "C", "B", "ab"})
        list.Add(s);
    EXPECT_EQ(Joined(list), "A,ab,b,C");
    EXPECT_EQ(list.Count(), 4);
    // Adding "a" after "A" changes nothing, and Find compares case exactly.
    EXPECT_EQ(list.Find("a"), nullptr); // refused by Add, yet not found by Find
    ASSERT_NE(list.Find("A"), nullptr);
    EXPECT_EQ(*list.Find("A"), "A");
}

TEST(UniqueStringList, InsertionOrderListKeepsFirstSpelling)
{
    UniqueStringList list(false);
    for (const char* s : {"WPI", "inpadoc", "wpi", "CAPLUS", "INPADOC"})
        list.Add(s);
    EXPECT_EQ(Joined(list, " | "), "WPI | inpadoc | CAPLUS");
    EXPECT_EQ(list.At(1), "inpadoc");
}

TEST(UniqueStringList, FoundElementSurvivesLaterAdds)
{
    UniqueStringList list(true);
    list.Add("m");
    const std::string* m = list.Find("m");
    // Adds "aaa" to "zzz" on both sides of "m". The pointer from Find must stay valid, so elements
    // may not move when the list grows.
    for (char c = 'a'; c <= 'z'; ++c)
        list.Add(std::string(3, c));
    EXPECT_EQ(list.Find("m"), m);
    EXPECT_EQ(*m, "m");
}

TEST(UniqueStringList, EmptyAndCleared)
{
    UniqueStringList list(false);
    EXPECT_EQ(Joined(list), "");
    list.Add("x");
    list.Add("y");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Joined(list), "");
    // Join replaces the old content, even when the list is empty.
    std::string out = "stale";
    list.Join(out, ",");
    EXPECT_EQ(out, "");
}
