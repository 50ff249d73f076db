/*
 * Pins how a TagDoc is stored, read back and edited in memory. The write side compares stored
 * bytes with hand-built ones. The read side feeds hand-built records of versions 1 to 6 through
 * LoadPtr and checks header values and item tags, with small builders supplying the items and
 * dates the records contain. RoundTrip joins both sides for records made in code. The editing
 * tests keep the raw pointer that AddItem returns for an item the record now owns, and compare it
 * by address.
 */
#include "records/document/tagdoc.h"

#include "storedbytes.h"
#include "samplerecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counted from 1 January 2000, day 2451545: the 366 days of 2000 and 4 more give 2451915.
constexpr std::uint32_t kJan5th2001 = 2451915; // day number of 5 January 2001

// Lists the tags in item order, so one comparison checks count, order and tags together. A null
// tag becomes "(none)" because a std::string must not be built from a null pointer.
std::vector<std::string> TagsOf(const TagDoc& doc)
{
    std::vector<std::string> tags;
    for (const auto& item : doc.Items())
        tags.push_back(item->GetTag() ? item->GetTag() : "(none)");
    return tags;
}

// Stores through a pointer, so the class name and version go through the stream along with the
// body, and the result is a separate object.
std::unique_ptr<TagDoc> RoundTrip(const TagDoc& doc)
{
    return LoadPtr<TagDoc>(StorePtr(&doc));
}

// Stored items as the writers of each version wrote them.
StoredBytes StringItemV1(const char* tag, const char* value)
{
    // Version 1 has no type word: tag and string follow the framing directly.
    return StoredBytes().Ptr("TagItem", 1).Str(tag).Str(value).End();
}

// From version 2 on, a type word precedes the tag; 0 marks a string item. Versions 2 and 3 share
// this layout, so the caller picks the number.
StoredBytes StringItem(std::uint16_t version, const char* tag, const char* value)
{
    return StoredBytes().Ptr("TagItem", version).U16(0).Str(tag).Str(value).End();
}

// Gives a date whose day number is the one value that varies; the four bytes after it stay the
// same in the cases that use it.
StoredBytes DateObject(std::uint32_t day)
{
    return StoredBytes().Ptr("DateTime", 2).U32(day).U8('N').U8(0).U8(0).U8(0).End();
}

} // namespace

TEST(TagDoc, NewRecordHasTheDefaults)
{
    const auto read = RoundTrip(TagDoc());
    EXPECT_EQ(read->GetDatabaseIndex(), 0);
    EXPECT_EQ(read->GetReserved(), -1);
    EXPECT_EQ(read->GetDate(), nullptr);
    ASSERT_NE(read->GetAccession(), nullptr);
    EXPECT_STREQ(read->GetAccession(), "");
    EXPECT_EQ(read->GetURL(), nullptr);
    EXPECT_EQ(read->GetCopyright(), nullptr);
    EXPECT_EQ(read->GetRecordNumber(), nullptr);
    EXPECT_TRUE(read->Items().empty());
}

// Compares the body alone, without class name, version or end marker, so a change in field order
// or width shows up here even if reader and writer change together.
TEST(TagDoc, StoredForm)
{
    TagDoc doc;
    doc.SetAccession("A1");
    doc.SetURL("u");
    doc.SetRecordNumber("9");
    doc.SetDatabaseIndex(2);
    doc.AddItem(std::make_unique<TagItem>("TI", "T"));
    StoredBytes expected;
    expected.U32(0xFFFFFFFF).U16(2).Null().Str("A1").Str("u").Str("").Str("9").U16(1);
    expected.Ptr("TagItem", 3).U16(0).Str("TI").Str("T").End();
    EXPECT_EQ(StoreBody(doc), expected.bytes);
}

TEST(TagDoc, RecordWithEveryItemTypeSurvivesWriteAndRead)
{
    const auto doc = SampleRecord();
    const auto read = RoundTrip(*doc);
    ASSERT_NE(read, nullptr);
    ExpectSameRecord(*doc, *read);
    // The image object is the chart's; the read item is an image item without one.
    const TagItem* picture = read->FindItem("PIC");
    // Stops the test before the pointer is used if the item was lost on the way.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetType(), TagItem::kTypeImage);
    EXPECT_EQ(picture->GetImage(), nullptr);
    // The item tagged IMG2 must come back with the not-loaded marker -1, not with 65535, the
    // unsigned reading of the same 16 bits.
    EXPECT_EQ(read->FindItem("IMG2")->GetInt(), TagItem::kImageNotLoaded);
}

