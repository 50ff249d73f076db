/*
 * Tests a database definition, made up of texts, a tag table and record layouts, and how it
 * survives storing, loading and copying. MakeDefinition builds a full sample, StoreObject and Load
 * take it through bytes, and StoredBytes composes older or broken streams by hand. Layout items
 * point into the tag table of their own definition, so a read or a copy has to link them again by
 * tag, and many checks follow those pointers. Input that can't be read must end in XStreamError.
 */
#include "records/definitions/dbinformation.h"

#include "records/dates/currentyear.h"
#include "records/definitions/definitionstreamables.h"

#include "storedbytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// Fixes the year that copyright texts get for the life of the object.
class FixedYear {
public:
    // SetCurrentYearSource returns the source it replaces, which is kept so that the destructor
    // can put it back. The lambda captures year by value because it is called after the
    // constructor has returned.
    explicit FixedYear(int year) : previous_(SetCurrentYearSource([year] { return year; })) {}
    ~FixedYear() { SetCurrentYearSource(previous_); }
    // A copy would restore the same previous source a second time, possibly while another object
    // still relies on its own year.
    FixedYear(const FixedYear&) = delete;
    FixedYear& operator=(const FixedYear&) = delete;

private:
    std::function<int()> previous_;
};

// Gives null a visible form, so that a comparison works on unset texts and a failure shows unset
// and empty as different things.
std::string Text(const char* text) { return text ? text : "<null>"; }

void AddTag(TagTable& table, const char* tag, const char* name)
{
    auto entry = std::make_unique<TagEntry>();
    entry->tag = tag;
    entry->name = name;
    table.AddEntry(std::move(entry));
}

// The item gets both the pointer found in the table, null if the tag is missing, and the tag as
// text. The text is what remains usable when the item has to be linked to another table.
void AddFieldItem(RecordDescription& layout, const TagTable& table, const char* tag)
{
    auto item = std::make_unique<RecordDescItem>();
    item->kind = RecordDescItem::kNormal;
    item->tagEntry = table.FindByTag(tag);
    item->tagName = tag;
    layout.AddItem(std::move(item));
}

// A definition as the loader builds it: texts, a tag table and two layouts whose items
// point into it (one item names a tag the table lacks).
std::unique_ptr<DBInformation> MakeDefinition()
{
    auto info = std::make_unique<DBInformation>();
    info->SetDBCode("PHAR");
    info->SetDBName("Pharma Projects");
    info->SetPubCode("PJB");
    info->SetPub("PJB Publications");
    // The years are written out without a placeholder, so the sample is the same whatever the
    // current year is.
    info->SetCopyright("Copyright 1980-2026 PJB");
    TagTable* tags = info->GetTagTable();
    AddTag(*tags, "TI", "Title");
    AddTag(*tags, "PI", "Patent Number");
    RecordDescription* full = info->AddRecordDescription();
    full->name = "Full";
    AddFieldItem(*full, *tags, "TI");
    AddFieldItem(*full, *tags, "PI");
    AddFieldItem(*full, *tags, "ZZ");
    RecordDescription* brief = info->AddRecordDescription();
    brief->name = "Brief";
    AddFieldItem(*brief, *tags, "TI");
    return info;
}

// Reads into a new object, so a value seen afterwards can't be left over from an earlier state.
// Bad input leaves through the exception that LoadObject raises.
std::unique_ptr<DBInformation> Load(const std::string& bytes)
{
    auto info = std::make_unique<DBInformation>();
    LoadObject(bytes, *info);
    return info;
}

// The body of an empty layout of version 7, framed.
std::string EmptyLayout()
{
    // The last of the three zeros is the item count: LayoutWithItem has 1 in that place and then
    // writes one item.
    return StoredBytes().Begin("RecordDescription", 7).Str("").Str("").U16(0).U16(0).U16(0).End().bytes;
}

std::string LayoutWithItem(const char* tag)
{
    // Starts like EmptyLayout but is named "L" and announces one item, so all that follows the 1
    // up to End belongs to that item. Its tag is stored as text; a reader has to look up the entry
    // itself.
    return StoredBytes()
        .Begin("RecordDescription", 7).Str("L").Str("").U16(0).U16(0).U16(1)
        .U16(4).Str(tag).U16(0).U16(1).U16(0).U16(0).U16(0).U16(1).Str(" ").Str("").Str("").Str("")
        .End().bytes;
}

