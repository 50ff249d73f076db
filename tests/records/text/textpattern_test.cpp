/*
 * Checks TextPattern in two ways: by tables of hand-worked cases, and by comparing it with a slow
 * matcher written straight from the definition. In the second way a random pattern is cut up by
 * Pieces, Ends marks every place a match from one start can end, and ByDefinition picks the first
 * start and its longest allowed end. Find must then give the same answer from every starting
 * position. The slow matcher knows only the syntax that the random patterns use, so the generator
 * and Pieces have to be extended together.
 */
#include "records/text/textpattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Positions count bytes from 0. In "a b  c" the two blanks begin at byte 3, so "  +" gives
// position 3 and length 2.
struct FindCase {
    const char* pattern;
    const char* text;
    int position; // -1: no match
    int length;
};

const FindCase kFindCases[] = {
    {"  +", "a b  c", 3, 2},
    {"  +", "a b c", -1, 0},
    {"^ +", "  x", 0, 2},
    {"^ +", "x\n   y", 2, 3},       // a line begins after a line feed
    {"^ +", "x   y", -1, 0},
    {"b+$", "abb\nc", 1, 2},        // a line ends before a line feed
    {"b+$", "abbc", -1, 0},
    {"a.c", "xxabcx", 2, 3},
    {"a.*c", "a1c2c3", 0, 5},       // longest at the leftmost start
    {"ab?c", "xac", 1, 2},
    {"ab?c", "xabbc", -1, 0},
    {"[0-9]+", "ab123c", 2, 3},
    {"[^a-z]", "abc1", 3, 1},
    {"[]x]", "a]", 1, 1},
    {"\\.", "a.b", 1, 1},
    {"\\$", "5$", 1, 1},
    {"a\\*", "aa*", 1, 2},
    {"\r\n", "a\r\nb", 1, 2},
    {"x*y", "aaaxxy", 3, 3},
    {"xx*", "yxxx", 1, 3},
};

} // namespace

TEST(TextPattern, FindsLeftmostLongestMatch)
{
    for (const FindCase& c : kFindCases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        TextPattern re(c.pattern);
        ASSERT_TRUE(re.IsValid());
        auto m = re.Find(c.text);
        if (c.position < 0) {
            EXPECT_FALSE(m.has_value());
        } else {
            ASSERT_TRUE(m.has_value());
            EXPECT_EQ(m->position, static_cast<std::size_t>(c.position));
            EXPECT_EQ(m->length, static_cast<std::size_t>(c.length));
        }
    }
}

TEST(TextPattern, FindStartsAtTheGivenPosition)
{
    TextPattern re("ab");
    // The search begins at byte 1, but the position is still counted from the start of the text,
    // hence 3 and not 2.
    auto m = re.Find("ab ab", 1);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->position, 3u);
    // A start beyond the end of the text gives no match and is not an error.
    EXPECT_FALSE(re.Find("ab", 3).has_value());
}

TEST(TextPattern, MalformedPatternsAreInvalid)
{
    // These are an unclosed set, a repeat with nothing to repeat, a repeat of a repeat, a lone
    // backslash at the end and a range that runs backwards. An invalid pattern can still be
    // searched with, and finds nothing.
    for (const char* p : {"[abc", "*a", "a+*", "?", "a\\", "[z-a]", "[\\"}) {
        SCOPED_TRACE(p);
        TextPattern re(p);
        EXPECT_FALSE(re.IsValid());
        EXPECT_FALSE(re.Find("anything [abc * a").has_value());
    }
}

TEST(TextPattern, KnowsWhenItCanMatchTheEmptyText)
{
    struct Case {
        const char* pattern;
        bool matchesEmpty;
    };
    // Anchors take up no bytes, so "^$" can match the empty text, while "^ +" still needs one
    // blank.
    const Case cases[] = {
        {"", true},   {"a*", true},  {" *", true}, {"a?b*", true}, {"^", true},
        {"$", true},  {"^$", true},  {"a", false}, {"  +", false}, {"^ +", false},
        {"a*b", false}, {"x?y", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(TextPattern(c.pattern).MatchesEmpty(), c.matchesEmpty);
    }
}

TEST(TextPattern, LongRunIsMatchedWithoutDeepRecursion)
{
    // The run of a million blanks starts after the "a", at byte 1. A matcher that recursed once
    // per byte could exhaust the stack here.
    std::string text = "a" + std::string(1'000'000, ' ') + "b";
    auto m = TextPattern("  +").Find(text);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->position, 1u);
    EXPECT_EQ(m->length, 1'000'000u);
}

