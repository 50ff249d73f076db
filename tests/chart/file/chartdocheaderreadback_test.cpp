// Reading stored objects back while more are written: a chart being built reads each record
// back while it appends rows, and an edit rewrites objects in place. Every read must see the
// bytes last written, whether they still sat in the file's buffer or were already on disk.
#include "chart/file/chartdocheader.h"

#include "chart/file/chartfileformat.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A stored object with a body of some kilobytes, larger than the pieces the file's buffer keeps.
class Payload : public Streamable {
public:
    const char* StreamableName() const override { return "GxTestPayload"; }
    std::uint16_t StreamableVersion() const override { return 1; }
    void Write(opstream& os) const override
    {
        os.writeI32(value);
        os.writeU32(static_cast<std::uint32_t>(text.size()));
        os.writeBytes(text.data(), text.size());
    }
    void Read(ipstream& is, std::uint16_t) override
    {
        value = is.readI32();
        const std::uint32_t size = is.readU32();
        is.requireRemaining(size);
        text.assign(size, '\0');
        is.readBytes(text.data(), size);
    }
    std::int32_t value = 0;
    std::string text;
};

Payload Make(std::int32_t value, std::size_t size)
{
    Payload p;
    p.value = value;
    for (std::size_t i = 0; i < size; ++i)
        p.text.push_back(static_cast<char>('a' + (value + static_cast<int>(i)) % 26));
    return p;
}

ChartDocHeader::Placement Place(ChartDocHeader& header, int table, int index, const Payload& p, bool append)
{
    return header.PlaceEntry(table, index, [&](opstream& os) {
        os.writeU16(static_cast<std::uint16_t>(index));
        os.writeObject(p);
    }, append);
}

// The object of the entry as read through the header's input stream; value -1 when unreadable.
Payload ReadBack(ChartDocHeader& header, int table, int index)
{
    Payload p;
    p.value = -1;
    if (!header.SeekInputEntry(table, index))
        return p;
    ipstream* is = header.GetInputStream(ChartFileInput::kSeekCurrent);
    try {
        if (is->readU16() != index)
            return p;
        is->readObject(p);
    } catch (const XStreamError&) {
        p.value = -1;
    }
    return p;
}

class ChartDocHeaderReadBackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StreamableRegistry::Instance().Register("GxTestPayload", [] { return std::make_unique<Payload>(); });
    }
};

TEST_F(ChartDocHeaderReadBackTest, EachObjectReadsBackWhileOthersAreAppended)
{
    constexpr int kCount = 60;
    ChartDocHeader header;
    header.NewTable(kRecordTable, kCount);
    header.NewTable(kRowTable, kCount);
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(Place(header, kRecordTable, i, Make(i, 2500 + 97 * i), true), ChartDocHeader::Placement::Appended);
    // As the builder does: read a record, append its row, read the next record.
    for (int i = 0; i < kCount; ++i) {
        const Payload record = ReadBack(header, kRecordTable, i);
        ASSERT_EQ(record.value, i);
        ASSERT_EQ(record.text, Make(i, 2500 + 97 * i).text);
        ASSERT_EQ(Place(header, kRowTable, i, Make(1000 + i, 1800), true), ChartDocHeader::Placement::Appended);
        // The row just appended is still in the file's buffer; it reads as written all the same.
        const Payload row = ReadBack(header, kRowTable, i);
        ASSERT_EQ(row.value, 1000 + i);
    }
    ASSERT_TRUE(header.FlushChart(false));
    const std::string path = header.Path();
    header.CloseStreams();

    ChartDocHeader reopened(path.c_str(), true);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(ReadBack(reopened, kRecordTable, i).text, Make(i, 2500 + 97 * i).text) << i;
        EXPECT_EQ(ReadBack(reopened, kRowTable, i).value, 1000 + i) << i;
    }
}

// The input has the bytes of both objects in its buffer after reading the first; the second
// is then rewritten in place and must read as rewritten.
TEST_F(ChartDocHeaderReadBackTest, AnObjectRewrittenInPlaceReadsAsRewritten)
{
    ChartDocHeader header;
    header.NewTable(kColumnTable, 2);
    ASSERT_EQ(Place(header, kColumnTable, 0, Make(1, 40), true), ChartDocHeader::Placement::Appended);
    ASSERT_EQ(Place(header, kColumnTable, 1, Make(2, 40), true), ChartDocHeader::Placement::Appended);
    ASSERT_EQ(ReadBack(header, kColumnTable, 0).value, 1);
    ASSERT_EQ(Place(header, kColumnTable, 1, Make(5, 40), false), ChartDocHeader::Placement::InPlace);
    const Payload rewritten = ReadBack(header, kColumnTable, 1);
    EXPECT_EQ(rewritten.value, 5);
    EXPECT_EQ(rewritten.text, Make(5, 40).text);
    // And again after a read of the first object, now that nothing is pending.
    ASSERT_EQ(ReadBack(header, kColumnTable, 0).value, 1);
    ASSERT_EQ(Place(header, kColumnTable, 1, Make(9, 40), false), ChartDocHeader::Placement::InPlace);
    EXPECT_EQ(ReadBack(header, kColumnTable, 1).value, 9);
}

} // namespace