std::string TagTableWith(const char* tag)
{
    // One entry, as the count in front says. The tag given here must equal the one passed to
    // LayoutWithItem if a test expects the two to be linked.
    return StoredBytes().Begin("TagTable", 7).U16(1).Str(tag).Str("Name").U16(0).U16(0).U16(0).U16(0).End().bytes;
}

} // namespace

TEST(DBInformation, StartsEmptyAndClean)
{
    DBInformation info;
    EXPECT_FALSE(info.IsDirty());
    EXPECT_EQ(info.GetDBCode(), nullptr);
    EXPECT_EQ(info.GetDBName(), nullptr);
    EXPECT_EQ(info.GetDBAbbr(), nullptr);
    EXPECT_EQ(info.GetPubCode(), nullptr);
    EXPECT_EQ(info.GetPub(), nullptr);
    EXPECT_EQ(info.GetCopyright(), nullptr);
    // PeekTagTable only looks. GetTagTable would create the table at this point, and the check for
    // null could not hold.
    EXPECT_EQ(info.PeekTagTable(), nullptr);
    EXPECT_EQ(info.GetRecordDescriptionCount(), 0);
    EXPECT_EQ(info.GetRecordDescription(0), nullptr);
}

TEST(DBInformation, EverySetterCopiesAndSetsDirty)
{
    using Setter = void (DBInformation::*)(const char*);
    using Getter = const char* (DBInformation::*)() const;
    struct Case {
        Setter set;
        Getter get;
    };
    // Pairs each setter with its getter as member pointers, so the same steps run for all six
    // texts.
    const Case cases[] = {
        {&DBInformation::SetDBCode, &DBInformation::GetDBCode},
        {&DBInformation::SetDBName, &DBInformation::GetDBName},
        {&DBInformation::SetDBAbbr, &DBInformation::GetDBAbbr},
        {&DBInformation::SetPubCode, &DBInformation::GetPubCode},
        {&DBInformation::SetPub, &DBInformation::GetPub},
        {&DBInformation::SetCopyright, &DBInformation::GetCopyright},
    };
    for (const Case& c : cases) {
        DBInformation info;
        char buffer[] = "value";
        (info.*c.set)(buffer);
        // Overwrites the caller's buffer with a word of the same length. A setter that kept the
        // pointer instead of copying would now give back "other".
        std::strcpy(buffer, "other");
        EXPECT_TRUE(info.IsDirty());
        EXPECT_EQ(Text((info.*c.get)()), "value");

        // Cleared so that the next check shows that setting null marks the object dirty as well,
        // and doesn't just see the flag of the first call.
        info.SetDirty(false);
        (info.*c.set)(nullptr);
        EXPECT_TRUE(info.IsDirty());
        // For the abbreviation this holds because no code is set; with a code such as PHAR, an
        // unset abbreviation yields a built-in one.
        EXPECT_EQ((info.*c.get)(), nullptr);
    }
}

TEST(DBInformation, CopyrightTakesTheCurrentYearForItsFirstPlaceholder)
{
    FixedYear year(2026);
    struct Case {
        const char* text;
        const char* expected;
    };
    // The match is exact: the lower-case [%y%] and the unfinished [%Y] stay as they are. One
    // placeholder at most is filled, so the second one of the first case survives in the text.
    const Case cases[] = {
        {"(c) [%Y%] X, [%Y%]", "(c) 2026 X, [%Y%]"},
        {"[%Y%]", "2026"},
        {"1990-[%Y%] Publisher", "1990-2026 Publisher"},
        {"no year [%y%] [%Y]", "no year [%y%] [%Y]"},
        {"", ""},
    };
    for (const Case& c : cases) {
        DBInformation info;
        info.SetCopyright(c.text);
        EXPECT_EQ(Text(info.GetCopyright()), c.expected) << c.text;
    }
}

