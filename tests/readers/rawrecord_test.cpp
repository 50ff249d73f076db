/*
 * Pins down how raw records hold what a reader extracts. A record owns an ordered list of named
 * items and keeps a single iteration position, which FirstItem, NextItem and FindItem move and
 * CurrentItem reads. An item carries text, a paragraph list or picture bytes according to its
 * kind, and points back to its record, through which it reaches the zip archive. The last tests
 * cover joining paragraph lists and the locators, which compare by offset and are deleted through
 * their base type.
 */
#include "readers/rawrecord.h"

#include "readers/rawtextparalist.h"
#include "readers/recordinfo.h"
#include "readers/zip/ziparchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the order and any repeated names. The joined text is a temporary that dies with the
// statement, so the item needs its own copy.
std::unique_ptr<RawRecord> RecordWith(const std::vector<std::string>& names)
{
    auto record = std::make_unique<RawRecord>();
    for (const auto& name : names)
        record->AddTextItem(name.c_str(), ("text of " + name).c_str());
    return record;
}

} // namespace

TEST(RawRecord, NewRecordIsEmpty)
{
    RawRecord record;
    EXPECT_EQ(record.ItemCount(), 0);
    EXPECT_EQ(record.FirstItem(), nullptr);
    EXPECT_EQ(record.NextItem(), nullptr);
    EXPECT_EQ(record.CurrentItem(), nullptr);
    EXPECT_EQ(record.zipArchive, nullptr);
    EXPECT_TRUE(record.accessionNumber.empty() && record.recordDate.empty() &&
                record.copyright.empty() && record.recordNumber.empty() && record.url.empty());
}

// Without a FirstItem call there is no current item, and running off the end is not an error:
// NextItem goes on returning null until the iteration is set anew.
TEST(RawRecord, IterationNeedsFirstItemAndStaysAtTheEnd)
{
    auto record = RecordWith({"TI", "AU"});
    EXPECT_EQ(record->NextItem(), nullptr); // FirstItem never called
    EXPECT_EQ(record->CurrentItem(), nullptr);
    ASSERT_NE(record->FirstItem(), nullptr);
    EXPECT_EQ(record->CurrentItem()->name, "TI");
    ASSERT_NE(record->NextItem(), nullptr);
    EXPECT_EQ(record->CurrentItem()->name, "AU");
    EXPECT_EQ(record->NextItem(), nullptr);
    EXPECT_EQ(record->NextItem(), nullptr);
    EXPECT_EQ(record->CurrentItem(), nullptr);
    EXPECT_EQ(record->FirstItem()->name, "TI"); // starts again
}

// The position stands on the last item when AB is added. A count or iterator saved by FirstItem
// would miss the new item or break when the list grows.
TEST(RawRecord, ItemsAddedDuringIterationAreReached)
{
    auto record = RecordWith({"TI"});
    record->FirstItem();
    record->AddTextItem("AB", "abstract");
    ASSERT_NE(record->NextItem(), nullptr);
    EXPECT_EQ(record->CurrentItem()->name, "AB");
}

// "au" matches "Au" at index 1 before "AU" at index 2, and NextItem carries on from there. A miss
// moves the position to the end, so a failed search in the middle of a loop over the items ends
// that loop.
TEST(RawRecord, FindItemIgnoresCaseFindsTheFirstAndMovesTheIteration)
{
    auto record = RecordWith({"TI", "Au", "AU", "SO"});
    RawRecordItem* found = record->FindItem("au");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, record->Items()[1].get());
    EXPECT_EQ(record->CurrentItem(), found);
    EXPECT_EQ(record->NextItem(), record->Items()[2].get());

    EXPECT_EQ(record->FindItem("PI"), nullptr);
    EXPECT_EQ(record->CurrentItem(), nullptr);
    EXPECT_EQ(record->NextItem(), nullptr);
    EXPECT_EQ(record->FindItem(nullptr), nullptr);
}

TEST(RawRecord, AddedItemsBelongToTheRecord)
{
    RawRecord record;
    record.SetDatabase("CAPLUS");
    EXPECT_EQ(record.Database(), "CAPLUS");

    RawRecordItem& text = record.AddTextItem("TI", "A title");
    EXPECT_EQ(text.kind, RawRecordItem::kPlainField);
    EXPECT_EQ(text.text, "A title");
    EXPECT_EQ(text.owner, &record);

    auto paras = std::make_unique<RawTextParaList>();
    paras->AddHeading("Claims");
    paras->AddText("1. A method.");
    RawRecordItem& para = record.AddParagraphItem("CLM", std::move(paras));
    EXPECT_EQ(para.kind, RawRecordItem::kParagraphs);
    ASSERT_NE(para.paragraphs, nullptr);
    EXPECT_EQ(para.paragraphs->Count(), 2u);
    EXPECT_EQ(para.owner, &record);

    RawRecordItem& empty = record.AddParagraphItem("AB", nullptr);
    ASSERT_NE(empty.paragraphs, nullptr); // never a paragraph item without its list
    EXPECT_TRUE(empty.paragraphs->IsEmpty());

    auto picture = std::make_unique<RawRecordItem>("BIN001", "");
    picture->SetPicture(RawRecordItem::kPictureBytes, {0xFF, 0xD8, 0xFF, 0xD9});
    picture->format = "JPG";
    RawRecordItem& added = record.AddItem(std::move(picture));
    EXPECT_EQ(added.owner, &record);
    EXPECT_EQ(added.size, 4);
    EXPECT_EQ(record.ItemCount(), 4);

    // The archive is set after the item was added and is still found, because the item goes
    // through its owner and keeps no archive pointer from the time of adding.
    record.zipArchive = std::make_shared<ZipArchive>("/nowhere/in.zip");
    EXPECT_EQ(added.owner->zipArchive->Path(), "/nowhere/in.zip");
}

