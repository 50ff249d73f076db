#include "chart/cells/chartcell.h"
#include "chart/model/chartmodelhost.h"
#include "chart/sections/sectionentries.h"
#include "platform/xgrallixexception.h"
#include "records/document/recordstreamables.h"
#include "allocationprobe.h"
#include "chartmodeltesting.h"
#include "samplechart.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

class ChartSectionsTest : public ChartModelTest {
protected:
    void SetUp() override
    {
        ChartModelTest::SetUp();
        RegisterRecordStreamables();
    }
};

// Writes the sample chart into a new working copy; its path.
std::string WriteSample(SampleChart& chart)
{
    ChartDocHeader header;
    EXPECT_TRUE(chart.WriteAll(header));
    for (int n = 1; n <= chart.images.Count(); ++n)
        EXPECT_TRUE(chart.images.GetImage(n)->IsStored()); // the save succeeded
    chart.owner.file = nullptr;
    return header.Path();
}

std::int32_t Word32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

// Where each stored object of a written file lies, so that a damaged copy tells which
// objects it left alone: an object's bytes reach to the next thing stored after them, and it
// depends on the header slot and the table that lead to it.
class FileMap {
public:
    explicit FileMap(const std::string& bytes) : size_(static_cast<std::int64_t>(bytes.size()))
    {
        std::set<std::int64_t> starts{kChartHeaderSize, size_};
        for (int t = 0; t < kChartTableCount; ++t) {
            const std::int32_t offset = Word32(bytes, 8 + 4 * static_cast<std::size_t>(t));
            if (offset == 0)
                continue;
            const std::int32_t count = Word32(bytes, static_cast<std::size_t>(offset));
            tables_[t] = {offset, offset + 4 + 4 * static_cast<std::int64_t>(count)};
            starts.insert(offset);
            for (int i = 0; i < count; ++i) {
                const std::int32_t entry = Word32(bytes, static_cast<std::size_t>(offset) + 4 + 4 * static_cast<std::size_t>(i));
                if (entry != 0) {
                    entries_[{t, i}] = entry;
                    starts.insert(entry);
                }
            }
        }
        for (auto& [key, start] : entries_)
            ends_[key] = *starts.upper_bound(start);
    }
    void AddStart(std::int64_t start) { extra_.insert(start); Recompute(); }

    // The fingerprint keys and the table entry each stands for.
    static std::pair<int, int> EntryOf(const std::string& key)
    {
        static const std::map<std::string, std::pair<int, int>> document = {
            {"title", {kDocumentTable, 1}}, {"counter", {kDocumentTable, 2}},
            {"page", {kDocumentTable, 4}},  {"dates", {kDocumentTable, 5}}};
        if (auto it = document.find(key); it != document.end())
            return it->second;
        static const std::map<std::string, int> tables = {{"row", kRowTable},      {"column", kColumnTable},
                                                          {"font", kFontTable},    {"database", kDatabaseTable},
                                                          {"record", kRecordTable}, {"image", kImageTable}};
        const std::size_t slash = key.find('/');
        return {tables.at(key.substr(0, slash)), std::stoi(key.substr(slash + 1))};
    }

    // Whether everything the object depends on lies in [0, length) and outside changed.
    bool Intact(const std::string& key, std::int64_t length, const std::set<std::int64_t>& changed) const
    {
        const auto [table, index] = EntryOf(key);
        const auto entry = entries_.find({table, index});
        if (entry == entries_.end())
            return false;
        const std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {
            {0, kChartHeaderSize}, tables_.at(table), {entry->second, ends_.at({table, index})}};
        for (const auto& [from, to] : ranges) {
            if (to > length)
                return false;
            auto hit = changed.lower_bound(from);
            if (hit != changed.end() && *hit < to)
                return false;
        }
        return true;
    }

private:
    void Recompute()
    {
        std::set<std::int64_t> starts{kChartHeaderSize, size_};
        for (const auto& [t, range] : tables_)
            starts.insert(range.first);
        for (const auto& [key, start] : entries_)
            starts.insert(start);
        starts.insert(extra_.begin(), extra_.end());
        for (auto& [key, start] : entries_)
            ends_[key] = *starts.upper_bound(start);
    }

    std::int64_t size_;
    std::map<int, std::pair<std::int64_t, std::int64_t>> tables_;
    std::map<std::pair<int, int>, std::int64_t> entries_;
    std::map<std::pair<int, int>, std::int64_t> ends_;
    std::set<std::int64_t> extra_;
};

