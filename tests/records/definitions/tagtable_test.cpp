/*
 * Fixes the stored form of a tag table and the behaviour of its lookup, cursor and copy.
 * SampleTable supplies a filled table, while the older versions are read from bytes laid down with
 * StoredBytes. In version 7 an entry is tag, name, type, mask, sub-column count, the sub-columns
 * and a title word. What survives depends on the path: the stream keeps title but drops the
 * truncation settings, whereas Clone keeps those and drops title. Counts and widths are 16-bit
 * words, so a value that does not fit must fail the write.
 */
#include "records/definitions/tagtable.h"

#include "storedbytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::unique_ptr<TagEntry> Entry(const char* tag, const char* name, std::int32_t type = TagEntry::kGeneric)
{
    auto entry = std::make_unique<TagEntry>();
    entry->tag = tag;
    entry->name = name;
    entry->type = type;
    return entry;
}

// A table with a plain entry and a table-type entry whose planning fields all differ from
// their defaults.
std::unique_ptr<TagTable> SampleTable()
{
    auto table = std::make_unique<TagTable>();
    table->AddEntry(Entry("PI", "Patent Number", TagEntry::kNumeric));
    auto ct = Entry("CT", "Citations", TagEntry::kTable);
    // The three calls differ in what they leave out: the first omits the third value, which is
    // then 0, and the last omits the width as well, which is then -1.
    ct->AddSubColumn("Patent No", 10);
    ct->AddSubColumn("Date", 8, 3);
    ct->AddSubColumn("Cited By");
    ct->subColumnMask = 0x5;
    ct->title = true;
    ct->inChart = false;
    ct->defaultColumn = true;
    ct->width = 40;
    ct->truncMode = TagEntry::kTruncWords;
    ct->truncCount = 20;
    table->AddEntry(std::move(ct));
    return table;
}

std::unique_ptr<TagTable> Load(const std::string& bytes)
{
    auto table = std::make_unique<TagTable>();
    LoadObject(bytes, *table);
    return table;
}

} // namespace

TEST(TagTable, RoundTripKeepsStoredFieldsAndResetsPlanningFields)
{
    auto table = SampleTable();
    TagTable back;
    LoadObject(StoreObject(*table), back);

    ASSERT_EQ(back.Count(), 2u);
    const TagEntry* pi = back.Entries()[0].get();
    EXPECT_EQ(pi->tag, "PI");
    EXPECT_EQ(pi->name, "Patent Number");
    EXPECT_EQ(pi->type, TagEntry::kNumeric);
    EXPECT_TRUE(pi->subColumns.empty());
    EXPECT_FALSE(pi->title);

    const TagEntry* ct = back.Entries()[1].get();
    EXPECT_EQ(ct->tag, "CT");
    EXPECT_EQ(ct->type, TagEntry::kTable);
    EXPECT_EQ(ct->subColumnMask, 0x5);
    EXPECT_TRUE(ct->title);
    ASSERT_EQ(ct->subColumns.size(), 3u);
    EXPECT_EQ(ct->subColumns[0]->name, "Patent No");
    EXPECT_EQ(ct->subColumns[0]->width, 10);
    EXPECT_EQ(ct->subColumns[1]->name, "Date");
    EXPECT_EQ(ct->subColumns[1]->width, 8);
    EXPECT_EQ(ct->subColumns[1]->thirdValue, 3);
    // Planning fields are not stored: an entry from a chart file is in the chart, width -1.
    EXPECT_TRUE(ct->inChart);
    EXPECT_FALSE(ct->defaultColumn);
    EXPECT_EQ(ct->width, -1);
    EXPECT_EQ(ct->truncMode, TagEntry::kTruncDefault);
    EXPECT_EQ(ct->truncCount, 0);
}

TEST(TagTable, StoredBytesOfVersion7)
{
    TagTable table;
    auto entry = Entry("CT", "Cit", TagEntry::kTable);
    entry->AddSubColumn("D");
    entry->subColumnMask = 1;
    entry->title = true;
    table.AddEntry(std::move(entry));

    // The width that was left out is -1 in memory and 0xFFFF here, followed by the third value 0.
    // The 6 is kTable, the two words after it are the mask and the sub-column count, and the last
    // word before the end is title as 1.
    const std::string expected = StoredBytes()
        .Begin("TagTable", 7)
        .U16(1)
        .Str("CT").Str("Cit").U16(6).U16(1).U16(1)
        .Str("D").U16(0xFFFF).U16(0)
        .U16(1)
        .End()
        .bytes;
    EXPECT_EQ(StoreObject(table), expected);
}

