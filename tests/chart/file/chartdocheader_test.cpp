/*
 * Drives the chart file container from outside: charts are built byte by byte with ChartFileBytes,
 * opened through ChartDocHeader, and judged by the object's answers and by the bytes on disk. The
 * helpers ahead of the fixture make stored entries, a two-byte word followed by a framed object,
 * in the current form and in an older one. Table changes reach the file with FlushChart, so the
 * tests flush before they read its bytes or reopen its path. A working copy stays on disk after
 * its header is gone, which lets a test close one header and inspect the result with a second.
 */
#include "chart/file/chartdocheader.h"

#include "chart/file/chartfilenames.h"
#include "chart/file/ischartfile.h"
#include "chart/file/chartfileformat.h"
#include "platform/paths.h"
#include "platform/stringtable.h"
#include "platform/xgrallixexception.h"
#include "chartfilebytes.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <sstream>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Turns the outcome of opening into a comparable value: the message id of the XGrallixException
// thrown by the constructor, or nullopt when the open succeeds. An exception of another type
// passes through and fails the calling test.
std::optional<int> OpenError(const std::string& path, bool inPlace = false)
{
    try {
        ChartDocHeader header(path.c_str(), inPlace);
    } catch (const XGrallixException& e) {
        return e.MessageId();
    }
    return std::nullopt;
}

// Puts the word before the body low byte first, the order in which readU16 takes it back: Entry(2,
// body) starts with the bytes 02 00.
std::string Entry(std::uint16_t word, const std::string& body)
{
    std::string out;
    out.push_back(static_cast<char>(word & 0xFF));
    out.push_back(static_cast<char>(word >> 8));
    return out + body;
}

// A small stored class whose version 1 was shorter than its current form.
class GrowingThing : public Streamable {
public:
    const char* StreamableName() const override { return "GxTestGrowingThing"; }
    std::uint16_t StreamableVersion() const override { return 2; }
    void Write(opstream& os) const override
    {
        os.writeI32(value);
        os.writeI32(extra);
    }
    void Read(ipstream& is, std::uint16_t version) override
    {
        value = is.readI32();
        // A version 1 object ends after value. Reading extra from it anyway would consume its
        // closing bracket and the start of whatever is stored next, so the field is set to 0
        // instead.
        extra = version >= 2 ? is.readI32() : 0;
    }
    std::int32_t value = 0;
    std::int32_t extra = 0;
};

// Gives the object as writeObject stores it, without the leading word; Entry adds that.
std::string Framed(const Streamable& obj)
{
    std::ostringstream out;
    opstream os(out);
    os.writeObject(obj);
    return out.str();
}

// Spells out the version 1 bytes by hand, because GrowingThing itself writes version 2: a two-byte
// name length (18), the name, a two-byte version, the four-byte value and the closing bracket.
// That makes 2 + 18 + 2 + 4 + 1 = 27 bytes, with no room for extra.
std::string VersionOneThing(std::int32_t value)
{
    std::string out;
    const std::string name = "GxTestGrowingThing";
    out.push_back(static_cast<char>(name.size()));
    out.push_back(0);
    out += name;
    out.push_back(1);
    out.push_back(0);
    ChartFileBytes::Put32(out, value);
    out.push_back(']');
    return out;
}

class ChartDocHeaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once, before the first test of the suite. The factory is registered under the same
        // string that StreamableName returns.
        StreamableRegistry::Instance().Register("GxTestGrowingThing", [] { return std::make_unique<GrowingThing>(); });
    }
    TestFolder folder;
};

} // namespace

TEST_F(ChartDocHeaderTest, NewChartFileHoldsExactlyItsHeader)
{
    std::string path;
    {
        ChartDocHeader header;
        path = header.Path();
        EXPECT_TRUE(header.IsWorkingCopy());
        EXPECT_TRUE(IsTempChartName(path.c_str()));
        // canonical resolves symbolic links in the temp folder's path, so this also expects the
        // header to report a resolved path.
        EXPECT_EQ(fs::path(path).parent_path(), fs::canonical(UserTempFolder()));
        EXPECT_TRUE(header.FlushChart(false));
        const std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(bytes, ChartFileBytes("CD20", 225).Bytes());
        // Four bytes of magic, four of version and eight four-byte table slots: 4 + 4 + 8 * 4 =
        // 40.
        EXPECT_EQ(bytes.size(), 40u);
    }
    EXPECT_TRUE(fs::exists(path)); // the working copy outlives the container
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::others_all, fs::perms::none);
}

