// Writes of a chart file that fail as a full or failing disk makes them fail: the write that
// empties the output buffer, a write that comes back short, or the flush itself, with ENOSPC
// or EIO. The flush reports the failure with its cause, the file is marked as lacking changes,
// and no table entry names bytes that did not reach the file: once there is room again, every
// entry the file holds reads back an object that was written whole, the old one or the new.

#include "chart/file/chartdocheader.h"
#include "chart/file/chartfileformat.h"
#include "chart/file/chartwritefaults.h"
#include "records/files/filehelpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 6;

// An object of entry i in generation g: recognisable, and long enough that a few of them fill
// the output's buffer.
std::string Payload(int generation, int i, std::size_t size)
{
    std::string text = "gen" + std::to_string(generation) + "/entry" + std::to_string(i) + ":";
    text.resize(size, static_cast<char>('a' + (generation * 7 + i) % 26));
    return text;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::int32_t Word32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    return static_cast<std::int32_t>(v);
}

// The entries of a table as the file on disk holds them.
std::vector<std::int32_t> StoredTable(const std::string& bytes, int table)
{
    const std::int32_t at = Word32(bytes, 8 + 4 * static_cast<std::size_t>(table));
    std::vector<std::int32_t> entries;
    if (at <= 0 || static_cast<std::size_t>(at) + 4 > bytes.size())
        return entries;
    const std::int32_t count = Word32(bytes, static_cast<std::size_t>(at));
    for (int i = 0; i < count && static_cast<std::size_t>(at) + 8 + 4 * i <= bytes.size(); ++i)
        entries.push_back(Word32(bytes, static_cast<std::size_t>(at) + 4 + 4 * static_cast<std::size_t>(i)));
    return entries;
}

struct FaultCase {
    const char* name;
    ChartWriteFaults::Fault fault;
    int nth;
    int error;
    std::size_t size; // of each new object
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartWriteFailureTest : public testing::TestWithParam<FaultCase> {};

TEST_P(ChartWriteFailureTest, AFailedFlushIsReportedAndNoEntryNamesBytesThatWereNotWritten)
{
    const FaultCase& c = GetParam();
    auto faults = std::make_shared<ChartWriteFaults>();
    std::string path;
    {
        ChartDocHeader header;
        header.SetWriteFaults(faults);
        path = header.Path();
        ASSERT_TRUE(header.NewTable(kColumnTable, kEntries));
        for (int i = 0; i < kEntries; ++i)
            ASSERT_EQ(header.PlaceEntry(kColumnTable, i, Payload(0, i, 300), true), ChartDocHeader::Placement::Appended);
        ASSERT_TRUE(header.FlushChart(true));
        EXPECT_FALSE(header.LostWrites());

        // The disk fills while every entry is written anew (appended: larger than the old).
        faults->Arm(c.fault, c.nth, c.error);
        for (int i = 0; i < kEntries; ++i)
            header.PlaceEntry(kColumnTable, i, Payload(1, i, c.size), false);
        EXPECT_FALSE(header.FlushChart(true)) << c.name;
        EXPECT_TRUE(faults->Failures() > 0) << c.name;
        EXPECT_TRUE(header.LostWrites());
        EXPECT_EQ(header.LastWriteError(), c.error);
        EXPECT_EQ(header.WriteErrorText(), std::strerror(c.error));

        // Every entry the container holds lies wholly inside the file.
        const std::string afterFailure = FileBytes(path);
        for (int i = 0; i < kEntries; ++i) {
            const std::int32_t entry = header.Table(kColumnTable)->Get(i);
            ASSERT_GT(entry, 0) << c.name << " entry " << i;
            EXPECT_LE(static_cast<std::size_t>(entry) + 300, afterFailure.size()) << c.name << " entry " << i;
        }

        // Room again: the next flush writes the tables, and the file stays marked.
        faults->GiveSpaceBack();
        EXPECT_TRUE(header.FlushChart(true)) << c.name;
        EXPECT_TRUE(header.LostWrites());
    }
    // Read as the next open reads it: each entry is a whole old or a whole new object.
    const std::string bytes = FileBytes(path);
    const std::vector<std::int32_t> entries = StoredTable(bytes, kColumnTable);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kEntries)) << c.name;
    for (int i = 0; i < kEntries; ++i) {
        const std::string oldObject = Payload(0, i, 300);
        const std::string newObject = Payload(1, i, c.size);
        const std::string atOld = bytes.substr(static_cast<std::size_t>(entries[i]), oldObject.size());
        const std::string atNew = bytes.substr(static_cast<std::size_t>(entries[i]), newObject.size());
        EXPECT_TRUE(atOld == oldObject || atNew == newObject)
            << c.name << ": entry " << i << " names bytes that were not written: \"" << atOld.substr(0, 20) << "\"";
    }
    RemoveFile(path.c_str());
}

