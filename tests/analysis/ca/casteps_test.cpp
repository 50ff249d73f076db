// The CA module's registrations, and its small field steps "CASF:PA" and "REGISTRY:CN".

#include "analysis/ca/caplusint.h"
#include "analysis/ca/casteps.h"
#include "analysis/registeranalysissteps.h"
#include "catesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;
using Items = std::vector<std::string>;

// Registers into an empty registry, so the lists hold this module's entries alone. The names are
// compared as a whole and in order, so adding, renaming or moving a step means changing the list
// here as well.
TEST(RegisterCaSteps, StepsAndFactoryInTheirOrder)
{
    StepRegistry registry;
    RegisterCaSteps(registry);
    Names names;
    Names intermediateSteps;
    for (const ProcStepReg& reg : registry.ProcStepRegList()) {
        names.push_back(reg.name);
        EXPECT_EQ(reg.sourceFile, "src\\anacabs");
        EXPECT_EQ(reg.rawItemStep, nullptr) << reg.name;
        // Exactly one of the two functions is set for a step. The helpers RunCaField and
        // RunCaIntermediate each accept only their own sort.
        EXPECT_NE(reg.fieldStep == nullptr, reg.intermediateStep == nullptr) << reg.name;
        if (reg.intermediateStep)
            intermediateSteps.push_back(reg.name);
    }
    EXPECT_EQ(names, (Names{"CA:PRAI", "CA:PI", "CA:IT", "CASF:IC", "CASF:Sec", "CASF:PAT",
                            "CASF:APP", "CASF:PRAI", "CASF:PA", "REGISTRY:CN"}));
    EXPECT_EQ(intermediateSteps,
              (Names{"CASF:IC", "CASF:Sec", "CASF:PAT", "CASF:APP", "CASF:PRAI"}));
    // front() below needs an entry, so a wrong size has to end the test here.
    ASSERT_EQ(registry.AIFactoryRegList().size(), 1u);
    EXPECT_EQ(registry.AIFactoryRegList().front().name, "CABS");
    const auto made = registry.AIFactoryRegList().front().factory();
    // The factory's product must be a CAPlusInt, since that is the class the CASF steps look for.
    EXPECT_NE(dynamic_cast<CAPlusInt*>(made.get()), nullptr);
    EXPECT_TRUE(registry.PostProcRegList().empty());
}

TEST(RegisterCaSteps, TheProgramsRegistrationHoldsThem)
{
    // This fills the program's own registry, which the free functions FindProcStep and
    // FindAIFactory search.
    RegisterAnalysisSteps();
    for (const char* name : {"CA:PI", "CA:PRAI", "CA:IT", "CASF:PAT", "REGISTRY:CN"}) {
        const ProcStepReg* reg = FindProcStep(name);
        ASSERT_NE(reg, nullptr) << name;
        EXPECT_EQ(reg->sourceFile, "src\\anacabs") << name;
    }
    ASSERT_NE(FindAIFactory("CABS"), nullptr);
    EXPECT_EQ(FindAIFactory("CABS")->factory, &NewCAPlusInt);
    // Step names are matched with their exact letter case.
    EXPECT_EQ(FindProcStep("ca:pi"), nullptr);
}

TEST(CasfPa, AssigneeLosesItsParenthesesAndFinalStop)
{
    // Blanks, parentheses and stops are stripped from the ends only: "  ((Acme Corp.)).  " becomes
    // "Acme Corp", but "(U.S.A.)" inside a name stays whole. Text that is stripped to nothing is
    // still not consumed, whereas a field that was empty from the start is.
    const struct {
        const char* text;
        const char* result;
        bool consumed;
    } cases[] = {
        {"Acme Corp.", "Acme Corp", false},
        {"  ((Acme Corp.)).  ", "Acme Corp", false},
        {"Acme (U.S.A.) Inc.", "Acme (U.S.A.) Inc", false},
        {" ( . ) ", "", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        TagDoc record;
        const CaFieldResult result = RunCaField("CASF:PA", record, "PA", c.text);
        EXPECT_EQ(result.consumed, c.consumed) << c.text;
        EXPECT_EQ(result.text, c.result) << c.text;
        EXPECT_TRUE(record.Items().empty());
    }
}

TEST(RegistryCn, IndexNameAndOtherNames)
{
    // The ending "(CA INDEX NAME)" sends a name to IN and is cut off with the blanks before it;
    // other names go to ON. A later name joins the existing ON item on a new line, even if an IN
    // item was added in between.
    const struct {
        std::vector<const char*> fields;
        Items items;
    } cases[] = {
        {{"Benzoic acid, 2-(acetyloxy)-  (CA INDEX NAME)"},
         {"IN|0|Benzoic acid, 2-(acetyloxy)-"}},
        {{"Aspirin", "Acetylsalicylic acid"}, {"ON|0|Aspirin\nAcetylsalicylic acid"}},
        {{"Aspirin", "Benzoic acid (CA INDEX NAME)", "", "Acetylsalicylic acid"},
         {"ON|0|Aspirin\nAcetylsalicylic acid", "IN|0|Benzoic acid"}},
        {{"(CA INDEX NAME)"}, {}},
        {{""}, {}},
    };
    for (const auto& c : cases) {
        // All fields of a case run on this one record in their order, as the joining of names
        // depends on what earlier fields left there.
        TagDoc record;
        for (const char* field : c.fields)
            EXPECT_TRUE(RunCaField("REGISTRY:CN", record, "CN", field).consumed) << field;
        EXPECT_EQ(CaItemLines(record), c.items) << c.fields.front();
    }
}

} // namespace
