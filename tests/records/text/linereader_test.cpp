/*
 * Checks how LineReader cuts a stream into lines and which byte offsets it reports, then how
 * AppendTextFile copies a file with uniform line ends. ReadAll collects all lines of an input,
 * which are compared either with hand-written tables or with ReferenceLines, a plain model of the
 * same rules. The model serves the inputs too large to write out, where line ends fall across
 * chunk boundaries. Further tests drive the reader by hand to check seeking, the end of the input
 * and streams that cannot be read or cannot seek.
 */
#include "records/text/linereader.h"

#include "testfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace {

// The offsets form a half-open byte range that includes the line end, even when the text leaves it
// out. One line's end is therefore the next line's start.
struct Line {
    std::string text;
    long start;
    long end;
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print its lines readably. The loop variable is unsigned so that bytes
// from 0x80 up do not turn negative and land in the control-character branch; std::dec restores
// the base for the offsets that follow.
std::ostream& operator<<(std::ostream& os, const Line& l)
{
    os << '{';
    for (unsigned char c : l.text) {
        if (c == '\r')
            os << "\\r";
        else if (c == '\n')
            os << "\\n";
        else if (c < 0x20)
            os << "\\x" << std::hex << int(c) << std::dec;
        else
            os << c;
    }
    return os << ' ' << l.start << ' ' << l.end << '}';
}

std::vector<Line> ReadAll(std::istream& in, bool keepLineEnds = false)
{
    LineReader reader(&in);
    reader.SetKeepLineEnds(keepLineEnds);
    std::vector<Line> lines;
    // SeekLine already loads the first line, so HasLine is asked before NextLine moves on. Text
    // and offsets must be taken before that move.
    for (reader.SeekLine(0); reader.HasLine(); reader.NextLine())
        lines.push_back({reader.Line(), reader.LineStart(), reader.LineEnd()});
    return lines;
}

std::vector<Line> ReadAll(const std::string& bytes, bool keepLineEnds = false)
{
    std::istringstream in(bytes);
    return ReadAll(in, keepLineEnds);
}

// The line rules written out byte by byte, to check the chunked reader against.
std::vector<Line> ReferenceLines(const std::string& s, bool keep)
{
    std::vector<Line> lines;
    std::size_t i = 0;
    // Testing for remaining bytes before starting a line means that a line end at the very end of
    // the input adds no empty line after it.
    while (i < s.size()) {
        Line line{"", static_cast<long>(i), 0};
        while (i < s.size() && s[i] != '\r' && s[i] != '\n')
            line.text.push_back(s[i++]);
        if (i < s.size()) {
            const char first = s[i++];
            // The first byte of the line end is kept twice and the rest once, so "x\r\n" becomes
            // "x\r\r\n".
            if (keep)
                line.text += std::string(2, first);
            // A line feed ends the line by itself, but a CR takes in all CRs after it and then at
            // most one LF. For "a\r\r\nb" the index goes from 2 over the second CR to 3 and over
            // the LF to 4, giving {"a", 0, 4}.
            if (first == '\r') {
                while (i < s.size() && s[i] == '\r') {
                    if (keep)
                        line.text.push_back('\r');
                    ++i;
                }
                if (i < s.size() && s[i] == '\n') {
                    if (keep)
                        line.text.push_back('\n');
                    ++i;
                }
            }
        }
        line.end = static_cast<long>(i);
        lines.push_back(line);
    }
    return lines;
}

// A stream buffer that cannot seek or tell its position, like a pipe.
class PipeBuf : public std::streambuf {
public:
    explicit PipeBuf(std::string data) : data_(std::move(data))
    {
        // Must point into data_, not the parameter, which has been moved from. The base class
        // refuses seeks and reports the end once these bytes are used up.
        setg(data_.data(), data_.data(), data_.data() + data_.size());
    }

private:
    std::string data_;
};

} // namespace

