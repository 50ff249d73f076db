/*
 * Walks AsciiTexter over fixture files, in-memory streams and random bytes and compares its items
 * with the expected ones. A texter stands at one current item: Kind, Text, ItemStart and ItemEnd
 * describe it, Next and ReadParagraph move on, and Seek jumps to a byte offset. A line is expected
 * as a text item and then a paragraph end with the same two offsets, the end being where the next
 * line starts.
 */
#include "readers/asciitexter.h"

#include "readers/readerfixtures.h"
#include "readers/rtf/rtfpicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FixturePath(const std::string& name)
{
    return ReaderFixturePath("readers/texter", name).string();
}

struct Item {
    int kind;
    long start;
    long end;
    std::string text; // of text items
    bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Item& item)
{
    return os << "{" << item.kind << ", " << item.start << ", " << item.end << ", \""
              << item.text << "\"}";
}

std::vector<Item> AllItems(Texter& texter)
{
    std::vector<Item> items;
    // The cap of 1000 items makes a texter that never reaches kEnd fail the comparison instead of
    // hanging the test.
    for (int guard = 0; texter.Kind() != Texter::kEnd && guard < 1000; ++guard) {
        items.push_back({texter.Kind(), texter.ItemStart(), texter.ItemEnd(),
                         texter.Kind() == Texter::kText ? texter.Text() : std::string()});
        texter.Next();
    }
    return items;
}

// A text item and its paragraph end, as every plain line gives them.
void Line(std::vector<Item>& items, long start, long end, std::string text)
{
    items.push_back({Texter::kText, start, end, std::move(text)});
    items.push_back({Texter::kParagraphEnd, start, end, {}});
}

} // namespace

TEST(AsciiTexter, EachLineIsATextItemAndAParagraphEnd)
{
    const struct {
        const char* file;
        long size;
        std::vector<std::pair<long, std::string>> lines; // start and text; ends follow
    } cases[] = {
        {"empty.txt", 0, {}},
        {"mixedends.txt", 24, {{0, "first"}, {7, "second"}, {14, "third"}, {20, "last"}}},
        {"blanklines.txt", 41,
         {{0, "L1 ANSWER 1 OF 2"}, {17, ""}, {18, "  TI  Caf\xe9 \xa0" "au lait"}, {39, ""}}},
        {"crcrlf.txt", 19, {{0, "one"}, {6, "two"}, {11, ""}, {13, "three"}}},
    };
    for (const auto& c : cases) {
        std::ifstream in(FixturePath(c.file), std::ios::binary);
        ASSERT_TRUE(in) << c.file;
        AsciiTexter texter(&in);
        EXPECT_EQ(texter.Size(), c.size) << c.file;
        std::vector<Item> expected;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // An item's end takes in the line end. In mixedends.txt "first" has 5 characters but
            // ends at 7, after a two-byte line end; "last" runs from 20 to the file size 24, with
            // no line end to add.
            const long end = i + 1 < c.lines.size() ? c.lines[i + 1].first : c.size;
            Line(expected, c.lines[i].first, end, c.lines[i].second);
        }
        EXPECT_EQ(AllItems(texter), expected) << c.file;
        EXPECT_EQ(texter.Kind(), Texter::kEnd) << c.file;
    }
}

TEST(AsciiTexter, ReadParagraphReturnsTheLineAndMovesOn)
{
    std::istringstream in("alpha\nbeta\n");
    AsciiTexter texter(&in);
    EXPECT_EQ(texter.ReadParagraph(), "alpha");
    EXPECT_EQ(texter.Kind(), Texter::kText);
    EXPECT_EQ(texter.Text(), "beta");

    texter.Next(); // now at beta's paragraph end
    ASSERT_EQ(texter.Kind(), Texter::kParagraphEnd);
    // At a paragraph end no text is left on the line, so the result is empty and that end is
    // consumed. At kEnd the result is empty too, so only Kind() tells an empty line from the end
    // of input.
    EXPECT_EQ(texter.ReadParagraph(), "");
    EXPECT_EQ(texter.Kind(), Texter::kEnd);
    EXPECT_EQ(texter.ReadParagraph(), "");
    EXPECT_EQ(texter.Kind(), Texter::kEnd);
}

