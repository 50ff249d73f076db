/*
 * Checks how StringTokenizer cuts a text at a delimiter and how SplitWords fills an array with
 * words. Tokens walks a tokenizer from First to the end, asking HasToken before each token is
 * taken, and the tables compare the collected lists.
 */
#include "records/text/stringtokenizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<std::string> Tokens(const std::string& text, const char* delimiter, int mode)
{
    StringTokenizer tokens(text, delimiter, mode);
    std::vector<std::string> out;
    for (tokens.First(0); tokens.HasToken(); tokens.Next())
        out.push_back(tokens.Token());
    return out;
}
} // namespace

TEST(StringTokenizer, SplitsAndTrims)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* delimiter;
        int mode;
        V tokens;
    };
    // A leading delimiter gives an empty first token, a trailing one gives nothing. With a blank
    // as delimiter a run counts once. Mode 1 does not cut at a dot followed by a blank, and mode 2
    // leaves the blanks around tokens. Without a delimiter the whole text is one token.
    const Case cases[] = {
        {" x ; ; y", ";", 0, {"x", "", "y"}},
        {"", ";", 0, {}},
        {";a", ";", 0, {"", "a"}},
        {"a;", ";", 0, {"a"}},
        {"a::b::c", "::", 0, {"a", "b", "c"}},
        {" a  b", " ", 0, {"", "a", "b"}},
        {"a b   ", " ", 0, {"a", "b"}},
        {"a\tb c", " ", 0, {"a\tb", "c"}},
        {"a. b.c", ".", 1, {"a. b", "c"}},
        {"end.", ".", 1, {"end"}},
        {" a ; b ", ";", 2, {" a ", " b "}},
        {"abc", "", 0, {"abc"}},
        {" abc ", nullptr, 0, {"abc"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text, c.delimiter, c.mode), c.tokens)
            << '"' << c.text << "\" on \"" << (c.delimiter ? c.delimiter : "(null)") << '"';
}

TEST(StringTokenizer, FirstFromAnOffset)
{
    const std::string text = "a;b;c";
    StringTokenizer tokens(text, ";", 0);
    EXPECT_EQ(tokens.First(2), "b");
    EXPECT_EQ(tokens.Next(), "c");
    // An empty token looks the same as the end, so HasToken has to tell them apart.
    EXPECT_EQ(tokens.Next(), "");
    EXPECT_FALSE(tokens.HasToken());
}

TEST(SplitWords, StoresUpToMax)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        int max;
        int stored;
        V words;
    };
    const Case cases[] = {
        {"one two three", 2, 2, {"one", "two"}},
        {" a b", 3, 3, {"", "a", "b"}},
        {"x", 3, 1, {"x", "", ""}},
        {"", 2, 0, {"", ""}},
    };
    for (const Case& c : cases) {
        // The old words show that slots beyond the stored count are emptied.
        V words(static_cast<std::size_t>(c.max), "old");
        EXPECT_EQ(SplitWords(c.text, words.data(), c.max), c.stored) << c.text;
        EXPECT_EQ(words, c.words) << c.text;
    }
    EXPECT_EQ(SplitWords("a b", nullptr, 2), 0);
}
