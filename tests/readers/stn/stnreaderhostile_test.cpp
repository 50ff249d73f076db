// The STN reader over hostile input: random bytes, damaged and truncated transcripts, lines of
// megabytes and locators that point nowhere. Nothing may crash, hang or read outside the input.

#include "readers/stn/stnreader.h"

#include "stntesthelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace stntest;

namespace {

// Each entry must hold an "ANSWER 1 OF" line, because TruncatedTranscripts looks for it and stops
// at the first fixture without one. The order matters too: DamagedTranscripts draws from one
// generator across the whole list, so moving or adding an entry changes the damage done to those
// after it.
const char* const kFixtures[] = {
    "caplus_tagform.txt", "medline_labelform.txt", "cafamily.txt", "wpids.txt",
    "uspatfull.txt",      "japio_tabs.txt",        "kermit.txt",   "marker.txt",
    "images/registry_images.txt",
};

// Recognises, scans and extracts content, checking that every locator lies within it.
Import CheckedImport(const std::string& content, const std::string& what)
{
    Import import = RunImport(content, FixturePath("images/hostile.txt"));
    // A scan that stops early returns -1, which can never equal a list size, so this check catches
    // that as well as a wrong count.
    EXPECT_EQ(import.scanResult, static_cast<int>(import.locators.size())) << what;
    // The size is made signed to match the offsets; compared with an unsigned size, a negative sum
    // would turn into a huge number.
    const auto size = static_cast<long>(content.size());
    for (std::size_t i = 0; i < import.offsets.size(); ++i) {
        EXPECT_GE(import.offsets[i], 0) << what;
        EXPECT_GE(import.lengths[i], 0) << what;
        // Equality is allowed, since a record may end exactly where the input does.
        EXPECT_LE(import.offsets[i] + import.lengths[i], size) << what;
    }
    return import;
}

// The closing line feed lets a test append field lines directly.
const std::string kAnswer = "L1   ANSWER 1 OF 1  CAPLUS  COPYRIGHT 2004 ACS on STN\n";

} // namespace

TEST(StnReaderHostile, RandomBytes)
{
    // A fixed seed repeats the same junk on each run with the same standard library; the
    // distributions may give other values under another one.
    std::mt19937 rng(20040512);
    std::uniform_int_distribution<int> byte(0, 255);
    // Zero is in range, so empty input can come up too.
    std::uniform_int_distribution<int> length(0, 12000);
    for (int round = 0; round < 40; ++round) {
        std::string junk(static_cast<std::size_t>(length(rng)), '\0');
        for (char& c : junk)
            c = static_cast<char>(byte(rng));
        // Half the rounds hide answer lines in the junk, so scan and extract get to work.
        if (round % 2 == 1)
            for (std::size_t at = 0; at < junk.size(); at += 997)
                junk.insert(at, "\n" + kAnswer + "AN   2004:1  CAPLUS\n");
        // The odd rounds insert 75 bytes at a time while the step counts positions in the growing
        // string. Junk of 1000 bytes gets answers at 0 and 997, has then grown to 1150, and the
        // loop ends at 1994.
        CheckedImport(junk, "round " + std::to_string(round));
    }
}

TEST(StnReaderHostile, DamagedTranscripts)
{
    // The NUL is built by count because a "\0" literal would convert to an empty string. The long
    // runs of nines exceed a signed 64-bit integer.
    const std::vector<std::string> pieces = {
        "\r", "\n", "\r\r\n", std::string(1, '\0'), "\xFF", "\xA0", "\t", ":", "***", "  ***",
        "***  ", "<--\r\n", "=>", "START LOCAL KERMIT RECEIVE\n", kAnswer, "DT   Patent\n",
        "/ BINARY DATA / ../../etc/passwd\n", "/ BINARY DATA / str0001.gif\n", "ABSTRACT:\n",
        "L99999999999999999999 ANSWER 99999999999999999999 OF 1 X ",
    };
    std::mt19937 rng(1901);
    for (const char* name : kFixtures) {
        const std::string original = ReadFixture(name);
        for (int round = 0; round < 30; ++round) {
            // Every round damages a new copy, so edits pile up only within a round.
            std::string text = original;
            std::uniform_int_distribution<int> edits(1, 12);
            for (int n = edits(rng); n > 0; --n) {
                // Rebuilt for each edit because the text changes size. The upper bound is
                // inclusive: at text.size() an insert appends, and erase and substr accept that
                // position, while one beyond it would throw.
                std::uniform_int_distribution<std::size_t> at(0, text.size());
                const std::size_t where = at(rng);
                switch (rng() % 3) {
                case 0:
                    text.insert(where, pieces[rng() % pieces.size()]);
                    break;
                case 1:
                    text.erase(where, rng() % 40);
                    break;
                default:
                    // Repeats up to 199 bytes in place, which can double an answer line or part of
                    // a field.
                    text.insert(where, text.substr(where, rng() % 200));
                    break;
                }
            }
            CheckedImport(text, std::string(name) + " round " + std::to_string(round));
        }
    }
}