TEST(LineReader, LineEndsAndOffsets)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string input;
        std::vector<Line> lines;
    };
    // Inputs with a NUL carry the s suffix, because a string made from a plain literal would stop
    // there. In "CR LF LF" the first LF closes the CR's line end at offset 3, so the second one
    // makes an empty line from 3 to 4.
    const Case cases[] = {
        {"empty input", "", {}},
        {"no line end", "abc", {{"abc", 0, 3}}},
        {"LF", "a\nb\n", {{"a", 0, 2}, {"b", 2, 4}}},
        {"CR LF", "a\r\nb", {{"a", 0, 3}, {"b", 3, 4}}},
        {"lone CR", "a\rb", {{"a", 0, 2}, {"b", 2, 3}}},
        {"CR CR LF is one end", "a\r\r\nb", {{"a", 0, 4}, {"b", 4, 5}}},
        {"LF LF gives an empty line", "a\n\nb", {{"a", 0, 2}, {"", 2, 3}, {"b", 3, 4}}},
        {"CR run is one end", "a\r\r\rb", {{"a", 0, 4}, {"b", 4, 5}}},
        {"CR LF LF", "a\r\n\nb", {{"a", 0, 3}, {"", 3, 4}, {"b", 4, 5}}},
        {"trailing CR", "a\r", {{"a", 0, 2}}},
        {"only line ends", "\r\n\n", {{"", 0, 2}, {"", 2, 3}}},
        {"NUL inside a line", "a\0b\nc"s, {{"a\0b"s, 0, 4}, {"c", 4, 5}}},
        {"NUL alone", "\0"s, {{"\0"s, 0, 1}}},
        {"NUL after CR", "a\r\0b"s, {{"a", 0, 2}, {"\0b"s, 2, 4}}},
        {"high bytes", "\x80\xff\n", {{"\x80\xff", 0, 3}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.input), c.lines) << c.what;
}

TEST(LineReader, KeptLineEndsDoubleTheFirst)
{
    struct Case {
        std::string input;
        std::vector<std::string> lines;
    };
    // In the third case the first CR is doubled and the second CR and the LF follow once, which
    // makes three CRs and an LF. A last line without a line end gets nothing added.
    const Case cases[] = {
        {"x\r\ny\n", {"x\r\r\n", "y\n\n"}},
        {"a\rb", {"a\r\r", "b"}},
        {"a\r\r\nb", {"a\r\r\r\n", "b"}},
        {"last", {"last"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const Line& l : ReadAll(c.input, true))
            texts.push_back(l.text);
        EXPECT_EQ(texts, c.lines) << c.input;
    }
}

TEST(LineReader, LongLineOffsets)
{
    const std::string text(300, 'q');
    const auto lines = ReadAll(text + "\r\nnext");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, text);
    // 300 bytes of text plus the CR and LF, which count in the offsets though the text lacks them.
    EXPECT_EQ(lines[0].end - lines[0].start, 302);
    EXPECT_EQ(lines[1].start, lines[0].end);
}

TEST(LineReader, LinesAndLineEndsAcrossChunkBoundaries)
{
    // Line ends that straddle the reader's 64 KiB chunks, and lines longer than a chunk.
    const std::size_t chunk = 64 * 1024;
    // With 65,535 letters in front, the first CR is the last byte of the first chunk and whatever
    // completes the line end lies in the second. In the fourth case nothing follows that CR, and
    // it must still count as one line end. In the last case the LF opens the second chunk and the
    // next line runs over 196,608 bytes.
    const std::string cases[] = {
        std::string(chunk - 1, 'x') + "\r\ny",
        std::string(chunk - 1, 'x') + "\r\r\r\ny",
        std::string(chunk - 1, 'x') + "\rz",
        std::string(chunk - 1, 'x') + "\r",
        std::string(chunk, 'x') + "\n" + std::string(3 * chunk, 'y') + "\r\n",
    };
    for (const std::string& input : cases) {
        EXPECT_EQ(ReadAll(input), ReferenceLines(input, false)) << input.size();
        EXPECT_EQ(ReadAll(input, true), ReferenceLines(input, true)) << input.size();
    }
}

TEST(LineReader, SeekLineReadsFromAnyOffset)
{
    std::istringstream in("one\r\ntwo\nthree\n");
    LineReader reader(&in);
    EXPECT_EQ(reader.SeekLine(5), "two");
    EXPECT_EQ(reader.LineStart(), 5);
    EXPECT_EQ(reader.LineEnd(), 9);
    EXPECT_EQ(reader.NextLine(), "three");
    EXPECT_EQ(reader.LineStart(), 9);
    // The last line ended with its line end, so the end of the input was not met yet.
    EXPECT_EQ(reader.SeekLine(1), "ne");
    EXPECT_EQ(reader.LineStart(), 1);
    EXPECT_EQ(reader.SeekLine(0), "one");
    EXPECT_EQ(reader.LineEnd(), 5);
}