TEST_F(ChartDocHeaderTest, MagicsAndVersions)
{
    struct Case {
        const char* magic;
        std::int32_t version;
        std::optional<int> error;
        bool chartFile;
    };
    // The two checks differ on version 226: opening refuses it with 31538, yet IsChartFile still
    // accepts it, since the magic is a known one. An unknown magic fails both, and the lower-case
    // row shows that the comparison respects case. Version 209 opens without an error.
    const Case cases[] = {
        {"CD20", 225, std::nullopt, true}, {"CDNF", 225, std::nullopt, true},
        {"QVXE", 210, std::nullopt, true}, {"ZRMU", 224, std::nullopt, true},
        {"CD20", 226, 31538, true},        {"CD21", 225, 31515, false},
        {"cd20", 225, 31515, false},       {"CDNF", 209, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.magic) + " " + std::to_string(c.version));
        const std::string path = ChartFileBytes(c.magic, c.version).WriteTo(folder / "c.cht");
        EXPECT_EQ(OpenError(path), c.error);
        EXPECT_EQ(IsChartFile(path.c_str()), c.chartFile);
    }
    // A file that is not there has its own id, 31521, distinct from the 31515 of a file that
    // exists but is not a chart.
    EXPECT_EQ(OpenError((folder / "missing.cht").string()), 31521);
    EXPECT_FALSE(IsChartFile((folder / "missing.cht").string().c_str()));
    EXPECT_FALSE(IsChartFile(nullptr));
    // Cut inside the magic, the version or the slots.
    const std::string whole = ChartFileBytes("CD20", 225).Bytes();
    // Of the 40 header bytes, 3 end within the magic, 6 halfway through the version, 20 after
    // three whole slots and 39 one byte short of the end. The empty file gets the same error as
    // the others.
    for (std::size_t cut : {0u, 3u, 6u, 20u, 39u}) {
        SCOPED_TRACE(cut);
        WriteFileBytes(folder / "cut.cht", whole.substr(0, cut));
        EXPECT_EQ(OpenError((folder / "cut.cht").string()), 31515);
    }
}

TEST_F(ChartDocHeaderTest, OldChartIsReadInPlaceUpToItsTables)
{
    // Version 209: slots for tables 0 to 6 only; what follows them is data.
    ChartFileBytes file("CD20", 209, 7);
    file.Table(kRowTable, {0, 0}).Table(kCarriedTable, {7});
    const std::string path = file.WriteTo(folder / "old.cht");
    // The in-place argument is left out, so it is the old version alone that keeps the container
    // from making a working copy.
    ChartDocHeader header(path.c_str());
    EXPECT_TRUE(header.IsOldVersion());
    EXPECT_EQ(header.Path(), path); // no working copy
    EXPECT_FALSE(header.IsWorkingCopy());
    ASSERT_NE(header.Table(kRowTable), nullptr);
    EXPECT_EQ(header.Table(kRowTable)->Capacity(), 2);
    ASSERT_NE(header.Table(kCarriedTable), nullptr);
    EXPECT_EQ(header.Table(kImageTable), nullptr);
}

TEST_F(ChartDocHeaderTest, OpeningWorksOnACopyAndLeavesTheChartUntouched)
{
    const std::string original = ChartFileBytes("CD20", 225).WriteTo(folder / "chart.cht");
    // Named like a working copy, but the user's own file elsewhere.
    const std::string lookalike = ChartFileBytes("CD20", 225).WriteTo(folder / "GXP1A2B.TMP");
    for (const std::string& path : {original, lookalike}) {
        SCOPED_TRACE(path);
        std::string working;
        {
            // The inner scope destroys this header before its working copy is opened again below.
            ChartDocHeader header(path.c_str());
            working = header.Path();
            EXPECT_NE(working, path);
            EXPECT_TRUE(IsTempChartName(working.c_str()));
            header.NewTable(kColumnTable, 1);
            ASSERT_EQ(header.PlaceEntry(kColumnTable, 0, "abc", false), ChartDocHeader::Placement::Appended);
            EXPECT_TRUE(header.FlushChart(true));
        }
        // The table and the entry were flushed, but to the working copy; the chart that was opened
        // still has its bare header.
        EXPECT_EQ(ReadFileBytes(path), ChartFileBytes("CD20", 225).Bytes());
        EXPECT_FALSE(IsTempChartName(path.c_str()));

        // The program's own working copy is opened where it is.
        ChartDocHeader again(working.c_str());
        EXPECT_EQ(again.Path(), working);
        EXPECT_TRUE(again.IsWorkingCopy());
        ASSERT_NE(again.Table(kColumnTable), nullptr);
        EXPECT_EQ(again.Table(kColumnTable)->Capacity(), 1);
    }
}