TEST(TagTable, SubColumnWidthWithoutValueReadsBackAsMinusOne)
{
    // Written as 0xFFFF, as it always was; read back it is "none given" again, not 65535.
    const std::string bytes = StoredBytes()
        .Begin("TagTable", 7)
        .U16(1)
        .Str("CT").Str("Cit").U16(6).U16(3).U16(2)
        .Str("A").U16(0xFFFF).U16(0)
        .Str("B").U16(300).U16(0)
        .U16(0)
        .End()
        .bytes;
    auto table = Load(bytes);
    ASSERT_EQ(table->Count(), 1u);
    const auto& subs = table->Entries()[0]->subColumns;
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0]->width, -1);
    EXPECT_EQ(subs[1]->width, 300);
}

TEST(TagTable, SubColumnWidthsReadBackAsStored)
{
    // An older file's wide columns: the words as they are, never negative.
    const std::string bytes = StoredBytes()
        .Begin("TagTable", 7)
        .U16(1)
        .Str("CT").Str("Cit").U16(6).U16(3).U16(3)
        .Str("A").U16(40000).U16(0)
        .Str("B").U16(65534).U16(0)
        .Str("C").U16(32768).U16(0)
        .U16(0)
        .End()
        .bytes;
    auto table = Load(bytes);
    const auto& subs = table->Entries()[0]->subColumns;
    ASSERT_EQ(subs.size(), 3u);
    // Read as signed 16-bit words, these would be -25536, -2 and -32768.
    EXPECT_EQ(subs[0]->width, 40000);
    EXPECT_EQ(subs[1]->width, 65534);
    EXPECT_EQ(subs[2]->width, 32768);

    // The range that may be written: -1 for no width, and 0 to 65534 as they are. 32767 and 40000
    // lie on either side of the sign bit.
    for (std::int32_t width : {-1, 0, 32767, 40000, 65534}) {
        TagTable written;
        written.AddEntry(Entry("T", "N"))->AddSubColumn("S", width);
        auto back = Load(StoreObject(written));
        EXPECT_EQ(back->Entries()[0]->subColumns[0]->width, width) << width;
    }
}

TEST(TagTable, SubColumnWidthTheWordCannotHoldIsRefused)
{
    // Cut to 16 bits, -7 would be stored as 65529 and 70000 as 4464. 65535 would fit, but its word
    // is the mark for no width, so it would come back as -1.
    for (std::int32_t width : {-7, 65535, 70000}) {
        TagTable table;
        table.AddEntry(Entry("T", "N"))->AddSubColumn("S", width);
        std::ostringstream out;
        opstream os(out);
        EXPECT_THROW(os.writeObject(table), XStreamError) << width;
        EXPECT_TRUE(os.fail()) << width;
    }
}

TEST(TagTable, Version4ReadsTruncationLetters)
{
    struct Case {
        std::string truncation; // bytes after the mask
        std::int32_t mode;
        std::int32_t count;
    };
    // W and L are followed by a count word, N and the unknown X are not. Reading a count after N
    // would swallow the sub-column count and shift the rest of the object.
    const Case cases[] = {
        {StoredBytes().U8('W').U16(40).bytes, TagEntry::kTruncWords, 40},
        {StoredBytes().U8('L').U16(3).bytes, TagEntry::kTruncLines, 3},
        {StoredBytes().U8('N').bytes, TagEntry::kTruncNever, 0},
        {StoredBytes().U8('X').bytes, TagEntry::kTruncDefault, 0},
    };
    for (const Case& c : cases) {
        // The truncation bytes sit between the mask and the sub-column count, where version 7
        // stores nothing. There is no title word yet either.
        const std::string bytes = StoredBytes()
            .Begin("TagTable", 4)
            .U16(1)
            .Str("AB").Str("Abstract").U16(5).U16(0)
            .Append(c.truncation)
            .U16(0)
            .End()
            .bytes;
        auto table = Load(bytes);
        ASSERT_EQ(table->Count(), 1u);
        const TagEntry& entry = *table->Entries()[0];
        EXPECT_EQ(entry.tag, "AB");
        EXPECT_EQ(entry.type, TagEntry::kText);
        EXPECT_EQ(entry.truncMode, c.mode) << c.truncation;
        EXPECT_EQ(entry.truncCount, c.count) << c.truncation;
    }
}

