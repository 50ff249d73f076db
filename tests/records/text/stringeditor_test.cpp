/*
 * Checks StringEditor, which works directly on the string it is given: the editing calls change
 * that string and also return the result, so the tables can build an editor for a single call.
 * Finding and splitting only read the string, and splitting stores its fields in targets named by
 * the caller. The last test compares CollapseBlanks with the equivalent pattern replacement on
 * generated texts.
 */
#include "records/text/stringeditor.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

TEST(StringEditor, ReplaceAllTable)
{
    struct Case {
        const char* text;
        const char* find;
        const char* with;
        const char* expected;
    };
    // Matches are taken from left to right without overlap, so "aaaa" holds "aa" twice. In "aXa"
    // the search resumes at index 2, behind the inserted "aa", and finds the last 'a' at index 3.
    const Case cases[] = {
        {"aXa", "a", "aa", "aaXaa"}, // with contains find: the search goes on after it
        {"one two one", "one", "1", "1 two 1"},
        {"aaaa", "aa", "b", "bb"},
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"Abc", "a", "x", "Abc"}, // case-sensitive
        {"a.b.c", ".", "", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string s = c.text;
        EXPECT_EQ(StringEditor(s).ReplaceAll(c.find, c.with), c.expected);
        EXPECT_EQ(s, c.expected);
    }
}

