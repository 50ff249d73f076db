/*
 * Pins down the key readers and comparisons that sorting rests on. The reader tests check which
 * number comes out of a text, where text without a readable number or date gives 0. The comparison
 * tests check signs, mostly through one helper that runs each pair both ways.
 */
#include "view/sort/sortkeys.h"

#include "platform/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Folds a result to -1, 0 or 1, so a comparison may return any positive or negative number.
int Sign(int v) { return (v > 0) - (v < 0); }

struct TextCase {
    const char* a;
    const char* b;
    int expected;
};

// Swapping the arguments must flip the sign, so a comparison that favours one side fails even
// where the listed direction is right.
void ExpectComparisons(int (*compare)(const char*, const char*), const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases) {
        EXPECT_EQ(Sign(compare(c.a, c.b)), c.expected) << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
        EXPECT_EQ(Sign(compare(c.b, c.a)), -c.expected) << "reversed: " << (c.a ? c.a : "(null)");
    }
}

TEST(SortKeys, LeadingIntegerReadsAsADecimalNumber)
{
    EXPECT_EQ(LeadingInteger("10"), 10);
    EXPECT_EQ(LeadingInteger("1,234"), 1);
    EXPECT_EQ(LeadingInteger(""), 0);
    EXPECT_EQ(LeadingInteger("  -42 units"), -42);
    EXPECT_EQ(LeadingInteger("n/a"), 0);
    // Values beyond 32 bits stop at the nearest limit instead of wrapping round to the other sign.
    EXPECT_EQ(LeadingInteger("99999999999"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(LeadingInteger("-99999999999"), std::numeric_limits<std::int32_t>::min());
}

TEST(SortKeys, LeadingRealReadsFractionAndExponent)
{
    EXPECT_DOUBLE_EQ(LeadingReal(" 2.5e3 kg"), 2500.0);
    EXPECT_DOUBLE_EQ(LeadingReal("+0.25"), 0.25);
    EXPECT_DOUBLE_EQ(LeadingReal("-.5"), -0.5);
    EXPECT_DOUBLE_EQ(LeadingReal("abc"), 0.0);
    EXPECT_TRUE(std::isnan(LeadingReal("nan")));
}

TEST(SortKeys, IntegersCompareOverTheWholeRange)
{
    const std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // The difference of these two limits doesn't fit in 32 bits, so subtraction can't decide their
    // order.
    EXPECT_EQ(CompareIntegers(lo, hi), -1);
    EXPECT_EQ(CompareIntegers(hi, lo), 1);
    EXPECT_EQ(CompareIntegers(7, 7), 0);
}

TEST(SortKeys, NanHasOnePlaceBeforeEveryNumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The < operator is false for NaN on either side, which would make it tie with every number
    // and leave a sort without a consistent order. Placing it before -inf and equal to itself
    // avoids that.
    EXPECT_EQ(CompareReals(nan, -inf), -1);
    EXPECT_EQ(CompareReals(-inf, nan), 1);
    EXPECT_EQ(CompareReals(nan, nan), 0);
    EXPECT_EQ(CompareReals(nan, 0.0), -1);
    EXPECT_EQ(CompareReals(1.5, 2.5), -1);
}

TEST(SortKeys, SortDates)
{
    const auto julian = [](int d, int m, int y) { return static_cast<std::int32_t>(TDate(d, m, y).Julian()); };
    EXPECT_EQ(ParseSortDate("March 5, 1999"), julian(5, 3, 1999));
    EXPECT_EQ(ParseSortDate("March 05, 1999"), ParseSortDate("March 5, 1999"));
    // A month without a day counts as its first day.
    EXPECT_EQ(ParseSortDate("March 1999"), julian(1, 3, 1999));
    EXPECT_EQ(ParseSortDate("MARCH 1999"), 0);
    EXPECT_EQ(ParseSortDate("n/a"), 0);
    EXPECT_EQ(ParseSortDate(""), 0);
    EXPECT_EQ(ParseSortDate("May, 1999"), 0); // day 0 is no date
    EXPECT_EQ(ParseSortDate("1999-03-05"), julian(5, 3, 1999));
}

TEST(SortKeys, UnparsableNumericDateIsNoDateNotTodayOr1950)
{
    const auto today = static_cast<std::int32_t>(TDate::Today().Julian());
    for (const char* text : {"12/99/50", "--", "2001-13-45", "00/00/00"}) {
        const std::int32_t key = ParseSortDate(text);
        EXPECT_EQ(key, 0) << text;
        EXPECT_NE(key, today) << text;
    }
}

TEST(SortKeys, Alphabetic)
{
    // Null comes before the empty text. Where char is signed, "\xe9" is negative, and a plain char
    // comparison would put it before "z".
    ExpectComparisons(CompareAlphabetic, {
        {"apple", "Banana", -1},
        {"ABC", "abc", 0},
        {nullptr, "", -1},
        {nullptr, nullptr, 0},
        {"ab", "abc", -1},
        {"\xe9", "z", 1}, // bytes compare unsigned
    });
}

TEST(SortKeys, CasNumbers)
{
    // The parts are compared as numbers from left to right: "64-18-5" follows "64-17-9" because 18
    // against 17 decides before the last part is reached.
    ExpectComparisons(CompareCasNumbers, {
        {"50-00-0", "64-17-5", -1},
        {"7732-18-5", "64-17-5", 1},
        {"64-17-5", "64-17-5", 0},
        {"64-17", "64-17-5", -1},
        {"64-18-5", "64-17-9", 1},
        {"64", "64", 0},
        {"-2147483648-1", "2147483647-1", -1}, // no overflow in the difference
    });
}

TEST(SortKeys, Icd9Codes)
{
    // The part before the point compares as a number, so 99.1 precedes 100, but the digits after
    // it compare as text: .01, .1, .10. Text after a blank is ignored.
    ExpectComparisons(CompareIcd9Codes, {
        {"99.1", "100", -1},
        {"250.01", "250.1", -1},
        {"250", "250.1", -1},
        {"250.1", "250.10", -1},
        {"V10", "v10", 0},
        {"250 x", "250", 0},
    });
}

TEST(SortKeys, PatentNumberText)
{
    ExpectComparisons(ComparePatentNumberText, {
        {"US 5000000", "us5000000", 0},
        {"US5 000 000", "US 5000000", 0},
        {"US5000000", "US5000001", -1},
        {nullptr, "US1", -1},
        {"US1", "US1 A", -1},
    });
}

TEST(SortKeys, RulesOfStoredTypes)
{
    // The sign holds only the direction, so Rule drops it; 0 and 12 are no rules of their own and
    // fall back to alphabetic.
    EXPECT_EQ(SortType::Rule(-2), SortType::kNumeric);
    EXPECT_EQ(SortType::Rule(0), SortType::kAlphabetic);
    EXPECT_EQ(SortType::Rule(12), SortType::kAlphabetic);
    EXPECT_EQ(SortType::Rule(-12), SortType::kAlphabetic);
    EXPECT_TRUE(SortType::IsDescending(-5));
}

} // namespace