TEST(AsciiTexter, SeekToALineStartMakesItsTextCurrentAlsoAfterTheEnd)
{
    std::ifstream in(FixturePath("mixedends.txt"), std::ios::binary);
    AsciiTexter texter(&in);
    // Reading to the end first leaves nothing more to read, so the seeks below show that the
    // texter can go back from there.
    while (texter.Kind() != Texter::kEnd)
        texter.Next();
    const struct {
        long offset;
        const char* text;
        long end;
    } cases[] = {{14, "third", 20}, {0, "first", 7}, {20, "last", 24}, {7, "second", 14}};
    for (const auto& c : cases) {
        texter.Seek(c.offset);
        ASSERT_EQ(texter.Kind(), Texter::kText) << c.offset;
        EXPECT_EQ(texter.Text(), c.text);
        EXPECT_EQ(texter.ItemStart(), c.offset);
        EXPECT_EQ(texter.ItemEnd(), c.end);
        std::string copy;
        EXPECT_TRUE(texter.GetText(copy));
        EXPECT_EQ(copy, c.text);
    }
    texter.Seek(24);
    EXPECT_EQ(texter.Kind(), Texter::kEnd);
    // The preset value shows that a failing GetText leaves its argument alone.
    std::string copy = "kept";
    EXPECT_FALSE(texter.GetText(copy));
    EXPECT_EQ(copy, "kept");
    texter.Seek(0);
    EXPECT_EQ(texter.Text(), "first");
}

TEST(AsciiTexter, StartsAtTheBeginningWhereverTheStreamStood)
{
    std::istringstream in("one\ntwo\n");
    std::string skipped;
    std::getline(in, skipped);
    // A stream in a failed state refuses to read or seek, so the texter has to clear the state
    // before it rewinds.
    in.setstate(std::ios::failbit);
    AsciiTexter texter(&in);
    EXPECT_EQ(texter.Text(), "one");
    EXPECT_EQ(texter.Size(), 8);
}

TEST(AsciiTexter, PlainTextHasNoPicturesLinksOrImageReferences)
{
    std::istringstream in("see image.png\n");
    AsciiTexter texter(&in, "/transcripts");
    EXPECT_STREQ(texter.Name(), "AsciiTexter");
    std::string url = "u";
    std::string text = "t";
    texter.GetHyperlink(url, text);
    EXPECT_EQ(url, "u");
    EXPECT_EQ(text, "t");
    RTFPicture picture;
    EXPECT_FALSE(texter.ReadPict(picture));
    EXPECT_EQ(picture.kind, RTFPicture::kNone);
    std::string path;
    EXPECT_FALSE(texter.GetImageReference(path));
}

TEST(AsciiTexter, NoStreamIsAnEmptyInput)
{
    AsciiTexter texter(nullptr);
    EXPECT_EQ(texter.Size(), 0);
    EXPECT_EQ(texter.Kind(), Texter::kEnd);
    texter.Next();
    texter.Seek(10);
    EXPECT_EQ(texter.Kind(), Texter::kEnd);
    EXPECT_EQ(texter.ReadParagraph(), "");
}

// Random bytes, long lines and NULs: the items cover the input exactly, in order, and the walk
// ends.
TEST(AsciiTexter, HostileInputIsWalkedToItsEndWithContiguousItems)
{
    std::mt19937 random(20240611);
    const char alphabet[] = {'\r', '\n', '\0', 'a', ' ', '\xff', '\xa0'};
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        // Round 0 is one line of 5 MiB without a line end; later rounds take up to 2999 bytes and
        // are rich in line ends.
        const std::size_t length = round == 0 ? 5u << 20 : random() % 3000;
        bytes.reserve(length);
        for (std::size_t i = 0; i < length; ++i) {
            const auto pick = random();
            bytes += round == 0 ? static_cast<char>('A' + pick % 26)
                                : (pick % 4 == 0 ? static_cast<char>(pick >> 8)
                                                 : alphabet[(pick >> 8) % sizeof alphabet]);
        }
        std::istringstream in(bytes);
        AsciiTexter texter(&in);
        ASSERT_EQ(texter.Size(), static_cast<long>(bytes.size()));
        long expectedStart = 0;
        std::size_t steps = 0;
        while (texter.Kind() != Texter::kEnd) {
            // A line takes at least one byte and gives two items, so n bytes cannot need more than
            // 2n steps; a texter that stands still fails here.
            ASSERT_LT(steps++, 2 * bytes.size() + 2) << "round " << round;
            ASSERT_EQ(texter.ItemStart(), expectedStart);
            ASSERT_GT(texter.ItemEnd(), texter.ItemStart());
            // The text item and its paragraph end share one span, so the expected start moves on
            // only after the second of them.
            if (texter.Kind() == Texter::kParagraphEnd)
                expectedStart = texter.ItemEnd();
            texter.Next();
        }
        EXPECT_EQ(expectedStart, static_cast<long>(bytes.size())) << "round " << round;
    }
}