TEST(DBInformation, YearIsWrittenInFourDigits)
{
    // Shorter years are padded with zeros on the left, so 987 becomes "0987".
    EXPECT_EQ(ReplaceYearPlaceholder("[%Y%]", 987), "0987");
    EXPECT_EQ(ReplaceYearPlaceholder("a[%Y%]b", 2031), "a2031b");
}

TEST(DBInformation, BuiltInAbbreviationsForThreeCodes)
{
    struct Case {
        const char* code;
        const char* abbr;
    };
    // The whole code must match, case included, so "phar" and "PHARM" have no abbreviation. This
    // differs from the search in DBInfoList, which ignores case.
    const Case cases[] = {
        {"PHAR", "PP"}, {"IPUR", "RDF"}, {"ADRD", "RDI"}, {"phar", nullptr}, {"PHARM", nullptr}, {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        DBInformation info;
        info.SetDBCode(c.code);
        // SetDBCode has just set the flag. Clearing it shows that GetDBAbbr doesn't set it again,
        // although that call can store a text in the object.
        info.SetDirty(false);
        const char* abbr = info.GetDBAbbr();
        EXPECT_EQ(Text(abbr), Text(c.abbr)) << Text(c.code);
        EXPECT_FALSE(info.IsDirty());
    }

    // An abbreviation that was set explicitly wins over the built-in "PP" of the same code.
    DBInformation own;
    own.SetDBCode("PHAR");
    own.SetDBAbbr("Pharma");
    EXPECT_STREQ(own.GetDBAbbr(), "Pharma");
}

TEST(DBInformation, BuiltInAbbreviationIsStoredOnceAsked)
{
    DBInformation info;
    info.SetDBCode("PHAR");
    // Called for its side effect: it stores "PP" in the object. From then on the abbreviation is
    // written to the stream and no longer follows the code, so changing the code to OTHR leaves
    // "PP" in both objects.
    info.GetDBAbbr();
    auto back = Load(StoreObject(info));
    info.SetDBCode("OTHR");
    EXPECT_STREQ(info.GetDBAbbr(), "PP");
    back->SetDBCode("OTHR");
    EXPECT_STREQ(back->GetDBAbbr(), "PP");
}

TEST(DBInformation, TagTableIsMadeOnFirstRequest)
{
    DBInformation info;
    TagTable* table = info.GetTagTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), 0u);
    // Asking again must not replace the table, because layout items may already point to its
    // entries.
    EXPECT_EQ(info.GetTagTable(), table);
    EXPECT_EQ(info.PeekTagTable(), table);
}

TEST(DBInformation, RecordDescriptionsByIndex)
{
    DBInformation info;
    RecordDescription* first = info.AddRecordDescription();
    RecordDescription* second = info.AddRecordDescription();
    EXPECT_EQ(info.GetRecordDescriptionCount(), 2);
    EXPECT_EQ(info.GetRecordDescription(0), first);
    EXPECT_EQ(info.GetRecordDescription(1), second);
    // Valid indexes run from 0 to count - 1; one past the end and a negative one both give null.
    EXPECT_EQ(info.GetRecordDescription(2), nullptr);
    EXPECT_EQ(info.GetRecordDescription(-1), nullptr);
}

TEST(DBInformation, RoundTripLinksLayoutsToTheReadTable)
{
    auto info = MakeDefinition();
    // Empty on purpose: the built-in text stands in only for an unset abbreviation, so PHAR must
    // come back with "" here and not with "PP".
    info->SetDBAbbr("");
    auto back = Load(StoreObject(*info));

    // Loading fills the texts without marking the object dirty, unlike the setters.
    EXPECT_FALSE(back->IsDirty());
    EXPECT_EQ(Text(back->GetDBCode()), "PHAR");
    EXPECT_EQ(Text(back->GetDBName()), "Pharma Projects");
    EXPECT_EQ(Text(back->GetDBAbbr()), ""); // empty, not unset
    EXPECT_EQ(Text(back->GetPubCode()), "PJB");
    EXPECT_EQ(Text(back->GetPub()), "PJB Publications");
    EXPECT_EQ(Text(back->GetCopyright()), "Copyright 1980-2026 PJB");

    const TagTable* tags = back->PeekTagTable();
    ASSERT_NE(tags, nullptr);
    ASSERT_EQ(tags->Count(), 2u);
    ASSERT_EQ(back->GetRecordDescriptionCount(), 2);
    const RecordDescription* full = back->GetRecordDescription(0);
    EXPECT_EQ(full->name, "Full");
    ASSERT_EQ(full->items.size(), 3u);
    // The expected pointers come from the table that was read, so an item left unlinked or linked
    // elsewhere fails here.
    EXPECT_EQ(full->items[0]->tagEntry, tags->FindByTag("TI"));
    EXPECT_EQ(full->items[1]->tagEntry, tags->FindByTag("PI"));
    // "ZZ" has no entry in the table; the item itself is kept, with a null link.
    EXPECT_EQ(full->items[2]->tagEntry, nullptr);
    EXPECT_EQ(back->GetRecordDescription(1)->items[0]->tagEntry, tags->FindByTag("TI"));
}

