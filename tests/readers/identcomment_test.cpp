/*
 * Checks the steps that bring an identification comment from an input stream to a reader.
 * ReadUpToTagEnd takes the text up to the first closing bracket, NextIdentPair cuts text into keys
 * and values, and ParseIdentComment decides whether the format named is that of the given reader,
 * leaves the name in the registry and stores the other values on the reader. The tests call each
 * function directly, with tables of short texts and a fake reader that shows what was stored on
 * it.
 */
#include "readers/identcomment.h"

#include "readers/fakereader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Only the name differs between these readers. The comment text goes straight to the parser, so
// the fake needs no input of its own.
FakeReader MakeReader(const char* name)
{
    return FakeReader(nullptr, FakeBehaviour{name, "", true, false}, nullptr);
}

// Collects pairs until NextIdentPair finds no further key. The loop ends because each call moves
// text behind the pair it returns; that is this function's own copy of the pointer, so the
// caller's text can still be printed from its start.
std::vector<std::pair<std::string, std::string>> AllPairs(const char* text)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string key;
    std::string value;
    while (NextIdentPair(text, key, value))
        pairs.emplace_back(key, value);
    return pairs;
}

} // namespace

TEST(ParseIdentComment, ResultAndExpectedReader)
{
    // Each row holds the comment, the name of the reader that asks, the answer and the name that
    // the registry must hold afterwards.
    const struct {
        const char* text;
        const char* reader;
        int result;
        const char* expected;
    } cases[] = {
        {"<!-- VORLIN FORMAT=CSV -->", "CSV", kIdentMine, "CSV"},
        {"<!-- VORLIN FORMAT=csv -->", "CSV", kIdentMine, "csv"},
        {"<!--   vorlin FORMAT=CSV-->", "CSV", kIdentMine, "CSV"},
        // the first key is found ignoring case, but keys themselves match exactly
        {"<!-- VORLIN Format=CSV -->", "CSV", kIdentNone, ""},
        {"<!-- VORLIN FORMAT=CSV -->", "SciFinder", kIdentOther, "CSV"},
        {"<!-- IDENT FORMAT=CSV -->", "CSV", kIdentMine, "CSV"},
        {"<!-- VORLIN IDENT FORMAT=HTMLTable -->", "HTMLTable", kIdentMine, "HTMLTable"},
        {"VORLIN FORMAT=CSV", "CSV", kIdentMine, "CSV"},
        {"<!-- VORLIN FORMAT=\"Dialog TAG\" -->", "dialog tag", kIdentMine, "Dialog TAG"},
        // no marker word, or a first key that is not FORMAT: not a comment of ours
        {"<!-- HELLO FORMAT=CSV -->", "CSV", kIdentNone, ""},
        {"<!-- VORLINFORMAT=CSV -->", "CSV", kIdentNone, ""},
        {"<!-- VORLIN SYSTEM=STN FORMAT=CSV -->", "CSV", kIdentNone, ""},
        {"", "CSV", kIdentNone, ""},
        // a marker with an empty format decides nothing
        {"<!-- VORLIN FORMAT= -->", "CSV", kIdentNone, ""},
        {"<!-- VORLIN FORMAT -->", "CSV", kIdentNone, ""},
        // keys after the comment's end are not read
        {"<!-- VORLIN FORMAT=A --> FORMAT=B", "A", kIdentMine, "A"},
        // the last value of a key wins
        {"<!-- VORLIN FORMAT=A FORMAT=B -->", "A", kIdentOther, "B"},
    };
    for (const auto& c : cases) {
        ReaderRegistry registry;
        // The old name is set so that the rows expecting an empty one prove something: a comment
        // that decides nothing must clear the registry's name, not leave "stale" there.
        registry.SetExpectedReader("stale");
        FakeReader reader = MakeReader(c.reader);
        // A format meant for another reader still leaves its name behind: SciFinder asking about
        // FORMAT=CSV gets kIdentOther, and the registry then holds "CSV".
        EXPECT_EQ(ParseIdentComment(&registry, c.text, &reader, false), c.result) << c.text;
        std::string expected;
        registry.GetExpectedReader(expected);
        // The name is kept as the comment spells it. FORMAT=csv matches the reader CSV, since the
        // comparison ignores case, but the registry holds "csv".
        EXPECT_EQ(expected, c.expected) << c.text;
    }
}

