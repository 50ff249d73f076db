/*
 * Checks how phase texts turn into sort ranks: which spellings share a rank, what the
 * constructor's flag changes, and when the list is filled. RankOf fills the list on its first
 * call, while Lookup reads only what is already there. Match is static and needs no list.
 */
#include "view/sort/phaseranklist.h"

#include <gtest/gtest.h>

namespace {

struct PhaseCase {
    const char* text;
    int rank;
};

TEST(PhaseRankList, RanksOfPhases)
{
    PhaseRankList phases(false);
    // A rank of -1 means no entry fits, which differs from "Unknown" at 0. Trailing text is no
    // general rule: "research 2003" keeps 30, "Discontinued Phase II" gets -1.
    const PhaseCase cases[] = {
        {"Research", 30},          {"research 2003", 30},    {"researcher", -1},
        {"Phase II", 60},          {"phase  ii trial", 60},  {"Phase IIa", -1},
        {"Discontinued", 15},      {"Discontinued Phase II", -1}, {"Launched", 100},
        {"preclinical", 40},       {"II", 60},               {"Unknown", 0},
        {"", -1},                  {"   ", -1},               {"Withdrawn", 28},
        {"Phase I/II study", 55},
    };
    for (const PhaseCase& c : cases)
        EXPECT_EQ(phases.RankOf(c.text), c.rank) << c.text;
}

TEST(PhaseRankList, CeasedSortHighMovesCeasedPhasesAboveLaunched)
{
    PhaseRankList low(false);
    PhaseRankList high(true);
    EXPECT_LT(low.RankOf("Discontinued"), low.RankOf("Research"));
    EXPECT_EQ(high.RankOf("Discontinued"), 115);
    EXPECT_GT(high.RankOf("Discontinued"), high.RankOf("Launched"));
    EXPECT_EQ(high.RankOf("Unknown"), 0);
}

TEST(PhaseRankList, MatchOrdersPatternAgainstText)
{
    // The sign is the text's against the pattern's: text "a" against pattern "b" gives -1.
    EXPECT_EQ(PhaseRankList::Match("phase ii ", "Phase II", true), 0);
    EXPECT_EQ(PhaseRankList::Match("phase ii ", "Phase IIa", true), 1);
    EXPECT_EQ(PhaseRankList::Match("b", "a", false), -1);
    EXPECT_EQ(PhaseRankList::Match("approved", "approved later", false), 1);
    EXPECT_EQ(PhaseRankList::Match("approved", "  approved  ", false), 0);
}

TEST(PhaseRankList, BuiltOnFirstUse)
{
    PhaseRankList phases(false);
    EXPECT_FALSE(phases.IsBuilt());
    EXPECT_EQ(phases.Lookup("Research"), -1);
    phases.RankOf("x");
    EXPECT_TRUE(phases.IsBuilt());
    EXPECT_EQ(phases.Lookup("Research"), 30);
}

} // namespace