TEST(DBInformation, UnsetTextsStayUnset)
{
    DBInformation info;
    info.SetDBCode("X");
    auto back = Load(StoreObject(info));
    EXPECT_STREQ(back->GetDBCode(), "X");
    EXPECT_EQ(back->GetDBName(), nullptr);
    EXPECT_EQ(back->GetDBAbbr(), nullptr);
    EXPECT_EQ(back->GetCopyright(), nullptr);
}

TEST(DBInformation, WrittenWithoutTagTableReadsBackWithoutOneAndUnlinked)
{
    DBInformation info;
    info.SetDBCode("X");
    RecordDescription* layout = info.AddRecordDescription();
    auto item = std::make_unique<RecordDescItem>();
    item->kind = RecordDescItem::kNormal;
    // Only the text of the tag is given. The reader has no table in which to look up "TI", so the
    // item must come back with a null link rather than be dropped.
    item->tagName = "TI";
    layout->AddItem(std::move(item));

    auto back = Load(StoreObject(info));
    EXPECT_EQ(back->PeekTagTable(), nullptr);
    ASSERT_EQ(back->GetRecordDescriptionCount(), 1);
    ASSERT_EQ(back->GetRecordDescription(0)->items.size(), 1u);
    EXPECT_EQ(back->GetRecordDescription(0)->items[0]->tagEntry, nullptr);
}

TEST(DBInformation, OlderVersionsRead)
{
    // Version 2: no abbreviation; layouts follow the tag table.
    const std::string v2 = StoredBytes()
        .Begin("DBInformation", 2)
        .Str("PHAR").Str("Name").Str("PC").Str("Pub").Str("(c)")
        .U16(1).Append(TagTableWith("TI"))
        .U16(2).Append(LayoutWithItem("TI")).Append(EmptyLayout())
        .End().bytes;
    auto info = Load(v2);
    EXPECT_STREQ(info->GetDBName(), "Name");
    EXPECT_STREQ(info->GetPubCode(), "PC");
    EXPECT_STREQ(info->GetPub(), "Pub");
    EXPECT_STREQ(info->GetCopyright(), "(c)");
    EXPECT_STREQ(info->GetDBAbbr(), "PP"); // the built-in one, as nothing was stored
    ASSERT_EQ(info->GetRecordDescriptionCount(), 2);
    // The stored layout names "TI" only as text; the pointer comes from the lookup in the table
    // that precedes the layouts in the stream.
    EXPECT_EQ(info->GetRecordDescription(0)->items[0]->tagEntry, info->PeekTagTable()->FindByTag("TI"));

    // Version 1: no abbreviation and no layouts.
    const std::string v1 = StoredBytes()
        .Begin("DBInformation", 1)
        .Str("CODE").Str("Name").Str("PC").Str("Pub").Str("(c)")
        .U16(1).Append(TagTableWith("TI"))
        .End().bytes;
    info = Load(v1);
    EXPECT_STREQ(info->GetDBCode(), "CODE");
    // "CODE" has no built-in abbreviation, so the missing text shows as null here, whereas PHAR
    // above gave "PP".
    EXPECT_EQ(info->GetDBAbbr(), nullptr);
    EXPECT_EQ(info->GetRecordDescriptionCount(), 0);
    EXPECT_EQ(info->PeekTagTable()->Count(), 1u);
}

