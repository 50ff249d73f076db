/*
 * Checks WordScanner, which cuts a text into words at white space and returns each punctuation
 * character as a word of its own. Words drains a scanner by the usual loop: HasWord tells whether
 * a word is left, and TakeWord returns it and moves on.
 */
#include "records/text/wordscanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<std::string> Words(const std::string& text, const char* punctuation)
{
    WordScanner scanner(text);
    scanner.SetPunctuation(punctuation);
    std::vector<std::string> out;
    while (scanner.HasWord())
        out.push_back(scanner.TakeWord());
    return out;
}
} // namespace

TEST(WordScanner, ScansWordsAndPunctuation)
{
    using namespace std::string_literals;
    using V = std::vector<std::string>;
    struct Case {
        std::string text;
        const char* punctuation;
        V words;
    };
    // Punctuation is tested before white space, so a blank can be a word. A zero byte where a word
    // would begin ends the scan, but inside a word it is kept; the s suffix keeps the bytes behind
    // it in the literal.
    const Case cases[] = {
        {"a, b  ", ",", {"a", ",", "b"}},
        {"  hello\tworld\n\v\f\r", nullptr, {"hello", "world"}},
        {"x(y)z", "()", {"x", "(", "y", ")", "z"}},
        {"a b", " ", {"a", " ", "b"}},
        {"", ",", {}},
        {"   ", nullptr, {}},
        {"\x80\xa0 a", nullptr, {"\x80\xa0", "a"}},
        {"\0abc"s, nullptr, {}},
        {"ab\0c d"s, nullptr, {"ab\0c"s, "d"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Words(c.text, c.punctuation), c.words) << '"' << c.text << '"';
}

TEST(WordScanner, WordScansFirstAndKeepsPosition)
{
    const std::string text = "one two";
    WordScanner scanner(text);
    EXPECT_EQ(scanner.SetFlags(5).Flags(), 5);
    // Word looks without moving on, and needs no HasWord call before it.
    EXPECT_EQ(scanner.Word(), "one");
    EXPECT_EQ(scanner.Word(), "one");
    EXPECT_EQ(scanner.TakeWord(), "one");
    EXPECT_EQ(scanner.TakeWord(), "two");
    EXPECT_FALSE(scanner.HasWord());
    EXPECT_EQ(scanner.Word(), "");
}

TEST(WordScanner, PunctuationCanBeReplacedOrCleared)
{
    const std::string text = "a-b";
    WordScanner scanner(text);
    scanner.SetPunctuation("-");
    scanner.SetPunctuation(nullptr);
    EXPECT_EQ(scanner.TakeWord(), "a-b");
    EXPECT_FALSE(scanner.HasWord());
}
