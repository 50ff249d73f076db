/*
 * Checks the text helpers of the readers: a prefix comparison that folds only ASCII case, and
 * trimming functions that differ in which end they cut and which characters they remove.
 */
#include "readers/readertext.h"

#include <gtest/gtest.h>

#include <string_view>

TEST(ReaderText, StartsWithIgnoringCaseFoldsAsciiLettersOnly)
{
    EXPECT_TRUE(StartsWithIgnoringCase("Copyright 2004 ACS", "COPYRIGHT"));
    EXPECT_TRUE(StartsWithIgnoringCase("(c) Thomson", "(C)"));
    EXPECT_TRUE(StartsWithIgnoringCase("abc", ""));
    // A prefix longer than the text must not match, even though the text agrees with it to its
    // end.
    EXPECT_FALSE(StartsWithIgnoringCase("COPY", "COPYRIGHT"));
    EXPECT_FALSE(StartsWithIgnoringCase(" COPYRIGHT", "COPYRIGHT"));
    // 0xC9 and 0xE9 are one letter in two cases in Windows-1252, but not ASCII.
    EXPECT_FALSE(StartsWithIgnoringCase("\xC9t\xE9", "\xE9"));
    EXPECT_TRUE(StartsWithIgnoringCase("Questel\xB7OrbitTM", "QUESTEL\xB7ORBITTM"));
}

TEST(ReaderText, TrimsWhiteSpaceOrBlanksOnly)
{
    const struct {
        // White space includes tabs and line ends, whereas blanks are spaces only: TrimBlanks
        // stops at the tabs in "  \tx y\t  " and leaves "\tx y\t".
        std::string_view (*trim)(std::string_view);
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {
        {TrimLeadingWhiteSpace, " \t\r\n x y \f\v", "x y \f\v"},
        {TrimLeadingWhiteSpace, " \t ", ""},
        {TrimTrailingWhiteSpace, "", ""},
        {TrimLeadingWhiteSpace, "\t x \t", "x \t"},
        {TrimTrailingWhiteSpace, "\t x \r\n", "\t x"},
        {TrimBlanks, "  \tx y\t  ", "\tx y\t"},
        {TrimBlanks, "   ", ""},
        {TrimTrailingBlanks, "  x\t  ", "  x\t"},
        // The no-break space 0xA0 is neither white space nor a blank.
        {TrimLeadingWhiteSpace, "\xA0x\xA0", "\xA0x\xA0"},
        {TrimBlanks, "\xA0x\xA0", "\xA0x\xA0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.trim(c.text), c.trimmed) << '"' << c.text << '"';
}
