// The Dialog TAG reader over input that is not a sound transcript: binary junk, truncated
// transcripts, lines of several megabytes and randomly damaged transcripts. Nothing may
// crash or hang, and every locator must lie within the input.

#include "readers/dialog/dialogtagreader.h"

#include "readers/rawrecord.h"
#include "readers/readerfixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace {

std::string ReadFixture(const std::string& name)
{
    return ReadReaderFixture("dialog", name);
}

const char* const kFixtures[] = {"tagged_indented.txt", "wrapped_margin.txt", "double_bar.txt",
                                 "untagged_notice.txt", "cz_header.txt",      "images.txt",
                                 "high_bytes.txt"};

struct Outcome {
    bool recognized = false;
    std::size_t records = 0;
    std::size_t fields = 0;
};

// Recognition, scan and extraction of every record, checking what must hold whatever the
// input: locators within the input, tags of at most two characters, and field texts that
// together are no longer than the input.
Outcome ReadAll(const std::string& text, const std::string& what)
{
    std::istringstream in(text, std::ios::in | std::ios::binary);
    DialogTAGReader reader(&in, "/data/run/t.txt");
    Outcome outcome;
    outcome.recognized = reader.Recognize();
    RecordInfoList list;
    const int count = reader.Scan(list, nullptr);
    EXPECT_EQ(count, static_cast<int>(list.size())) << what;
    outcome.records = list.size();
    std::size_t textBytes = 0;
    for (auto& info : list) {
        EXPECT_GE(info->offset, 0) << what;
        EXPECT_GE(info->length, 0) << what;
        EXPECT_LE(info->offset + info->length, static_cast<long>(text.size())) << what;
        auto record = reader.Extract(std::move(info));
        if (!record)
            continue;
        for (const auto& item : record->Items()) {
            EXPECT_LE(item->name.size(), 2u) << what;
            if (item->kind == RawRecordItem::kPlainField)
                textBytes += item->text.size();
            std::string clean = item->text;
            reader.CleanText(clean, false);
            EXPECT_LE(clean.size(), item->text.size()) << what;
            ++outcome.fields;
        }
    }
    EXPECT_LE(textBytes, text.size()) << what;
    return outcome;
}

} // namespace

TEST(DialogTagReaderHostile, BinaryJunkIsDeclinedAndYieldsNothingHarmful)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 20; ++round) {
        std::string junk(16 * 1024, '\0');
        for (char& c : junk)
            c = static_cast<char>(random() & 0xFF);
        const Outcome outcome = ReadAll(junk, "junk round " + std::to_string(round));
        EXPECT_FALSE(outcome.recognized);
    }
}

TEST(DialogTagReaderHostile, EveryTruncationOfATranscriptReadsSafely)
{
    for (const char* file : kFixtures) {
        const std::string text = ReadFixture(file);
        ASSERT_FALSE(text.empty()) << file;
        for (std::size_t size = 0; size < text.size(); ++size)
            ReadAll(text.substr(0, size), std::string(file) + " cut at " + std::to_string(size));
        EXPECT_GT(ReadAll(text, file).records, 0u) << file;
    }
}

TEST(DialogTagReaderHostile, LinesOfSeveralMegabytesReadInOnePass)
{
    const std::string header = " 1/5/1     (Item 1 from file: 351)\r\nFN- DIALOG(R)File 351:Derwent WPI|\r\n";
    const std::size_t big = 3 * 1024 * 1024;
    std::string words;
    words.reserve(big);
    while (words.size() < big)
        words += "word ";
    const struct {
        std::string line;
        std::size_t fields;
    } cases[] = {
        {"AB- " + words + "|", 1},
        {"AB- " + std::string(big, '|'), 1},
        {"AB- " + std::string(big, '\xA6'), 1},
        {"AB- {INSERT IMAGE \"" + std::string(big, 'a'), 1},
        {"AB- " + std::string(big / 10, 'x') + "<img src=\"" + std::string(big, '"'), 1},
        {std::string(big, ' ') + "x", 0}, // a continuation with no field before it: text only
        {" 1/" + std::string(big, '5') + "/1", 0},
        {std::string(big, '/'), 0},
        {"CZ- (c) " + words, 1},
    };
    for (const auto& c : cases) {
        const std::string text = header + c.line + "\r\nTI- after|\r\n";
        const Outcome outcome = ReadAll(text, c.line.substr(0, 20));
        EXPECT_TRUE(outcome.recognized);
        EXPECT_GE(outcome.fields, c.fields) << c.line.substr(0, 20);
    }
    // The same in a plain line outside any record, and as the only line.
    ReadAll(words, "words only");
    ReadAll(std::string(big / 4, '\n'), "line ends only");
    ReadAll(std::string(big / 4, '\r'), "CRs only");
}

TEST(DialogTagReaderHostile, RandomlyDamagedTranscriptsReadSafely)
{
    // Bytes that the reader looks at, so that damage often makes something it acts on.
    const std::string telling = "|\xA6\xA0\r\n -/\"?{}<>()0123456789ACFNZ_^:";
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        std::string text = ReadFixture(kFixtures[round % std::size(kFixtures)]);
        const int damages = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < damages && !text.empty(); ++i) {
            const std::size_t at = random() % text.size();
            const char byte = random() % 3 == 0 ? static_cast<char>(random() & 0xFF)
                                                : telling[random() % telling.size()];
            switch (random() % 4) {
            case 0: text[at] = byte; break;
            case 1: text.insert(at, 1, byte); break;
            case 2: text.erase(at, 1 + random() % 8); break;
            default: text.insert(at, text.substr(random() % text.size(), random() % 64)); break;
            }
        }
        ReadAll(text, "round " + std::to_string(round));
    }
}
