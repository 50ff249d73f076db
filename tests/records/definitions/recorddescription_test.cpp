/*
 * Pins down how a record layout is stored, read, cloned and linked to its tag table. Layouts come
 * from MakeSample or from bytes spelled out with StoredBytes, and are compared field by field or
 * byte by byte. In memory an item points at its tag entry and section; in the stream it holds a
 * tag name and a one-based section number. Loading and cloning restore the section pointers at
 * once, but tag pointers stay null until LinkTagEntries runs. A loaded layout must be linked
 * before it is stored again, or its tag names are lost.
 */
#include "records/definitions/recorddescription.h"

#include "records/definitions/tagtable.h"

#include "storedbytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The pointers are borrowed, so entry and section must stay alive while the item is used. Fields
// not set here keep their constructor defaults, on which the stored bytes depend: label bold on,
// INDENT 1 and MAP a single space.
std::unique_ptr<RecordDescItem> Item(std::int32_t kind, const TagEntry* entry = nullptr, SectionInfo* section = nullptr)
{
    auto item = std::make_unique<RecordDescItem>();
    item->kind = kind;
    item->tagEntry = entry;
    item->section = section;
    return item;
}

std::unique_ptr<SectionInfo> Section(const char* code, const char* title)
{
    auto section = std::make_unique<SectionInfo>();
    section->code = code;
    section->title = title;
    return section;
}

// Members are destroyed in reverse order, so the layout with its borrowed tag pointers goes before
// the table that owns the entries. Keep the table first.
struct Sample {
    TagTable tags;
    RecordDescription layout;
};

// A layout as the definition loader leaves it: two sections still numbered 0, field items
// linked to the tag table, items outside any section.
std::unique_ptr<Sample> MakeSample()
{
    auto s = std::make_unique<Sample>();
    auto pi = std::make_unique<TagEntry>();
    pi->tag = "PI";
    pi->name = "Patent Number";
    const TagEntry* piEntry = s->tags.AddEntry(std::move(pi));
    auto ab = std::make_unique<TagEntry>();
    ab->tag = "AB";
    ab->name = "Abstract";
    const TagEntry* abEntry = s->tags.AddEntry(std::move(ab));

    RecordDescription& layout = s->layout;
    layout.name = "Full";
    layout.fontName = "Arial";
    layout.image = true;
    SectionInfo* bib = layout.AddSection(Section("BIB", "Bibliography"));
    SectionInfo* abs = layout.AddSection(Section("ABS", "Abstract and claims"));

    RecordDescItem* message = layout.AddItem(Item(RecordDescItem::kMessage));
    message->PRE = "Record";
    RecordDescItem* number = layout.AddItem(Item(RecordDescItem::kInline, piEntry, bib));
    // These values all differ from the defaults, so a field dropped from the stream shows up.
    // LBOLD goes to false because it starts true, and the negative VSIZE checks that its word is
    // read back signed.
    number->LBOLD = false;
    number->LITALIC = true;
    number->VBOLD = true;
    number->VITALIC = true;
    number->NOLF = true;
    number->LSIZE = 9;
    number->VSIZE = -2;
    number->INDENT = 3;
    number->IFIRST = 1;
    number->LABEL = "No.";
    number->MAP = "; ";
    layout.AddItem(Item(RecordDescItem::kSkip, nullptr, bib));
    RecordDescItem* text = layout.AddItem(Item(RecordDescItem::kText, abEntry, abs));
    text->NOLABEL = true;
    text->PRE = "<";
    text->POST = ">";
    return s;
}

std::unique_ptr<RecordDescription> Load(const std::string& bytes)
{
    auto layout = std::make_unique<RecordDescription>();
    LoadObject(bytes, *layout);
    return layout;
}

// Items of one kind and tag with default styles, for the bytes of older versions.
StoredBytes& PlainItemHead(StoredBytes& b, std::uint16_t kind, const char* tag, std::uint16_t section)
{
    // The one flag set is label bold, as in a default item. The caller goes on with the words that
    // depend on the version, starting at IFIRST.
    return b.U16(kind).Str(tag).U16(section).U16(0x0001);
}

} // namespace

