#include "records/text/textpattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FindCase {
    const char* pattern;
    const char* text;
    int position; // -1: no match
    int length;
};

const FindCase kFindCases[] = {
    {"  +", "a b  c", 3, 2},
    {"  +", "a b c", -1, 0},
    {"^ +", "  x", 0, 2},
    {"^ +", "x\n   y", 2, 3},       // a line begins after a line feed
    {"^ +", "x   y", -1, 0},
    {"b+$", "abb\nc", 1, 2},        // a line ends before a line feed
    {"b+$", "abbc", -1, 0},
    {"a.c", "xxabcx", 2, 3},
    {"a.*c", "a1c2c3", 0, 5},       // longest at the leftmost start
    {"ab?c", "xac", 1, 2},
    {"ab?c", "xabbc", -1, 0},
    {"[0-9]+", "ab123c", 2, 3},
    {"[^a-z]", "abc1", 3, 1},
    {"[]x]", "a]", 1, 1},
    {"\\.", "a.b", 1, 1},
    {"\\$", "5$", 1, 1},
    {"a\\*", "aa*", 1, 2},
    {"\r\n", "a\r\nb", 1, 2},
    {"x*y", "aaaxxy", 3, 3},
    {"xx*", "yxxx", 1, 3},
};

} // namespace

TEST(TextPattern, FindsLeftmostLongestMatch)
{
    for (const FindCase& c : kFindCases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        TextPattern re(c.pattern);
        ASSERT_TRUE(re.IsValid());
        auto m = re.Find(c.text);
        if (c.position < 0) {
            EXPECT_FALSE(m.has_value());
        } else {
            ASSERT_TRUE(m.has_value());
            EXPECT_EQ(m->position, static_cast<std::size_t>(c.position));
            EXPECT_EQ(m->length, static_cast<std::size_t>(c.length));
        }
    }
}

TEST(TextPattern, FindStartsAtTheGivenPosition)
{
    TextPattern re("ab");
    auto m = re.Find("ab ab", 1);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->position, 3u);
    EXPECT_FALSE(re.Find("ab", 3).has_value());
}

TEST(TextPattern, MalformedPatternsAreInvalid)
{
    for (const char* p : {"[abc", "*a", "a+*", "?", "a\\", "[z-a]", "[\\"}) {
        SCOPED_TRACE(p);
        TextPattern re(p);
        EXPECT_FALSE(re.IsValid());
        EXPECT_FALSE(re.Find("anything [abc * a").has_value());
    }
}

TEST(TextPattern, KnowsWhenItCanMatchTheEmptyText)
{
    struct Case {
        const char* pattern;
        bool matchesEmpty;
    };
    const Case cases[] = {
        {"", true},   {"a*", true},  {" *", true}, {"a?b*", true}, {"^", true},
        {"$", true},  {"^$", true},  {"a", false}, {"  +", false}, {"^ +", false},
        {"a*b", false}, {"x?y", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(TextPattern(c.pattern).MatchesEmpty(), c.matchesEmpty);
    }
}

TEST(TextPattern, LongRunIsMatchedWithoutDeepRecursion)
{
    std::string text = "a" + std::string(1'000'000, ' ') + "b";
    auto m = TextPattern("  +").Find(text);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->position, 1u);
    EXPECT_EQ(m->length, 1'000'000u);
}
