// The definition files that come with the program against the analysis: every host section
// loads without a message, every processing step it names is registered, and every tag its
// rules write is in the database's tag table, so that it becomes a column.
#include "endtoendrun.h"

#include "records/definitions/analysisruleset.h"
#include "records/definitions/databasedefinition.h"
#include "records/definitions/stepregistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

// The tags a step writes besides its rule's target, named by its argument.
std::set<std::string> TagsNamedByPostStep(const AnalysisItem::proc_step& step)
{
    // These three steps name one tag as their whole argument, so the argument is taken unchanged.
    if (step.name == "UseAs" || step.name == "AppendTo" || step.name == "AppendCopy")
        return {step.argument};
    // Only the part before the first comma is a tag: "PI,3" gives "PI". Without a comma, find
    // returns npos and substr hands back the whole argument.
    if (step.name == "AddToTable")
        return {step.argument.substr(0, step.argument.find(','))};
    // An empty set leaves the caller with nothing more to check than the rule's own target.
    return {};
}

std::set<std::string> TagsNamedByFieldStep(const AnalysisItem::proc_step& step)
{
    // DialT:AN writes the words after the accession number under the tag its argument names.
    if (step.name == "AppendTo" || (step.name == "DialT:AN" && !step.argument.empty()))
        return {step.argument};
    // DialT:AN without an argument also ends here, so it adds no tag to the check.
    return {};
}

// Names the label in failure texts. The label alone would not do, since the same one can stand
// under two hosts, as FAMPAT does under Questel and XML.
std::string Where(const DBHostMapItem& label)
{
    return label.filePath + " " + label.host + " " + label.label;
}

TEST(ShippedDefinitionSteps, EveryLabelLoadsCleanlyAndNamesRegisteredStepsAndKnownTags)
{
    endtoend::RegisterOnce();
    // The scope takes ownership through the unique_ptr; the raw pointer is kept to read the
    // messages at the end and is valid only while the scope lives. The scope stands before the
    // index so that it is in place when the definitions are read.
    HeadlessUi* ui = new HeadlessUi;
    ScopedUiServices scope{std::unique_ptr<UiServices>(ui)};
    const DBDefinitionMap index(endtoend::ShippedDefinitions());
    // With no labels the loop below would check nothing and the test would pass.
    ASSERT_FALSE(index.Labels().empty());
    for (const DBHostMapItem& label : index.Labels()) {
        // Both pointers are declared inside the loop so that each label starts from null; a load
        // that sets nothing cannot be hidden by the previous label's result.
        std::unique_ptr<DBInformation> info;
        std::unique_ptr<AnalysisRuleSet> rules;
        index.LoadBySysName(label.host.c_str(), label.sysName.c_str(), label.label.c_str(), info,
                            rules);
        // ASSERT leaves the whole test at the first label that fails to load, because the code
        // below dereferences both pointers. The checks on steps and tags use EXPECT, so one run
        // lists every unknown name.
        ASSERT_NE(info, nullptr) << Where(label);
        ASSERT_NE(rules, nullptr) << Where(label);
        const TagTable* tags = info->PeekTagTable();
        ASSERT_NE(tags, nullptr) << Where(label);
        // Holds references to this iteration's label and table, so it must not be kept beyond the
        // loop body.
        const auto expectTag = [&](const std::string& tag, const std::string& what) {
            EXPECT_NE(tags->FindByTag(tag), nullptr)
                << Where(label) << ": " << what << " writes " << tag;
        };
        // Default steps belong to no single rule, so there is no target to look up; only their
        // registration is checked.
        for (const AnalysisItem::proc_step& step : rules->defaultSteps)
            EXPECT_NE(FindProcStep(step.name.c_str()), nullptr) << Where(label) << " " << step.name;
        for (const auto& rule : rules->editRules) {
            // An ignored rule is skipped whole: neither its target nor its steps have to be known.
            if (rule->ignore)
                continue;
            expectTag(rule->target, "the rule for " + rule->tag);
            for (const AnalysisItem::proc_step& step : rule->steps) {
                EXPECT_NE(FindProcStep(step.name.c_str()), nullptr)
                    << Where(label) << " " << rule->tag << " " << step.name;
                // These tags come on top of the rule's target, which was checked once before the
                // steps.
                for (const std::string& tag : TagsNamedByFieldStep(step))
                    expectTag(tag, step.name);
            }
        }
        for (const auto& rule : rules->postRules) {
            expectTag(rule->target, "the post rule for " + rule->tag);
            for (const AnalysisItem::proc_step& step : rule->steps) {
                // Post steps are looked up through a function of their own. A name registered only
                // as a field step does not count here, nor does a post step count in an edit rule.
                EXPECT_NE(FindPostProcStep(step.name.c_str()), nullptr)
                    << Where(label) << " " << rule->tag << " " << step.name;
                for (const std::string& tag : TagsNamedByPostStep(step))
                    expectTag(tag, step.name);
            }
        }
    }
    // Turns each message collected during the run into a failure of its own with its caption and
    // text, which says more than a bare check that the list is empty.
    for (const HeadlessMessage& message : ui->Messages())
        ADD_FAILURE() << message.caption << ": " << message.text;
}