TEST(RecordDescription, RoundTripKeepsItemsSectionsAndTagNames)
{
    auto s = MakeSample();
    // Writing numbers the sections, so the two that start at 0 come back as 1 and 2, and the items
    // find their section again by that number.
    auto back = Load(StoreObject(s->layout));

    EXPECT_EQ(back->name, "Full");
    EXPECT_EQ(back->fontName, "Arial");
    EXPECT_TRUE(back->image);
    ASSERT_EQ(back->sections.size(), 2u);
    EXPECT_EQ(back->sections[0]->code, "BIB");
    EXPECT_EQ(back->sections[0]->title, "Bibliography");
    EXPECT_EQ(back->sections[0]->number, 1);
    EXPECT_EQ(back->sections[1]->code, "ABS");
    EXPECT_EQ(back->sections[1]->number, 2);

    ASSERT_EQ(back->items.size(), 4u);
    const RecordDescItem& message = *back->items[0];
    EXPECT_EQ(message.kind, RecordDescItem::kMessage);
    EXPECT_EQ(message.PRE, "Record");
    EXPECT_EQ(message.section, nullptr);
    EXPECT_TRUE(message.tagName.empty());
    EXPECT_EQ(message.MAP, " ");

    const RecordDescItem& number = *back->items[1];
    EXPECT_EQ(number.kind, RecordDescItem::kInline);
    EXPECT_EQ(number.tagName, "PI");
    EXPECT_EQ(number.tagEntry, nullptr); // the owner links it
    EXPECT_EQ(number.section, back->sections[0].get());
    EXPECT_FALSE(number.LBOLD);
    EXPECT_TRUE(number.LITALIC);
    EXPECT_TRUE(number.VBOLD);
    EXPECT_TRUE(number.VITALIC);
    EXPECT_FALSE(number.NOLABEL);
    EXPECT_TRUE(number.NOLF);
    EXPECT_EQ(number.LSIZE, 9);
    EXPECT_EQ(number.VSIZE, -2);
    EXPECT_EQ(number.INDENT, 3);
    EXPECT_EQ(number.IFIRST, 1);
    EXPECT_EQ(number.LABEL, "No.");
    EXPECT_EQ(number.MAP, "; ");

    EXPECT_EQ(back->items[2]->section, back->sections[0].get());
    const RecordDescItem& text = *back->items[3];
    EXPECT_EQ(text.tagName, "AB");
    EXPECT_EQ(text.section, back->sections[1].get());
    EXPECT_TRUE(text.NOLABEL);
    EXPECT_TRUE(text.LBOLD);
    EXPECT_EQ(text.PRE, "<");
    EXPECT_EQ(text.POST, ">");

    back->LinkTagEntries(&s->tags);
    EXPECT_EQ(back->items[1]->tagEntry, s->tags.FindByTag("PI"));
    EXPECT_EQ(back->items[3]->tagEntry, s->tags.FindByTag("AB"));
    EXPECT_EQ(back->items[0]->tagEntry, nullptr);
}

TEST(RecordDescription, StoredBytesOfVersion7)
{
    TagTable tags;
    auto entry = std::make_unique<TagEntry>();
    entry->tag = "PI";
    const TagEntry* pi = tags.AddEntry(std::move(entry));
    RecordDescription layout;
    SectionInfo* section = layout.AddSection(Section("C", "T"));
    RecordDescItem* item = layout.AddItem(Item(RecordDescItem::kNormal, pi, section));
    item->NOLABEL = true;
    item->NOLF = true;
    layout.AddItem(Item(RecordDescItem::kLine));

    // First come name, fontName and the image flag, then the section count with title before code,
    // then the item count. An item is kind, tag, section number, flags, IFIRST, LSIZE, VSIZE,
    // INDENT, MAP, PRE, POST and LABEL. The first item's flags are 0x01 for the default bold
    // label, 0x20 for NOLABEL and 0x40 for NOLF, together 0x61. The line item has no tag entry, so
    // its tag is written as NoStr rather than an empty string, and its section number is 0.
    const std::string expected = StoredBytes()
        .Begin("RecordDescription", 7)
        .Str("").Str("").U16(0)
        .U16(1).Str("T").Str("C")
        .U16(2)
        .U16(4).Str("PI").U16(1).U16(0x61).U16(0).U16(0).U16(0).U16(1).Str(" ").Str("").Str("").Str("")
        .U16(2).NoStr().U16(0).U16(0x01).U16(0).U16(0).U16(0).U16(1).Str(" ").Str("").Str("").Str("")
        .End()
        .bytes;
    EXPECT_EQ(StoreObject(layout), expected);
    // Writing has a side effect: the one-based number is left in the section of the layout that
    // was stored.
    EXPECT_EQ(section->number, 1);
}