TEST(DBInformation, ReadingReplacesTableAndLayoutsHeldBefore)
{
    // A layout kept from before would point into the table the read replaces.
    auto info = MakeDefinition();
    // Only the code has a value, the four other texts are stored as unset. Version 1 holds no
    // layouts, so the two from the sample must be dropped by the read itself.
    const std::string v1 = StoredBytes()
        .Begin("DBInformation", 1)
        .Str("CODE").NoStr().NoStr().NoStr().NoStr()
        .U16(1).Append(TagTableWith("TI"))
        .End().bytes;
    LoadObject(v1, *info);
    EXPECT_FALSE(info->IsDirty());
    EXPECT_EQ(info->GetRecordDescriptionCount(), 0);
    // An unset text in the stream also replaces: "Pharma Projects" must not stay behind.
    EXPECT_EQ(info->GetDBName(), nullptr);

    // Version 3 has six texts where version 1 has five, as the abbreviation was added. The two
    // zeros then mean no tag table and no layouts.
    const std::string noTable = StoredBytes()
        .Begin("DBInformation", 3)
        .Str("CODE").NoStr().NoStr().NoStr().NoStr().NoStr()
        .U16(0).U16(0)
        .End().bytes;
    // The object still holds the table of the previous read, so null afterwards shows that the old
    // table was given up.
    LoadObject(noTable, *info);
    EXPECT_EQ(info->PeekTagTable(), nullptr);
}

TEST(DBInformation, CopyIsDirtyAndLinkedToItsOwnTable)
{
    auto source = MakeDefinition();
    // With the flag of the source cleared, a dirty copy can't have inherited its state.
    source->SetDirty(false);
    DBInformation copy(*source);

    EXPECT_TRUE(copy.IsDirty());
    EXPECT_STREQ(copy.GetDBCode(), "PHAR");
    EXPECT_STREQ(copy.GetCopyright(), "Copyright 1980-2026 PJB");
    const TagTable* tags = copy.PeekTagTable();
    ASSERT_NE(tags, nullptr);
    EXPECT_NE(tags, source->PeekTagTable());
    ASSERT_EQ(copy.GetRecordDescriptionCount(), 2);
    const RecordDescription* full = copy.GetRecordDescription(0);
    EXPECT_EQ(full->name, "Full");
    ASSERT_EQ(full->items.size(), 3u);
    EXPECT_EQ(full->items[0]->tagEntry, tags->FindByTag("TI"));
    EXPECT_EQ(full->items[1]->tagEntry, tags->FindByTag("PI"));
    EXPECT_EQ(full->items[2]->tagEntry, nullptr);
    EXPECT_EQ(copy.GetRecordDescription(1)->items[0]->tagEntry, tags->FindByTag("TI"));

    // Once the source is gone, a pointer into its table would dangle. The name below must
    // therefore come from an entry that the copy owns.
    source.reset();
    EXPECT_EQ(full->items[1]->tagEntry->name, "Patent Number");
    auto back = Load(StoreObject(copy));
    EXPECT_EQ(back->GetRecordDescription(0)->items[1]->tagName, "PI");
}

TEST(DBInformation, CopyWithoutTagTableKeepsItemsUnlinked)
{
    DBInformation source;
    // The item points into a table that the source doesn't own. The copy has no table of its own
    // for the lookup, so it must drop the link instead of carrying over a pointer whose lifetime
    // it doesn't control.
    TagTable foreign;
    AddTag(foreign, "TI", "Title");
    AddFieldItem(*source.AddRecordDescription(), foreign, "TI");
    DBInformation copy(source);
    EXPECT_EQ(copy.PeekTagTable(), nullptr);
    EXPECT_EQ(copy.GetRecordDescription(0)->items[0]->tagEntry, nullptr);
}

