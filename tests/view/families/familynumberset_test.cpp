// The families read from the family cells of a chart's rows and the number chosen for each.

#include "view/families/familynumberset.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Reads the cells in order and gives every row its family's representative ("" for a row
// without a readable number), as the generator assigns them.
std::vector<std::string> Representatives(const std::vector<std::string>& cells, int* families = nullptr)
{
    // The set is filled from every cell before anything is read back, since a later row can join
    // families that earlier rows began.
    FamilyNumberSet set;
    // One entry per cell, sized before the loop, so that no entry moves once a reference to it has
    // been handed to the set.
    std::deque<CPRowEntry> entries(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        entries[i].rowIndex = static_cast<int>(i);
        set.AddCellText(cells[i], entries[i]);
    }
    // The choice waits for all rows, as it depends on how many rows list a number first. With DE
    // 4123456 A1 first in two rows and US 5123456 A in one, the DE number wins; at one each, the
    // shorter US text (12 characters against 13) wins. Equal lengths go to the number standing
    // earlier in the family, an order that a merge can change.
    for (CPCluster& cluster : set.Clusters())
        cluster.ChooseRepresentative();
    if (families)
        *families = static_cast<int>(set.Clusters().size());
    std::vector<std::string> out;
    for (const CPRowEntry& entry : entries) {
        // A row without a readable number has a null firstNode and gives an empty string, so out
        // keeps one item per cell.
        const CPCluster* cluster = entry.firstNode ? entry.firstNode->GetCluster() : nullptr;
        out.push_back(cluster ? cluster->representative : "");
    }
    return out;
}

struct FamilyCase {
    // Becomes part of the test's name, so it must be unique and free of spaces and punctuation.
    const char* name;
    std::vector<std::string> cells;
    std::vector<std::string> expected;
    // Clusters left after all merging; rows without a number add none.
    int families;
};

// Family cells as a DWPI record lists its members: number, kind, date, week.
const FamilyCase kCases[] = {
    {"ChainThroughMiddleRow",
     {"US 5123456 A 19920616 (199227)\nEP 412345 A1 19910213 (199107)",
      "EP 412345 A1 19910213 (199107)\nJP 3012345 A 19910118 (199109)", "JP 3012345 A 19910118 (199109)"},
     {"US 5123456 A", "US 5123456 A", "US 5123456 A"},
     1},
    {"ChainWhenMiddleRowComesLast",
     {"US 5123456 A 19920616 (199227)\nEP 412345 A1 19910213 (199107)", "JP 3012345 A 19910118 (199109)",
      "EP 412345 A1 19910213 (199107)\nJP 3012345 A 19910118 (199109)"},
     // The first family moves behind the second when the last row joins them.
     {"JP 3012345 A", "JP 3012345 A", "JP 3012345 A"},
     1},
    {"RowWithoutNumberHasNoFamily",
     {"US 5123456 A 19920616 (199227)", "no patent numbers here\n\n", "", "US 5123456 A 19920616 (199227)"},
     {"US 5123456 A", "", "", "US 5123456 A"},
     1},
    {"MostFrequentFirstNumberWins",
     {"DE 4123456 A1 19920102 (199202)", "DE 4123456 A1 19920102 (199202)\nUS 5123456 A",
      "US 5123456 A 19920616 (199227)\nDE 4123456 A1"},
     {"DE 4123456 A1", "DE 4123456 A1", "DE 4123456 A1"},
     1},
    {"ShorterTextWinsOnEqualCount",
     {"DE 4123456 A1 19920102 (199202)\nUS 5123456 A", "US 5123456 A 19920616 (199227)"},
     {"US 5123456 A", "US 5123456 A"},
     1},
    {"FirstReadWinsOnEqualLength",
     {"EP 412345 A1 19910213 (199107)\nUS 5123456 A", "US 5123456 A 19920616 (199227)"},
     {"EP 412345 A1", "EP 412345 A1"},
     1},
    {"LeadingZerosAndKindsDoNotCount",
     {"US 005000000 A 19910319 (199114)", "US 5000000 B1 19920101 (199201)"},
     {"US 005000000 A", "US 005000000 A"},
     1},
    {"UnrelatedRowsStaySeparate",
     {"US 5123456 A 19920616 (199227)", "EP 412345 A1 19910213 (199107)"},
     {"US 5123456 A", "EP 412345 A1"},
     2},
    {"CarriageReturnsAndBlankLinesBreakLines",
     {"  GB 2212345 A 19890719 (198929)\r\n\r\nUS 4912345 A", "US 4912345 A 19900327 (199016)"},
     {"GB 2212345 A", "GB 2212345 A"},
     1},
    {"TwoFamiliesMergedByALaterRow",
     {"US 5123456 A", "EP 412345 A1", "JP 3012345 A", "JP 3012345 A\nEP 412345 A1\nUS 5123456 A"},
     // The last row's first number stands for two rows: the last row's and its own.
     {"JP 3012345 A", "JP 3012345 A", "JP 3012345 A", "JP 3012345 A"},
     1},
};

