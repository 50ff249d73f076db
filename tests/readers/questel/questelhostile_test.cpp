// Hostile input: whatever bytes the transcript holds, recognition, scan and extraction end,
// keep every locator inside the input and never read outside a line.

#include "readers/questel/questelreader.h"

#include "readers/questeltestsupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using questeltest::FixtureBytes;
using questeltest::Transcript;

namespace {

// Recognises (whatever the answer), scans and extracts every record; checks the locators.
std::size_t ReadEverything(const std::string& bytes)
{
    Transcript t(bytes);
    // The answer is ignored on purpose: scan and extraction must cope even with input that
    // recognition declines.
    t.reader->Recognize();
    RecordInfoList list;
    const int count = t.reader->Scan(list, nullptr);
    EXPECT_EQ(count, static_cast<int>(list.size()));
    std::size_t items = 0;
    for (auto& info : list) {
        // The locator is checked before Extract, which takes ownership of it. Its end may equal
        // the input's size but not pass it.
        EXPECT_GE(info->offset, 0);
        EXPECT_GE(info->length, 0);
        EXPECT_LE(info->offset + info->length, static_cast<long>(bytes.size()));
        // Extract may return null for a record that cannot be read; such a record adds no items.
        if (auto record = t.reader->Extract(std::move(info)))
            items += record->Items().size();
    }
    // Lets a caller check that an input without records really yields nothing.
    return items;
}

// Bytes that the reader's grammar looks at, so random input reaches its deeper paths.
std::string RandomTranscript(std::mt19937& random, std::size_t size)
{
    static const std::vector<std::string> pieces = {
        "\r\n", "\n", "\r", " ", "  ", "-", " - ", "/", "1", "25", "(C)", "\xA9", "\xA0",
        "\xB7", "\xA6", "\f", "\t", std::string(1, '\0'), "WPIL", "  1/2 WPIL - x\r\n",
        "  AN  - ", "      - ", "        ", "CPIM ", "IMG  - ", "Processing image ",
        "Processing image ..\\x\r\n", "(1/2) ", "<<m>> ", "Questel\xB7OrbitTM\r\n", "QUESTEL",
        "abc", "\xFF\xFE",
    };
    // Both bounds are inclusive, so pick can return pieces.size(), one past the last piece. That
    // value stands for a single random byte, which brings in bytes that the list lacks.
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size());
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    // The size is a lower limit: the last piece is added whole and may run past it.
    while (text.size() < size) {
        const std::size_t choice = pick(random);
        if (choice == pieces.size())
            text += static_cast<char>(byte(random));
        else
            text += pieces[choice];
    }
    return text;
}

} // namespace

TEST(QuestelHostile, RandomBytesNeverCrashOrHang)
{
    // The fixed seed repeats the same inputs on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20040621);
    std::uniform_int_distribution<std::size_t> size(0, 4096);
    for (int round = 0; round < 300; ++round)
        ReadEverything(RandomTranscript(random, size(random)));
}

TEST(QuestelHostile, PlainBinaryJunk)
{
    // Here all byte values are equally likely, without the pieces that lead the other test into
    // the grammar.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20; ++round) {
        std::string junk(8192, '\0');
        for (char& c : junk)
            c = static_cast<char>(byte(random));
        ReadEverything(junk);
    }
}

TEST(QuestelHostile, EveryTruncationOfATranscriptReads)
{
    for (const char* fixture : {"dwpi.txt", "fampat.txt", "pluspat.txt"}) {
        const std::string whole = FixtureBytes(fixture);
        ASSERT_FALSE(whole.empty());
        // Runs from the empty input up to the transcript without its last byte, so cuts fall
        // inside line ends, field names and header lines too.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            // The checks sit in ReadEverything, where a failure would not tell which fixture and
            // length caused it.
            SCOPED_TRACE(std::string(fixture) + " cut at " + std::to_string(length));
            ReadEverything(whole.substr(0, length));
        }
    }
}

TEST(QuestelHostile, MutatedTranscriptsRead)
{
    std::mt19937 random(42);
    const std::string whole = FixtureBytes("dwpi.txt");
    // The upper bound is inclusive, hence size() - 1; the fixture must hold at least one byte.
    std::uniform_int_distribution<std::size_t> at(0, whole.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        std::string bytes = whole;
        // At most eight bytes differ from the fixture, as a position may be drawn twice or a byte
        // replaced by itself.
        for (int changes = 0; changes < 8; ++changes)
            bytes[at(random)] = static_cast<char>(byte(random));
        ReadEverything(bytes);
    }
}

TEST(QuestelHostile, ALineOfSeveralMegabytes)
{
    // 6 << 20 is 6 * 1048576, so the line has 6291456 characters.
    const std::string huge(6 << 20, 'x');
    // A field of one huge line, then a record after it.
    std::string text = "  1/2 WPIL - \xA9Thomson Derwent\r\n  AB  - " + huge +
                       "\r\n  2/2 WPIL - x\r\n  AN  - 2\r\n";
    Transcript t(text);
    ASSERT_TRUE(t.reader->Recognize());
    RecordInfoList list;
    // The count of 2 shows that the huge field does not swallow the record behind it.
    ASSERT_EQ(t.reader->Scan(list, nullptr), 2);
    auto record = t.reader->Extract(std::move(list[0]));
    ASSERT_NE(record, nullptr);
    // The field's text must arrive whole, neither cut to some buffer's size nor with its line end
    // attached.
    EXPECT_EQ(record->Items()[0]->text.size(), huge.size());

    // A huge line with no line end and no record.
    EXPECT_EQ(ReadEverything(huge), 0u);
    // A huge header-like line.
    EXPECT_EQ(ReadEverything("  1/2 " + huge + " - x\r\n"), 0u);
}

TEST(QuestelHostile, LocatorsFromElsewhereAreHarmless)
{
    // The cases cover an empty range, a start at or behind the end, and negative values. In the
    // one with the largest long, offset plus length does not fit into a long, so the end cannot be
    // found by simply adding them.
    const std::string bytes = FixtureBytes("dwpi.txt");
    const struct {
        long offset;
        long length;
    } cases[] = {
        {0, 0},
        {static_cast<long>(bytes.size()), 100},
        {static_cast<long>(bytes.size()) + 1000, 10},
        {5, -50},
        {3, std::numeric_limits<long>::max()},
        {-20, 40},
    };
    for (const auto& c : cases) {
        // Neither Recognize nor Scan runs first, so Extract has only the locator to go by and
        // cannot rely on what a scan would have found.
        Transcript t(bytes);
        auto info = std::make_unique<RecordInfo>();
        info->offset = c.offset;
        info->length = c.length;
        t.reader->Extract(std::move(info)); // a record or null; never a fault
    }
}