TEST(ParseIdentComment, StoresTheValuesOnTheReader)
{
    ReaderRegistry registry;
    FakeReader reader = MakeReader("CSV");
    // Besides one value for each attribute, the text has OPT twice, a key without a value, a key
    // in lower case and an unknown one; the last two must neither disturb the others nor stop the
    // parsing.
    const char* text = "<!-- VORLIN FORMAT=CSV SYSTEM=STN DATABASE=\"CA PLUS\" OPT=TABDELIM"
                       " RECORD_URL_FORMAT=http://r/%s IMAGE_URL_FORMAT=http://i/%s"
                       " VERSION_MIN=2 VERSION_REC=3 VERSION_URL=http://v VERSION_TEXT=new"
                       " OPT=HTMLCELL FIND_START system=lower UNKNOWN=1 -->";
    EXPECT_EQ(ParseIdentComment(&registry, text, &reader, false), kIdentMine);
    // "system=lower" comes later and the last value of a key wins, so "STN" survives only because
    // keys match with their case.
    EXPECT_STREQ(reader.Get(Reader::kSystem), "STN");
    EXPECT_STREQ(reader.Get(Reader::kDatabase), "CA PLUS");
    EXPECT_STREQ(reader.Get(Reader::kRecordUrlFormat), "http://r/%s");
    EXPECT_STREQ(reader.Get(Reader::kImageUrlFormat), "http://i/%s");
    EXPECT_STREQ(reader.Get(Reader::kVersionMin), "2");
    EXPECT_STREQ(reader.Get(Reader::kVersionRec), "3");
    EXPECT_STREQ(reader.Get(Reader::kVersionUrl), "http://v");
    EXPECT_STREQ(reader.Get(Reader::kVersionText), "new");
    // OPT is the exception to the rule that the last value wins: its values are collected in the
    // order of the comment.
    EXPECT_EQ(reader.options, (std::vector<std::string>{"TABDELIM", "HTMLCELL"}));
    EXPECT_TRUE(reader.findStart);
}

TEST(ParseIdentComment, AfterPrefixStartsAtTheKeys)
{
    ReaderRegistry registry;
    FakeReader reader = MakeReader("HTMLTable");
    // With true as the last argument the text is taken to start behind the marker word, so parsing
    // begins at the keys.
    EXPECT_EQ(ParseIdentComment(&registry, " FORMAT=HTMLTable FIND_START", &reader, true),
              kIdentMine);
    EXPECT_TRUE(reader.findStart);
    // The word IDENT may still stand before the keys and is skipped. VORLIN is not: it counts as
    // the first key, and as that is not FORMAT the comment decides nothing.
    EXPECT_EQ(ParseIdentComment(&registry, "IDENT FORMAT=CSV", &reader, true), kIdentOther);
    // the marker word is not looked for
    EXPECT_EQ(ParseIdentComment(&registry, "VORLIN FORMAT=CSV", &reader, true), kIdentNone);
}

TEST(ParseIdentComment, NullTextReaderOrRegistryAreSafe)
{
    ReaderRegistry registry;
    FakeReader reader = MakeReader("CSV");
    EXPECT_EQ(ParseIdentComment(&registry, nullptr, &reader, false), kIdentNone);
    // Without a reader there is no name to compare, so even a well-formed comment gives
    // kIdentNone.
    EXPECT_EQ(ParseIdentComment(&registry, "<!-- VORLIN FORMAT=CSV -->", nullptr, false),
              kIdentNone);
    // The registry is optional: without one the format is still compared and the values are still
    // stored on the reader.
    EXPECT_EQ(ParseIdentComment(nullptr, "<!-- VORLIN FORMAT=CSV SYSTEM=X -->", &reader, false),
              kIdentMine);
    EXPECT_STREQ(reader.Get(Reader::kSystem), "X");
    EXPECT_EQ(ParseIdentComment(nullptr, "<!-- VORLIN FORMAT=STN -->", &reader, false),
              kIdentOther);
}

