/*
 * Checks the text helpers for definition files: matching keywords, cutting out options, reading
 * numbers and lists, undoing quotes and escapes, and recognising file names. The option helpers
 * work in sequence, SplitOptions cutting a line into pieces that SplitOption divides into key and
 * value. Most tests walk a table of inputs and results, so a new rule usually means a new row.
 */
#include "records/definitions/definitionsyntax.h"

#include "records/definitions/dbdefinitionmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Elements = std::vector<std::string>;

TEST(MatchKeywordValue, KeywordThenOneBlankOrTheEndOfTheLine)
{
    struct Case {
        const char* line;
        const char* keyword;
        bool match;
        const char* value;
    };
    // The character after the keyword decides: PUB doesn't match "PUBCODE NLM", and a tab doesn't
    // count as a blank. The value loses its outer blanks and ends at a carriage return, so
    // "Med\rline" gives "Med".
    const Case cases[] = {
        {"dbname Medline", "DBNAME", true, "Medline"},
        {"DBNAME   Med line  ", "DBNAME", true, "Med line"},
        {"DBNAME", "DBNAME", true, ""},
        {"DBNAME ", "DBNAME", true, ""},
        {"DBNAME Med\rline", "DBNAME", true, "Med"},
        {"DBNAMES Medline", "DBNAME", false, ""},
        {"DBNAME\tMedline", "DBNAME", false, ""},
        {"PUBCODE NLM", "PUB", false, ""},
        {"DBNAM", "DBNAME", false, ""},
        {" DBNAME Medline", "DBNAME", false, ""},
        {"", "DBNAME", false, ""},
    };
    for (const Case& c : cases) {
        std::string value = "unchanged";
        EXPECT_EQ(MatchKeywordValue(c.line, c.keyword, value), c.match) << c.line;
        if (c.match) {
            EXPECT_EQ(value, c.value) << c.line;
        }
    }
}

TEST(MatchKeyword, KeywordThenWhiteSpaceOrTheEndOfTheLine)
{
    struct Case {
        const char* line;
        bool match;
    };
    // More lenient than MatchKeywordValue: a tab or a carriage return ends the keyword too, and
    // the rest of the line doesn't matter.
    const Case cases[] = {
        {"END_HOST", true}, // a last line without line end
        {"end_host", true},
        {"End_Host\t; closes the section", true},
        {"END_HOST\r", true},
        {"END_HOST more", true},
        {"END_HOSTS", false},
        {" END_HOST", false},
        {"END_HOS", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchKeyword(c.line, "END_HOST"), c.match) << c.line;
}

TEST(SplitOption, KeyUpToTheEqualsSignValueTrimmed)
{
    struct Case {
        const char* option;
        bool split;
        const char* key;
        const char* value;
    };
    // Only the value is trimmed, so "^TYPE = NUM" has the key "TYPE " with its blank. Quotes stay
    // in the value and protect the blanks inside them.
    const Case cases[] = {
        {"^TYPE=NUM", true, "TYPE", "NUM"},
        {"^TYPE = NUM", true, "TYPE ", "NUM"},
        {"^NOCHART  ", true, "NOCHART", ""},
        {"^WIDTH=", true, "WIDTH", ""},
        {"^MAP=\"; \" ", true, "MAP", "\"; \""},
        {"^X", true, "X", ""},
        {"^", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string key = "k";
        std::string value = "v";
        EXPECT_EQ(SplitOption(c.option, key, value), c.split) << c.option;
        if (c.split) {
            EXPECT_EQ(key, c.key) << c.option;
            EXPECT_EQ(value, c.value) << c.option;
        }
    }
}

TEST(SplitOptions, EachRunsFromACaretToTheNext)
{
    // Text before the first caret is dropped, and a caret at the very end starts no option.
    EXPECT_EQ(SplitOptions("Text^A=1 ^B^"), (Elements{"^A=1 ", "^B"}));
    // A caret directly before another still gives a piece "^", which SplitOption then refuses.
    EXPECT_EQ(SplitOptions("^^A"), (Elements{"^", "^A"}));
    EXPECT_EQ(SplitOptions("no options"), Elements{});
    EXPECT_EQ(SplitOptions("^"), Elements{});
}

TEST(ParseDefinitionNumber, DecimalWithSignLikeTheFilesWriteIt)
{
    struct Case {
        const char* text;
        int number;
    };
    // Reading stops at the first character that is no digit, so "0x10" gives 0, as does text
    // without digits. Numbers too large for an int are held at its limits.
    const Case cases[] = {
        {" 12", 12},   {"-3", -3},   {"+4", 4},   {"12ab", 12}, {"ab", 0},
        {"", 0},       {"-", 0},     {"0x10", 0}, {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDefinitionNumber(c.text), c.number) << c.text;
}

TEST(SplitDefinitionList, ElementsBetweenBars)
{
    EXPECT_EQ(SplitDefinitionList("a|b|c"), (Elements{"a", "b", "c"}));
    // A run of bars separates only once and a final bar adds nothing, yet bars at the start yield
    // one empty element.
    EXPECT_EQ(SplitDefinitionList("a||b"), (Elements{"a", "b"}));
    EXPECT_EQ(SplitDefinitionList("a|"), (Elements{"a"}));
    EXPECT_EQ(SplitDefinitionList("|a"), (Elements{"", "a"}));
    EXPECT_EQ(SplitDefinitionList("||a"), (Elements{"", "a"}));
    EXPECT_EQ(SplitDefinitionList("a"), (Elements{"a"}));
    EXPECT_EQ(SplitDefinitionList(""), Elements{});
}

TEST(UnescapeDefText, QuotesAndBackslashes)
{
    struct Case {
        const char* text;
        const char* result;
    };
    // Quotes keep outer blanks, even if the closing one is missing, and a quote further inside
    // stays. Both \q and \" become a quote. A doubled backslash gives a single one and the n after
    // it stays a letter; unknown escapes and a lone final backslash are left alone.
    const Case cases[] = {
        {"", ""},
        {"\"  Hello  \"", "  Hello  "},
        {"\"; \"", "; "},
        {"\"open to the end ", "open to the end "},
        {"\"a\"b\"", "a\"b"},
        {"  plain  ", "plain"},
        {"a\\nb", "a\nb"},
        {"\\q\\\"", "\"\""},
        {"a\\tb", "a\tb"},
        {"\\\\n", "\\n"},
        {"\\x", "\\x"},
        {"end\\", "end\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnescapeDefText(c.text), c.result) << c.text;
}

TEST(IsDefinitionFileName, MatchesDbStarDefIgnoringCase)
{
    // Nothing is needed between DB and .DEF, but .DEF must end the name.
    for (const char* name : {"DBMEDL.DEF", "dbmedl.def", "Db.Def", "DB.DEF", "DBX.dEf"})
        EXPECT_TRUE(IsDefinitionFileName(name)) << name;
    for (const char* name : {"DBX.DEFX", "XDB.DEF", "DBDEF", "DB.DEF.bak", "D.DEF", ".DEF", ""})
        EXPECT_FALSE(IsDefinitionFileName(name)) << name;
}

} // namespace
