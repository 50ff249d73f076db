// The definitions of the patent family, MicroPatent, bibliographic, GenomeQuest and PatBase
// steps' databases: each host finds its databases under their labels, and every tag that one
// of these steps writes besides its rule's target is in the tag table of each database whose
// rules name the step, so that it becomes a column.
#include "endtoendrun.h"

#include "records/definitions/analysisruleset.h"
#include "records/definitions/databasedefinition.h"
#include "records/groups/dbgroup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The tags each step writes of its own; "" stands for the tag its argument names.
const std::map<std::string, std::set<std::string>> kStepTags = {
    {"PLUS:PI", {"PNUM", "USPN", "PI"}},
    {"FAM:PI", {"PNUM", "USPN"}},
    {"PLUS:DS", {"DS"}},
    {"PLUS:AP", {"PRD"}},
    {"FAM:AP", {"PRD"}},
    {"PLUS:PA", {""}},
    {"QOFPAT:IN", {""}},
    {"QOFPAT:PI", {"PNUM", "USPN"}},
    {"QOFPAT:PR", {"PRD"}},
    {"MP:PN", {"PNUM", "PI", "USPN", "PDATE"}},
    {"MP:PR2", {"PR", "PRD"}},
    {"MP:PR", {"PRD"}},
    {"MP:Claims", {"CMTX"}},
    {"BIOSIS:PISTN", {"PNUM", "USPN", "PDATE"}},
    {"COMPENDEX:AU", {"CS"}},
    {"RAPRA:AU", {"CS"}},
    {"GENE:PC", {"IPC", "USC", "ECLA"}},
    {"GENE:PN", {"PI"}},
    {"GENE:PRAI", {"PRD", "PRAI"}},
    {"GENE:CT", {"CLM", "CL"}},
    {"PATBASE:PR", {"PRD"}},
    {"PATBASE:PI", {"USPN", "PNUM", "PDATE", "AP"}},
    {"BIB:SO", {"SO"}},
    {"BIB:Part", {"SO"}},
};

// Goes from each database label to its rules, from each rule to its steps, and looks up the tags
// of each step in kStepTags. A rule with PLUS:PI, for example, causes three checks, for PNUM, USPN
// and PI, against the tag table of that database.
TEST(FamilyDefinitions, TagsTheStepsWriteAreInTheTagTables)
{
    endtoend::RegisterOnce();
    // The scope owns the object, and the plain pointer is kept only to read the messages at the
    // end, so it must not be used after the scope is gone. Both stand before the index so that
    // they are in place while the definitions load.
    HeadlessUi* ui = new HeadlessUi;
    ScopedUiServices scope{std::unique_ptr<UiServices>(ui)};
    const DBDefinitionMap index(endtoend::ShippedDefinitions());
    int checked = 0;
    for (const DBHostMapItem& label : index.Labels()) {
        std::unique_ptr<DBInformation> info;
        std::unique_ptr<AnalysisRuleSet> rules;
        index.LoadBySysName(label.host.c_str(), label.sysName.c_str(), label.label.c_str(), info,
                            rules);
        // This must be an ASSERT, as the loops below dereference all three pointers.
        ASSERT_TRUE(info && rules && info->PeekTagTable()) << label.filePath << " " << label.label;
        for (const auto& rule : rules->editRules) {
            for (const AnalysisItem::proc_step& step : rule->steps) {
                const auto written = kStepTags.find(step.name);
                // Steps without an entry are passed over silently, so a new step that writes tags
                // of its own is checked only once it is added to kStepTags.
                if (written == kStepTags.end())
                    continue;
                // The tag is a copy because the empty placeholder is replaced below, while the
                // table is constant.
                for (std::string tag : written->second) {
                    // PLUS:PA with the argument PA, for instance, is checked for the tag PA.
                    if (tag.empty())
                        tag = step.argument;
                    // With no argument either, there is no tag to look for.
                    if (tag.empty())
                        continue;
                    ++checked;
                    EXPECT_NE(info->PeekTagTable()->FindByTag(tag), nullptr)
                        << label.filePath << " " << label.label << ": " << step.name << " writes "
                        << tag;
                }
            }
        }
    }
    // Without this the test would also pass if no label were loaded or no step name matched, since
    // the loops would then check nothing.
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(ui->Messages().empty());
}

