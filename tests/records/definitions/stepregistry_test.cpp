/*
 * Checks how processing steps, post steps and per-database factories are registered and found by
 * name, then how intermediate data is finished and how the developer warning is shown. The small
 * functions at the top are registered and recognised again by their address or by the text they
 * write. All but one of the registry tests build their own registry; that one uses the
 * process-wide lists, whose entries outlast it. The first registration of a name is kept, and a
 * later one is answered with false.
 */
#include "records/definitions/analysisintermediate.h"
#include "records/definitions/developerwarning.h"
#include "headlessmessages.h"
#include "records/definitions/stepregistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool FieldStep(TagDoc*, const std::string&, std::string& text, const char*)
{
    text = "field";
    return false;
}

bool IntermediateStep(TagDoc*, AnalysisIntermediate*, const std::string&, std::string& text,
                      const char*)
{
    text = "intermediate";
    return true;
}

bool RawStep(TagDoc*, const std::string&, RawRecordItem*)
{
    return true;
}

void PostStep(TagDoc*, TagItem*, const char*) {}

// Finish has no argument for a log, so LoggedData reaches it through this pointer. It must be set
// before Finish runs.
std::vector<std::string>* finishLog = nullptr;

// Logs its name on Finish and counts its destruction through a pointer that must outlive the
// object. Finish returns false, and the test shows that this does not turn the intermediate's own
// result into false.
class LoggedData : public AnalysisIMData {
public:
    LoggedData(std::string name, int* destroyed) : name_(std::move(name)), destroyed_(destroyed) {}
    ~LoggedData() override { ++*destroyed_; }
    bool Finish(TagDoc*) override
    {
        finishLog->push_back(name_);
        return false;
    }

private:
    std::string name_;
    int* destroyed_;
};

class BiblioTestIntermediate : public AnalysisIntermediate {
public:
    bool Finish(TagDoc* record) override { return FinishData(record); }
};

std::unique_ptr<AnalysisIntermediate> MakeBiblio()
{
    return std::make_unique<BiblioTestIntermediate>();
}

// Returns null so that the test notices if this registration replaced the first: the dynamic_cast
// of a null result gives null.
std::unique_ptr<AnalysisIntermediate> MakeOther()
{
    return nullptr;
}

TEST(StepRegistry, FirstRegistrationOfANameWinsWhateverItsKind)
{
    StepRegistry registry;
    EXPECT_TRUE(registry.RegisterProcStep("Split", "src/analyzer", FieldStep));
    // Field, intermediate and raw item steps share one set of names. Which of the three function
    // pointers is set tells the kind of the entry that was kept.
    EXPECT_FALSE(registry.RegisterIntermediateStep("Split", "src/anadwpi", IntermediateStep));
    EXPECT_FALSE(registry.RegisterRawItemStep("Split", "src/anaimage", RawStep));

    const ProcStepReg* step = registry.FindProcStep("Split");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->fieldStep, &FieldStep);
    EXPECT_EQ(step->intermediateStep, nullptr);
    EXPECT_EQ(step->rawItemStep, nullptr);
    EXPECT_EQ(step->sourceFile, "src/analyzer");
    EXPECT_EQ(registry.ProcStepRegList().size(), 1u);

    std::string text;
    EXPECT_FALSE(step->fieldStep(nullptr, "TI", text, ""));
    EXPECT_EQ(text, "field");
}

TEST(StepRegistry, NamesAreFoundExactlyAndInFull)
{
    StepRegistry registry;
    registry.RegisterProcStep("AppendTo", "src/analyzer", FieldStep);
    EXPECT_NE(registry.FindProcStep("AppendTo"), nullptr);
    // Other case, a prefix, a trailing space and the empty name all miss, so the lookup neither
    // folds case nor trims.
    for (const char* name : {"appendto", "APPENDTO", "Append", "AppendTo ", ""})
        EXPECT_EQ(registry.FindProcStep(name), nullptr) << name;
    EXPECT_EQ(registry.FindProcStep(nullptr), nullptr);
}

TEST(StepRegistry, PostStepAndProcessingStepOfOneNameLiveSideBySide)
{
    StepRegistry registry;
    registry.RegisterProcStep("AppendTo", "src/analyzer", FieldStep);
    registry.RegisterPostProcStep("AppendTo", "src/analyzer", PostStep);
    // Post steps have a list of their own: a name may appear in both lists, but not twice in one.
    EXPECT_FALSE(registry.RegisterPostProcStep("AppendTo", "src/other", PostStep));

    ASSERT_NE(registry.FindProcStep("AppendTo"), nullptr);
    const PostProcReg* post = registry.FindPostProcStep("AppendTo");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->postStep, &PostStep);
    EXPECT_EQ(registry.PostProcRegList().size(), 1u);
}

TEST(StepRegistry, FactoriesServeTheirDatabaseCodesOnly)
{
    StepRegistry registry;
    for (const char* code : {"MEDL", "EMBA", "BIOS", "CABL", "SCISRCH"})
        EXPECT_TRUE(registry.RegisterAIFactory(code, MakeBiblio));
    EXPECT_FALSE(registry.RegisterAIFactory("SCISRCH", MakeOther));

    const AIFactoryReg* factory = registry.FindAIFactory("SCISRCH");
    ASSERT_NE(factory, nullptr);
    auto intermediate = factory->factory();
    EXPECT_NE(dynamic_cast<BiblioTestIntermediate*>(intermediate.get()), nullptr);
    EXPECT_EQ(registry.FindAIFactory("ZZZZ"), nullptr);
    EXPECT_EQ(registry.FindAIFactory("scisrch"), nullptr);
}

TEST(StepRegistry, ProcessWideRegistriesKeepTheFirstRegistration)
{
    // These lists live as long as the process, so the name must be one that no real step uses.
    EXPECT_TRUE(RegisterRawItemStep("TestOnlyRawStep", "tests", RawStep));
    EXPECT_FALSE(RegisterProcStep("TestOnlyRawStep", "tests", FieldStep));
    const ProcStepReg* step = FindProcStep("TestOnlyRawStep");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->rawItemStep, &RawStep);
    EXPECT_EQ(step->fieldStep, nullptr);
    // The lookup returns the address of the entry inside the list, and a new entry goes to the
    // end.
    EXPECT_EQ(&StepRegistries().ProcStepRegList().back(), step);
}

TEST(AnalysisIntermediate, FinishesItsDataInOrderAndDeletesThem)
{
    std::vector<std::string> log;
    finishLog = &log;
    int destroyed = 0;
    {
        // The inner block ends the intermediate's life while log and counter still exist. Finish
        // alone must destroy nothing, so destroyed is 0 after it and 2 after the block.
        BiblioTestIntermediate intermediate;
        intermediate.imData.push_back(std::make_unique<LoggedData>("first", &destroyed));
        intermediate.imData.push_back(std::make_unique<LoggedData>("second", &destroyed));
        EXPECT_TRUE(intermediate.Finish(nullptr));
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(destroyed, 2);
    // The log is a local variable; a pointer left behind would dangle after the test.
    finishLog = nullptr;
}

TEST(ShowDeveloperWarning, PlainBoxWithTheFixedCaption)
{
    HeadlessMessages ui;
    ShowDeveloperWarning("AppendTo: no target tag given");
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].caption, "DEVELOPER WARNING");
    EXPECT_EQ(ui.Messages()[0].text, "AppendTo: no target tag given");
    EXPECT_EQ(ui.Messages()[0].icon, MessageIcon::None);
    EXPECT_EQ(ui.Messages()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(ui.Messages()[0].owner, nullptr);
}

} // namespace