TEST(RecordDescription, ItemWithoutTagEntryLosesItsTagNameOnWriting)
{
    RecordDescription layout;
    // The name is taken from tagEntry on writing, so a tagName without a link has no effect on the
    // stream.
    layout.AddItem(Item(RecordDescItem::kNormal))->tagName = "ZZ";
    auto back = Load(StoreObject(layout));
    ASSERT_EQ(back->items.size(), 1u);
    EXPECT_TRUE(back->items[0]->tagName.empty());
}

TEST(RecordDescription, OlderVersionsReadWithTheirDefaults)
{
    struct Case {
        std::uint16_t version;
        std::string expectName;
        std::string expectCode; // of the one section
        std::int16_t expectIndent;
        std::int32_t expectIfirst;
        std::int16_t expectVsize;
        std::string expectLabel;
        bool expectImage;
    };
    // Read down a column to see which version brought a field in. Before 3 a section has no code
    // and takes its title; before 5 IFIRST is 0; before 7 VSIZE copies LSIZE, hence 7 instead of
    // 9. INDENT is different: its word 4 is in the bytes of all seven versions, yet those before 4
    // must read it as 1.
    const Case cases[] = {
        {1, "", "Title", 1, 0, 7, "", false},
        {2, "", "Title", 1, 0, 7, "Lab", false},
        {3, "", "Code", 1, 0, 7, "Lab", false},
        {4, "N", "Code", 4, 0, 7, "Lab", false},
        {5, "N", "Code", 4, 1, 7, "Lab", false},
        {6, "N", "Code", 4, 1, 7, "Lab", true},
        {7, "N", "Code", 4, 1, 9, "Lab", true},
    };
    for (const Case& c : cases) {
        const std::uint16_t v = c.version;
        StoredBytes b;
        b.Begin("RecordDescription", v);
        // The conditions below must match the reader's own: one word too many or too few shifts
        // all that follows, and a count would be taken for a string.
        if (v >= 4)
            b.Str("N").Str("F");
        if (v >= 6)
            b.U16(1);
        b.U16(1).Str("Title");
        if (v >= 3)
            b.Str("Code");
        b.U16(1);
        PlainItemHead(b, 4, "PI", 1);
        if (v >= 5)
            b.U16(1);
        b.U16(7);
        if (v >= 7)
            b.U16(9);
        b.U16(4).Str("|").Str("pre").Str("post");
        if (v >= 2)
            b.Str("Lab");
        auto layout = Load(b.End().bytes);

        EXPECT_EQ(layout->name, c.expectName) << v;
        EXPECT_EQ(layout->fontName, v >= 4 ? "F" : "") << v;
        EXPECT_EQ(layout->image, c.expectImage) << v;
        ASSERT_EQ(layout->sections.size(), 1u) << v;
        EXPECT_EQ(layout->sections[0]->title, "Title") << v;
        EXPECT_EQ(layout->sections[0]->code, c.expectCode) << v;
        ASSERT_EQ(layout->items.size(), 1u) << v;
        const RecordDescItem& item = *layout->items[0];
        EXPECT_EQ(item.kind, RecordDescItem::kNormal) << v;
        EXPECT_EQ(item.tagName, "PI") << v;
        EXPECT_EQ(item.section, layout->sections[0].get()) << v;
        EXPECT_EQ(item.INDENT, c.expectIndent) << v;
        EXPECT_EQ(item.IFIRST, c.expectIfirst) << v;
        EXPECT_EQ(item.LSIZE, 7) << v;
        EXPECT_EQ(item.VSIZE, c.expectVsize) << v;
        EXPECT_EQ(item.MAP, "|") << v;
        EXPECT_EQ(item.PRE, "pre") << v;
        EXPECT_EQ(item.POST, "post") << v;
        EXPECT_EQ(item.LABEL, c.expectLabel) << v;
    }
}

TEST(RecordDescription, SectionNumbersOutsideTheLayoutLeaveNoSection)
{
    // Numbers are one-based, so with three sections 1 to 3 are valid. 0 means none, 4 is the first
    // past the end and 0xFFFF the largest word. The item itself is kept in all four cases.
    for (std::uint16_t number : {0, 4, 5, 0xFFFF}) {
        StoredBytes b;
        b.Begin("RecordDescription", 7).Str("").Str("").U16(0);
        b.U16(3).Str("A").Str("a").Str("B").Str("b").Str("C").Str("c");
        b.U16(1);
        PlainItemHead(b, 4, "PI", number).U16(0).U16(0).U16(0).U16(1).Str(" ").Str("").Str("").Str("");
        auto layout = Load(b.End().bytes);
        ASSERT_EQ(layout->items.size(), 1u);
        EXPECT_EQ(layout->items[0]->section, nullptr) << number;
    }
}