// Different hosts, and different labels of one host, may lead to the same database code: BIOSIS on
// STN and the files 5 and 55 on DialogTAG all give BIOS. The code is therefore what is compared,
// not the label.
TEST(FamilyDefinitions, TheHostsFindTheirDatabases)
{
    struct Case {
        const char* host;
        const char* label;
        const char* code;
    };
    const Case cases[] = {
        {"Questel", "PLUSPAT", "PLUS"}, {"Questel", "FAMPAT", "FAMPAT"},
        {"STN", "BIOSIS", "BIOS"},      {"DialogTAG", "5", "BIOS"},
        {"DialogTAG", "55", "BIOS"},    {"STN", "EMBASE", "EMBA"},
        {"DialogTAG", "73", "EMBA"},    {"DialogTAG", "72", "EMBA"},
        {"STN", "SCISEARCH", "SCISRCH"}, {"DialogTAG", "34", "SCISRCH"},
        {"DialogTAG", "434", "SCISRCH"}, {"STN", "CABA", "CABL"},
        {"DialogTAG", "50", "CABL"},    {"STN", "COMPENDEX", "COMP"},
        {"DialogTAG", "8", "COMP"},     {"STN", "RAPRA", "RAPR"},
        {"DialogTAG", "323", "RAPR"},
    };
    HeadlessUi* ui = new HeadlessUi;
    ScopedUiServices scope{std::unique_ptr<UiServices>(ui)};
    const DBDefinitionMap index(endtoend::ShippedDefinitions());
    for (const Case& c : cases) {
        std::unique_ptr<DBInformation> info;
        std::unique_ptr<AnalysisRuleSet> rules;
        index.LoadByLabel(c.host, c.label, info, rules);
        // Ends the test at the first label that is not found, because the next line reads the code
        // through this pointer.
        ASSERT_NE(info, nullptr) << c.host << " " << c.label;
        EXPECT_STREQ(info->GetDBCode(), c.code) << c.host << " " << c.label;
        ASSERT_NE(rules, nullptr) << c.host << " " << c.label;
        EXPECT_TRUE(rules->ignoreIfNoEdit) << c.host << " " << c.label;
    }
    EXPECT_TRUE(ui->Messages().empty());
}

// The patent family files and MicroPatent share the patent group's columns with the other
// patent databases.
TEST(FamilyDefinitions, PatentGroupSharesTheFamilyColumns)
{
    const std::string directory = std::string(GX_RESOURCES_DIR) + "/groups/";
    struct Case {
        const char* database;
        const char* tag;
        const char* column;
    };
    // A column under /PATENT/ is shared: PNUM of PLUS, MPI and DWPI is one and the same column. A
    // tag outside the group keeps a column under its own database's name, as %FAMPAT/CT does.
    const Case cases[] = {
        {"PLUS", "PNUM", "/PATENT/PNUM"},   {"FAMPAT", "PRD", "/PATENT/PRD"},
        {"FAMPAT", "AP", "/PATENT/AP"},     {"USFU", "AP", "/PATENT/AP"},
        {"PLUS", "PRAI", "/PATENT/PRAI"},   {"MICR", "PI", "/PATENT/PI"},
        {"MPI", "PNUM", "/PATENT/PNUM"},    {"MICR", "PRD", "/PATENT/PRD"},
        {"DWPI", "PNUM", "/PATENT/PNUM"},   {"FAMPAT", "CT", "%FAMPAT/CT"},
    };
    for (const Case& c : cases) {
        // The group is loaded anew for each case, so no case depends on what an earlier one has
        // mapped.
        auto group = DBGroup::LoadForDatabase(directory.c_str(), c.database);
        ASSERT_NE(group, nullptr) << c.database;
        std::string column;
        EXPECT_TRUE(group->MapColumnTag(c.database, c.tag, column)) << c.database;
        EXPECT_EQ(column, c.column) << c.database << " " << c.tag;
    }
}

} // namespace
