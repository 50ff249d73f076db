#include "records/text/safecompare.h"

#include <gtest/gtest.h>

namespace {

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

struct Case {
    const char* a;
    const char* b;
    std::size_t n;
    int strcmpSign;
    int stricmpSign;
    int strncmpSign;
    int strnicmpSign;
};

// a, b, n, then the sign of SafeStrcmp, SafeStricmp, SafeStrncmp and SafeStrnicmp.
const Case kCases[] = {
    {nullptr, nullptr, 3, 0, 0, 0, 0},
    {nullptr, "", 3, -1, -1, -1, -1},   // a null text sorts before the empty text
    {"", nullptr, 3, 1, 1, 1, 1},
    {nullptr, "abc", 0, -1, -1, -1, -1}, // the null rule holds even for n 0
    {"", "", 3, 0, 0, 0, 0},
    {"", "a", 3, -1, -1, -1, -1},
    {"abc", "abc", 3, 0, 0, 0, 0},
    {"abc", "ABD", 2, 1, -1, 1, 0},
    {"abc", "abd", 2, -1, -1, 0, 0},
    {"ABC", "abc", 5, -1, 0, -1, 0},
    {"ab", "abc", 2, -1, -1, 0, 0},      // prefix test
    {"ab", "abc", 3, -1, -1, -1, -1},
    {"\xE9", "a", 1, 1, 1, 1, 1},        // bytes compare unsigned
    {"\xC9", "\xE9", 1, -1, -1, -1, -1}, // accented letters are not folded
    {"Z", "_", 1, -1, 1, -1, 1},         // folding to lower case puts '_' before letters
};

} // namespace

TEST(SafeCompare, TableOfNullEmptyAndCaseCases)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)") +
                     " n=" + std::to_string(c.n));
        EXPECT_EQ(Sign(SafeStrcmp(c.a, c.b)), c.strcmpSign);
        EXPECT_EQ(Sign(SafeStricmp(c.a, c.b)), c.stricmpSign);
        EXPECT_EQ(Sign(SafeStrncmp(c.a, c.b, c.n)), c.strncmpSign);
        EXPECT_EQ(Sign(SafeStrnicmp(c.a, c.b, c.n)), c.strnicmpSign);
    }
}
