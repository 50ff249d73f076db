// The definition files that come with the program load without a single message, and the
// index finds them.
#include "headlessmessages.h"
#include "records/definitions/analysisruleset.h"
#include "records/definitions/databasedefinition.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/definitions/dbinformation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The macro must expand to a string literal, because the path is formed by joining two adjacent
// literals.
const std::filesystem::path kShippedFolder = GX_RESOURCES_DIR "/definitions";

TEST(ShippedDefinitions, EveryFileLoadsCleanlyWithEveryLayoutItemLinked)
{
    // Created before the index, so that messages raised while the index is built are collected
    // along with those of the loads below.
    HeadlessMessages ui;
    DBDefinitionMap index(kShippedFolder);
    // Without this check an empty or misplaced folder would let the loops below pass without
    // testing anything.
    ASSERT_FALSE(index.Databases().empty());
    for (const DBInfoMapItem& database : index.Databases()) {
        auto info = LoadDatabaseDefinition(database.filePath);
        ASSERT_NE(info, nullptr) << database.filePath;
        EXPECT_STREQ(info->GetDBCode(), database.dbCode.c_str()) << database.filePath;
        EXPECT_NE(info->GetDBName(), nullptr) << database.filePath;
        ASSERT_NE(info->PeekTagTable(), nullptr) << database.filePath;
        EXPECT_GT(info->PeekTagTable()->Count(), 0u) << database.filePath;
        ASSERT_GT(info->GetRecordDescriptionCount(), 0) << database.filePath;
        for (int i = 0; i < info->GetRecordDescriptionCount(); ++i)
            for (const auto& item : info->GetRecordDescription(i)->items)
                if (!item->tagName.empty()) {
                    // A name without a link means that the layout asks for a tag its table lacks.
                    // Items without a name have nothing to link and are passed over.
                    EXPECT_NE(item->tagEntry, nullptr) << database.filePath << " " << item->tagName;
                }
    }
    for (const DBHostMapItem& label : index.Labels()) {
        // Fresh pointers for each label, so a lookup that finds nothing cannot pass on the result
        // of the one before.
        std::unique_ptr<DBInformation> info;
        std::unique_ptr<AnalysisRuleSet> rules;
        index.LoadBySysName(label.host.c_str(), label.sysName.c_str(), label.label.c_str(), info,
                            rules);
        EXPECT_NE(info, nullptr) << label.host << " " << label.label;
        ASSERT_NE(rules, nullptr) << label.host << " " << label.label;
        EXPECT_FALSE(rules->editRules.empty()) << label.host << " " << label.label;
    }
    // Each message becomes a failure with its own text, so the report shows what the loader
    // complained about.
    for (const HeadlessMessage& message : ui.Messages())
        ADD_FAILURE() << message.caption << ": " << message.text;
}

TEST(ShippedDefinitions, MedlineOnStn)
{
    HeadlessMessages ui;
    DBDefinitionMap index(kShippedFolder);
    std::unique_ptr<DBInformation> info;
    std::unique_ptr<AnalysisRuleSet> rules;
    // The label MEDLINE leads to the database code MEDL, so labels and codes are not
    // interchangeable as keys.
    index.LoadByLabel("STN", "MEDLINE", info, rules);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetDBCode(), "MEDL");
    EXPECT_STREQ(info->GetPubCode(), "NLM");
    ASSERT_NE(rules, nullptr);
    const AnalysisItem* accession = FindAnalysisItem(rules->editRules, "AN");
    ASSERT_NE(accession, nullptr);
    EXPECT_TRUE(accession->dbKey);
    const AnalysisItem* year = FindAnalysisItem(rules->editRules, "PY");
    ASSERT_NE(year, nullptr);
    EXPECT_TRUE(year->pubDate);
    // The entry date is a field a searcher of MEDLINE expects: it is kept, under both forms.
    const AnalysisItem* entryDate = FindAnalysisItem(rules->editRules, "ED");
    ASSERT_NE(entryDate, nullptr);
    EXPECT_FALSE(entryDate->ignore);
    // Comparing pointers shows that the short and the long form name one and the same item, so its
    // flags hold for both.
    EXPECT_EQ(FindAnalysisItem(rules->editRules, "ENTRY DATE"), entryDate);
    auto keyColumns = index.GetColumnToDBList("STN");
    // Guards the access to element 0. The order of the list counts, as MEDLINE is expected first.
    ASSERT_FALSE(keyColumns.empty());
    EXPECT_EQ(keyColumns[0].label, "MEDLINE");
}

} // namespace
