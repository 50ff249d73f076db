/*
 * Tests the index over a folder of definition files. Building a DBDefinitionMap scans the folder
 * once and lists databases, labels and key columns; a later lookup by label or system name opens
 * files again to load the rules and the database section. Both results come back through
 * unique_ptr arguments, which a failed lookup sets to null. Tests that write their own files
 * therefore do so before they build the index. The last test covers the shared instance, which
 * depends on a living gxApp and has to be freed by hand.
 */
#include "records/definitions/dbdefinitionmap.h"

#include "headlessmessages.h"
#include "platform/gxapp.h"
#include "testfolder.h"
#include "records/definitions/analysisruleset.h"
#include "records/definitions/dbinformation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kIndexFolder = GX_FIXTURES_DIR "/definitions/index";

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// Keeps the order of the rules, so a comparison with a list checks their sequence too.
std::vector<std::string> RuleTags(const AnalysisRuleSet& rules)
{
    std::vector<std::string> tags;
    for (const auto& rule : rules.editRules)
        tags.push_back(rule->tag);
    return tags;
}

class IndexFixture : public ::testing::Test {
protected:
    // Members are built in order of declaration, so this one is in place when index scans the
    // folder. The check that the scan raises no message relies on it.
    HeadlessMessages ui;
    DBDefinitionMap index{kIndexFolder};
    std::unique_ptr<DBInformation> info;
    std::unique_ptr<AnalysisRuleSet> rules;
};

TEST_F(IndexFixture, ScansTheDefinitionFilesSortedByName)
{
    std::vector<std::string> databases;
    for (const auto& entry : index.Databases())
        databases.push_back(FileName(entry.filePath) + ":" + entry.dbCode);
    // The order ignores letter case: a plain byte comparison would put dbbeta.def after
    // DBGAMMA.DEF. DBDELTA.DEF is scanned, as its label below shows, but is not listed as a
    // database.
    EXPECT_EQ(databases,
              (std::vector<std::string>{"DBALPHA.DEF:ALPH", "dbbeta.def:BETA", "DBGAMMA.DEF:GAMM"}));

    struct Label {
        const char* host;
        const char* label;
        const char* sysName;
        const char* file;
        const char* code;
    };
    // Labels keep their spelling, and repeats are not merged: STN has ALPHA from DBALPHA.DEF and
    // alpha from DBGAMMA.DEF. The order of this list matters because lookups take the first match.
    const Label expected[] = {
        {"STN", "ALPHA", "STNSYS", "DBALPHA.DEF", "ALPH"},
        {"Dialog", "155", "", "DBALPHA.DEF", "ALPH"},
        {"STN", "BETA", "", "dbbeta.def", "BETA"}, // its DBSYSNAME follows it
        {"STN", "BETA2", "LATE", "dbbeta.def", "BETA"},
        {"Questel", "DELTA", "", "DBDELTA.DEF", "alph"},
        {"STN", "alpha", "", "DBGAMMA.DEF", "GAMM"},
        {"STN", "GAMMA", "", "DBGAMMA.DEF", "GAMM"},
    };
    ASSERT_EQ(index.Labels().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DBHostMapItem& item = index.Labels()[i];
        EXPECT_EQ(item.host, expected[i].host) << i;
        EXPECT_EQ(item.label, expected[i].label) << i;
        EXPECT_EQ(item.sysName, expected[i].sysName) << i;
        EXPECT_EQ(FileName(item.filePath), expected[i].file) << i;
        EXPECT_EQ(item.dbCode, expected[i].code) << i;
    }
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(IndexFixture, KeyColumnsByExactHostWithTheLabelBeforeThem)
{
    std::vector<std::string> stn;
    for (const ColumnToDB& entry : index.GetColumnToDBList("STN"))
        stn.push_back(entry.host + "/" + entry.column + "/" + entry.label);
    // Each key column carries the label that precedes it, so the column in dbbeta.def goes to
    // BETA2 and BETA has no entry.
    EXPECT_EQ(stn, (std::vector<std::string>{"STN/AN/ALPHA", "STN/BN/BETA2", "STN/GN/GAMMA"}));

    auto dialog = index.GetColumnToDBList("Dialog");
    ASSERT_EQ(dialog.size(), 1u);
    EXPECT_EQ(dialog[0].column, "Alpha Accession");
    EXPECT_EQ(dialog[0].label, "155");

    // The host must match in letter case here, whereas LoadByLabel accepts stn for STN. A null
    // host gives an empty list.
    EXPECT_TRUE(index.GetColumnToDBList("stn").empty());
    EXPECT_TRUE(index.GetColumnToDBList("Nobody").empty());
    EXPECT_TRUE(index.GetColumnToDBList(nullptr).empty());
}

TEST_F(IndexFixture, LookupByLabelIgnoresCaseAndTheFirstFileWins)
{
    // Two files match when case is ignored. DBALPHA.DEF wins because it sorts first, even though
    // DBGAMMA.DEF has the label in exactly this spelling.
    index.LoadByLabel("stn", "alpha", info, rules);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetDBName(), "Alpha Database");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(RuleTags(*rules), std::vector<std::string>{"TI"});

    // Same file, other host: the rules come from the Dialog section and replace those of the
    // lookup before.
    index.LoadByLabel("Dialog", "155", info, rules);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(RuleTags(*rules), std::vector<std::string>{"AB"});
}