// The tags that the family steps of the patent family files, MicroPatent, the bibliographic
// databases, GenomeQuest, PatBase and the DWPI abstracts and codes write of their own, besides their rule's target; ""
// stands for the tag the argument names.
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
    {"CLAIMS:PI", {"PI", "USPN", "PDATE", "PCT"}},
    {"CLAIMS:AI", {"ADATE", "PCT"}},
    {"CLAIMS:PA", {"PAX"}},
    {"CLAIMS:PRAI", {"PRD"}},
    {"CLAIMS:CT", {"GTERM", "FTERM"}},
    {"STNIFI:REP", {"NREP", "NREPU"}},
    {"QOIFI:PN", {"PNUM", "USPN", "PI", "PDATE"}},
    {"QOIFI:AP", {"ANUM", "ADATE", "RLI"}},
    {"QOIFI:PR", {"PRD"}},
    {"QOIFI:IN", {""}},
    {"QOClaims", {""}},
    {"QOIFI:CT", {"REP", "REN", "NREP", "NREPU"}},
    {"IFID:PA", {"PA", "PAX"}},
    {"IFID:PR", {"PRD", "PCT"}},
    {"IFID:PD", {"PCT"}},
    {"IFID:AD", {"PCT"}},
    {"IFID:PN", {"PNUM", "USPN", "PDATE", "ANUM", "ADATE", "PI", "PCT"}},
    {"IFID:UT", {"GTER", "FTER", "CTER"}},
    {"IFID:ED", {"XPD"}},
    {"IFID:DT", {"ACT"}},
    {"IFID:IC", {""}},
    {"IDDB:Drug", {"AN", "TI"}},
    {"IDDB:Patent", {"TI"}},
    {"IDDB:Comp", {"CD"}},
    {"PROUS:PI", {"PI", "USPN", "PNUM"}},
    {"PDDP:PI", {"PI", "USPN", "PNUM"}},
    {"PROUS:PRAI", {"PR", "PRD"}},
    {"PDDP:AP", {"AP"}},
    {"PROUS:RP", {"IMG", "DN"}},
    {"PDDP:RP", {"IMG", "DN"}},
    {"WPIDS:AB", {"NOV", "DESC", "USE", "ADV", "ACT", "MECH", "DRAW"}},
    {"WPIQO:AB", {"NOV", "DESC", "USE", "ADV", "ACT", "MECH", "DRAW"}},
    {"WPIDI:AB", {"AB", "ABOR", "ABEQ", "NOV", "DESC", "USE", "ADV", "ACT", "MECH", "DRAW"}},
    {"WPIDS:ABEX", {"EXPL"}},
    {"WPIQO:ABEQ", {""}},
    {"WPIDI:MC", {"MC"}},
    {"WPIDI:IC", {"IC"}},
    {"WPIDI:DS", {"DS"}},
};

