// The reading helpers of the STN and Questel-Orbit DWPI steps.

#include "analysis/dwpi/dwpitablehelpers.h"
#include "records/text/chartokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using dwpi::NextWordAt;

namespace {

// Reads a text to its end with NextWordAt, which moves the position forward itself and returns
// false when no word is left. The tests below check the reading helpers one by one: splitting into
// words, removing characters, passing a table header, expanding role codes and learning the width
// of the number column. Most of these helpers change their argument in place, so the checks look
// at the argument as well as the returned value.
std::vector<std::string> AllWords(const std::string& text, const char* punctuation)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    std::string word;
    while (NextWordAt(text, pos, punctuation, word))
        words.push_back(word);
    return words;
}

} // namespace

TEST(DwpiNextWordAt, PunctuationIsAWordOfItsOwn)
{
    using Words = std::vector<std::string>;
    EXPECT_EQ(AllWords("  ab;cd ,e", ";,"), (Words{"ab", ";", "cd", ",", "e"}));
    // Without a punctuation set, ";" and "," are ordinary characters of a word; an empty set
    // behaves the same for blanks, tabs, line ends and form feeds.
    EXPECT_EQ(AllWords("  ab;cd ,e", nullptr), (Words{"ab;cd", ",e"}));
    EXPECT_EQ(AllWords("a\tb\nc\fd", ""), (Words{"a", "b", "c", "d"}));
    EXPECT_EQ(AllWords(";;", ";"), (Words{";", ";"}));
    EXPECT_EQ(AllWords("\xA0\xFF x", nullptr), (Words{"\xA0\xFF", "x"})); // 0xA0 is no blank
    EXPECT_TRUE(AllWords("", ";").empty());

    // A failed read must leave both word and position as they were. That holds when only blanks
    // remain, for kNoPosition and for a position past the end.
    std::string word = "kept";
    std::size_t pos = 3;
    EXPECT_FALSE(NextWordAt("ab    ", pos, nullptr, word)); // only white space left
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(word, "kept");
    pos = dwpi::kNoPosition;
    EXPECT_FALSE(NextWordAt("ab", pos, nullptr, word));
    pos = 99;
    EXPECT_FALSE(NextWordAt("ab", pos, nullptr, word));
    // Reading may start inside a word and gives the rest of it. The position then stands right
    // behind the word, at the blank, not at the next word.
    pos = 1;
    EXPECT_TRUE(NextWordAt("abc def", pos, nullptr, word));
    EXPECT_EQ(word, "bc");
    EXPECT_EQ(pos, 3u);
}

TEST(DwpiRemoveChars, RemovesEveryCharacterOfTheSet)
{
    std::string week = "(200427)*#";
    dwpi::RemoveChars(week, "()*#");
    EXPECT_EQ(week, "200427");
    std::string untouched = "200427";
    // A null set removes nothing.
    dwpi::RemoveChars(untouched, nullptr);
    EXPECT_EQ(untouched, "200427");
}

TEST(DwpiSkipTableHeader, PassesBlankLinesTheHeaderAndItsUnderline)
{
    const struct {
        std::string text;
        const char* firstRow;
    } cases[] = {
        {"\n  \nPATENT NO  KIND\n------- ----\nrow 1\nrow 2", "row 1"},
        {"PATENT NO  KIND\nrow 1", "row 1"},
        {"------- ----\nrow 1", "row 1"},
        {"row 1\nrow 2", "row 1"},
        // Lines of 6 characters are no header.
        {"PATENT\nrow 1", "PATENT"},
        {"------\nrow 1", "------"},
        {"PATENT NO\n", ""},
    };
    for (const auto& c : cases) {
        CharTokenizer lines(c.text, 1);
        // The tokenizer must stand on its first line before the call, since SkipTableHeader moves
        // on from the current one.
        lines.First();
        dwpi::SkipTableHeader(lines);
        // A text that is all header leaves no token, so Token is read only after HasToken.
        EXPECT_EQ(lines.HasToken() ? lines.Token() : std::string(), c.firstRow) << c.text;
    }
}

TEST(DwpiExpandManualCode, RoleCodesBecomeTheirText)
{
    const struct {
        const char* code;
        bool expanded;
        const char* after;
    } cases[] = {
        {"M710", true, "M710: New compound"},
        {"m782", true, "M782: Use of >= 2 compounds"},
        {"M730", true, "M730: Known cpd. used in systhesis"},
        {"M700", false, "M700"},
        {"M7100", false, "M7100"},
        {"M71", false, "M71"},
        {"N710", false, "N710"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // The code is expanded in place, so each case works on a copy. A match needs exactly four
        // characters, ignores case and writes the code in capitals; a code that isn't known keeps
        // its text.
        std::string code = c.code;
        EXPECT_EQ(dwpi::ExpandManualCode(code), c.expanded) << c.code;
        EXPECT_EQ(code, c.after);
    }
}

TEST(DwpiFindNumberColumn, LearntFromTheFirstRow)
{
    const struct {
        const char* row;
        // The width is the offset at which the kind starts, blanks included: 13 characters and 5
        // blanks give 18. A row without a second word falls back to 11.
        std::size_t width;
        // Compared with a base of 12 when country and number are apart and 11 when they run
        // together: 14 and 13 are widened, 12 and 11 are not.
        bool widened;
        bool blankInside;
    } cases[] = {
        {"WO 2004035123 A1 20040429", 14, true, true},
        {"US 5123456  A  920623", 12, false, true},
        {"WO2004035123 A1 20040429", 13, true, false},
        {"DE10234567 A1 20040212", 11, false, false},
        {"WO 2004035123     A1", 18, true, true},
        {"", 11, false, false},
        {"AB", 11, false, false},
    };
    for (const auto& c : cases) {
        const dwpi::NumberColumn column = dwpi::FindNumberColumn(c.row);
        EXPECT_EQ(column.width, c.width) << c.row;
        EXPECT_EQ(column.widened, c.widened) << c.row;
        EXPECT_EQ(column.blankInside, c.blankInside) << c.row;
    }
}
