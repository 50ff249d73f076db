/*
 * Checks how CharTokenizer splits text at line ends and added delimiters. A helper collects the
 * tokens of a whole pass for a table of cases in modes 0 and 1, and a second test steps through by
 * hand to see which delimiter ended each token.
 */
#include "records/text/chartokenizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<std::string> Tokens(const std::string& text, int mode, const char* extra = nullptr,
                                int start = 0)
{
    CharTokenizer tokens(text, mode);
    // Delimiters are added before First, which already reads the first token. A null extra adds
    // none.
    tokens.AddDelimiters(extra);
    std::vector<std::string> out;
    for (tokens.First(start); tokens.HasToken(); tokens.Next())
        out.push_back(tokens.Token());
    return out;
}
} // namespace

TEST(CharTokenizer, SplitsByMode)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        int mode;
        const char* extra;
        int start;
        V tokens;
    };
    // Mode 1 treats a run of delimiters as one, while mode 0 yields an empty token between two.
    // Even in mode 0, \r\n is a single break, and so is \r with the added comma. A start of 99
    // gives one empty token, and -5 counts as 0.
    const Case cases[] = {
        {"a\r\n\r\nb", 1, nullptr, 0, {"a", "b"}},
        {"a\r\n\r\nb", 0, nullptr, 0, {"a", "", "b"}},
        {"\r\nx", 1, nullptr, 0, {"", "x"}},
        {"\r\nx", 0, nullptr, 0, {"", "x"}},
        {"a\r\n", 1, nullptr, 0, {"a"}},
        {"a\r\n", 0, nullptr, 0, {"a"}},
        {"a\n\nb", 0, nullptr, 0, {"a", "", "b"}},
        {"a\rb", 0, nullptr, 0, {"a", "b"}},
        {"a\r,b", 0, ",", 0, {"a", "b"}},
        {"a,,b", 0, ",", 0, {"a", "", "b"}},
        {"a,,b", 1, ",", 0, {"a", "b"}},
        {"a;b,c", 1, ";,", 0, {"a", "b", "c"}},
        {"a,b", 1, "", 0, {"a,b"}},
        {"ab,cd", 1, ",", 3, {"cd"}},
        {"ab,cd", 1, ",", 99, {""}},
        {"ab,cd", 1, ",", -5, {"ab", "cd"}},
        {"", 1, nullptr, 0, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text, c.mode, c.extra, c.start), c.tokens)
            << '"' << c.text << "\" mode " << c.mode;
}

TEST(CharTokenizer, ReportsTheEndingDelimiter)
{
    const std::string text = "x\fy\nz";
    CharTokenizer tokens(text, 1);
    tokens.AddDelimiters("\f");
    EXPECT_EQ(tokens.First(0), "x");
    EXPECT_EQ(tokens.DelimiterPos(), 1);
    EXPECT_EQ(tokens.DelimiterChar(), '\f');
    EXPECT_EQ(tokens.Next(), "y");
    EXPECT_EQ(tokens.DelimiterPos(), 3);
    EXPECT_EQ(tokens.DelimiterChar(), '\n');
    EXPECT_EQ(tokens.Next(), "z");
    // The text ended "z", not a delimiter, so the position is -1 and the character NUL.
    EXPECT_EQ(tokens.DelimiterPos(), -1);
    EXPECT_EQ(tokens.DelimiterChar(), '\0');
    EXPECT_TRUE(tokens.HasToken());
    // An empty token can also be real, so only HasToken tells that the end has passed.
    EXPECT_EQ(tokens.Next(), "");
    EXPECT_FALSE(tokens.HasToken());
    EXPECT_EQ(tokens.Next(), "");
    EXPECT_FALSE(tokens.HasToken());
}