namespace {

// A matcher by definition for a small part of the syntax (the bytes "a", "b" and blank, ".",
// "[ab]", each with an optional "*", "+" or "?"; "^" and "$" anchors): every start in turn,
// every end each start reaches, the longest end of the first start that has one.
struct Piece {
    std::string bytes; // the bytes it accepts
    bool any = false;  // "." accepts every byte
    char repeat = 0;
    bool Accepts(char c) const { return any || bytes.find(c) != std::string::npos; }
};

// Strips the anchors first, then reads one atom and its optional repeat per round. An escaped
// character is not understood, so "\\$" would be taken for a backslash and an anchor.
std::vector<Piece> Pieces(const std::string& pattern, bool& lineStart, bool& lineEnd)
{
    std::string body = pattern;
    lineStart = !body.empty() && body.front() == '^';
    if (lineStart)
        body.erase(0, 1);
    lineEnd = !body.empty() && body.back() == '$';
    if (lineEnd)
        body.pop_back();
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < body.size(); ++i) {
        Piece piece;
        if (body[i] == '.')
            piece.any = true;
        else if (body.compare(i, 4, "[ab]") == 0) {
            piece.bytes = "ab";
            // Stops on the closing bracket, so that the test for a repeat below looks at the byte
            // after the whole set.
            i += 3;
        } else
            piece.bytes = std::string(1, body[i]);
        if (i + 1 < body.size() && std::string("*+?").find(body[i + 1]) != std::string::npos)
            piece.repeat = body[++i];
        pieces.push_back(piece);
    }
    return pieces;
}

// Marks in ends every position where pieces k onward can stop when they begin at position at. Each
// count of repeats that piece k allows is tried, and the rest is matched from there. For "a*b" in
// "aab" from 0, the "a*" can stop at 0, 1 or 2, and "b" fits only at 2, so just ends[3] is set.
void Ends(const std::vector<Piece>& pieces, std::size_t k, const std::string& text,
          std::size_t at, std::vector<bool>& ends)
{
    if (k == pieces.size()) {
        ends[at] = true;
        return;
    }
    const Piece& piece = pieces[k];
    const std::size_t least = piece.repeat == '*' || piece.repeat == '?' ? 0 : 1;
    const std::size_t most = piece.repeat == '*' || piece.repeat == '+' ? text.size() : 1;
    std::size_t n = 0;
    for (std::size_t p = at;; ++p, ++n) {
        if (n >= least)
            Ends(pieces, k + 1, text, p, ends);
        // The end of the text is tested before text[p] is read. The count n is tested too, so a
        // piece without a repeat takes one byte at most.
        if (n == most || p == text.size() || !piece.Accepts(text[p]))
            break;
    }
}

std::optional<TextPattern::Match> ByDefinition(const std::string& pattern, const std::string& text,
                                               std::size_t from)
{
    bool lineStart = false, lineEnd = false;
    const std::vector<Piece> pieces = Pieces(pattern, lineStart, lineEnd);
    // The start may equal the size of the text, since a pattern such as "a*" also matches the
    // empty text at the very end.
    for (std::size_t start = from; start <= text.size(); ++start) {
        if (lineStart && start > 0 && text[start - 1] != '\n')
            continue;
        std::vector<bool> ends(text.size() + 1, false);
        Ends(pieces, 0, text, start, ends);
        // Goes down from text.size() to start, both included, so the first end that passes is the
        // longest. The "$" test belongs inside the loop: a longer end that is not at a line's end
        // must give way to a shorter one that is.
        for (std::size_t end = text.size() + 1; end-- > start;)
            if (ends[end] && (!lineEnd || end == text.size() || text[end] == '\n'))
                return TextPattern::Match{start, end - start};
    }
    return std::nullopt;
}

} // namespace

// Random patterns over random texts, from every starting position: the search (which passes
// over the bytes no match can begin with) finds what the definition finds.
TEST(TextPattern, FindAgreesWithTheDefinitionOnRandomCases)
{
    // A fixed seed repeats the same number sequence in each run, so a failure can be reproduced.
    // The unsigned product wraps around, and the shift drops the low bits, which vary least in
    // such a generator.
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    const char* const atoms[] = {"a", "b", " ", ".", "[ab]"};
    const char* const repeats[] = {"", "", "*", "+", "?"};
    const char bytes[] = {'a', 'b', ' ', ' ', '\n', 'c'};
    for (int round = 0; round < 3000; ++round) {
        // A repeat is only ever added after an atom, so every pattern built here is valid. It has
        // one to three atoms, and the text has 0 to 13 bytes, which keeps the exhaustive matcher
        // fast.
        std::string pattern = next(4) == 0 ? "^" : "";
        const std::uint32_t count = 1 + next(3);
        for (std::uint32_t i = 0; i < count; ++i)
            pattern += std::string(atoms[next(5)]) + repeats[next(5)];
        if (next(4) == 0)
            pattern += "$";
        std::string text;
        const std::uint32_t length = next(14);
        for (std::uint32_t i = 0; i < length; ++i)
            text += bytes[next(6)];
        const TextPattern re(pattern);
        ASSERT_TRUE(re.IsValid()) << pattern;
        for (std::size_t from = 0; from <= text.size(); ++from) {
            const auto found = re.Find(text, from);
            const auto expected = ByDefinition(pattern, text, from);
            ASSERT_EQ(found.has_value(), expected.has_value())
                << "'" << pattern << "' in '" << text << "' from " << from;
            if (found) {
                EXPECT_EQ(found->position, expected->position) << "'" << pattern << "' in '" << text << "'";
                EXPECT_EQ(found->length, expected->length) << "'" << pattern << "' in '" << text << "'";
            }
        }
    }
}