// Reads a damaged copy: refused only with the container's messages, and then only when the
// header itself was damaged; otherwise every object the damage left alone reads as written.
// Nothing may allocate more than the file and the streams' own buffers.
void CheckDamagedCopy(const std::string& damaged, std::int64_t length, const std::set<std::int64_t>& changed,
                      const FileMap& map, const std::map<std::string, std::string>& expected,
                      const std::string& path, const std::string& what)
{
    // A new file each time: a file truncated and written again is flushed to disk at once.
    std::filesystem::remove(path);
    WriteFileBytes(path, damaged);
    const bool headerDamaged = length < kChartHeaderSize
        || (!changed.empty() && *changed.begin() < kChartHeaderSize);
    AllocationProbe probe;
    try {
        ChartDocHeader header(path.c_str(), true);
        if (header.IsOldVersion()) {
            EXPECT_TRUE(headerDamaged) << what; // refused by the load as an old chart
            return;
        }
        const std::map<std::string, std::string> read = ReadFingerprints(header);
        for (const auto& [key, value] : expected) {
            if (!map.Intact(key, length, changed))
                continue;
            const auto it = read.find(key);
            ASSERT_NE(it, read.end()) << what << ": " << key << " lost";
            EXPECT_EQ(it->second, value) << what << ": " << key;
        }
    } catch (const XGrallixException& e) {
        EXPECT_TRUE(headerDamaged) << what << ": refused with " << e.MessageId();
        EXPECT_TRUE(e.MessageId() == 31515 || e.MessageId() == 31538) << what << ": " << e.MessageId();
    }
    // The streams' buffers are the fixed part; nothing grows with what a damaged count says.
    EXPECT_LE(probe.Largest(), damaged.size() + 16384) << what;
}

// A sample chart written once, and its damaged copies checked against it.
class DamageRun {
public:
    DamageRun(SampleChart& chart, std::string path)
        : bytes_(ReadFileBytes(WriteSample(chart))), map_(bytes_), expected_(ExpectedFingerprints(chart)),
          path_(std::move(path))
    {
        map_.AddStart(chart.images.GetImage(1)->StoredOffset());
    }
    const std::string& Bytes() const { return bytes_; }
    void Check(const std::string& damaged, std::int64_t length, const std::set<std::int64_t>& changed,
               const std::string& what) const
    {
        CheckDamagedCopy(damaged, length, changed, map_, expected_, path_, what);
    }

private:
    std::string bytes_;
    FileMap map_;
    std::map<std::string, std::string> expected_;
    std::string path_;
};

} // namespace

TEST_F(ChartSectionsTest, EverySectionReadsBackWhatWasWritten)
{
    SampleChart chart;
    chart.AddPicture(70, 30);
    const std::string path = WriteSample(chart);
    ChartDocHeader header(path.c_str());
    EXPECT_EQ(header.Path(), path);
    EXPECT_EQ(ReadFingerprints(header), ExpectedFingerprints(chart));
    EXPECT_EQ(ReadFirstString(header), std::nullopt); // written null by the builders

    // Whole lists as the loader reads them.
    ColumnList columns;
    ASSERT_TRUE(ReadColumns(header, columns));
    EXPECT_EQ(columns.Count(), 3);
    FontList fonts(false);
    ASSERT_TRUE(ReadFonts(header, fonts));
    EXPECT_EQ(fonts.Count(), chart.fonts.Count());
    EXPECT_FALSE(fonts.IsModified());
    DBInfoList databases;
    ASSERT_TRUE(ReadDatabases(header, databases));
    EXPECT_STREQ(databases.GetAt(0)->GetDBCode(), "WPIDS");
    EXPECT_EQ(GetRowCount(header), 4);
    StoredRow row = ReadRow(header, 2);
    ASSERT_NE(row.row, nullptr);
    EXPECT_EQ(row.word, 3);
    EXPECT_TRUE(row.complete);

    // The picture comes back from the file once its save succeeded.
    SampleImageOwner owner;
    owner.file = &header;
    ImageRefList images(&owner);
    ASSERT_TRUE(ReadImages(header, images));
    ImageReference* image = images.GetImage(1);
    ASSERT_TRUE(image->LoadFromChartFile(&header)) << image->LastError();
    EXPECT_EQ(image->Pixels().width(), 96);
}