// Every prefix of every transcript: once the first answer line is whole, the transcript is
// recognised and its records up to the cut are read.
TEST(StnReaderHostile, TruncatedTranscripts)
{
    for (const char* name : kFixtures) {
        const std::string original = ReadFixture(name);
        const std::size_t firstAnswer = original.find("ANSWER 1 OF");
        ASSERT_NE(firstAnswer, std::string::npos) << name;
        const std::size_t whole = original.find('\n', firstAnswer);
        // Cuts advance three bytes at a time from the empty input. Those before the end of the
        // first answer line get only the locator checks.
        for (std::size_t size = 0; size <= original.size(); size += 3) {
            const std::string what = std::string(name) + " cut at " + std::to_string(size);
            const Import import = CheckedImport(original.substr(0, size), what);
            // The line feed sits at index whole, so a prefix needs at least whole + 1 bytes to
            // include it.
            if (size > whole) {
                EXPECT_TRUE(import.recognized) << what;
                // Must be an ASSERT, as front() on an empty vector is undefined.
                ASSERT_FALSE(import.records.empty()) << what;
                EXPECT_NE(import.records.front(), nullptr) << what;
            }
        }
    }
}

TEST(StnReaderHostile, LinesOfSeveralMegabytes)
{
    constexpr std::size_t kBig = 6 * 1024 * 1024;
    std::string words;
    while (words.size() < kBig)
        words += "aspirin tablet ";
    std::string marks;
    while (marks.size() < kBig)
        marks += "  ***ab***  ";
    std::string colons;
    while (colons.size() < kBig)
        colons += "AB: ";

    const struct {
        const char* what;
        std::string content;
        // Whatever follows the single answer line belongs to its record, however long, so one
        // locator is expected throughout.
        std::size_t records;
    } cases[] = {
        {"a long field", kAnswer + "AB   " + words + "\n", 1},
        {"a long field of hit marks", kAnswer + "AB   " + marks + "\n", 1},
        {"a long field without a line end", kAnswer + "TI   " + words, 1},
        {"a long answer line", "L1   ANSWER 1 OF 1  CAPLUS  COPYRIGHT " + words + "\nAN   1\n", 1},
        {"a long line of colons", kAnswer + colons + "\n", 1},
        {"a long run of CR", kAnswer + "TI   x" + std::string(kBig, '\r') + "AB   y\n", 1},
        // Half a million empty lines, each a line of its own.
        {"a long run of LF", kAnswer + std::string(kBig / 12, '\n') + "AB   y\n", 1},
        {"a long line of NUL", kAnswer + std::string(kBig, '\0') + "\n", 1},
        {"a long image line", kAnswer + "/ BINARY DATA / " + words + "\n", 1},
    };
    for (const auto& c : cases) {
        const Import import = CheckedImport(c.content, c.what);
        EXPECT_TRUE(import.recognized) << c.what;
        EXPECT_EQ(import.locators.size(), c.records) << c.what;
    }

    STNReader reader(nullptr, nullptr);
    // CleanText edits in place, and the size of marks is still needed below.
    std::string text = marks;
    reader.CleanText(text, false);
    EXPECT_EQ(text.find("***"), std::string::npos);
    // Each 12-character unit shrinks to "ab" plus a blank, with no blank after the last: 524288
    // units give 1572863 characters.
    EXPECT_EQ(text.size(), marks.size() / 12 * 3 - 1); // "ab" and one blank between each
}

TEST(StnReaderHostile, LocatorsThatPointNowhere)
{
    const std::string content = ReadFixture("caplus_tagform.txt");
    const auto size = static_cast<long>(content.size());
    // The cases cover negative starts, starts at and past the end, negative lengths, and a pair
    // whose sum would overflow a long.
    const struct {
        long offset;
        long length;
    } cases[] = {
        {-5, 100}, {size, 100}, {size + 1000, 10}, {LONG_MAX, LONG_MAX}, {0, -1}, {0, LONG_MAX},
        {100, LONG_MIN}, {-1, 0},
    };
    for (const auto& c : cases) {
        // A new stream and reader for each case keep one bad locator from affecting the next; the
        // stream is declared first so that it outlives the reader using it.
        std::istringstream in(content);
        STNReader reader(&in, "caplus_tagform.txt");
        auto info = std::make_unique<RecordInfo>();
        info->offset = c.offset;
        info->length = c.length;
        auto record = reader.Extract(std::move(info));
        // Only the locator from the start over the whole input reads anything.
        EXPECT_EQ(record != nullptr, c.offset == 0 && c.length == LONG_MAX)
            << c.offset << " " << c.length;
        // The reader still reads a proper locator afterwards.
        ASSERT_TRUE(reader.Recognize());
        RecordInfoList list;
        // The exact count also guards the access to list[0], whose locator is then moved into
        // Extract.
        ASSERT_EQ(reader.Scan(list, nullptr), 2);
        EXPECT_NE(reader.Extract(std::move(list[0])), nullptr);
    }
}