TEST_F(IndexFixture, LookupBySystemName)
{
    index.LoadBySysName("STN", "late", "beta2", info, rules);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetDBName(), "Beta Database");
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->editRules.size(), 1u);
    EXPECT_TRUE(rules->editRules[0]->pubDate);

    // BETA was indexed with an empty system name, since LATE comes after it and counts for BETA2
    // only. The pair matches nothing, and the results left from the first lookup are cleared.
    index.LoadBySysName("STN", "LATE", "BETA", info, rules);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(rules, nullptr);

    index.LoadBySysName("STN", "", "BETA", info, rules);
    EXPECT_NE(rules, nullptr);

    // A null system name is not compared at all: ALPHA is indexed with STNSYS and is still found.
    // If null meant an empty name, the entry in DBGAMMA.DEF would match instead and give Gamma
    // Database.
    index.LoadBySysName("STN", nullptr, "ALPHA", info, rules);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetDBName(), "Alpha Database");
}

TEST_F(IndexFixture, DatabaseSectionComesFromTheFileListedForTheCode)
{
    // DELTA lies in DBDELTA.DEF with the code alph. The rules come from that file, but the code
    // leads, whatever its case, to DBALPHA.DEF for the database section.
    index.LoadByLabel("Questel", "DELTA", info, rules);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetDBName(), "Alpha Database");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(RuleTags(*rules), std::vector<std::string>{"DR"});

    index.LoadByLabel("STN", "GAMMA", info, rules);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetDBName(), "Gamma Database");
    ASSERT_NE(rules, nullptr);
    // A label without rules gives an empty rule set, not a null one; null is kept for a lookup
    // that failed.
    EXPECT_TRUE(rules->editRules.empty());
}

TEST_F(IndexFixture, WhatTheScanLeftOutFindsNothing)
{
    // A host section before the code, a file not named DB*.DEF, a folder named like one.
    for (const char* label : {"EARLY", "README", "NOTE", "INNER", "DELTA"}) {
        // A fresh object each round, so that the null afterwards proves the lookup cleared it.
        // DELTA is in the index, but under Questel, so asking for it under STN must fail too.
        info = std::make_unique<DBInformation>();
        index.LoadByLabel("STN", label, info, rules);
        EXPECT_EQ(info, nullptr) << label;
        EXPECT_EQ(rules, nullptr) << label;
    }
    index.LoadByLabel(nullptr, nullptr, info, rules);
    EXPECT_EQ(info, nullptr);
}

TEST(DBDefinitionMap, FirstFileByNameWinsWhateverTheOrderOfCreation)
{
    HeadlessMessages ui;
    TestFolder folder;
    // The files are written in reverse order of name, and the one that should win spells the label
    // in lower case, so neither creation order nor exact case can decide the result.
    folder.Write("DBZ.DEF", "DBCODE ZZ\nBEGIN_HOST STN\nDBLABEL SAME\nEDIT ZRULE\nEND_HOST\n");
    folder.Write("dbm.def", "DBCODE MM\nBEGIN_HOST STN\nDBLABEL SAME\nEDIT MRULE\nEND_HOST\n");
    folder.Write("DBA.DEF", "DBCODE AA\nBEGIN_HOST STN\nDBLABEL same\nEDIT ARULE\nEND_HOST");
    DBDefinitionMap index(folder.Path());
    std::unique_ptr<DBInformation> info;
    std::unique_ptr<AnalysisRuleSet> rules;
    index.LoadByLabel("STN", "SAME", info, rules);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(RuleTags(*rules), std::vector<std::string>{"ARULE"});
    // Rules can be present while the definition is null, so callers have to test the two pointers
    // separately.
    EXPECT_EQ(info, nullptr); // no file has a database section for AA
}