TEST_F(ChartSectionsTest, DocumentSectionPlacesItsEntries)
{
    SampleChart chart;
    const std::string path = WriteSample(chart);
    ChartDocHeader header(path.c_str());
    const StreamTable* doc = header.Table(kDocumentTable);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Capacity(), 7);
    EXPECT_EQ(doc->Get(3), 0);
    EXPECT_EQ(doc->Get(6), 0);
    const std::int32_t title = doc->Get(kTitleEntry);
    ASSERT_EQ(ReadChartTitle(header), "Untitled");

    // Shorter or as long: in place; longer: appended, and the entry moves.
    EXPECT_FALSE(WriteChartTitle(header, "Patents", false));
    EXPECT_EQ(header.Table(kDocumentTable)->Get(kTitleEntry), title);
    EXPECT_TRUE(WriteChartTitle(header, "Patents of the year", true));
    EXPECT_NE(header.Table(kDocumentTable)->Get(kTitleEntry), title);
    // Told it did not grow, a longer title still never runs over what follows.
    const std::int32_t moved = header.Table(kDocumentTable)->Get(kTitleEntry);
    EXPECT_TRUE(WriteChartTitle(header, "Patents of the year and of the one before", false));
    EXPECT_NE(header.Table(kDocumentTable)->Get(kTitleEntry), moved);
    ASSERT_TRUE(WriteUserColumnCounter(header, 9));
    DateTime saved;
    saved.SetDate(1, 2, 2025);
    const std::int32_t dates = header.Table(kDocumentTable)->Get(kDatesEntry);
    ASSERT_TRUE(ReadChartDates(header).created);
    ASSERT_TRUE(WriteChartDates(header, &chart.created, &saved, nullptr));
    EXPECT_EQ(header.Table(kDocumentTable)->Get(kDatesEntry), dates);
    ASSERT_TRUE(header.FlushChart(true));

    ChartDocHeader back(path.c_str());
    EXPECT_EQ(ReadChartTitle(back), "Patents of the year and of the one before");
    EXPECT_EQ(ReadUserColumnCounter(back), 9);
    ChartDates read = ReadChartDates(back);
    ASSERT_TRUE(read.saved);
    std::string iso;
    read.saved->FormatIsoDate(iso);
    EXPECT_EQ(iso, "2025-02-01");
    ASSERT_TRUE(ReadCreationDate(back));
    auto page = ReadPageSetup(back);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->scalePercent, 80);
    EXPECT_EQ(page->growth, 0);
}

TEST_F(ChartSectionsTest, RecordsAreAppendedAndBoundedByTheirTable)
{
    SampleChart chart;
    const std::string path = WriteSample(chart);
    ChartDocHeader header(path.c_str());
    TagDoc record;
    record.SetAccession("NEW");
    EXPECT_FALSE(WriteRecord(header, &record, 4)); // the table's capacity
    EXPECT_FALSE(WriteRecord(header, &record, -1));
    const std::int32_t before = header.Table(kRecordTable)->Get(1);
    EXPECT_TRUE(WriteRecord(header, &record, 1));
    EXPECT_GT(header.Table(kRecordTable)->Get(1), before);
    ASSERT_TRUE(header.FlushChart(true));
    EXPECT_STREQ(ReadRecord(header, 1)->GetAccession(), "NEW");
    EXPECT_EQ(ReadRecord(header, 4), nullptr);
    header.Table(kRecordTable)->Set(0, 2);
    EXPECT_EQ(ReadRecord(header, 2), nullptr);
    // A damaged record leaves the next one readable.
    header.Table(kRecordTable)->Set(header.Table(kRecordTable)->Get(0) + 3, 0);
    EXPECT_EQ(ReadRecord(header, 0), nullptr);
    ASSERT_NE(ReadRecord(header, 3), nullptr);
    EXPECT_STREQ(ReadRecord(header, 3)->GetAccession(), "AN-3");
}

