/*
 * Runs a table of printf-like formats through FormatMessageText with typed values and compares the
 * complete result. Two further tests cover the limit on a huge field width and the order in which
 * FormatCounts uses its two numbers.
 */
#include "records/messageformat.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* format;
    std::vector<MessageArg> args;
    const char* expected;
};

// GoogleTest finds this overload through the argument's type and labels a failing case with its
// format.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << '"' << c.format << '"';
}

class MessageFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MessageFormat, FillsConversionsWithTypedValues)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatMessageText(c.format, c.args), c.expected);
}

// In the second case %% prints a percent sign and takes no value, so 25 fills %ld and the surplus
// 200 is ignored. The last case reaches the smallest 64-bit value by subtraction, because
// 9223372036854775808 does not fit a long long literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageFormat,
    ::testing::Values(
        FormatCase{"Retrieving record %ld of %ld.", {3LL, 10LL}, "Retrieving record 3 of 10."},
        FormatCase{"Loaded %ld%% of the chart.", {25LL, 200LL}, "Loaded 25% of the chart."},
        FormatCase{"file:\n     %s\n", {std::string("defs.gdf")}, "file:\n     defs.gdf\n"},
        // A text's own percent signs and conversions are shown, never read as a format.
        FormatCase{"[%s]", {std::string("100% %s %n %x")}, "[100% %s %n %x]"},
        // Whatever the letter says, the value is shown as what it is.
        FormatCase{"%s and %d", {42LL, std::string("text")}, "42 and text"},
        FormatCase{"%i %u %x %X %c", {-7LL, 7LL, 255LL, 255LL, 65LL}, "-7 7 ff FF A"},
        FormatCase{"[%5d|%-5d|%05d|%+d|%.3d]", {42LL, 42LL, -42LL, 42LL, 7LL},
                   "[   42|42   |-0042|+42|007]"},
        FormatCase{"[%.3s|%6s|%-6s]", {std::string("abcdef"), std::string("ab"), std::string("ab")},
                   "[abc|    ab|ab    ]"},
        FormatCase{"%lld %hd %zu", {1LL, 2LL, 3LL}, "1 2 3"},
        // Too few values: the conversion stays as written.
        FormatCase{"%s then %s", {std::string("one")}, "one then %s"},
        FormatCase{"%d", {}, "%d"},
        // Not a conversion that is filled: kept.
        FormatCase{"%n %p %f 50%", {1LL}, "%n %p %f 50%"},
        FormatCase{"ends with %", {1LL}, "ends with %"},
        FormatCase{"%-", {1LL}, "%-"},
        FormatCase{"no conversions", {1LL, 2LL}, "no conversions"},
        FormatCase{"%d", {-9223372036854775807LL - 1}, "-9223372036854775808"}));

TEST(MessageFormatLimits, HugeWidthsAreBounded)
{
    std::string out = FormatMessageText("%999999999999d", {1LL});
    // The twelve-digit width is cut to 1024 characters. Padding goes on the left, so the digit is
    // still the last character.
    EXPECT_EQ(out.size(), 1024u);
    EXPECT_EQ(out.back(), '1');
}

TEST(MessageFormatLimits, FormatCountsFillsFigureThenRange)
{
    EXPECT_EQ(FormatCounts("Only %ld records of the %ld selected", 4, 9),
              "Only 4 records of the 9 selected");
}

} // namespace
