/*
 * Checks the small text helpers for analysis steps: shrinking runs of blanks, reading a number
 * from a step argument and removing enclosing quotes. Each test runs a table of inputs and
 * expected results, and the two helpers that edit in place work on a copy of the constant entry.
 */
#include "analysis/generic/collapsewhitespace.h"
#include "analysis/stepargument.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(CollapseWhitespace, BlanksShrinkTabsAndLineBreaksStay)
{
    // Lengths are given for the text with a NUL, as a plain literal would end there.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"  a   \tb ", "a \tb"},
        {"", ""},
        {"     ", ""},
        {"a", "a"},
        {" a  b  c ", "a b c"},
        {"a\n  b", "a\n b"},
        {"a \r\n b", "a \r\n b"},
        {"\ta\t", "\ta\t"},
        {"x\xA0\xA0  y", "x\xA0\xA0 y"}, // the code page's no-break space is not a blank
        {"ab  cd   ef", "ab cd ef"},
        {std::string("a\0  b", 5), std::string("a\0 b", 4)},
        {std::string(70000, ' ') + "z" + std::string(3, ' '), "z"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        CollapseWhitespace(text);
        EXPECT_EQ(text, c.expected) << '"' << c.text << '"';
    }
}

// Reading stops at the first character that does not fit, so "7 lines" gives 7 and "x7" gives 0;
// numbers too large stop at the limits of int.
TEST(StepArgument, NumbersReadLikeTheDefinitionsWriteThem)
{
    const struct {
        const char* arg;
        int expected;
    } cases[] = {
        {"2", 2},       {" 12", 12},  {"-3", -3},          {"+4", 4},
        {"7 lines", 7}, {"x7", 0},    {"", 0},             {nullptr, 0},
        {"-", 0},       {"0", 0},     {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberArgument(c.arg), c.expected) << (c.arg ? c.arg : "(null)");
}

// A lone quote is no pair and stays.
TEST(StepArgument, OnePairOfEnclosingQuotesGoes)
{
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"\" \"", " "}, {"\"\"", ""}, {"\"", "\""}, {"\"a", "\"a"},
        {"a\"", "a\""}, {"\"\"a\"\"", "\"a\""}, {"abc", "abc"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        RemoveEnclosingQuotes(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}