// Runs check on the definition and rules of every label of the shipped definitions.
template <typename Check>
void ForEachShippedLabel(Check check)
{
    endtoend::RegisterOnce();
    HeadlessUi* ui = new HeadlessUi;
    ScopedUiServices scope{std::unique_ptr<UiServices>(ui)};
    const DBDefinitionMap index(endtoend::ShippedDefinitions());
    for (const DBHostMapItem& label : index.Labels()) {
        std::unique_ptr<DBInformation> info;
        std::unique_ptr<AnalysisRuleSet> rules;
        index.LoadBySysName(label.host.c_str(), label.sysName.c_str(), label.label.c_str(), info,
                            rules);
        // ASSERT returns from this helper only, not from the test that called it. The remaining
        // labels are then not visited and the message check below is skipped, but the caller goes
        // on to its own count.
        ASSERT_TRUE(info && rules && info->PeekTagTable()) << label.filePath << " " << label.label;
        // The definition and rules are freed at the end of this iteration, so check must not keep
        // references to them.
        check(label, *info, *rules);
    }
    EXPECT_TRUE(ui->Messages().empty());
}

// An intermediate step runs only in records whose database has an intermediate: a definition
// naming one under a database code without a factory would never run it.
TEST(ShippedDefinitionSteps, IntermediateStepsHaveTheirDatabasesIntermediate)
{
    // Counts the steps really examined. If no shipped rule named an intermediate step, the loop
    // would check nothing, and the final comparison makes that a failure.
    int checked = 0;
    ForEachShippedLabel([&](const DBHostMapItem& label, const DBInformation& info,
                            const AnalysisRuleSet& rules) {
        for (const auto& rule : rules.editRules)
            for (const AnalysisItem::proc_step& step : rule->steps) {
                const ProcStepReg* reg = FindProcStep(step.name.c_str());
                // Unregistered names are passed over here because the first test reports them.
                // Steps registered without an intermediate function need no factory.
                if (!reg || !reg->intermediateStep)
                    continue;
                ++checked;
                // The factory is found by the database code, not by host or label, so labels that
                // share a code share the factory.
                EXPECT_NE(FindAIFactory(info.GetDBCode()), nullptr)
                    << label.filePath << " " << label.label << ": " << step.name;
            }
    });
    EXPECT_GT(checked, 0);
}

TEST(ShippedDefinitionSteps, TagsTheFamilyStepsWriteAreInTheTagTables)
{
    int checked = 0;
    ForEachShippedLabel([&](const DBHostMapItem& label, const DBInformation& info,
                            const AnalysisRuleSet& rules) {
        for (const auto& rule : rules.editRules) {
            for (const AnalysisItem::proc_step& step : rule->steps) {
                // Steps that are not in the table are passed over without a failure, so a new
                // step's extra tags are checked only once it has an entry there.
                const auto written = kStepTags.find(step.name);
                if (written == kStepTags.end())
                    continue;
                // Taken by value because the elements of a set are const and the empty placeholder
                // is replaced below. For PLUS:PA, whose entry is {""}, a step with the argument
                // "PAX" leads to a lookup of "PAX".
                for (std::string tag : written->second) {
                    if (tag.empty())
                        tag = step.argument;
                    // Still empty means that the step was given no argument, so there is no tag to
                    // look up.
                    if (tag.empty())
                        continue;
                    // Counted after the skips, so the final check proves that at least one tag was
                    // looked up.
                    ++checked;
                    EXPECT_NE(info.PeekTagTable()->FindByTag(tag), nullptr)
                        << label.filePath << " " << label.label << ": " << step.name << " writes "
                        << tag;
                }
            }
        }
    });
    EXPECT_GT(checked, 0);
}

// Each file says at its head, in comment lines before its code, what it maps and why.
TEST(ShippedDefinitionSteps, EveryFileOpensWithAHeaderComment)
{
    const DBDefinitionMap index(endtoend::ShippedDefinitions());
    ASSERT_FALSE(index.Databases().empty());
    for (const DBInfoMapItem& database : index.Databases()) {
        // A file that cannot be opened fails the first getline, leaves the count at 0 and so fails
        // the check below.
        std::ifstream in(database.filePath);
        std::string line;
        int comments = 0;
        // The count ends at the first line that is empty or does not begin with ";". Two comment
        // lines, a blank one and three more count as 2, and an indented ";" does not count.
        while (std::getline(in, line) && !line.empty() && line[0] == ';')
            ++comments;
        EXPECT_GE(comments, 3) << database.filePath;
    }
}

