// The US full-text intermediate: what "USDI:NC", "USDI:CL" and "USDI:CM" gather into it, and
// the "NCL", "OCL", "ECLM" and "CM" items its Finish writes.

#include "analysis/dialog/biblioint.h"
#include "analysis/uspat/uspatint.h"
#include "uspattesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Field = std::pair<const char*, std::string>; // step, field text

struct Outcome {
    std::vector<bool> consumed;
    std::vector<std::string> texts;
    Lines items;
};

// Runs the fields through their steps into one intermediate, then finishes it.
Outcome Gather(const std::vector<Field>& fields)
{
    TagDoc record;
    USPatInt patent;
    Outcome outcome;
    for (const auto& [step, original] : fields) {
        std::string text = original;
        outcome.consumed.push_back(USPatIntermediateStep(step)(&record, &patent, "X", text, ""));
        outcome.texts.push_back(text);
    }
    EXPECT_TRUE(patent.Finish(&record));
    outcome.items = USPatItemLines(record);
    return outcome;
}

} // namespace

TEST(USPatInt, ExemplaryClaimIsTheClaimOfItsNumber)
{
    const struct {
        std::vector<Field> fields;
        Lines items;
    } cases[] = {
        // Without a claim number the first claim is the exemplary one.
        {{{"USDI:CM", "1. A hinge.\n2. The hinge of claim 1."}},
         {"ECLM|0|1. A hinge.", "CM|1|P:1. A hinge.P:2. The hinge of claim 1."}},
        {{{"USDI:NC", "<Exemplary Claim> 5"},
          {"USDI:CM", "1. A hinge.\n 5. The hinge, of steel.\n15. Other."}},
         {"ECLM|0|5. The hinge, of steel.", "CM|1|P:1. A hinge.P:5. The hinge, of steel.P:15. Other."}},
        // A claim labelled "Main" wins over the numbered search, TABs as blanks; claims of
        // several fields make one list.
        {{{"USDI:CM", "1. A hinge."}, {"USDI:CM", "<Main> 2.\tThe hinge\tof claim 1."}},
         {"ECLM|0|2. The hinge of claim 1.", "CM|1|P:1. A hinge.P:2.\tThe hinge\tof claim 1."}},
        // A number no claim has gives no exemplary claim; zero is no claim number.
        {{{"USDI:NC", "<Exemplary Claim> 9"}, {"USDI:CM", "1. A hinge."}},
         {"CM|1|P:1. A hinge."}},
        {{{"USDI:NC", "<Exemplary Claim> 0"}, {"USDI:CM", "1. A hinge."}},
         {"ECLM|0|1. A hinge.", "CM|1|P:1. A hinge."}},
        // A claims field without a claim line makes no claims.
        {{{"USDI:CM", "<Other> \n \n"}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gather(c.fields).items, c.items);
}

TEST(USPatInt, ClassificationByLabelRevisedClassesFirstOriginalsKept)
{
    const struct {
        std::vector<Field> fields;
        Lines items;
    } cases[] = {
        {{{"USDI:CL", "<MA> 016/082"}, {"USDI:CL", "<XR> 016/085\n016/086"}},
         {"NCL|0|Main: 016/082\nXRef: 016/085; 016/086"}},
        // A revised class replaces the original one, which is kept apart.
        {{{"USDI:CL", "<MA> 016/082"}, {"USDI:CL", "<MA revised> 016/054"}},
         {"NCL|0|Main: 016/054", "OCL|0|Main: 016/082"}},
        {{{"USDI:CL", "<XR> 016/085"}, {"USDI:CL", "<XR revised> 016/099"}},
         {"NCL|0|XRef: 016/099", "OCL|0|XRef: 016/085"}},
        {{{"USDI:CL", "<MA> 016/082"}, {"USDI:CL", "<XR> 016/085"},
          {"USDI:CL", "<MA revised> 016/054"}, {"USDI:CL", "<XR revised> 016/099"}},
         {"NCL|0|Main: 016/054\nXRef: 016/099", "OCL|0|Main: 016/082\nXRef: 016/085"}},
        // A revision that repeats the class, or one without an original, loses nothing.
        {{{"USDI:CL", "<MA> 016/082"}, {"USDI:CL", "<MA revised> 016/082"}},
         {"NCL|0|Main: 016/082"}},
        {{{"USDI:CL", "<MA revised> 016/054"}}, {"NCL|0|Main: 016/054"}},
        // Labels are exact; other labels are dropped.
        {{{"USDI:CL", "<ma> 016/082"}, {"USDI:CL", "016/083"}}, {}},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Gather(c.fields);
        EXPECT_EQ(outcome.items, c.items);
        for (bool consumed : outcome.consumed)
            EXPECT_TRUE(consumed);
    }
}

TEST(USPatInt, ClaimCountIsKeptTheExemplaryNumberIsNot)
{
    const Outcome outcome = Gather({{"USDI:NC", "<Number of Claims> 12"},
                                    {"USDI:NC", "<exemplary claim> 2"},
                                    {"USDI:NC", "7"},
                                    {"USDI:NC", ""},
                                    {"USDI:CM", "1. A.\n2. B."}});
    EXPECT_EQ(outcome.consumed, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(outcome.texts[0], "12");
    EXPECT_EQ(outcome.texts[2], "7");
    EXPECT_EQ(outcome.items, (Lines{"ECLM|0|2. B.", "CM|1|P:1. A.P:2. B."}));
}

// With an intermediate of another database the steps keep their results for the field and
// store nothing.
TEST(USPatInt, StepsLeaveOtherIntermediatesAlone)
{
    const struct {
        const char* step;
        std::string text;
        bool consumed;
    } cases[] = {
        {"USDI:NC", "<Number of Claims> 3", false},
        {"USDI:NC", "<Exemplary Claim> 3", true},
        {"USDI:CL", "<MA> 016/082", true},
        {"USDI:CM", "<Main> 1. A.", true},
    };
    for (const auto& c : cases) {
        BiblioInt other;
        TagDoc record;
        std::string text = c.text;
        EXPECT_EQ(USPatIntermediateStep(c.step)(&record, &other, "X", text, ""), c.consumed)
            << c.step;
        EXPECT_TRUE(record.Items().empty());
        other.Finish(&record);
        EXPECT_TRUE(record.Items().empty()) << c.step;
    }
}

TEST(USPatInt, FactoryIsRegisteredUnderTheDatabaseCode)
{
    const AIFactoryReg* reg = USPatSteps().FindAIFactory("USFU");
    ASSERT_NE(reg, nullptr);
    const std::unique_ptr<AnalysisIntermediate> made = reg->factory();
    const auto* patent = dynamic_cast<const USPatInt*>(made.get());
    ASSERT_NE(patent, nullptr);
    EXPECT_EQ(patent->exemplaryClaim, 1);
    EXPECT_EQ(patent->claims, nullptr);
}
