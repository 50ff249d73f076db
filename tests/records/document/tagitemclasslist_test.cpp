/*
 * Pins down how a list of label and value pairs is ordered, stored, read back and copied. The
 * order tests compare plain string pairs taken from the list. The stored form is checked twice:
 * byte for byte against a hand-built sequence, and by a write followed by a read, which must give
 * equal pairs.
 */
#include "records/document/tagitemclasslist.h"

#include "storedbytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs PairsOf(const TagItemClassList& list)
{
    Pairs out;
    for (const TagItemClassItem& pair : list.Pairs())
        out.emplace_back(pair.label, pair.value);
    return out;
}

} // namespace

TEST(TagItemClassList, AddAppendsAndAddFirstInserts)
{
    TagItemClassList list;
    list.Add({"Secondary", "A61K 31/00"});
    list.Add({"Unlinked", "C07D"});
    list.AddFirst({"Main", "A61P 35/00"});
    EXPECT_EQ(PairsOf(list), (Pairs{{"Main", "A61P 35/00"},
                                    {"Secondary", "A61K 31/00"},
                                    {"Unlinked", "C07D"}}));
}

TEST(TagItemClassList, StoredForm)
{
    TagItemClassList list;
    list.Add({"Main", "G06F"});
    list.Add({"Secondary", ""});
    StoredBytes expected;
    // The pair count comes first as a 16-bit number, then label and value of each pair in list
    // order; an empty value is still written as a string.
    expected.U16(2).Str("Main").Str("G06F").Str("Secondary").Str("");
    EXPECT_EQ(StoreBody(list), expected.bytes);
}

TEST(TagItemClassList, MainAndSecondarySurviveWriteAndRead)
{
    TagItemClassList list;
    list.Add({"Secondary", "H04L 29/06\nH04L 9/32"});
    list.AddFirst({"Main", "G06F 21/00"});
    const auto read = LoadPtr<TagItemClassList>(StorePtr(&list));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(PairsOf(*read), PairsOf(list));
}

TEST(TagItemClassList, TextsStoredAsNoneReadAsEmpty)
{
    StoredBytes bytes;
    bytes.Ptr("TagItemClassList", 1).U16(1).NoStr().NoStr().End();
    const auto read = LoadPtr<TagItemClassList>(bytes.bytes);
    EXPECT_EQ(PairsOf(*read), (Pairs{{"", ""}}));
}

TEST(TagItemClassList, CopyHoldsItsOwnPairs)
{
    auto source = std::make_unique<TagItemClassList>();
    source->Add({"Main", "A01B"});
    const TagItemClassList copy(*source);
    // Changing the source and then destroying it shows both that later edits don't reach the copy
    // and that the copy doesn't depend on the source's lifetime.
    source->Pairs().front().value = "changed";
    source.reset();
    EXPECT_EQ(PairsOf(copy), (Pairs{{"Main", "A01B"}}));
}