TEST_F(ChartDocHeaderTest, DamagedTablesStayAbsentWithoutAllocating)
{
    ChartFileBytes file("CD20", 225);
    file.Table(kColumnTable, {44, 0});
    // The offset at which a case's tail will land: 40 header bytes, a four-byte count and two
    // four-byte entries give 52.
    const std::int32_t end = file.Size();
    struct Case {
        const char* what;
        int slot;
        std::int32_t offset;
        std::string tail;
    };
    std::string hugeCount;
    ChartFileBytes::Put32(hugeCount, 0x7FFFFFFF);
    std::string negativeCount;
    ChartFileBytes::Put32(negativeCount, -3);
    std::string oneTooMany;
    // Promises two entries but supplies one, so the table would run four bytes past the end of the
    // file.
    ChartFileBytes::Put32(oneTooMany, 2);
    ChartFileBytes::Put32(oneTooMany, 40);
    const Case cases[] = {
        {"count of two thousand million", kRowTable, end, hugeCount},
        {"negative count", kRowTable, end, negativeCount},
        {"count beyond the file", kRowTable, end, oneTooMany},
        {"slot beyond the file", kRowTable, end + 1000, ""},
        {"negative slot", kRowTable, -8, ""},
        {"slot inside the last bytes", kRowTable, end - 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so neither tails nor slots carry over from the case
        // before.
        ChartFileBytes damaged = file;
        damaged.Raw(c.tail).SetSlot(c.slot, c.offset);
        const std::string path = damaged.WriteTo(folder / "d.cht");
        ChartDocHeader header(path.c_str(), true);
        // A damaged table does not make the open fail; it is merely absent, and the other tables
        // stay usable.
        EXPECT_EQ(header.Table(c.slot), nullptr);
        ASSERT_NE(header.Table(kColumnTable), nullptr); // the undamaged table is there
        EXPECT_EQ(header.Table(kColumnTable)->Get(0), 44);
    }
}

TEST_F(ChartDocHeaderTest, TablesAreRewrittenInPlaceUnlessTheyGrow)
{
    ChartDocHeader header;
    const std::string path = header.Path();
    header.NewTable(kRowTable, 3);
    ASSERT_TRUE(header.FlushChart(true));
    // Reads the row table's offset from the file rather than from the header object, so it shows
    // the state of the last flush. The slots start at byte 8, after magic and version.
    auto slot = [&] {
        const std::string bytes = ReadFileBytes(path);
        std::int32_t v = 0;
        std::memcpy(&v, bytes.data() + 8 + 4 * kRowTable, 4);
        return v;
    };
    const std::int32_t first = slot();
    EXPECT_EQ(first, 40);
    // Takes one entry away, leaving two. The table now needs 4 + 2 * 4 = 12 of its 16 bytes and
    // keeps its place.
    header.ShrinkTable(kRowTable, 1);
    ASSERT_TRUE(header.FlushChart(true));
    EXPECT_EQ(slot(), first);
    // Adds four entries to the remaining two. Six entries need 28 bytes, more than the old place
    // offers, so the table moves to the end.
    header.GrowTable(kRowTable, 4);
    ASSERT_TRUE(header.FlushChart(true));
    EXPECT_GT(slot(), first);
    // Header, the abandoned 16-byte table, then the new count and six entries: 84 bytes. The old
    // place is not reclaimed.
    EXPECT_EQ(ReadFileBytes(path).size(), 40u + 16 + 4 + 24);

    ChartDocHeader back(path.c_str());
    ASSERT_NE(back.Table(kRowTable), nullptr);
    EXPECT_EQ(back.Table(kRowTable)->Capacity(), 6);
}

TEST_F(ChartDocHeaderTest, TableEntriesInsertAndRemove)
{
    ChartDocHeader header;
    StreamTable* t = header.NewTable(kRowTable, 2);
    t->Set(5, 0);
    t->Set(9, 1);
    // The new entry is 0 and the later ones move up by one; removing index 1 afterwards closes the
    // gap again.
    header.InsertTableEntry(kRowTable, 0);
    EXPECT_EQ(header.Table(kRowTable)->Entries(), (std::vector<std::int32_t>{0, 5, 9}));
    header.RemoveTableEntry(kRowTable, 1);
    EXPECT_EQ(header.Table(kRowTable)->Entries(), (std::vector<std::int32_t>{0, 9}));
    // Indices outside the table are ignored by both calls, leaving the entries as they were.
    header.InsertTableEntry(kRowTable, -1);
    header.RemoveTableEntry(kRowTable, 7);
    EXPECT_EQ(header.Table(kRowTable)->Entries(), (std::vector<std::int32_t>{0, 9}));
    EXPECT_EQ(header.GrowTable(kFontTable, 3), nullptr); // absent stays absent
}

TEST_F(ChartDocHeaderTest, EntriesGoInPlaceOnlyWhenTheyFit)
{
    ChartDocHeader header;
    header.NewTable(kColumnTable, 3);
    GrowingThing a, b;
    a.value = 1;
    b.value = 2;
    ASSERT_EQ(header.PlaceEntry(kColumnTable, 0, Entry(1, Framed(a)), true), ChartDocHeader::Placement::Appended);
    // This object is stored after the first, so a longer first object written in place would run
    // into it.
    ASSERT_EQ(header.PlaceEntry(kColumnTable, 1, Entry(2, Framed(b)), true), ChartDocHeader::Placement::Appended);
    const std::int32_t at0 = header.Table(kColumnTable)->Get(0);
    a.value = 7; // same size: in place
    EXPECT_EQ(header.PlaceEntry(kColumnTable, 0, Entry(1, Framed(a)), false), ChartDocHeader::Placement::InPlace);
    EXPECT_EQ(header.Table(kColumnTable)->Get(0), at0);
    // Longer: to the end, and b is untouched.
    EXPECT_EQ(header.PlaceEntry(kColumnTable, 0, Entry(1, Framed(a) + "xxxx"), false),
              ChartDocHeader::Placement::Appended);
    EXPECT_GT(header.Table(kColumnTable)->Get(0), at0);
    // An index outside the table writes nothing and says so.
    EXPECT_EQ(header.PlaceEntry(kColumnTable, 3, "zz", false), ChartDocHeader::Placement::Failed);
    EXPECT_EQ(header.PlaceEntry(kColumnTable, -5, "zz", false), ChartDocHeader::Placement::Failed);
    EXPECT_FALSE(header.FlushChart(true)); // the failed write is the save's failure
    ASSERT_TRUE(header.SeekInputEntry(kColumnTable, 1));
    ipstream* is = header.GetInputStream(ChartFileInput::kSeekCurrent);
    EXPECT_EQ(is->readU16(), 2);
    GrowingThing readB;
    is->readObject(readB);
    EXPECT_EQ(readB.value, 2);
    // Entry 2 was never placed successfully. Its offset is still 0, which stands for no object.
    EXPECT_FALSE(header.SeekInputEntry(kColumnTable, 2)); // entry 0
    EXPECT_FALSE(header.SeekInputEntry(kColumnTable, 3)); // outside
    EXPECT_FALSE(header.SeekInputEntry(kRowTable, 0));    // no table
}

TEST_F(ChartDocHeaderTest, OlderShorterObjectRewrittenInItsCurrentFormMovesToTheEnd)
{
    // Two version-1 things stored one after the other by an older writer.
    ChartFileBytes file("CD20", 225);
    // The first entry takes 2 + 27 = 29 bytes from offset 40, so the second begins at 69. The
    // current form is four bytes longer because of extra, and written in place it would overwrite
    // the start of the second entry.
    const std::int32_t first = file.Size();
    file.Raw(Entry(1, VersionOneThing(10)));
    const std::int32_t second = file.Size();
    file.Raw(Entry(2, VersionOneThing(20)));
    file.Table(kColumnTable, {first, second});
    std::string working;
    {
        ChartDocHeader header(file.WriteTo(folder / "v1.cht").c_str());
        working = header.Path();
        GrowingThing current;
        current.value = 11;
        current.extra = 99;
        // Its room is not known from a read: the container measures the stored object.
        EXPECT_EQ(header.PlaceEntry(kColumnTable, 0, Entry(1, Framed(current)), false),
                  ChartDocHeader::Placement::Appended);
        EXPECT_TRUE(header.FlushChart(true));
    }
    ChartDocHeader back(working.c_str());
    for (int i : {0, 1}) {
        ASSERT_TRUE(back.SeekInputEntry(kColumnTable, i));
        ipstream* is = back.GetInputStream(ChartFileInput::kSeekCurrent);
        EXPECT_EQ(is->readU16(), i + 1);
        GrowingThing thing;
        is->readObject(thing);
        // Entry 0 comes back in its new form, while entry 1 is still version 1 and therefore reads
        // extra as 0.
        EXPECT_EQ(thing.value, i == 0 ? 11 : 20);
        EXPECT_EQ(thing.extra, i == 0 ? 99 : 0);
    }
}

TEST_F(ChartDocHeaderTest, FailedWritesAreReportedAndNoSaveSucceeds)
{
    ChartDocHeader header;
    header.NewTable(kColumnTable, 2);
    ASSERT_TRUE(header.FlushChart(true));
    opstream* os = header.GetOutputStream(ChartFileInput::kSeekCurrent);
    // The number identifies the save now writing to this stream, to be asked about later with
    // SaveSucceeded. A stream that is not the header's own yields 0.
    const std::uint64_t save = header.SaveWritingTo(*os);
    EXPECT_NE(save, 0u);
    std::ostringstream elsewhere;
    opstream other(elsewhere);
    EXPECT_EQ(header.SaveWritingTo(other), 0u);

    // The file may not grow past its size: every further byte fails.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Passing the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that the container can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit cap = old;
    // Lowers the soft limit alone; the hard limit stays, so the old value can be restored
    // afterwards. The limit holds for the whole process, not just for this file.
    cap.rlim_cur = static_cast<rlim_t>(fs::file_size(header.Path()));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cap), 0);
    const std::string big(1 << 16, 'x');
    EXPECT_EQ(header.PlaceEntry(kColumnTable, 0, big, true), ChartDocHeader::Placement::Failed);
    const bool flushed = header.FlushChart(true);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(flushed);
    EXPECT_FALSE(header.SaveSucceeded(save));
    // The failed placement must leave the entry at 0 rather than pointing at bytes that were not
    // written.
    EXPECT_EQ(header.Table(kColumnTable)->Get(0), 0);

    // The next save, written completely, succeeds; numbers of other files never do.
    os = header.GetOutputStream(ChartFileInput::kSeekCurrent);
    const std::uint64_t next = header.SaveWritingTo(*os);
    EXPECT_EQ(header.PlaceEntry(kColumnTable, 1, "ok", true), ChartDocHeader::Placement::Appended);
    EXPECT_TRUE(header.FlushChart(true));
    // A later success does not redeem the earlier save: its number still answers false.
    EXPECT_TRUE(header.SaveSucceeded(next));
    EXPECT_FALSE(header.SaveSucceeded(save));
    ChartDocHeader another;
    EXPECT_FALSE(another.SaveSucceeded(next));
}

namespace {

// The texts of the chart file's failures, as the user reads them.
TEST(ChartFileMessages, EveryFailureOfTheContainerReadsAsItsTextSays)
{
    const std::pair<int, const char*> texts[] = {
        {31515, "This does not seem to be a Grallix file."},
        {31521, "Unable to open this chart file. Perhaps this\nfile was erased or moved since the last use."},
        {31527, "The bug Tamsel found awakens from its sleep!\nThe input stream didn't init properly."},
        {31528, "The chart file couldn't be opened.\nInitialization of streams failed.\n\nMore than likely, the SHARE "
                "feature is\nnot enabled on your system."},
        {31538, "This chart was created with a newer version of\nVorlin Grallix, and can't be read.\n\nPlease contact "
                "your site administrator\nfor the latest version of Vorlin Grallix."},
        {32507, "Chart file write error."},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(LoadResourceString(id).value_or("<none>"), text) << id;
}

} // namespace