TEST(DBInformation, TruncatedOrCorruptInputRaisesStreamError)
{
    const std::string bytes = StoreObject(*MakeDefinition());
    // Tries each shorter prefix, from no bytes at all up to one byte less than the whole. The full
    // length is left out because it reads without error.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        DBInformation info;
        EXPECT_THROW(LoadObject(bytes.substr(0, cut), info), XStreamError) << cut;
    }
    // Announces 0xFFFF, that is 65535, layouts but holds one, so the reader runs out of data
    // inside the frame.
    const std::string manyLayouts = StoredBytes()
        .Begin("DBInformation", 3).NoStr().NoStr().NoStr().NoStr().NoStr().NoStr()
        .U16(0).U16(0xFFFF).Append(EmptyLayout()).End().bytes;
    // The 1 announces a tag table, but a RecordDescription follows in its place.
    const std::string wrongClass = StoredBytes()
        .Begin("DBInformation", 3).NoStr().NoStr().NoStr().NoStr().NoStr().NoStr()
        .U16(1).Append(EmptyLayout()).U16(0).End().bytes;
    const std::string newer = StoredBytes().Begin("DBInformation", 4).End().bytes;
    // Has the shape of version 1, five texts and a table flag of 0, so the version number alone is
    // what makes it unreadable.
    const std::string versionZero = StoredBytes()
        .Begin("DBInformation", 0).NoStr().NoStr().NoStr().NoStr().NoStr().U16(0).End().bytes;
    for (const std::string& bad : {manyLayouts, wrongClass, newer, versionZero}) {
        DBInformation info;
        EXPECT_THROW(LoadObject(bad, info), XStreamError);
    }
}

TEST(DBInformation, StreamOperatorsWriteAnObject)
{
    auto info = MakeDefinition();
    std::ostringstream out;
    opstream os(out);
    os << *info;
    // The operator must produce the same bytes as StoreObject, so what one writes can be read by
    // the counterpart of the other.
    EXPECT_EQ(out.str(), StoreObject(*info));

    std::istringstream in(out.str());
    ipstream is(in);
    DBInformation back;
    is >> back;
    EXPECT_STREQ(back.GetDBCode(), "PHAR");
}

TEST(DefinitionStreamables, RegisteredClassesReadThroughPointers)
{
    RegisterDefinitionStreamables();
    RegisterDefinitionStreamables(); // a repeated call changes nothing
    for (const char* name : {"TagTable", "RecordDescription", "DBInformation"})
        EXPECT_TRUE(StreamableRegistry::Instance().IsRegistered(name)) << name;

    auto info = MakeDefinition();
    std::ostringstream out;
    opstream os(out);
    // Written through a pointer, so the reader must create the object by itself instead of filling
    // one supplied by the caller. That is why the classes are registered before.
    os.writeObjectPtr(info.get());
    std::istringstream in(out.str());
    ipstream is(in);
    auto back = is.readObjectPtrAs<DBInformation>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRecordDescriptionCount(), 2);
}

TEST(DBInformation, AnyChangedByteReadsOrRaisesStreamError)
{
    // Every byte of a stored definition (its table and layouts included) replaced by values
    // that make counts, lengths and versions extreme: the read either succeeds or raises
    // XStreamError, never crashes (the sanitizer build checks the memory side).
    const std::string bytes = StoreObject(*MakeDefinition());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (unsigned char value : {0x00, 0x01, 0x7F, 0xFE, 0xFF}) {
            // Starts again from the good bytes each time, so at most one byte differs. Only
            // XStreamError is caught; another exception type would escape and fail the test.
            std::string changed = bytes;
            changed[at] = static_cast<char>(value);
            DBInformation info;
            try {
                LoadObject(changed, info);
            } catch (const XStreamError&) {
            }
        }
    }
    // The unchanged bytes still read, so the loop above did read definitions.
    DBInformation info;
    LoadObject(bytes, info);
    EXPECT_EQ(info.GetRecordDescriptionCount(), 2);
}

TEST(DBInformation, LayoutCountThatDoesNotFitIsRefusedAtWrite)
{
    DBInformation info;
    // 0x10000 is 65536, one more than a 16-bit count can hold. Cut to 16 bits it would be stored
    // as 0 and the layouts would be lost unnoticed.
    for (int i = 0; i < 0x10000; ++i)
        info.AddRecordDescription();
    std::ostringstream out;
    opstream os(out);
    EXPECT_THROW(os.writeObject(info), XStreamError);
    // Besides the exception, the stream itself stays in the failed state, which a caller can still
    // test later.
    EXPECT_TRUE(os.fail());
}