TEST_F(ChartSectionsTest, RewrittenInPlaceAndAppendedObjectsLeaveTheOthersUnchanged)
{
    SampleChart chart;
    chart.AddPicture(40, 20);
    const std::string path = WriteSample(chart);
    std::map<std::string, std::string> expected = ExpectedFingerprints(chart);
    {
        ChartDocHeader header(path.c_str());
        ColumnList columns;
        ASSERT_TRUE(ReadColumns(header, columns));
        StoredRow row1 = ReadRow(header, 1);
        StoredRow row2 = ReadRow(header, 2);
        ASSERT_TRUE(row1.complete && row2.complete);
        const std::int32_t at1 = header.Table(kRowTable)->Get(1);
        const std::int32_t at2 = header.Table(kRowTable)->Get(2);
        const std::int32_t col = header.Table(kColumnTable)->Get(1);

        // Same size: in place.
        row1.row->SetStatus(3);
        EXPECT_FALSE(WriteRow(header, *row1.row, 1));
        EXPECT_EQ(header.Table(kRowTable)->Get(1), at1);
        columns.GetColumn(1)->SetWidth(444);
        EXPECT_FALSE(WriteColumn(header, *columns.GetColumn(1), 1));
        EXPECT_EQ(header.Table(kColumnTable)->Get(1), col);
        // Longer without a growth counter: still appended, not over row 3.
        row2.row->GetCell(0)->GetEntry(0)->SetText("a much longer text than the row had before it was edited");
        EXPECT_TRUE(WriteRow(header, *row2.row, 2));
        EXPECT_GT(header.Table(kRowTable)->Get(2), at2);
        ASSERT_TRUE(header.FlushChart(true));
        expected["row/1"] = RowFingerprint(*row1.row);
        expected["row/2"] = RowFingerprint(*row2.row);
        expected["column/1"] = ColumnFingerprint(*columns.GetColumn(1));
    }
    ChartDocHeader back(path.c_str());
    EXPECT_EQ(ReadFingerprints(back), expected);
}

TEST_F(ChartSectionsTest, AHeaderThatNoLongerFitsIsWrittenWithItsCellsAndHarmsNothing)
{
    SampleChart chart;
    const std::string path = WriteSample(chart);
    std::map<std::string, std::string> expected = ExpectedFingerprints(chart);
    {
        ChartDocHeader header(path.c_str());
        RowList rows;
        for (int i = 0; i < GetRowCount(header); ++i) {
            StoredRow stored = ReadRow(header, i);
            ASSERT_TRUE(stored.complete);
            rows.AddRow(std::move(stored.row));
        }
        // Row 1 changes its visibility: its header alone goes over the stored one (a text
        // changed in memory only stays out of the file). Row 2's header grows with a
        // publisher address: it cannot go over its stored cells.
        StoredRow stored1 = ReadRow(header, 1);
        ASSERT_TRUE(stored1.complete);
        stored1.row->SetVisible(false);
        rows.GetRow(1)->SetVisible(false);
        rows.GetRow(1)->GetCell(0)->GetEntry(0)->SetText("changed in memory only");
        rows.GetRow(1)->SetModified(true);
        const auto sizeBefore = std::filesystem::file_size(header.Path());
        rows.GetRow(2)->SetPublisherUrl("https://publisher.example/record/2");
        rows.GetRow(2)->SetModified(true);
        const std::int32_t at1 = header.Table(kRowTable)->Get(1);
        EXPECT_TRUE(WriteRows(header, rows, false, true));
        EXPECT_EQ(header.Table(kRowTable)->Get(1), at1);
        // Row 1's changed text is still to be written; row 2 went whole.
        EXPECT_TRUE(rows.GetRow(1)->IsModified());
        EXPECT_FALSE(rows.GetRow(2)->IsModified());
        // The stream is sound after the refused header: later writes still land.
        rows.GetRow(3)->SetStatus(2);
        rows.GetRow(3)->SetModified(true);
        EXPECT_TRUE(WriteRows(header, rows, false, true));
        ASSERT_TRUE(header.FlushChart(true));
        EXPECT_GT(std::filesystem::file_size(header.Path()), sizeBefore); // row 2 appended
        expected["row/1"] = RowFingerprint(*stored1.row);
        for (int i : {2, 3})
            expected["row/" + std::to_string(i)] = RowFingerprint(*rows.GetRow(i));
    }
    ChartDocHeader back(path.c_str());
    EXPECT_EQ(ReadFingerprints(back), expected);
}

