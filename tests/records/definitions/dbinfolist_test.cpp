/*
 * Exercises a list that owns database definitions: adding entries, refusing a repeated code, and
 * searching by code. The tests hold on to raw pointers from before or during an add and compare
 * them with GetAt, which proves that the very same object sits at the expected index.
 */
#include "records/definitions/dbinfolist.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<DBInformation> Definition(const char* code)
{
    auto info = std::make_unique<DBInformation>();
    info->SetDBCode(code);
    return info;
}

} // namespace

TEST(DBInfoList, AddNewAppendsInOrder)
{
    DBInfoList list;
    EXPECT_TRUE(list.IsEmpty());
    DBInformation* first = list.AddNew();
    DBInformation* second = list.AddNew();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetAt(0), first);
    EXPECT_EQ(list.GetAt(1), second);
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(DBInfoList, AddIfNewRefusesACodeThatDiffersOnlyInCase)
{
    DBInfoList list;
    auto phar = Definition("PHAR");
    // Taken before the add, because a successful AddIfNew moves the object into the list and
    // leaves phar null.
    DBInformation* added = phar.get();
    EXPECT_EQ(list.AddIfNew(phar), 0);
    EXPECT_EQ(phar, nullptr);
    EXPECT_EQ(list.GetAt(0), added);

    auto again = Definition("phar");
    EXPECT_EQ(list.AddIfNew(again), -1);
    ASSERT_NE(again, nullptr); // still the caller's
    EXPECT_STREQ(again->GetDBCode(), "phar");

    auto other = Definition("INPA");
    EXPECT_EQ(list.AddIfNew(other), 1);

    std::unique_ptr<DBInformation> none;
    EXPECT_EQ(list.AddIfNew(none), -1);
    EXPECT_EQ(list.Count(), 2);
}

TEST(DBInfoList, FindByCodeIgnoresCaseAndMatchesNullOnlyToNoCode)
{
    DBInfoList list;
    list.AddNew()->SetDBCode("PHAR");
    list.AddNew()->SetDBCode("Inpa");
    // AddNew checks no codes, so this near-duplicate is allowed; "inpa" must stop at index 1, the
    // first match.
    list.AddNew()->SetDBCode("INPA");

    struct Case {
        const char* code;
        int index;
    };
    const Case cases[] = {{"PHAR", 0}, {"phar", 0}, {"inpa", 1}, {"INP", -1}, {"", -1}, {nullptr, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.IndexOfCode(c.code), c.index) << (c.code ? c.code : "<null>");
        // GetAt gives null for -1, so the same check covers hits and misses.
        EXPECT_EQ(list.FindByCode(c.code), list.GetAt(c.index)) << (c.code ? c.code : "<null>");
    }

    list.AddNew(); // without code
    EXPECT_EQ(list.IndexOfCode(nullptr), 3);
    EXPECT_EQ(list.IndexOfCode(""), -1);
}