// Objects of 20000 bytes fill the 64 KiB buffer after three: the nth write is then one that
// empties a full buffer, with objects before it that reached the file and objects after it that
// did not. Objects of 500 bytes all wait in the buffer until the flush.
INSTANTIATE_TEST_SUITE_P(
    Faults, ChartWriteFailureTest,
    testing::Values(FaultCase{"first write, disk full", ChartWriteFaults::Fault::Write, 1, ENOSPC, 20000},
                    FaultCase{"second write, I/O error", ChartWriteFaults::Fault::Write, 2, EIO, 20000},
                    FaultCase{"short write, disk full", ChartWriteFaults::Fault::ShortWrite, 1, ENOSPC, 20000},
                    FaultCase{"short second write, I/O error", ChartWriteFaults::Fault::ShortWrite, 2, EIO, 20000},
                    FaultCase{"flush, disk full", ChartWriteFaults::Fault::Flush, 1, ENOSPC, 500},
                    FaultCase{"flush, I/O error", ChartWriteFaults::Fault::Flush, 1, EIO, 20000},
                    FaultCase{"buffered objects, short write", ChartWriteFaults::Fault::ShortWrite, 1, ENOSPC, 500}),
    [](const testing::TestParamInfo<FaultCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ChartWriteFaults, CountsWritesAndStaysFullUntilSpaceIsGivenBack)
{
    auto faults = std::make_shared<ChartWriteFaults>();
    ChartDocHeader header;
    header.SetWriteFaults(faults);
    ASSERT_TRUE(header.NewTable(kRowTable, 1));
    ASSERT_TRUE(header.FlushChart(true));
    const int writes = faults->Writes();
    EXPECT_GT(writes, 0);
    faults->Arm(ChartWriteFaults::Fault::Flush, 1, ENOSPC);
    EXPECT_EQ(header.PlaceEntry(kRowTable, 0, std::string(100, 'r'), true), ChartDocHeader::Placement::Appended);
    EXPECT_FALSE(header.FlushChart(true));
    EXPECT_TRUE(faults->Full());
    EXPECT_EQ(header.Table(kRowTable)->Get(0), 0) << "the entry names bytes that never reached the file";
    // Still full: the next change fails as well.
    header.PlaceEntry(kRowTable, 0, std::string(100, 's'), true);
    EXPECT_FALSE(header.FlushChart(true));
    EXPECT_EQ(header.Table(kRowTable)->Get(0), 0);
    faults->GiveSpaceBack();
    EXPECT_EQ(header.PlaceEntry(kRowTable, 0, std::string(100, 't'), true), ChartDocHeader::Placement::Appended);
    EXPECT_TRUE(header.FlushChart(true));
    const std::string bytes = FileBytes(header.Path());
    const std::int32_t entry = header.Table(kRowTable)->Get(0);
    ASSERT_GT(entry, 0);
    EXPECT_EQ(bytes.substr(static_cast<std::size_t>(entry), 100), std::string(100, 't'));
}

} // namespace
