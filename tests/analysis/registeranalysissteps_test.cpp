// What the registration functions put into the step registries, and in which order.

#include "analysis/dialog/biblioint.h"
#include "analysis/registeranalysissteps.h"
#include "steptesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

// Keeps the registry's order and takes only the entries registered under the given source.
// Comparing the result with a literal list therefore catches a missing, added or moved step alike.
Names ProcNames(const StepRegistry& registry, const char* source)
{
    Names names;
    for (const ProcStepReg& reg : registry.ProcStepRegList())
        if (reg.sourceFile == source)
            names.push_back(reg.name);
    return names;
}

} // namespace

TEST(RegisterGenericSteps, FieldAndPostStepsInTheirOrder)
{
    StepRegistry registry;
    RegisterGenericSteps(registry);
    // The order is part of what is checked, because a name registered earlier wins over the same
    // name registered later.
    EXPECT_EQ(ProcNames(registry, "src\\ANALYZER"),
              (Names{"ForceException", "SeparateEntries", "Display", "RemoveValues", "RemoveLines",
                     "IgnoreTag", "StripAN", "ReplaceText", "PrefixText", "TextToParas",
                     "SplitColumns", "ConvertDate", "AppendTerm", "UseAsUrl", "HTML:URL",
                     "Dehyphenate", "AppendTo", "JoinIndented"}));
    Names post;
    // This loop does not filter by source, so a post step registered under another source would
    // fail here too.
    for (const PostProcReg& reg : registry.PostProcRegList()) {
        post.push_back(reg.name);
        EXPECT_EQ(reg.sourceFile, "src\\ANALYZER");
        EXPECT_NE(reg.postStep, nullptr);
    }
    EXPECT_EQ(post, (Names{"CharToSpaceCols", "DiscardTag", "UseAs", "AppendTo", "AppendCopy",
                           "SetPubDate", "AddToTable", "SetFirstDate"}));
    // Every generic step fills the fieldStep slot alone. They need no intermediate, which fits the
    // empty factory list below.
    for (const ProcStepReg& reg : registry.ProcStepRegList()) {
        EXPECT_NE(reg.fieldStep, nullptr) << reg.name;
        EXPECT_EQ(reg.intermediateStep, nullptr) << reg.name;
        EXPECT_EQ(reg.rawItemStep, nullptr) << reg.name;
    }
    EXPECT_TRUE(registry.AIFactoryRegList().empty());
}

// Field steps and post steps are looked up separately, so one name can serve both without a clash.
// Both lookups are case-sensitive.
TEST(RegisterGenericSteps, AppendToIsBothAFieldAndAPostStep)
{
    const ProcStepReg* field = TestSteps().FindProcStep("AppendTo");
    const PostProcReg* post = TestSteps().FindPostProcStep("AppendTo");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(post, nullptr);
    EXPECT_NE(field->fieldStep, nullptr);
    EXPECT_NE(post->postStep, nullptr);
    EXPECT_EQ(TestSteps().FindProcStep("appendto"), nullptr);
    EXPECT_EQ(TestSteps().FindPostProcStep("APPENDTO"), nullptr);
}

TEST(RegisterDialogSteps, StepsAndFactoriesInTheirOrder)
{
    StepRegistry registry;
    RegisterDialogSteps(registry);
    EXPECT_EQ(ProcNames(registry, "src\\anadialt"),
              (Names{"DialT:AN", "StripLeading", "TabToSpace", "JoinLines", "DialT:Label",
                     "DialT:Append", "DialT:Sel", "TabsTo", "BIB:Headings", "DialT:Caption", "BIB:SO",
                     "BIB:Part"}));
    // These two work on an intermediate and not on the field alone, so they depend on the
    // factories checked below.
    for (const char* name : {"BIB:SO", "BIB:Part"}) {
        const ProcStepReg* reg = registry.FindProcStep(name);
        ASSERT_NE(reg, nullptr);
        EXPECT_NE(reg->intermediateStep, nullptr);
        EXPECT_EQ(reg->fieldStep, nullptr);
    }
    Names codes;
    for (const AIFactoryReg& reg : registry.AIFactoryRegList()) {
        codes.push_back(reg.name);
        // Each factory is really called, and the dynamic_cast looks behind the base class pointer:
        // all five database codes must yield a BiblioInt.
        std::unique_ptr<AnalysisIntermediate> made = reg.factory();
        EXPECT_NE(dynamic_cast<BiblioInt*>(made.get()), nullptr) << reg.name;
    }
    EXPECT_EQ(codes, (Names{"MEDL", "EMBA", "BIOS", "CABL", "SCISRCH"}));
    EXPECT_TRUE(registry.PostProcRegList().empty());
}

TEST(RegisterAnalysisSteps, FillsTheProcessRegistriesOnce)
{
    // The registries are shared by the whole process and another test may have filled them
    // already, so the sizes are taken after this call and not compared with zero.
    RegisterAnalysisSteps();
    const std::size_t steps = StepRegistries().ProcStepRegList().size();
    const std::size_t posts = StepRegistries().PostProcRegList().size();
    const std::size_t factories = StepRegistries().AIFactoryRegList().size();
    ASSERT_NE(FindProcStep("SeparateEntries"), nullptr);
    ASSERT_NE(FindProcStep("BIB:SO"), nullptr);
    ASSERT_NE(FindPostProcStep("AddToTable"), nullptr);
    ASSERT_NE(FindAIFactory("SCISRCH"), nullptr);
    // Neither the generic nor the dialog registration supplies DWPI, so finding it shows that
    // RegisterAnalysisSteps takes in further modules.
    ASSERT_NE(FindAIFactory("DWPI"), nullptr);

    // The generic steps come first, so their names win over any later module's.
    EXPECT_EQ(StepRegistries().ProcStepRegList().front().name, "ForceException");
    EXPECT_EQ(StepRegistries().ProcStepRegList().front().sourceFile, "src\\ANALYZER");

    // A second call must change nothing; repeated registration would show as larger lists in the
    // three comparisons below.
    RegisterAnalysisSteps();
    EXPECT_EQ(StepRegistries().ProcStepRegList().size(), steps);
    EXPECT_EQ(StepRegistries().PostProcRegList().size(), posts);
    EXPECT_EQ(StepRegistries().AIFactoryRegList().size(), factories);
}