TEST(RecordDescription, FlagBitsOutsideTheKnownOnesAreIgnored)
{
    struct Case {
        std::uint16_t flags;
        bool lbold, litalic, vbold, vitalic, nolabel, nolf;
    };
    // 0x6F is the sum of the six flags; the gap at 0x10 and the bits from 0x80 up must change
    // nothing, so 0xFF90 reads as all false. 0x24 splits into 0x04 for VBOLD and 0x20 for NOLABEL,
    // which catches a mix-up between flags that the all-on cases would hide.
    const Case cases[] = {
        {0x0000, false, false, false, false, false, false},
        {0x0010, false, false, false, false, false, false},
        {0xFF90, false, false, false, false, false, false},
        {0x006F, true, true, true, true, true, true},
        {0x007F, true, true, true, true, true, true},
        {0x0024, false, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        const std::string bytes = StoredBytes()
            .Begin("RecordDescription", 7).Str("").Str("").U16(0).U16(0).U16(1)
            .U16(5).NoStr().U16(0).U16(c.flags).U16(0).U16(0).U16(0).U16(1)
            .Str(" ").Str("").Str("").Str("")
            .End().bytes;
        auto layout = Load(bytes);
        const RecordDescItem& item = *layout->items[0];
        EXPECT_EQ(item.LBOLD, c.lbold) << c.flags;
        EXPECT_EQ(item.LITALIC, c.litalic) << c.flags;
        EXPECT_EQ(item.VBOLD, c.vbold) << c.flags;
        EXPECT_EQ(item.VITALIC, c.vitalic) << c.flags;
        EXPECT_EQ(item.NOLABEL, c.nolabel) << c.flags;
        EXPECT_EQ(item.NOLF, c.nolf) << c.flags;
    }
}

TEST(RecordDescription, CloneKeepsEachItemInTheCopyOfItsSection)
{
    auto s = MakeSample();
    // Set so that the false in the copy proves that Clone does not carry this state over.
    s->layout.sections[0]->shown = true;
    auto copy = s->layout.Clone();

    EXPECT_EQ(copy->name, "Full");
    EXPECT_EQ(copy->fontName, "Arial");
    EXPECT_TRUE(copy->image);
    ASSERT_EQ(copy->sections.size(), 2u);
    EXPECT_EQ(copy->sections[0]->code, "BIB");
    EXPECT_EQ(copy->sections[0]->number, 0);
    EXPECT_FALSE(copy->sections[0]->shown);
    EXPECT_NE(copy->sections[0].get(), s->layout.sections[0].get());

    ASSERT_EQ(copy->items.size(), 4u);
    EXPECT_EQ(copy->items[0]->section, nullptr);
    // Items must point at the copied sections, since pointers into the source would dangle once it
    // is destroyed.
    EXPECT_EQ(copy->items[1]->section, copy->sections[0].get());
    EXPECT_EQ(copy->items[2]->section, copy->sections[0].get());
    EXPECT_EQ(copy->items[3]->section, copy->sections[1].get());
    for (const auto& item : copy->items)
        EXPECT_EQ(item->tagEntry, nullptr);
    EXPECT_EQ(copy->items[1]->tagName, "PI");
    EXPECT_EQ(copy->items[3]->tagName, "AB");
    EXPECT_EQ(copy->items[1]->LABEL, "No.");
    EXPECT_EQ(copy->items[1]->VSIZE, -2);
    EXPECT_TRUE(copy->items[1]->NOLF);
}

TEST(RecordDescItem, CopyTakesSectionNumberAndTagFromTheSource)
{
    TagEntry entry;
    entry.tag = "TI";
    SectionInfo section;
    section.number = 4;
    RecordDescItem source;
    source.tagEntry = &entry;
    source.section = &section;
    // Both old values must lose: while the links are set, tag and number come from the linked
    // objects, TI and 4, and not from the fields beside them.
    source.tagName = "stale";
    source.sectionNumber = 9;
    RecordDescItem copy(source);
    EXPECT_EQ(copy.tagName, "TI");
    EXPECT_EQ(copy.sectionNumber, 4);
    EXPECT_EQ(copy.tagEntry, nullptr);
    EXPECT_EQ(copy.section, nullptr);

    // Without links the copy gets an empty name and number 0, although the source had a name.
    // Copying an item that was loaded but not yet linked loses its tag name in the same way.
    RecordDescItem loose;
    loose.tagName = "stale";
    RecordDescItem looseCopy(loose);
    EXPECT_TRUE(looseCopy.tagName.empty());
    EXPECT_EQ(looseCopy.sectionNumber, 0);
}

TEST(RecordDescription, LinkTagEntriesLeavesUnknownAndEmptyNamesUnlinked)
{
    TagTable tags;
    auto blank = std::make_unique<TagEntry>(); // an entry with an empty tag, as a stream may hold
    tags.AddEntry(std::move(blank));
    auto pi = std::make_unique<TagEntry>();
    pi->tag = "PI";
    const TagEntry* piEntry = tags.AddEntry(std::move(pi));

    RecordDescription layout;
    layout.AddItem(Item(RecordDescItem::kNormal))->tagName = "PI";
    layout.AddItem(Item(RecordDescItem::kNormal))->tagName = "ZZ";
    // This item's empty tagName equals the tag of the blank entry, so a plain lookup would match
    // the two; linking has to leave it null.
    layout.AddItem(Item(RecordDescItem::kSkip));
    layout.LinkTagEntries(&tags);
    EXPECT_EQ(layout.items[0]->tagEntry, piEntry);
    EXPECT_EQ(layout.items[1]->tagEntry, nullptr);
    EXPECT_EQ(layout.items[2]->tagEntry, nullptr);

    // A null table clears the links. The items hold plain pointers into the table, so this is the
    // way to detach them before it goes away.
    layout.LinkTagEntries(nullptr);
    EXPECT_EQ(layout.items[0]->tagEntry, nullptr);
}

TEST(RecordDescription, ReadingReplacesWhatWasThere)
{
    auto s = MakeSample();
    LoadObject(StoredBytes().Begin("RecordDescription", 7).Str("").Str("").U16(0).U16(0).U16(0).End().bytes, s->layout);
    EXPECT_TRUE(s->layout.items.empty());
    EXPECT_TRUE(s->layout.sections.empty());
    EXPECT_TRUE(s->layout.name.empty());
    EXPECT_FALSE(s->layout.image);
}

TEST(RecordDescription, TruncatedOrCorruptInputRaisesStreamError)
{
    auto s = MakeSample();
    const std::string bytes = StoreObject(s->layout);
    // Cuts at all lengths from 0 to one byte short of the whole, so no prefix may pass for a
    // complete object, not even one that lacks just the last byte.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        RecordDescription layout;
        EXPECT_THROW(LoadObject(bytes.substr(0, cut), layout), XStreamError) << cut;
    }
    // The count 0x8000 has no items behind it, and version 8 is one above the newest known. With
    // version 0 the two zero counts would make a valid empty layout of version 1, so the version
    // number alone must cause the refusal.
    const std::string tooManyItems = StoredBytes()
        .Begin("RecordDescription", 7).Str("").Str("").U16(0).U16(0).U16(0x8000).End().bytes;
    const std::string newer = StoredBytes().Begin("RecordDescription", 8).End().bytes;
    const std::string versionZero = StoredBytes().Begin("RecordDescription", 0).U16(0).U16(0).End().bytes;
    for (const std::string& bad : {tooManyItems, newer, versionZero}) {
        RecordDescription layout;
        EXPECT_THROW(LoadObject(bad, layout), XStreamError);
    }
}

TEST(RecordDescription, CountsThatDoNotFitAreRefusedAtWrite)
{
    RecordDescription manySections;
    // 0x10000 is one more than a count word can hold; cut to 16 bits it would be stored as 0. The
    // other list stays empty, so that each layout breaks just one limit.
    for (int i = 0; i < 0x10000; ++i)
        manySections.sections.push_back(Section("S", "Section"));
    RecordDescription manyItems;
    for (int i = 0; i < 0x10000; ++i)
        manyItems.items.push_back(Item(RecordDescItem::kNormal));
    for (const RecordDescription* layout : {&manySections, &manyItems}) {
        std::ostringstream out;
        opstream os(out);
        EXPECT_THROW(os.writeObject(*layout), XStreamError);
        // The stream is left failed besides the throw, so a caller that catches the exception can
        // still see that the output is incomplete.
        EXPECT_TRUE(os.fail());
    }
}
