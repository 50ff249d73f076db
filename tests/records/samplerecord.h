/*
 * Builds one TagDoc in memory and compares two such records with GoogleTest checks. SampleRecord
 * sets the header values, then moves the results of the smaller builders into items that the
 * record owns. ExpectSameRecord compares the headers and the item count, then walks both item
 * lists in step and hands each pair to ExpectSameItem.
 */
#pragma once
// A record holding every item type, header value and paragraph kind, a table and a class
// list, and a field-by-field comparison of records.

#include "records/document/tagdoc.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

// Headings and plain text go through the Add methods, while the empty, table and italic paragraphs
// are put straight into Paragraphs(), in the order in which they are to be compared.
inline std::unique_ptr<TagItemText> SampleText()
{
    auto text = std::make_unique<TagItemText>();
    text->AddHeading("Abstract");
    text->AddRunInHeading("Use");
    text->AddText("A compound for treating pain.");
    text->AddSubheading("Activity");
    text->Paragraphs().emplace_back(TagItemPara::kEmpty, false, "");
    TagItemPara table;
    table.kind = TagItemPara::kTable;
    table.table = std::make_unique<TextTable>();
    table.table->columns = {{100}, {200}, {300}};
    table.table->ruleRow = 1;
    // The header row is completed before the next row is added, because growing a vector may move
    // its elements and leave this reference dangling.
    TextTableRow& header = table.table->rows.emplace_back();
    header.header = true;
    // The leading numbers 1 and 2 add up to the three columns, so two cells fill this row. The
    // next row has three entries, the first of them with no cell at all.
    header.cells = {TextTableCell{1, false, false, "Ex."}, TextTableCell{2, true, false, "IC50"}};
    TextTableRow& row = table.table->rows.emplace_back();
    row.cells = {std::nullopt, TextTableCell{1, false, true, "12"}, TextTableCell{1, false, false, ""}};
    text->Paragraphs().push_back(std::move(table));
    TagItemPara italic(TagItemPara::kText, false, "(measured in vitro)");
    italic.italic = true;
    text->Paragraphs().push_back(std::move(italic));
    return text;
}

// Uses both ways of adding an entry, and one value that spans two lines.
inline std::unique_ptr<TagItemClassList> SampleClasses()
{
    auto list = std::make_unique<TagItemClassList>();
    list->Add({"Secondary", "A61P 29/00\nA61K 31/41"});
    list->AddFirst({"Main", "C07D 401/12"});
    return list;
}

// No ImageReference is ever constructed here: the result is just a non-null, suitably aligned
// address, the same on every call. It must not be read through or deleted.
inline ImageReference* SampleImage()
{
    alignas(std::max_align_t) static char storage[16];
    return reinterpret_cast<ImageReference*>(storage);
}

inline std::unique_ptr<TagDoc> SampleRecord()
{
    auto doc = std::make_unique<TagDoc>();
    doc->SetAccession("2001-123456");
    auto date = std::make_unique<DateTime>();
    date->SetDate(5, 1, 2001);
    date->SetTime(14, 5, 9);
    doc->SetDate(std::move(date));
    doc->SetURL("https://example.org/record/123456");
    doc->SetCopyright("(c) 2001 Example Publisher");
    doc->SetRecordNumber("17");
    doc->SetDatabaseIndex(3);
    // The four bytes all differ, so a swapped or lost byte changes the value.
    doc->SetReserved(0x12345678);
    doc->AddItem(std::make_unique<TagItem>("TI", "Pyrazole compounds"));
    doc->AddItem(std::make_unique<TagItem>("PA", ""));
    doc->AddItem(std::make_unique<TagItem>("AB", SampleText()));
    // The cast gives the null pointer its string type. This item has no string, unlike PA above
    // with an empty one, and EXPECT_STREQ tells the two apart.
    doc->AddItem(std::make_unique<TagItem>("NT", static_cast<const char*>(nullptr)));
    doc->AddItem(std::make_unique<TagItem>("IMG", 42));
    doc->AddItem(std::make_unique<TagItem>("IMG2", TagItem::kImageNotLoaded));
    doc->AddItem(std::make_unique<TagItem>("IC", SampleClasses()));
    TagItem* image = doc->AddItem(std::make_unique<TagItem>("PIC", "drawing.tif"));
    image->SetImage(SampleImage());
    return doc;
}

// Read-back equality: the image object is never stored, so it is not compared.
inline void ExpectSameItem(const TagItem& a, const TagItem& b)
{
    const std::string tag = a.GetTag() ? a.GetTag() : "(no tag)";
    EXPECT_EQ(a.GetType(), b.GetType()) << tag;
    EXPECT_STREQ(a.GetTag(), b.GetTag()) << tag;
    if (a.GetType() == TagItem::kTypeString) {
        EXPECT_STREQ(a.GetString(), b.GetString()) << tag;
    }
    if (a.GetType() == TagItem::kTypeInt) {
        EXPECT_EQ(a.GetInt(), b.GetInt()) << tag;
    }
    if (a.GetType() == TagItem::kTypeText) {
        // When just one side is null, ASSERT leaves this function before the null pointer can be
        // dereferenced below.
        ASSERT_EQ(a.GetText() == nullptr, b.GetText() == nullptr) << tag;
        if (a.GetText()) {
            EXPECT_EQ(*a.GetText(), *b.GetText()) << tag;
        }
    }
    if (a.GetType() == TagItem::kTypeClassList) {
        ASSERT_EQ(a.GetClassList() == nullptr, b.GetClassList() == nullptr) << tag;
        if (a.GetClassList()) {
            EXPECT_EQ(*a.GetClassList(), *b.GetClassList()) << tag;
        }
    }
}

inline void ExpectSameRecord(const TagDoc& a, const TagDoc& b)
{
    EXPECT_STREQ(a.GetAccession(), b.GetAccession());
    EXPECT_STREQ(a.GetURL(), b.GetURL());
    EXPECT_STREQ(a.GetCopyright(), b.GetCopyright());
    EXPECT_STREQ(a.GetRecordNumber(), b.GetRecordNumber());
    EXPECT_EQ(a.GetDatabaseIndex(), b.GetDatabaseIndex());
    EXPECT_EQ(a.GetReserved(), b.GetReserved());
    ASSERT_EQ(a.GetDate() == nullptr, b.GetDate() == nullptr);
    if (a.GetDate()) {
        EXPECT_EQ(a.GetDate()->GetDate().Julian(), b.GetDate()->GetDate().Julian());
        EXPECT_EQ(a.GetDate()->HasTime(), b.GetDate()->HasTime());
        EXPECT_EQ(a.GetDate()->GetHour(), b.GetDate()->GetHour());
        EXPECT_EQ(a.GetDate()->GetMinute(), b.GetDate()->GetMinute());
        EXPECT_EQ(a.GetDate()->GetSecond(), b.GetDate()->GetSecond());
    }
    // The loop advances ib without an end check, so the counts must match before it starts.
    ASSERT_EQ(a.Items().size(), b.Items().size());
    auto ib = b.Items().begin();
    for (const auto& item : a.Items())
        ExpectSameItem(*item, **ib++);
}