TEST(TagTable, TitleWordOnlyCountsFromVersion7)
{
    struct Case {
        std::uint16_t version;
        bool hasTitleWord;
        bool title;
    };
    // Version 5 has no title word, version 6 has one that is read but not used, and version 7 uses
    // it. Without the read in version 6 the word would still stand in front of the end of the
    // object.
    const Case cases[] = {{5, false, false}, {6, true, false}, {7, true, true}};
    for (const Case& c : cases) {
        StoredBytes b;
        b.Begin("TagTable", c.version).U16(1).Str("TI").Str("Title").U16(0).U16(0).U16(0);
        if (c.hasTitleWord)
            b.U16(1);
        auto table = Load(b.End().bytes);
        ASSERT_EQ(table->Count(), 1u) << c.version;
        EXPECT_EQ(table->Entries()[0]->title, c.title) << c.version;
    }
}

TEST(TagTable, VersionsBefore3HaveAnEmptyBody)
{
    TagTable table;
    // The entry put in beforehand shows that reading empties the table even when the body brings
    // nothing.
    table.AddEntry(Entry("OLD", "Kept before"));
    LoadObject(StoredBytes().Begin("TagTable", 2).End().bytes, table);
    EXPECT_EQ(table.Count(), 0u);
}

TEST(TagTable, NewerVersionIsRefused)
{
    TagTable table;
    EXPECT_THROW(LoadObject(StoredBytes().Begin("TagTable", 8).U16(0).End().bytes, table), XStreamError);
}

TEST(TagTable, VersionZeroIsRefused)
{
    // Version 0 is refused although version 2 with the same empty body is accepted, so the version
    // itself is checked.
    TagTable table;
    EXPECT_THROW(LoadObject(StoredBytes().Begin("TagTable", 0).End().bytes, table), XStreamError);
}

TEST(TagTable, CountsThatDoNotFitAreRefusedAtWrite)
{
    // 65536 is one more than a count word holds and would be stored as 0. The two tables break the
    // entry count and the sub-column count separately.
    TagTable manyEntries;
    for (int i = 0; i < 0x10000; ++i)
        manyEntries.AddEntry(Entry("T", "N"));
    TagTable manySubColumns;
    TagEntry* entry = manySubColumns.AddEntry(Entry("CT", "Citations", TagEntry::kTable));
    for (int i = 0; i < 0x10000; ++i)
        entry->AddSubColumn("S");
    for (const TagTable* table : {&manyEntries, &manySubColumns}) {
        std::ostringstream out;
        opstream os(out);
        EXPECT_THROW(os.writeObject(*table), XStreamError);
        EXPECT_TRUE(os.fail());
    }
}

TEST(TagTable, TruncatedInputRaisesStreamError)
{
    const std::string bytes = StoreObject(*SampleTable());
    // All strict prefixes must throw, from the empty input up to the one that lacks a single byte.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        TagTable table;
        EXPECT_THROW(LoadObject(bytes.substr(0, cut), table), XStreamError) << cut;
    }
}

TEST(TagTable, CountsBeyondTheInputRaiseStreamError)
{
    // The counts promise 65535 entries and 40000 sub-columns, but the data stops at once or after
    // one more word. Reading must end in an error there instead of filling the table with empty
    // elements.
    const std::string entries = StoredBytes().Begin("TagTable", 7).U16(0xFFFF).End().bytes;
    const std::string subColumns = StoredBytes()
        .Begin("TagTable", 7).U16(1).Str("T").Str("N").U16(6).U16(0).U16(40000).U16(0).End().bytes;
    for (const std::string& bytes : {entries, subColumns}) {
        TagTable table;
        EXPECT_THROW(LoadObject(bytes, table), XStreamError);
    }
}