// The databases this release charts, each under the hosts whose readers exist.
TEST(ShippedDefinitionSteps, TheHostsFindTheirDatabases)
{
    struct Case {
        const char* host;
        const char* label;
        const char* code;
    };
    // Several hosts may lead to one code, as with DWPI, but the same label can also lead to
    // different ones: FAMPAT gives "FAMPAT" under Questel and "FPXM" under XML.
    const Case cases[] = {
        {"STN", "WPIDS", "DWPI"},       {"STN", "WPINDEX", "DWPI"},
        {"Questel", "WPIL", "DWPI"},    {"DialogTAG", "351", "DWPI"},
        {"STN", "CAPLUS", "CABS"},      {"STN", "CAPLUS.p", "CABS"},
        {"STN", "HCAPLUS.p", "CABS"},   {"STN", "MEDLINE", "MEDL"},
        {"DialogTAG", "155", "MEDL"},   {"STN", "USPATFULL", "USFU"},
        {"DialogTAG", "654", "USFU"},
        {"Questel", "PLUSPAT", "PLUS"}, {"Questel", "FAMPAT", "FAMPAT"},
        {"STN", "BIOSIS", "BIOS"},      {"DialogTAG", "5", "BIOS"},
        {"DialogTAG", "55", "BIOS"},    {"STN", "EMBASE", "EMBA"},
        {"DialogTAG", "73", "EMBA"},    {"DialogTAG", "72", "EMBA"},
        {"STN", "SCISEARCH", "SCISRCH"}, {"DialogTAG", "34", "SCISRCH"},
        {"DialogTAG", "434", "SCISRCH"}, {"STN", "CABA", "CABL"},
        {"DialogTAG", "50", "CABL"},    {"STN", "COMPENDEX", "COMP"},
        {"DialogTAG", "8", "COMP"},     {"STN", "RAPRA", "RAPR"},
        {"DialogTAG", "323", "RAPR"},
        {"STN", "IFIPAT", "CLAI"},      {"STN", "IFICDB", "CLAI"},
        {"Questel", "CLAIMS", "CLAI"},  {"DialogTAG", "340", "CLAI"},
        {"HTMLTable", "IDDB2", "IDDB"}, {"HTMLTable", "IDDB3", "IDDB"},
        {"HTMLTable", "Prous Drug Data", "PROU"},
        {"HTMLTable", "Prous Drug Patents", "PDDP"},
        {"XML", "FAMPAT", "FPXM"},    {"CSV", "PatBase", "PATB"},
    };
    HeadlessUi* ui = new HeadlessUi;
    ScopedUiServices scope{std::unique_ptr<UiServices>(ui)};
    const DBDefinitionMap index(endtoend::ShippedDefinitions());
    for (const Case& c : cases) {
        std::unique_ptr<DBInformation> info;
        std::unique_ptr<AnalysisRuleSet> rules;
        index.LoadByLabel(c.host, c.label, info, rules);
        ASSERT_NE(info, nullptr) << c.host << " " << c.label;
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(info->GetDBCode(), c.code) << c.host << " " << c.label;
        ASSERT_NE(rules, nullptr) << c.host << " " << c.label;
        EXPECT_TRUE(rules->ignoreIfNoEdit) << c.host << " " << c.label;
    }
    // Only the patent documents of CAplus get the patent table.
    std::unique_ptr<DBInformation> info;
    // Two rule sets are held side by side for comparison, while info is reused by both loads and
    // not looked at afterwards.
    std::unique_ptr<AnalysisRuleSet> patentRules;
    std::unique_ptr<AnalysisRuleSet> journalRules;
    index.LoadByLabel("STN", "CAPLUS.p", info, patentRules);
    index.LoadByLabel("STN", "CAPLUS", info, journalRules);
    ASSERT_TRUE(patentRules && journalRules);
    // CAPLUS.p and CAPLUS share the code CABS in the table above, so the code cannot tell them
    // apart. The edit rule for PI does: it must be present in the first and absent from the
    // second.
    EXPECT_NE(FindAnalysisItem(patentRules->editRules, "PI"), nullptr);
    EXPECT_EQ(FindAnalysisItem(journalRules->editRules, "PI"), nullptr);
    EXPECT_TRUE(ui->Messages().empty());
}

} // namespace