class FamilyNumberSetCases : public testing::TestWithParam<FamilyCase> {};

TEST_P(FamilyNumberSetCases, RowsGetTheirFamilysNumber)
{
    int families = 0;
    // This call also fills families, so it must come before the check of the count.
    EXPECT_EQ(Representatives(GetParam().cells, &families), GetParam().expected);
    EXPECT_EQ(families, GetParam().families);
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyNumberSetCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FamilyCase>& info) { return info.param.name; });

TEST(FamilyNumberSet, OneNodePerDistinctNumber)
{
    FamilyNumberSet set;
    CPRowEntry first;
    CPRowEntry second;
    set.AddCellText("US 5000000 A\nUS 0005000000 B1\nEP 400000 A1", first);
    set.AddCellText("EP 400000 B1\nWO 9912345 A1", second);
    // Five lines hold three numbers: leading zeros and the kind do not make US 5000000 or EP
    // 400000 a new one.
    EXPECT_EQ(set.NodeCount(), 3);
    ASSERT_NE(first.firstNode, nullptr);
    // The node keeps the text as first read; the later spelling with zeros and kind B1 does not
    // replace it.
    EXPECT_EQ(first.firstNode->text, "US 5000000 A");
    EXPECT_EQ(first.firstNode->number, "5000000");
    // The second row's first number was met in the first row: the same node, one family.
    EXPECT_EQ(second.firstNode->text, "EP 400000 A1");
    // The two first nodes differ, US against EP, but share a cluster because the first row lists
    // both.
    EXPECT_EQ(second.firstNode->GetCluster(), first.firstNode->GetCluster());
}

TEST(FamilyNumberSet, SameNumberComparesCountryYearAndNumberOnly)
{
    CPNode a{"WO 9912345 A1", true, "WO", 1999, "12345", "A1"};
    CPNode b{"WO 1999012345 A2", true, "WO", 1999, "12345", "A2"};
    CPNode otherYear{"WO 2000012345 A1", true, "WO", 2000, "12345", "A1"};
    CPNode invalid = a;
    invalid.valid = false;
    EXPECT_TRUE(a.SameNumber(b));
    EXPECT_FALSE(a.SameNumber(otherYear));
    EXPECT_FALSE(a.SameNumber(invalid));
    // An invalid node does not match even itself, so unreadable numbers cannot count as equal.
    EXPECT_FALSE(invalid.SameNumber(invalid));
}

TEST(FamilyNumberSet, RepresentativeCountsEveryRowItStandsFor)
{
    CPNode longer;
    longer.text = "DE 4123456 A1";
    CPNode shorter;
    shorter.text = "US 5123456 A";
    CPCluster cluster;
    // One pointer per row, so a number may appear twice. The count of 2 beats both the shorter
    // text and the earlier place of the other number.
    cluster.members = {&shorter, &longer, &longer};
    cluster.ChooseRepresentative();
    EXPECT_EQ(cluster.representative, "DE 4123456 A1");
    EXPECT_EQ(longer.counter, 2);
    EXPECT_EQ(shorter.counter, 1);
}

} // namespace