TEST(RawRecordItem, NewItemIsAnEmptyPlainField)
{
    RawRecordItem item;
    EXPECT_TRUE(item.name.empty() && item.text.empty() && item.format.empty());
    EXPECT_EQ(item.owner, nullptr);
    EXPECT_FALSE(item.HasMemory());
    EXPECT_EQ(item.paragraphs, nullptr);
    EXPECT_EQ(item.kind, RawRecordItem::kPlainField);
    EXPECT_FALSE(item.formFeedLines);
    EXPECT_EQ(item.size, 0);
    EXPECT_EQ(item.width, 0);
    EXPECT_EQ(item.height, 0);
}

// The bytes are moved out, so a second take yields an empty vector.
TEST(RawRecordItem, StepTakesThePictureAndTheItemHoldsNoneAfterwards)
{
    RawRecordItem item("BIN001", "");
    item.SetPicture(RawRecordItem::kDib, std::vector<unsigned char>(40, 0x11));
    EXPECT_EQ(item.kind, RawRecordItem::kDib);
    EXPECT_EQ(item.size, 40);
    EXPECT_TRUE(item.HasMemory());
    const std::vector<unsigned char> taken = item.TakeMemory();
    EXPECT_EQ(taken.size(), 40u);
    EXPECT_FALSE(item.HasMemory());
    EXPECT_TRUE(item.TakeMemory().empty());
}

TEST(RawTextParaList, AddTakeAllAndJoin)
{
    RawTextParaList list;
    list.AddText("one");
    list.AddHeading("two");
    RawTextParaList other;
    other.AddSubheading("three");
    other.Add("four", RawTextPara::kRunInHeading);
    list.TakeAll(other);
    EXPECT_TRUE(other.IsEmpty());
    // Appending the source and then clearing it would lose all four paragraphs when source and
    // target are the same list.
    list.TakeAll(list); // taking from itself changes nothing
    ASSERT_EQ(list.Count(), 4u);
    const int kinds[] = {RawTextPara::kText, RawTextPara::kHeading, RawTextPara::kSubheading,
                         RawTextPara::kRunInHeading};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(list[i].kind, kinds[i]);

    // JoinText appends to what the string already holds. The blank goes between paragraphs only,
    // hence "Joined:one" without one; an empty list adds nothing.
    std::string out = "Joined:";
    list.JoinText(out);
    EXPECT_EQ(out, "Joined:one two three four");
    std::string none;
    RawTextParaList().JoinText(none);
    EXPECT_EQ(none, "");
}

// Two locators at offset 120 are equal despite different accession numbers; moving one to 121
// makes them differ.
TEST(RecordInfo, NewLocatorIsEmptyAndLocatorsCompareByOffset)
{
    RecordInfo a;
    EXPECT_TRUE(a.database.empty() && a.system.empty() && a.accessionNumber.empty() &&
                a.recordNumber.empty() && a.copyright.empty() && a.url.empty());
    EXPECT_EQ(a.offset, 0);
    EXPECT_EQ(a.length, 0);
    EXPECT_EQ(a.importGroup, nullptr);
    EXPECT_EQ(a.recognizerData, nullptr);

    RecordInfo b;
    a.offset = 120;
    a.accessionNumber = "1999:1";
    b.offset = 120;
    b.accessionNumber = "2001:7";
    EXPECT_TRUE(a == b);
    b.offset = 121;
    EXPECT_FALSE(a == b);
}

// The list holds pointers to RecordInfo, so the derived destructor runs only if the base
// destructor is virtual; the override would not compile otherwise. The flag is held by reference
// and is declared before the list so that it outlives it.
TEST(RecordInfo, DerivedLocatorIsDeletedThroughTheBase)
{
    struct Sentinel : RecordInfo {
        explicit Sentinel(bool& flag) : deleted(flag) {}
        ~Sentinel() override { deleted = true; }
        bool& deleted;
    };
    bool deleted = false;
    RecordInfoList list;
    list.push_back(std::make_unique<Sentinel>(deleted));
    list.clear();
    EXPECT_TRUE(deleted);
}
