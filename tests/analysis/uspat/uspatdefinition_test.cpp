// The US full-text definition against the US patent steps: the steps its rules name are
// registered, and every tag those steps and the intermediate write besides the rule's own is in
// the database's tag table, so that it becomes a column.

#include "endtoendrun.h"
#include "records/definitions/analysisruleset.h"
#include "uspattesthelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// What each step writes under tags of its own; "USDI:IN" and "USDI:PA" also under the tag
// their argument names.
const std::map<std::string, std::set<std::string>> kTagsWritten = {
    {"USDI:NC", {}},
    {"USDI:IN", {}},
    {"USDI:PA", {"PAC"}},
    {"USDI:PN", {"AP", "PNUM", "USPN", "PDATE", "RE"}},
    {"USSTN:PI", {"PDATE", "PNUM", "USPN"}},
    {"USSTN:AI", {"ADATE", "RLI"}},
    {"USDI:AG", {}},
    {"USDI:IC", {}},
    {"USDI:CL", {}},
    {"USDI:PR", {"PRD", "PCT"}},
    {"USDI:AB", {}},
    {"USDI:CM", {}},
    {"STN:AN", {"ED", "EW"}},
    {"PCTSTN:CM", {"CMTX", "CM"}},
    {"USSTN:CM", {"CM", "ECLM"}},
    {"JPSTN:PI", {"PNUM", "PDATE", "USPN"}},
    {"JPSTN:AI", {}},
    {"USSTN:IN", {}},
};

} // namespace

TEST(USPatDefinition, RulesNameRegisteredStepsWhoseTagsAreColumns)
{
    // Every registered step is in the table above, and nothing else is.
    std::set<std::string> registered;
    for (const ProcStepReg& reg : USPatSteps().ProcStepRegList())
        registered.insert(reg.name);
    std::set<std::string> listed;
    for (const auto& [name, tags] : kTagsWritten)
        listed.insert(name);
    EXPECT_EQ(registered, listed);

    endtoend::RegisterOnce();
    HeadlessUi* ui = new HeadlessUi;
    ScopedUiServices scope{std::unique_ptr<UiServices>(ui)};
    const DBDefinitionMap index(endtoend::ShippedDefinitions());
    for (const auto& [host, label] : {std::pair{"STN", "USPATFULL"}, std::pair{"STN", "USPAT2"},
                                      std::pair{"DialogTAG", "654"}}) {
        std::unique_ptr<DBInformation> info;
        std::unique_ptr<AnalysisRuleSet> rules;
        index.LoadByLabel(host, label, info, rules);
        ASSERT_TRUE(info && rules) << host << " " << label;
        ASSERT_STREQ(info->GetDBCode(), "USFU");
        const TagTable* table = info->PeekTagTable();
        ASSERT_NE(table, nullptr);
        std::set<std::string> used;
        for (const auto& rule : rules->editRules) {
            for (const AnalysisItem::proc_step& step : rule->steps) {
                const auto written = kTagsWritten.find(step.name);
                if (written == kTagsWritten.end())
                    continue;
                used.insert(step.name);
                std::set<std::string> tags = written->second;
                if ((step.name == "USDI:IN" || step.name == "USDI:PA") && !step.argument.empty())
                    tags.insert(step.argument);
                for (const std::string& tag : tags)
                    EXPECT_NE(table->FindByTag(tag), nullptr)
                        << label << ": " << step.name << " writes " << tag;
            }
        }
        EXPECT_FALSE(used.empty()) << label;
        // The intermediate's own items.
        for (const char* tag : {"NCL", "OCL", "ECLM", "CM"})
            EXPECT_NE(table->FindByTag(tag), nullptr) << label << ": USPatInt writes " << tag;
    }
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(USPatDefinition, StepsAreRegisteredInTheirOrder)
{
    std::vector<std::string> names;
    for (const ProcStepReg& reg : USPatSteps().ProcStepRegList()) {
        names.push_back(reg.name);
        EXPECT_EQ(reg.sourceFile, "src\\anauspat");
        EXPECT_EQ(reg.intermediateStep != nullptr,
                  reg.name == "USDI:NC" || reg.name == "USDI:CL" || reg.name == "USDI:CM")
            << reg.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "USDI:NC", "USDI:IN", "USDI:PA", "USDI:PN", "USSTN:PI", "USSTN:AI",
                         "USDI:AG", "USDI:IC", "USDI:CL", "USDI:PR", "USDI:AB", "USDI:CM",
                         "STN:AN", "PCTSTN:CM", "USSTN:CM", "JPSTN:PI", "JPSTN:AI",
                         "USSTN:IN"}));
    // The program's own registration holds them too.
    endtoend::RegisterOnce();
    for (const std::string& name : names)
        EXPECT_NE(FindProcStep(name.c_str()), nullptr) << name;
    EXPECT_NE(FindAIFactory("USFU"), nullptr);
}