TEST(TagTable, FindByTagIsExactAndTakesTheFirst)
{
    TagTable table;
    TagEntry* first = table.AddEntry(Entry("PI", "First"));
    table.AddEntry(Entry("PI", "Second"));
    TagEntry* ab = table.AddEntry(Entry("AB", "Abstract"));

    // The table accepts duplicate tags; the earlier entry hides the later one, so the order of
    // adding matters.
    EXPECT_EQ(table.FindByTag("PI"), first);
    EXPECT_EQ(table.FindByTag(std::string("AB")), ab);
    EXPECT_EQ(table.FindByTag("pi"), nullptr);
    EXPECT_EQ(table.FindByTag("P"), nullptr);
    EXPECT_EQ(table.FindByTag(static_cast<const char*>(nullptr)), nullptr);
    const TagTable& constTable = table;
    EXPECT_EQ(constTable.FindByTag("AB"), ab);
}

TEST(TagTable, AddEntryIgnoresNull)
{
    TagTable table;
    // A null entry is dropped and answered with null, so code that walks the table meets no empty
    // slots from this path.
    EXPECT_EQ(table.AddEntry(nullptr), nullptr);
    EXPECT_EQ(table.Count(), 0u);
}

TEST(TagTable, CursorWalksInOrder)
{
    TagTable empty;
    EXPECT_EQ(empty.FirstEntry(), nullptr);
    EXPECT_EQ(empty.NextEntry(), nullptr);

    auto table = SampleTable();
    EXPECT_EQ(table->FirstEntry()->tag, "PI");
    EXPECT_EQ(table->NextEntry()->tag, "CT");
    // Null marks the end of the walk, and FirstEntry starts it again from the first entry.
    EXPECT_EQ(table->NextEntry(), nullptr);
    EXPECT_EQ(table->FirstEntry()->tag, "PI");
}

TEST(TagTable, CloneCopiesEntriesDeeplyWithPlanningDefaults)
{
    auto table = SampleTable();
    // Puts the cursor on PI before the copy is made. If Clone walked the source with this same
    // cursor, the next call would not give CT.
    EXPECT_EQ(table->FirstEntry()->tag, "PI");
    auto copy = table->Clone();
    // The source's walk goes on where it was.
    EXPECT_EQ(table->NextEntry()->tag, "CT");

    ASSERT_EQ(copy->Count(), 2u);
    TagEntry* ct = copy->FindByTag("CT");
    ASSERT_NE(ct, nullptr);
    EXPECT_NE(ct, table->FindByTag("CT"));
    EXPECT_EQ(ct->name, "Citations");
    EXPECT_EQ(ct->type, TagEntry::kTable);
    EXPECT_EQ(ct->subColumnMask, 0x5);
    EXPECT_EQ(ct->truncMode, TagEntry::kTruncWords);
    EXPECT_EQ(ct->truncCount, 20);
    ASSERT_EQ(ct->subColumns.size(), 3u);
    EXPECT_EQ(ct->subColumns[1]->name, "Date");
    EXPECT_EQ(ct->subColumns[1]->width, 8);
    EXPECT_EQ(ct->subColumns[1]->thirdValue, 3);
    EXPECT_EQ(ct->subColumns[2]->width, -1);
    EXPECT_TRUE(ct->inChart);
    EXPECT_FALSE(ct->title);
    EXPECT_FALSE(ct->defaultColumn);
    EXPECT_EQ(ct->width, -1);

    // With the source destroyed, ct must still reach its sub-columns, which shows that the copy
    // owns them.
    table.reset();
    EXPECT_EQ(ct->subColumns[0]->name, "Patent No");
}

TEST(TagTable, StreamOperatorsWriteAnObject)
{
    auto table = SampleTable();
    std::ostringstream out;
    opstream os(out);
    os << *table;
    // The operator adds nothing of its own: the bytes equal those of StoreObject, and they have
    // reached out while os is still alive.
    EXPECT_EQ(out.str(), StoreObject(*table));

    std::istringstream in(out.str());
    ipstream is(in);
    TagTable back;
    is >> back;
    EXPECT_EQ(back.Count(), 2u);
}
