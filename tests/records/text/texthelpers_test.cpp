/*
 * Runs small string helpers over tables of inputs and expected results, each row under a trace
 * that names its input. The rows hold the edge cases: null and empty arguments, bytes above 0x7F,
 * and outputs that a call leaves alone. No state passes from one row to the next.
 */
#include "records/text/texthelpers.h"

#include <gtest/gtest.h>

TEST(TextHelpers, IsBlankUsesTheClassicSpaceClass)
{
    struct Case {
        const char* text;
        bool blank;
    };
    const Case cases[] = {
        {"", true}, {" ", true}, {" \t\r\n\v\f", true}, {" x ", false},
        {"\xA0", false}, // the non-breaking space is not white space
        {" \x85 ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsBlank(c.text), c.blank);
        EXPECT_EQ(IsBlankCString(c.text), c.blank);
    }
    // Null counts as blank, and only the C string form is tested with it.
    EXPECT_TRUE(IsBlankCString(nullptr));
}

TEST(TextHelpers, StartsWithTable)
{
    struct Case {
        const char* text;
        const char* prefix;
        bool skip;
        bool result;
    };
    // An empty prefix gives false, just as a null one does, so it does not match every text.
    const Case cases[] = {
        {"PN: 123", "PN:", false, true},
        {"  PN: 123", "PN:", false, false},
        {"  PN: 123", "PN:", true, true},
        {"pn: 123", "PN:", false, false}, // case-sensitive
        {"PN", "PN:", false, false},
        {" PN", "PN", true, true},
        {"   ", " ", false, true},
        {"   ", "x", true, false},        // only white space, blanks skipped
        {"", "x", false, false},
        {"abc", "", false, false},
        {"abc", nullptr, true, false},
        // the length is compared before blanks are skipped
        {" ab", "abc", true, false},
        {"\xA0PN", "PN", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + (c.prefix ? c.prefix : "(null)"));
        EXPECT_EQ(StartsWith(c.text, c.prefix, c.skip), c.result);
    }
}

TEST(TextHelpers, SplitAtFirstTable)
{
    struct Case {
        const char* text;
        const char* sep;
        bool result;
        const char* before;
        const char* after;
    };
    // before and after start as "B" and "A", so untouched outputs show.
    const Case cases[] = {
        {"key=value=x", "=", true, "key", "value=x"},
        {"novalue", "=", false, "novalue", "A"},
        {"key=", "=", true, "key", "A"},
        {"=value", "=", true, "B", "value"},
        {"=", "=", true, "B", "A"},
        {"a: b", ": ", true, "a", " b"}, // the separator counts as one character
        {"a=b", nullptr, false, "B", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set afresh for every row, because an empty part is not written: "key=" leaves after as
        // "A", and "=value" leaves before as "B".
        std::string before = "B", after = "A";
        EXPECT_EQ(SplitAtFirst(c.text, c.sep, before, after), c.result);
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(after, c.after);
    }
}

TEST(TextHelpers, ReplaceNbspWithBlank)
{
    // The literal is split because a hex escape takes every hex digit that follows, so the "b"
    // would otherwise become part of it.
    std::string s = "a\xA0" "b\xA0\xA0";
    EXPECT_EQ(ReplaceNbspWithBlank(s), "a b  ");
}
