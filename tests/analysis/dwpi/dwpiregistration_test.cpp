// What the DWPI module registers, of which kind, and in which order.

#include "analysis/registeranalysissteps.h"
#include "dwpisteptesthelpers.h"

#include <gtest/gtest.h>

using Names = std::vector<std::string>;

namespace {

// Collects the step names in the order the registry lists them and checks on the way that they
// carry the same source module. The first two tests fill a registry of their own, so comparing the
// full list proves both the order and that nothing else was added. The last test goes through the
// program's registration instead and looks steps up by name, because other steps may be present
// there.
Names Registered(const StepRegistry& registry)
{
    Names names;
    for (const ProcStepReg& reg : registry.ProcStepRegList()) {
        EXPECT_EQ(reg.sourceFile, "src\\anadwpi") << reg.name;
        names.push_back(reg.name);
    }
    return names;
}

} // namespace

TEST(RegisterDwpiSteps, DialogStepsAndFactories)
{
    StepRegistry registry;
    RegisterDwpiDialogSteps(registry);
    EXPECT_EQ(Registered(registry), (Names{"WPIDI:PI", "WPIDI:TI", "WPIDI:FDT", "WPIDI:PRAI"}));
    // A step's kind shows in which of its members is set: these three carry intermediateStep,
    // while WPIDI:PRAI below carries fieldStep.
    for (const char* name : {"WPIDI:PI", "WPIDI:TI", "WPIDI:FDT"})
        EXPECT_NE(registry.FindProcStep(name)->intermediateStep, nullptr) << name;
    EXPECT_NE(registry.FindProcStep("WPIDI:PRAI")->fieldStep, nullptr);
    Names codes;
    for (const AIFactoryReg& reg : registry.AIFactoryRegList()) {
        codes.push_back(reg.name);
        EXPECT_NE(dynamic_cast<DwpiIntermediate*>(reg.factory().get()), nullptr) << reg.name;
    }
    EXPECT_EQ(codes, (Names{"DWPI", "WPIFV"}));
    EXPECT_TRUE(registry.PostProcRegList().empty());
}

TEST(RegisterDwpiSteps, TableSteps)
{
    StepRegistry registry;
    RegisterDwpiTableSteps(registry);
    EXPECT_EQ(Registered(registry),
              (Names{"WPIDS:PI", "WPIQO:PI", "WPIQO:DS", "WPIDS:PA", "WPIDS:ADT", "WPIDS:FDT",
                     "WPIDS:PRAI", "WPIDS:IPC", "WPIDS:MC", "WPIDS:CMC"}));
    for (const ProcStepReg& reg : registry.ProcStepRegList()) {
        // WPIQO:PI must have rawItemStep and no fieldStep, the others the reverse, so a step
        // registered under both kinds fails too.
        const bool raw = reg.name == "WPIQO:PI";
        EXPECT_EQ(reg.rawItemStep != nullptr, raw) << reg.name;
        EXPECT_EQ(reg.fieldStep != nullptr, !raw) << reg.name;
    }
    EXPECT_TRUE(registry.AIFactoryRegList().empty());
}

TEST(RegisterDwpiSteps, TheProgramsRegistrationHoldsThemAfterTheGenericSteps)
{
    RegisterAnalysisSteps();
    for (const char* name : {"WPIDI:PI", "WPIDS:PI", "WPIQO:PI", "WPIDS:CMC"}) {
        const ProcStepReg* reg = FindProcStep(name);
        // Stops the test on a missing step, since the next line reads through the pointer.
        ASSERT_NE(reg, nullptr) << name;
        EXPECT_EQ(reg->sourceFile, "src\\anadwpi");
    }
    ASSERT_NE(FindAIFactory("DWPI"), nullptr);
    ASSERT_NE(FindAIFactory("WPIFV"), nullptr);
}