TEST_F(ChartSectionsTest, ManyHeadersWrittenTogetherLeaveEveryOtherByteAsItWas)
{
    // Enough rows that the headers span several of the passes they are written in.
    SampleChart chart(600, 12);
    const std::string path = WriteSample(chart);
    std::map<std::string, std::string> expected = ExpectedFingerprints(chart);
    std::string before;
    {
        ChartDocHeader header(path.c_str());
        RowList rows;
        for (int i = 0; i < GetRowCount(header); ++i) {
            StoredRow stored = ReadRow(header, i);
            ASSERT_TRUE(stored.complete);
            rows.AddRow(std::move(stored.row));
        }
        ASSERT_TRUE(header.FlushChart(true));
        before = ReadFileBytes(path);
        for (int i = 0; i < rows.Count(); i += (i % 7 == 0 ? 1 : 2)) {
            rows.GetRow(i)->SetGroupStart(true);
            rows.GetRow(i)->SetStatus(4);
            rows.GetRow(i)->SetModified(true);
            expected["row/" + std::to_string(i)] = RowFingerprint(*rows.GetRow(i));
        }
        EXPECT_TRUE(WriteRows(header, rows, false, true));
        for (int i = 0; i < rows.Count(); ++i)
            EXPECT_FALSE(rows.GetRow(i)->IsModified()) << i;
        ASSERT_TRUE(header.FlushChart(true));
    }
    // Nothing grew, and each changed byte belongs to a row's header.
    const std::string after = ReadFileBytes(path);
    ASSERT_EQ(after.size(), before.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        changed += after[i] != before[i];
    EXPECT_GT(changed, 0u);
    EXPECT_LT(changed, 600u * 8);
    ChartDocHeader back(path.c_str());
    EXPECT_EQ(ReadFingerprints(back), expected);
}

TEST_F(ChartSectionsTest, OnlyModifiedObjectsAreWrittenAndFlagsCleared)
{
    SampleChart chart;
    const std::string path = WriteSample(chart);
    ChartDocHeader header(path.c_str());
    const std::vector<std::int32_t> before = header.Table(kColumnTable)->Entries();
    const std::int64_t size = std::filesystem::file_size(path);
    chart.columns.GetColumn(1)->SetWidth(7);
    ASSERT_TRUE(chart.columns.GetColumn(1)->IsModified());
    ASSERT_TRUE(WriteColumns(header, chart.columns, false));
    EXPECT_FALSE(chart.columns.GetColumn(1)->IsModified());
    EXPECT_EQ(header.Table(kColumnTable)->Entries(), before);
    ASSERT_TRUE(header.FlushChart(true));
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(size)); // nothing appended

    // A font table absent from an old file is made with every font.
    ChartDocHeader fresh;
    EXPECT_TRUE(WriteFonts(fresh, chart.fonts, false));
    ASSERT_NE(fresh.Table(kFontTable), nullptr);
    EXPECT_EQ(fresh.Table(kFontTable)->Capacity(), chart.fonts.Count());
    EXPECT_NE(fresh.Table(kFontTable)->Get(1), 0);
}

TEST_F(ChartSectionsTest, DamagedFileReadsItsUndamagedObjectsOrIsRefused)
{
    SampleChart chart(2, 2);
    chart.AddPicture(32, 8);
    const DamageRun run(chart, (folder_ / "damaged.cht").string());
    const std::string& bytes = run.Bytes();
    const auto size = static_cast<std::int64_t>(bytes.size());

    for (std::int64_t cut = 0; cut <= size; ++cut)
        run.Check(bytes.substr(0, static_cast<std::size_t>(cut)), cut, {}, "cut at " + std::to_string(cut));
    for (std::int64_t at = 0; at < size; ++at) {
        std::string changed = bytes;
        changed[static_cast<std::size_t>(at)] = static_cast<char>(~changed[static_cast<std::size_t>(at)]);
        run.Check(changed, size, {at}, "byte " + std::to_string(at));
    }
}

TEST_F(ChartSectionsTest, ManyRandomDamagesNeverCrashOrLoseWhatTheyMissed)
{
    SampleChart chart(3, 3);
    chart.AddPicture(32, 8);
    const DamageRun damage(chart, (folder_ / "damaged.cht").string());
    const std::string& bytes = damage.Bytes();
    std::mt19937 random(20261219);
    for (int run = 0; run < 3000; ++run) {
        std::string changed = bytes;
        std::set<std::int64_t> at;
        const int count = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < count; ++i) {
            const auto where = static_cast<std::int64_t>(random() % bytes.size());
            at.insert(where);
            changed[static_cast<std::size_t>(where)] = static_cast<char>(random());
        }
        // A value equal to the old one is no damage; it does no harm to count it as one.
        damage.Check(changed, static_cast<std::int64_t>(changed.size()), at, "run " + std::to_string(run));
    }
}