TEST(NextIdentPair, SplitsKeysValuesAndCommentEnds)
{
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // A closing "-->" or "--" is cut off a token only if something stands before it. "X=ab--"
    // gives "ab", but "X=--" keeps "--" as its value, and a "-->" that stands alone becomes a key.
    const struct {
        const char* text;
        Pairs pairs;
    } cases[] = {
        {"A=1 B=2", {{"A", "1"}, {"B", "2"}}},
        {"  \t\r\nA=1\n", {{"A", "1"}}},
        // the closing quote starts a token of its own, which no key matches
        {"B=\"x y\" C", {{"B", "x y"}, {"\"", ""}, {"C", ""}}},
        {"B=\"x y", {{"B", "x y"}}},
        {"X=abc-->", {{"X", "abc"}}},
        {"X=abc--", {{"X", "abc"}}},
        {"X=ab--", {{"X", "ab"}}},
        {"X=--", {{"X", "--"}}},
        {"X=a-->", {{"X", "a"}}},
        {"X=-->", {{"X", "-->"}}},
        {"abcd-->", {{"abcd", ""}}},
        {"--> X=1", {{"-->", ""}, {"X", "1"}}},
        {"A= B", {{"A", ""}, {"B", ""}}},
        {"A==b", {{"A", "=b"}}},
        {"=v A=1", {}}, // no key: the pairs end
        {"", {}},
        {"\xA0=\xE9", {{"\xA0", "\xE9"}}}, // bytes of 0x80 and above are not white space
    };
    for (const auto& c : cases)
        EXPECT_EQ(AllPairs(c.text), c.pairs) << c.text;
}

TEST(ReadUpToTagEnd, CopiesThroughTheFirstClosingBracket)
{
    // The capacity counts a terminating null as in a C buffer, so 5 leaves room for four
    // characters: "abcdefg>" gives "abcd" and leaves "efg>" in the stream, while "abc>" just fits.
    // With 1 or 0 nothing is read.
    const struct {
        const char* input;
        int capacity;
        bool result;
        const char* text;
        const char* rest;
    } cases[] = {
        {"<!-- VORLIN FORMAT=CSV -->a,b", 100, true, "<!-- VORLIN FORMAT=CSV -->", "a,b"},
        {"<a><b>", 100, true, "<a>", "<b>"},
        {"abcdefg>", 5, false, "abcd", "efg>"},
        {"abc>", 5, true, "abc>", ""},
        {"no end", 100, false, "no end", ""},
        {"", 100, false, "", ""},
        {"abc", 1, false, "", "abc"},
        {"abc", 0, false, "", "abc"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        // The old content shows that the output is replaced even when no character is read.
        std::string out = "old";
        EXPECT_EQ(ReadUpToTagEnd(in, out, c.capacity), c.result) << c.input;
        EXPECT_EQ(out, c.text) << c.input;
        in.clear();
        // Reads the remaining bytes unformatted, blanks included, which shows exactly where the
        // function stopped.
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(rest, c.rest) << c.input;
    }
}

TEST(ReaderAttributes, SetAndGetByCode)
{
    FakeReader reader = MakeReader("R");
    const int stored[] = {Reader::kSystem,       Reader::kDatabase,   Reader::kRecordUrlFormat,
                          Reader::kImageUrlFormat, Reader::kVersionMin, Reader::kVersionRec,
                          Reader::kVersionUrl,   Reader::kVersionText};
    for (int code : stored) {
        // An attribute that was never set reads as null, not as an empty string.
        EXPECT_EQ(reader.Get(code), nullptr) << code;
        reader.Set(code, ("value " + std::to_string(code)).c_str());
    }
    // A loop of its own, run after all values are set, shows that no two codes share their
    // storage.
    for (int code : stored)
        EXPECT_EQ(std::string(reader.Get(code)), "value " + std::to_string(code));

    reader.Set(Reader::kSystem, nullptr); // stores nothing
    EXPECT_STREQ(reader.Get(Reader::kSystem), "value 0");
    // An empty string clears the attribute, whereas null above leaves the old value in place.
    reader.Set(Reader::kSystem, "");
    EXPECT_EQ(reader.Get(Reader::kSystem), nullptr);

    // Codes that stand for no attribute are ignored when set and read as null.
    for (int code : {2, -1, 11, 99}) {
        reader.Set(code, "ignored");
        EXPECT_EQ(reader.Get(code), nullptr) << code;
    }
    // A null option adds nothing, so the list holds "TABDELIM" alone. Options are collected in the
    // list and cannot be read back through Get.
    reader.Set(Reader::kOpt, nullptr);
    reader.Set(Reader::kOpt, "TABDELIM");
    EXPECT_EQ(reader.options, std::vector<std::string>{"TABDELIM"});
    EXPECT_EQ(reader.Get(Reader::kOpt), nullptr);
    EXPECT_FALSE(reader.findStart);
    // The key alone switches this on, so a null value counts here, unlike for the attributes
    // above.
    reader.Set(Reader::kFindStart, nullptr);
    EXPECT_TRUE(reader.findStart);
    EXPECT_EQ(reader.Get(Reader::kFindStart), nullptr);
}