// Each case gives the bytes of one version and the values expected from them. Fields a version
// does not store must come out with the defaults of a new record: version 5 has no record number,
// so null is expected.
TEST(TagDoc, ReadsEveryStoredVersion)
{
    struct Case {
        const char* name;
        StoredBytes bytes;
        std::int32_t reserved;
        int databaseIndex;
        const char* accession;
        const char* url;
        const char* copyright;
        const char* recordNumber;
        // Zero works as the "no date" mark because the dated cases use a nonzero day number.
        std::uint32_t day; // 0: no date object
        // Tags left in the item list after reading. In versions 1 and 2 "$DATE" moves into the
        // date and leaves the list, while "AN" fills the accession and also stays an item.
        std::vector<std::string> tags;
    };
    // The reserved value shows the width rule: version 3 stores 16 bits, so 0xFFFF gives 65535,
    // while the 32-bit 0xFFFFFFFF of version 4 gives -1. The item count is 32 bits wide in
    // versions 1 and 2 and 16 bits from version 3. In version 6 the empty URL text reads back as
    // null.
    const Case cases[] = {
        {"version 1: items only, date and accession as items",
         StoredBytes().Ptr("TagDoc", 1).U32(3)
             .Append(StringItemV1("$DATE", "2001-01-05"))
             .Append(StringItemV1("AN", "A-1"))
             .Append(StringItemV1("TI", "Title")).End(),
         -1, 0, "A-1", nullptr, nullptr, nullptr, kJan5th2001, {"AN", "TI"}},
        {"version 2: reserved, date and accession as items",
         StoredBytes().Ptr("TagDoc", 2).U32(77).U32(3)
             .Append(StringItem(2, "$DATE", "2001-01-05"))
             .Append(StringItem(2, "AN", "A-2"))
             .Append(StringItem(2, "TI", "Title")).End(),
         77, 0, "A-2", nullptr, nullptr, nullptr, kJan5th2001, {"AN", "TI"}},
        {"version 3: 16-bit reserved, header values",
         StoredBytes().Ptr("TagDoc", 3).U16(0xFFFF).U16(4).Append(DateObject(kJan5th2001))
             .Str("A-3").U16(1).Append(StringItem(3, "TI", "Title")).End(),
         65535, 4, "A-3", nullptr, nullptr, nullptr, kJan5th2001, {"TI"}},
        {"version 4: 32-bit reserved; a $DATE item is an item like any other",
         StoredBytes().Ptr("TagDoc", 4).U32(0xFFFFFFFF).U16(5).Null().Str("A-4").U16(2)
             .Append(StringItem(3, "$DATE", "2001-01-05"))
             .Append(StringItem(3, "AN", "other")).End(),
         -1, 5, "A-4", nullptr, nullptr, nullptr, 0, {"$DATE", "AN"}},
        {"version 5: URL",
         StoredBytes().Ptr("TagDoc", 5).U32(0).U16(6).Null().Str("A-5").Str("http://x/5")
             .U16(0).End(),
         0, 6, "A-5", "http://x/5", nullptr, nullptr, 0, {}},
        {"version 6: copyright and record number",
         StoredBytes().Ptr("TagDoc", 6).U32(0xFFFFFFFF).U16(65535).Append(DateObject(kJan5th2001))
             .Str("A-6").Str("").Str("(c) P").Str("12").U16(1)
             .Append(StringItem(3, "TI", "Title")).End(),
         -1, 65535, "A-6", nullptr, "(c) P", "12", kJan5th2001, {"TI"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TagDoc> doc;
        // Catches the exception here so that a failure names the case; the pointer is declared
        // outside because the assertion's statement has its own scope.
        ASSERT_NO_THROW(doc = LoadPtr<TagDoc>(c.bytes.bytes)) << c.name;
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(doc->GetReserved(), c.reserved) << c.name;
        EXPECT_EQ(doc->GetDatabaseIndex(), c.databaseIndex) << c.name;
        EXPECT_STREQ(doc->GetAccession(), c.accession) << c.name;
        // EXPECT_STREQ accepts null on both sides as equal and tells null from "", so the table
        // can expect either.
        EXPECT_STREQ(doc->GetURL(), c.url) << c.name;
        EXPECT_STREQ(doc->GetCopyright(), c.copyright) << c.name;
        EXPECT_STREQ(doc->GetRecordNumber(), c.recordNumber) << c.name;
        if (c.day == 0) {
            EXPECT_EQ(doc->GetDate(), nullptr) << c.name;
        } else {
            ASSERT_NE(doc->GetDate(), nullptr) << c.name;
            // Compares day numbers, which checks the parsed "$DATE" text of the old versions and
            // the stored DateTime of the later ones in the same way.
            EXPECT_EQ(doc->GetDate()->GetDate().Julian(), c.day) << c.name;
        }
        EXPECT_EQ(TagsOf(*doc), c.tags) << c.name;
    }
}

// The item is taken out of the list even when its text gives no date, so the unreadable text does
// not stay behind as a tag.
TEST(TagDoc, OldDateItemThatIsNoDateGivesNoDate)
{
    // A word, an empty text, and a text with the right shape but month 00.
    for (const char* text : {"unknown", "", "2001-00-05"}) {
        const StoredBytes bytes = StoredBytes().Ptr("TagDoc", 2).U32(0).U32(1)
                                      .Append(StringItem(2, "$DATE", text)).End();
        const auto doc = LoadPtr<TagDoc>(bytes.bytes);
        EXPECT_EQ(doc->GetDate(), nullptr) << text; // nothing that would print "0000-00-00"
        EXPECT_TRUE(doc->Items().empty()) << text;
    }
}

TEST(TagDoc, ItemPointerOfAnotherClassIsSkippedAndTheRecordKept)
{
    // The second item pointer holds a paragraph list, a registered class that is no item.
    const TagItemText notAnItem;
    // The count is 3 and includes the foreign object. StorePtr writes that object with its full
    // framing, so the reader can step over it and find "AB" at the right place.
    const StoredBytes bytes = StoredBytes().Ptr("TagDoc", 6).U32(0).U16(0).Null().Str("A-1")
                                  .Str("").Str("").Str("").U16(3)
                                  .Append(StringItem(3, "TI", "a"))
                                  .Append(StorePtr(&notAnItem))
                                  .Append(StringItem(3, "AB", "b")).End();
    const auto doc = LoadPtr<TagDoc>(bytes.bytes);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(TagsOf(*doc), (std::vector<std::string>{"TI", "AB"}));
    EXPECT_STREQ(doc->GetAccession(), "A-1");
}

// A null pointer uses up one of the announced items without adding one: count 3 gives two items,
// and the list never holds a null.
TEST(TagDoc, NullItemPointersAreSkipped)
{
    const StoredBytes bytes = StoredBytes().Ptr("TagDoc", 6).U32(0).U16(0).Null().Str("")
                                  .Str("").Str("").Str("").U16(3)
                                  .Append(StringItem(3, "TI", "a")).Null()
                                  .Append(StringItem(3, "AB", "b")).End();
    EXPECT_EQ(TagsOf(*LoadPtr<TagDoc>(bytes.bytes)), (std::vector<std::string>{"TI", "AB"}));
}

TEST(TagDoc, UnknownVersionsRaiseStreamErrors)
{
    // The neighbours of the known range 1 to 6, and the highest number the 16-bit version field
    // can hold.
    for (std::uint16_t version : {0, 7, 0xFFFF}) {
        const StoredBytes bytes = StoredBytes().Ptr("TagDoc", version).U32(0).End();
        EXPECT_THROW(LoadPtr<TagDoc>(bytes.bytes), XStreamError) << version;
    }
}

// Uses the stream operators directly rather than the LoadPtr helper, since they have their own
// rule for a mismatched class: the result is null and nothing is raised.
TEST(TagDoc, PointerReaderYieldsNullForOtherClassesAndNull)
{
    const TagItem item("TI", "x");
    for (const std::string& bytes : {StorePtr(&item), StoredBytes().Null().bytes}) {
        std::istringstream in(bytes);
        ipstream is(in);
        // Starts with a live record so that a null afterwards must come from the read.
        auto doc = std::make_unique<TagDoc>();
        is >> doc;
        EXPECT_EQ(doc, nullptr);
    }
    // The matching class still has to come through, or a reader that always gave null would pass
    // the loop above.
    TagDoc written;
    written.SetAccession("A");
    std::ostringstream out;
    opstream os(out);
    os << &written;
    std::istringstream in(out.str());
    ipstream is(in);
    std::unique_ptr<TagDoc> read;
    is >> read;
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetAccession(), "A");
}

// Values wider than their 16-bit fields must raise instead of being cut. Cut to 16 bits, index
// 65536 would read back as 0, index -1 as 65535 and integer 70000 as 4464.
TEST(TagDoc, ValuesThatDoNotFitAreRefusedAtWrite)
{
    TagDoc index;
    index.SetDatabaseIndex(65536);
    TagDoc negative;
    negative.SetDatabaseIndex(-1);
    TagDoc image;
    image.AddItem(std::make_unique<TagItem>("IMG", 70000));
    TagDoc many;
    // One item more than the largest 16-bit count, 65535; a cut count would be stored as 0. The
    // cast chooses the string constructor, because a bare nullptr also fits the ones that take
    // owning pointers.
    for (int i = 0; i < 65536; ++i)
        many.AddItem(std::make_unique<TagItem>("X", static_cast<const char*>(nullptr)));
    for (const TagDoc* doc : {&index, &negative, &image, &many})
        EXPECT_THROW(StorePtr(doc), XStreamError);
}

// Case and length both count, so "pi" and "P" miss the item "PI".
TEST(TagDoc, FindItemByTagIsExactAndFindsTheFirst)
{
    TagDoc doc;
    TagItem* first = doc.AddItem(std::make_unique<TagItem>("PI", "1"));
    doc.AddItem(std::make_unique<TagItem>("PI", "2"));
    TagItem* untagged = doc.AddItem(std::make_unique<TagItem>(nullptr, "3"));
    TagItem* empty = doc.AddItem(std::make_unique<TagItem>("", "4"));
    EXPECT_EQ(doc.FindItem("PI"), first);
    EXPECT_EQ(doc.FindItem("pi"), nullptr);
    EXPECT_EQ(doc.FindItem("P"), nullptr);
    // A null tag and an empty tag are two different keys: each lookup finds its own item although
    // both look blank when printed.
    EXPECT_EQ(doc.FindItem(nullptr), untagged);
    EXPECT_EQ(doc.FindItem(""), empty);
    EXPECT_EQ(doc.FindItem("AB"), nullptr);
}

TEST(TagDoc, FindItemOfType)
{
    TagDoc doc;
    EXPECT_EQ(doc.FindItemOfType(TagItem::kTypeInt), nullptr);
    doc.AddItem(std::make_unique<TagItem>("TI", "x"));
    TagItem* image = doc.AddItem(std::make_unique<TagItem>("IMG", 4));
    doc.AddItem(std::make_unique<TagItem>("IMG", 5));
    // Two integer items match; the earlier one, with value 4, is returned.
    EXPECT_EQ(doc.FindItemOfType(TagItem::kTypeInt), image);
    EXPECT_EQ(doc.FindItemOfType(TagItem::kTypeClassList), nullptr);
}

TEST(TagDoc, AddItemIgnoresNull)
{
    TagDoc doc;
    // Null comes back as the return value, so code that chains on AddItem has to check it.
    EXPECT_EQ(doc.AddItem(nullptr), nullptr);
    EXPECT_TRUE(doc.Items().empty());
}

TEST(TagDoc, RemoveAndDetachGoByIdentity)
{
    TagDoc doc;
    doc.AddItem(std::make_unique<TagItem>("TI", "a"));
    TagItem* second = doc.AddItem(std::make_unique<TagItem>("TI", "b"));
    doc.AddItem(std::make_unique<TagItem>("AB", "c"));

    // Has the same tag and text as the second item but another address. Matching by value would
    // remove the wrong item here.
    const TagItem stranger("TI", "b");
    EXPECT_FALSE(doc.RemoveItem(&stranger));
    EXPECT_FALSE(doc.RemoveItem(nullptr));
    EXPECT_EQ(doc.DetachItem(&stranger), nullptr);
    EXPECT_EQ(TagsOf(doc), (std::vector<std::string>{"TI", "TI", "AB"}));

    // Ownership passes to the caller while the address stays the same, so pointers kept from
    // AddItem remain usable for as long as the caller holds the item.
    std::unique_ptr<TagItem> held = doc.DetachItem(second);
    ASSERT_EQ(held.get(), second);
    EXPECT_STREQ(held->GetString(), "b");
    EXPECT_EQ(TagsOf(doc), (std::vector<std::string>{"TI", "AB"}));
    // The first "TI" item must be the one left, not merely some item with that tag.
    EXPECT_STREQ(doc.FindItem("TI")->GetString(), "a");

    // The rename step: detach, rename, add again.
    held->SetTag("XT");
    // A re-added item goes to the end and does not return to its old place between "TI" and "AB".
    doc.AddItem(std::move(held));
    EXPECT_EQ(TagsOf(doc), (std::vector<std::string>{"TI", "AB", "XT"}));

    EXPECT_TRUE(doc.RemoveItem(doc.FindItem("AB")));
    EXPECT_EQ(TagsOf(doc), (std::vector<std::string>{"TI", "XT"}));
}

TEST(TagDoc, RemapIntItems)
{
    TagDoc none;
    none.AddItem(std::make_unique<TagItem>("TI", "x"));
    int calls = 0;
    // The return value tells whether there was an integer item to map. Without one the function
    // must not be called at all.
    EXPECT_FALSE(none.RemapIntItems([&](int v) {
        ++calls;
        return v;
    }));
    EXPECT_EQ(calls, 0);

    TagDoc doc;
    doc.AddItem(std::make_unique<TagItem>("IMG", 3));
    doc.AddItem(std::make_unique<TagItem>("TI", "x"));
    TagItem* image = doc.AddItem(std::make_unique<TagItem>("PIC", "file.tif"));
    image->SetImage(SampleImage());
    doc.AddItem(std::make_unique<TagItem>("IMG", 8));
    // A missing function counts as nothing done: false is returned and the values stay as they
    // were.
    EXPECT_FALSE(doc.RemapIntItems(nullptr));
    EXPECT_EQ(doc.FindItemOfType(TagItem::kTypeInt)->GetInt(), 3);
    // Maps 3 to 103 and 8 to 108, passing over the string item and the image item between them.
    EXPECT_TRUE(doc.RemapIntItems([](int v) { return v + 100; }));
    std::vector<int> values;
    for (const auto& item : doc.Items()) {
        if (item->GetType() == TagItem::kTypeInt)
            values.push_back(item->GetInt());
    }
    EXPECT_EQ(values, (std::vector<int>{103, 108}));
    // The image item must not be mapped: setting an integer on it would turn it into an integer
    // item and drop its image.
    EXPECT_EQ(image->GetType(), TagItem::kTypeImage);
}

TEST(TagDoc, HeaderTextsAndDate)
{
    TagDoc doc;
    // Null turns into an empty string here, while the URL below goes back to null.
    doc.SetAccession(nullptr);
    EXPECT_STREQ(doc.GetAccession(), "");
    doc.SetURL("http://x");
    EXPECT_STREQ(doc.GetURL(), "http://x");
    doc.SetURL(nullptr);
    EXPECT_EQ(doc.GetURL(), nullptr);
    doc.SetCopyright("");
    EXPECT_EQ(doc.GetCopyright(), nullptr);

    doc.SetDate(std::make_unique<DateTime>());
    DateTime* date = doc.GetDate();
    ASSERT_NE(date, nullptr);
    // For a moment two owners name one object. SetDate has to recognise its own pointer and keep
    // the object alive, or the check that follows would compare a dangling pointer.
    doc.SetDate(std::unique_ptr<DateTime>(date)); // the date it holds: kept
    EXPECT_EQ(doc.GetDate(), date);
    doc.SetDate(nullptr);
    EXPECT_EQ(doc.GetDate(), nullptr);
}