TEST(LineReader, EndOfInputLeavesStreamStateToCaller)
{
    std::istringstream in("a\nb\n");
    LineReader reader(&in);
    reader.SeekLine(0);
    reader.NextLine();
    EXPECT_EQ(reader.Line(), "b");
    // Nothing follows the LF after "b", so this call is the one that meets the end and sets eof on
    // the stream.
    reader.NextLine();
    EXPECT_FALSE(reader.HasLine());
    EXPECT_EQ(reader.Line(), "");
    EXPECT_EQ(reader.LineStart(), -1);
    EXPECT_EQ(reader.LineEnd(), -1);
    EXPECT_TRUE(in.eof());
    // Asking again after the end is allowed and still gives an empty line.
    EXPECT_FALSE(reader.NextLine().size());
    EXPECT_FALSE(reader.HasLine());

    // The reader never clears the stream: going back needs the caller to clear it.
    reader.SeekLine(2);
    EXPECT_FALSE(reader.HasLine());
    EXPECT_TRUE(in.eof());
    in.clear();
    EXPECT_EQ(reader.SeekLine(2), "b");
    EXPECT_TRUE(reader.HasLine());
}

TEST(LineReader, NoStreamOrUnopenedFileGivesNoLine)
{
    LineReader none(nullptr);
    none.SeekLine(0);
    EXPECT_FALSE(none.HasLine());
    none.NextLine();
    EXPECT_FALSE(none.HasLine());

    const TestFolder folder;
    // Opening a missing file leaves the stream failed, which must look like an input without
    // lines.
    std::ifstream missing(folder / "no-such-file.txt");
    LineReader reader(&missing);
    reader.SeekLine(0);
    EXPECT_FALSE(reader.HasLine());
}

TEST(LineReader, UnseekableStreamCountsOffsets)
{
    PipeBuf pipe("ab\r\ncd\nef");
    std::istream in(&pipe);
    LineReader reader(&in);
    std::vector<Line> lines;
    // Begins with NextLine because SeekLine would need a stream that can seek. The offsets then
    // come from counting: 4 bytes for "ab\r\n", 3 for "cd\n" and 2 for "ef".
    for (reader.NextLine(); reader.HasLine(); reader.NextLine())
        lines.push_back({reader.Line(), reader.LineStart(), reader.LineEnd()});
    EXPECT_EQ(lines, (std::vector<Line>{{"ab", 0, 4}, {"cd", 4, 7}, {"ef", 7, 9}}));
}

TEST(LineReader, RandomBytesMatchTheLineRules)
{
    // The fixed seed gives the same inputs on every run, so a failing round can be repeated.
    std::mt19937 rng(77);
    // Mostly line-end and NUL bytes, so every combination meets the chunk boundaries.
    const char alphabet[] = {'a', 'b', '\r', '\n', '\0', '\x80'};
    // The upper bound is inclusive, hence one less than the six bytes of the array, which has no
    // terminator.
    std::uniform_int_distribution<int> pick(0, sizeof alphabet - 1);
    for (int round = 0; round < 12; ++round) {
        // Up to 200,000 bytes, enough to pass three chunk boundaries of 65,536.
        std::string input(std::uniform_int_distribution<std::size_t>(0, 200000)(rng), '\0');
        for (char& c : input)
            c = alphabet[pick(rng)];
        const bool keep = round % 2 == 1;
        EXPECT_EQ(ReadAll(input, keep), ReferenceLines(input, keep)) << "round " << round;
    }
}

TEST(AppendTextFile, NormalisesLineEnds)
{
    const TestFolder folder;
    const std::string path = folder.Write("lines.txt", "one\r\ntwo\rthree\nfour");
    std::ostringstream out;
    // Text already in the stream must survive, which shows that the file is appended.
    out << "<";
    AppendTextFile(out, path.c_str());
    EXPECT_EQ(out.str(), "<one\ntwo\nthree\nfour\n");
    // Removing the file turns its path into that of a missing file, used below beside the null
    // path; both must write nothing.
    std::filesystem::remove(path);

    std::ostringstream nothing;
    AppendTextFile(nothing, nullptr);
    AppendTextFile(nothing, path.c_str());
    EXPECT_EQ(nothing.str(), "");
}