TEST(DBDefinitionMap, FolderWithoutDefinitionsGivesAnEmptyIndex)
{
    HeadlessMessages ui;
    TestFolder folder;
    folder.Write("notes.txt", "DBCODE X\nBEGIN_DBINFO\n");
    // The first folder holds a valid definition under the wrong file name. For the other two paths
    // a directory_iterator without an error_code would throw; the index has to come out empty
    // instead.
    for (const std::filesystem::path& path : {folder.Path(), folder.Path() / "missing",
                                              std::filesystem::path()}) {
        DBDefinitionMap index(path);
        EXPECT_TRUE(index.Databases().empty());
        EXPECT_TRUE(index.Labels().empty());
        EXPECT_TRUE(index.GetColumnToDBList("STN").empty());
        std::unique_ptr<DBInformation> info;
        std::unique_ptr<AnalysisRuleSet> rules;
        index.LoadByLabel("STN", "X", info, rules);
        EXPECT_EQ(info, nullptr);
        EXPECT_EQ(rules, nullptr);
    }
}

TEST(DBDefinitionMap, LastLineWithoutLineEndStillCounts)
{
    TestFolder folder;
    folder.Write("DBX.DEF", "DBCODE X\r\nBEGIN_DBINFO");
    DBDefinitionMap index(folder.Path());
    ASSERT_EQ(index.Databases().size(), 1u);
    // The database section line is the last one and has no line end, yet the file is still listed.
    EXPECT_EQ(index.Databases()[0].dbCode, "X");
}

TEST(DBDefinitionMap, FileGoneAfterTheScanLoadsNothing)
{
    HeadlessMessages ui;
    TestFolder folder;
    const std::string path =
        folder.Write("DBX.DEF", "DBCODE X\nBEGIN_HOST STN\nDBLABEL X\nEND_HOST\nBEGIN_DBINFO\n");
    DBDefinitionMap index(folder.Path());
    std::filesystem::remove(path);
    std::unique_ptr<DBInformation> info;
    std::unique_ptr<AnalysisRuleSet> rules;
    // The label is still in the index, but the load has to open the file again and finds it gone,
    // so both results are null.
    index.LoadByLabel("STN", "X", info, rules);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(rules, nullptr);
}

TEST(DBDefinitionMap, TruncatedFilesNeverCrashTheScanOrTheLoads)
{
    HeadlessMessages ui;
    TestFolder folder;
    std::ifstream in(kIndexFolder / "dbbeta.def", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Without this check an unreadable fixture would leave a single round with an empty file, and
    // the test would prove nothing.
    ASSERT_FALSE(bytes.empty());
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        folder.Write("DBCUT.DEF", bytes.substr(0, cut));
        DBDefinitionMap index(folder.Path());
        // The whole file has two labels, BETA and BETA2, so no cut may show more.
        EXPECT_LE(index.Labels().size(), 2u);
        for (const DBHostMapItem& label : index.Labels()) {
            std::unique_ptr<DBInformation> info;
            std::unique_ptr<AnalysisRuleSet> rules;
            index.LoadByLabel(label.host.c_str(), label.label.c_str(), info, rules);
            // Each label that the scan lists must give a rule set, even when the cut falls right
            // behind it. The definition is not checked, since the database section may lie beyond
            // the cut.
            EXPECT_NE(rules, nullptr) << cut;
        }
    }
}

TEST(DBDefinitionMap, InstanceIndexesTheProgramsDefinitionsSubfolder)
{
    TestFolder folder;
    std::filesystem::create_directory(folder.Path() / "qirndefs");
    folder.Write("qirndefs/DBONE.DEF", "DBCODE ONE\nBEGIN_DBINFO\n");
    // This one lies beside the subfolder, not in it, and must not be indexed; the count of one
    // below depends on that.
    folder.Write("DBTOP.DEF", "DBCODE TOP\nBEGIN_DBINFO\n");
    EXPECT_EQ(DBDefinitionMap::Instance(), nullptr); // asked too early: nothing is cached
    {
        gxApp app(folder.Path().string());
        EXPECT_EQ(DBDefinitionMap::DefinitionsFolder(), folder.Path().string() + "/qirndefs/");
        DBDefinitionMap* index = DBDefinitionMap::Instance();
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(DBDefinitionMap::Instance(), index);
        ASSERT_EQ(index->Databases().size(), 1u);
        EXPECT_EQ(index->Databases()[0].dbCode, "ONE");

        folder.Write("qirndefs/DBTWO.DEF", "DBCODE TWO\nBEGIN_DBINFO\n");
        EXPECT_EQ(DBDefinitionMap::Instance()->Databases().size(), 1u); // built once
        DBDefinitionMap::FreeInstance();
        // Freeing makes the next call scan again, which now finds DBTWO.DEF. The pointer in index
        // is dangling from here on.
        EXPECT_EQ(DBDefinitionMap::Instance()->Databases().size(), 2u);
        // Drops the shared index before the application object and the folder go away, so that no
        // later test gets it.
        DBDefinitionMap::FreeInstance();
    }
    EXPECT_TRUE(DBDefinitionMap::DefinitionsFolder().empty());
}

} // namespace