TEST(StringEditor, ReplaceAllMatchesTable)
{
    struct Case {
        const char* text;
        const char* pattern;
        const char* with;
        const char* expected;
    };
    // '^' matches after each line feed too, so the blanks before 'b' go while those inside "c  d"
    // stay.
    const Case cases[] = {
        {"  a\n   b\nc  d", "^ +", "", "a\nb\nc  d"},
        {"a\r\nb\r\n", "\r\n", "\n", "a\nb\n"},
        {"x1y22z333", "[0-9]+", "#", "x#y#z#"},
        {"abc", "[0-9]+", "#", "abc"},
        {"aaa", "a", "aa", "aaaaaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string s = c.text;
        EXPECT_EQ(StringEditor(s).ReplaceAllMatches(c.pattern, c.with), c.expected);
    }
}

// Replacing every match of a pattern that matches the empty text would find the same place
// forever; such calls leave the string as it is and return.
TEST(StringEditor, PatternsMatchingTheEmptyTextAreRefused)
{
    // What counts is whether the pattern can match nothing, not whether it finds more: "a*" would
    // match the 'a' here and is refused all the same.
    for (const char* pattern : {"", "a*", " *", "^", "$", "^$", "x?", "[0-9]*"}) {
        SCOPED_TRACE(pattern);
        std::string s = "a b  c\n d";
        EXPECT_EQ(StringEditor(s).ReplaceAllMatches(pattern, "-"), "a b  c\n d");
    }
    std::string s = "abc";
    EXPECT_EQ(StringEditor(s).ReplaceAll("", "x"), "abc");
}

TEST(StringEditor, MalformedPatternLeavesTheStringAlone)
{
    // The text contains "[b" literally, so treating the bad pattern as plain text would show as
    // "ax".
    std::string s = "a[b";
    EXPECT_EQ(StringEditor(s).ReplaceAllMatches("[b", "x"), "a[b");
}

TEST(StringEditor, CollapseBlanks)
{
    // A tab is not a blank and splits the run: the single blank before it stays and the two after
    // it become one.
    std::string s = "a  b     c d \t  e";
    EXPECT_EQ(StringEditor(s).CollapseBlanks(), "a b c d \t e");
}

TEST(StringEditor, TrimTable)
{
    struct Case {
        const char* text;
        const char* chars;
        const char* left;
        const char* right;
    };
    // chars is a set, not a prefix or suffix: with "xy", the end "yx" of "xyabyx" is removed as
    // well. A null set removes nothing.
    const Case cases[] = {
        {" \t \t", " \t", "", ""},
        {"  ab  ", " ", "ab  ", "  ab"},
        {"xyabyx", "xy", "abyx", "xyab"},
        {"ab", " ", "ab", "ab"},
        {"", " ", "", ""},
        {" a ", nullptr, " a ", " a "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string l = c.text;
        std::string r = c.text;
        EXPECT_EQ(StringEditor(l).TrimLeft(c.chars), c.left);
        EXPECT_EQ(StringEditor(r).TrimRight(c.chars), c.right);
    }
}

TEST(StringEditor, FindPattern)
{
    std::string s = "General Terms: GenX Fragment Terms: General Terms: tail";
    StringEditor e(s);
    // The beginning "General Te" also occurs earlier, followed there by other text.
    std::string t = "abcabd abcabcabd";
    EXPECT_EQ(StringEditor(t).FindPattern("abcabcabd", 0), 7);
    // "General Terms: " has 15 characters and "GenX " 5, which gives 20; the 16 of "Fragment
    // Terms: " lead to 36. Starting at 1 skips the match at 0.
    EXPECT_EQ(e.FindPattern("Fragment Terms: ", 0), 20);
    EXPECT_EQ(e.FindPattern("General Terms: ", 1), 36);
    EXPECT_EQ(e.FindPattern("missing", 0), -1);
    // The empty pattern is found where the search begins, whereas a start beyond the text finds
    // nothing.
    EXPECT_EQ(e.FindPattern("", 0), 0);
    EXPECT_EQ(e.FindPattern("a", 1000), -1);
}

TEST(StringEditor, SplitFixedWidths)
{
    std::string s = "AB CDEF";
    std::string a = "old", b = "old";
    // Each width counts raw characters and the field is trimmed afterwards, so "AB " gives "AB". A
    // width of -1 takes the rest.
    StringEditor(s).SplitFixedWidths({{&a, 3}, {&b, -1}});
    EXPECT_EQ(a, "AB");
    EXPECT_EQ(b, "CDEF");

    // Once the widths reach the string's end the later targets are left as they were.
    std::string shortText = "  12  ";
    std::string x, y = "kept";
    // The first width equals the six characters of the text, so nothing is left for y, and it is
    // not even cleared.
    StringEditor(shortText).SplitFixedWidths({{&x, 6}, {&y, 4}});
    EXPECT_EQ(x, "12");
    EXPECT_EQ(y, "kept");

    // A null target ends the split.
    std::string t = "abcdef";
    std::string p, q = "kept";
    StringEditor(t).SplitFixedWidths({{&p, 2}, {nullptr, 2}, {&q, 2}});
    EXPECT_EQ(p, "ab");
    EXPECT_EQ(q, "kept");

    // A field past the end takes what is left.
    std::string u = "abc";
    std::string f1, f2;
    StringEditor(u).SplitFixedWidths({{&f1, 2}, {&f2, 10}});
    EXPECT_EQ(f1, "ab");
    EXPECT_EQ(f2, "c");
}

TEST(StringEditor, SplitIntoPartsTable)
{
    struct Case {
        const char* text;
        const char* sep;
        int n;
        int count;
        std::array<const char*, 3> parts;
    };
    // The result counts the parts that are not empty, not the parts filled: "a,,b,c" fills three
    // and gives 2. The last part takes the rest with its separators, and parts left over are
    // emptied. In the case with n 1 the other two strings keep their "x" because they lie outside
    // the span.
    const Case cases[] = {
        {"a,,b,c", ",", 3, 2, {"a", "", "b,c"}},
        {"a,b", ",", 3, 2, {"a", "b", ""}},
        {"a,", ",", 3, 1, {"a", "", ""}},
        {",a", ",", 3, 1, {"", "a", ""}},
        {"a::b::c::d", "::", 3, 3, {"a", "b", "c::d"}},
        {"a,b,c", ",", 1, 1, {"a,b,c", "x", "x"}},
        {"abc", ",", 3, 1, {"abc", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string s = c.text;
        std::array<std::string, 3> parts = {"x", "x", "x"};
        EXPECT_EQ(StringEditor(s).SplitIntoParts(c.sep, std::span(parts.data(), c.n)), c.count);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(parts[i], c.parts[i]) << "part " << i;
    }
}

TEST(StringEditor, SplitIntoPartsRefusesNothingToDo)
{
    // The old contents show that a refused call returns 0 without emptying the parts, unlike a
    // split that finds too few.
    std::array<std::string, 2> parts = {"x", "y"};
    std::string empty;
    EXPECT_EQ(StringEditor(empty).SplitIntoParts(",", parts), 0);
    std::string s = "a,b";
    EXPECT_EQ(StringEditor(s).SplitIntoParts(nullptr, parts), 0);
    EXPECT_EQ(StringEditor(s).SplitIntoParts(",", std::span<std::string>()), 0);
    EXPECT_EQ(parts[0], "x");
    EXPECT_EQ(parts[1], "y");
}

TEST(StringEditor, TruncateAtWordEndTable)
{
    struct Case {
        const char* text;
        std::size_t pos;
        bool result;
        const char* expected;
    };
    // Inside a word the cut moves forward to its end, so position 2 gives "hello"; on a blank it
    // moves back, so position 7 in "hello   world" cuts at 5. Position 6 lies in the last word,
    // which ends with the text, so nothing is cut and the result is false.
    const Case cases[] = {
        {"hello world", 5, true, "hello"},
        {"hello world", 6, false, "hello world"},
        {"hello world", 2, true, "hello"},
        {"hello   world", 7, true, "hello"},
        {"   x", 1, true, " "},          // no word before: cut at pos
        {"hello", 5, false, "hello"},
        {"hello", 99, false, "hello"},
        {"ab\tcd", 0, true, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.pos));
        std::string s = c.text;
        EXPECT_EQ(StringEditor(s).TruncateAtWordEnd(c.pos), c.result);
        EXPECT_EQ(s, c.expected);
    }
}

// Collapsing blanks is replacing every match of "  +" with one blank, whatever the text:
// leading, trailing and lone blanks, tabs and line feeds beside them.
TEST(StringEditor, CollapseBlanksIsTheReplacementOfRunsOfTwoBlanksOrMore)
{
    // A generator written out here gives the same texts on every run; its unsigned arithmetic
    // wraps by definition.
    std::uint32_t seed = 7;
    // Blanks fill three of the seven places so that runs of them are common.
    const char bytes[] = {' ', ' ', ' ', 'a', 'b', '\t', '\n'};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are shifted out.
        // Lengths run from 0 to 19.
        const std::uint32_t length = (seed >> 8) % 20;
        for (std::uint32_t i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            text += bytes[(seed >> 8) % 7];
        }
        std::string collapsed = text, replaced = text;
        StringEditor(collapsed).CollapseBlanks();
        StringEditor(replaced).ReplaceAllMatches("  +", " ");
        EXPECT_EQ(collapsed, replaced) << "'" << text << "'";
    }
    // Fixed results as well, since two methods that agree could still both be wrong.
    for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {" ", " "}, {"  ", " "}, {"   a  ", " a "}, {"a b", "a b"}, {"a \t  b", "a \t b"}}) {
        std::string s = text;
        EXPECT_EQ(StringEditor(s).CollapseBlanks(), expected) << "'" << text << "'";
    }
}
