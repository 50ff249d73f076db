/*
 * Checks loading a database group from definition files and translating a column tag into the name
 * used across the group. A test loads a fixture folder for one database and gets either a group or
 * null. It then looks at the group's members, aliases and columns or runs tables of tags through
 * the mapping. A labelled column maps to %LABEL/TAG, an unlabelled one to /GROUP/TAG, and an
 * unmapped one keeps its database as %DATABASE/TAG. The last test applies the same checks to the
 * shipped patent group.
 */
#include "records/groups/dbgroup.h"

#include "records/groupstesthelpers.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::unique_ptr<DBGroup> Load(const std::string& fixture, const char* database)
{
    return DBGroup::LoadForDatabase(GroupsFixture(fixture).c_str(), database);
}

std::vector<std::string> MemberCodes(const DBGroup& group)
{
    std::vector<std::string> codes;
    for (int i = 0; i < group.Members().Count(); ++i)
        codes.push_back(group.Members().At(i));
    return codes;
}

struct MapCase {
    const char* database;
    const char* tag;
    const char* expected;
};

void ExpectMaps(const DBGroup& group, const std::vector<MapCase>& cases)
{
    for (const MapCase& c : cases) {
        // Starts with a marker text so that a call which returns true without writing a result
        // fails the comparison.
        std::string result = "untouched";
        EXPECT_TRUE(group.MapColumnTag(c.database, c.tag, result)) << c.database << " " << c.tag;
        EXPECT_EQ(result, c.expected) << c.database << " " << c.tag;
    }
}

} // namespace

TEST(DBGroup, LabelledColumnMapsEveryDatabaseOfIt)
{
    // Set up before loading, so messages raised while the file is read are recorded too; a good
    // file must cause none.
    RecordedMessages messages;
    auto group = Load("qirn", "WPIDS");
    ASSERT_NE(group, nullptr);
    EXPECT_STREQ(group->GetName(), "QIRN");
    EXPECT_TRUE(group->IsLoaded());
    // Every row expects success, even where no column matches: the result then is the database and
    // tag joined, as in %WPIDS/TI. A null database simply leaves its place empty, giving %/PN.
    ExpectMaps(*group, {
        {"WPIDS", "PN", "%PATNO/PN"},     // through the alias DWPI
        {"WPINDEX", "PN", "%PATNO/PN"},   // the alias's other code
        {"INPADOC", "PN", "%PATNO/PN"},   // a member named directly
        {"WPIDS", "TI", "%WPIDS/TI"},     // not mapped: the database before the alias
        {"WPIDS", "%INPADOC/PN", "%PATNO/PN"}, // the tag's own database wins
        {"WPIDS", "/QIRN/PI", "/QIRN/PI"},     // already a group column
        {"INPADOC", "pn", "%INPADOC/pn"},      // tags compare exactly
        {"inpadoc", "PN", "%inpadoc/PN"},      // and so do codes
        {"WPIDS", "%ABC/", "%WPIDS/%ABC/"},    // no tag after '/': taken as a plain tag
        {nullptr, "PN", "%/PN"},
    });
    EXPECT_TRUE(messages.Messages().empty());
}

TEST(DBGroup, UnlabelledColumnMapsUnderTheGroupName)
{
    auto group = Load("unlabelled", "WPIDS");
    ASSERT_NE(group, nullptr);
    // The tag may change along with the prefix: PN becomes PI, the group's own tag for the column.
    // The alias DWPI can be given directly as the database here.
    ExpectMaps(*group, {{"WPIDS", "PN", "/QIRN/PI"}, {"DWPI", "PN", "/QIRN/PI"}});
}

TEST(DBGroup, ChartColumnsAndNullTagsAreLeftAsTheCallerFilledThem)
{
    auto group = Load("qirn", "WPIDS");
    ASSERT_NE(group, nullptr);
    // False means there is nothing to translate, and the caller's string must be left alone, so a
    // caller can fill in a default beforehand.
    for (const char* tag : {"#ROW", "^12", static_cast<const char*>(nullptr)}) {
        std::string result = "caller's";
        EXPECT_FALSE(group->MapColumnTag("WPIDS", tag, result));
        EXPECT_EQ(result, "caller's");
    }
}

TEST(DBGroup, MembersAreSortedAndEquateCodesBelongToTheGroup)
{
    auto group = Load("qirn", "WPINDEX"); // only an EQUATE code
    ASSERT_NE(group, nullptr);
    // The code used for loading is not in the member list: WPINDEX is accepted only because the
    // alias's codes also count as belonging to the group. Members come out in sorted order.
    EXPECT_EQ(MemberCodes(*group), (std::vector<std::string>{"INPADOC", "WPIDS"}));
    ASSERT_EQ(group->Equivalents().size(), 1u);
    EXPECT_EQ(group->Equivalents()[0].alias, "DWPI");
    EXPECT_EQ(group->Equivalents()[0].codes.Count(), 2);
    ASSERT_EQ(group->Columns().size(), 2u);
    EXPECT_EQ(group->Columns()[1].database, "INPADOC");
    // The tag as the database names it and the group's canonical tag are kept separately; in this
    // column they happen to be equal.
    EXPECT_EQ(group->Columns()[1].tag, "PN");
    EXPECT_EQ(group->Columns()[1].canonical, "PN");
    EXPECT_TRUE(group->Columns()[1].hasLabel);
    EXPECT_EQ(group->Columns()[1].label, "PATNO");
}

// A database outside the group gets no group, so that callers can tell "no grouping
// instructions" from a real group (an emptied group used to be handed back).
TEST(DBGroup, DatabaseOutsideTheGroupGetsNoGroup)
{
    // Codes are matched with case, so wpids fails. The alias DWPI fails as well: it stands for its
    // codes but is not itself a database of this group.
    for (const char* database : {"MEDL", "wpids", "DWPI", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(Load("qirn", database), nullptr) << (database ? database : "null");
}

TEST(DBGroup, MissingOrGrouplessFirstFileGivesNoGroup)
{
    TestFolder empty;
    const std::string folder = empty.Path().string() + "/";
    // An empty folder, a file without a group, a null directory and an empty one all give the same
    // null result.
    EXPECT_EQ(DBGroup::LoadForDatabase(folder.c_str(), "WPIDS"), nullptr);
    EXPECT_EQ(Load("nogroup", "WPIDS"), nullptr);
    EXPECT_EQ(DBGroup::LoadForDatabase(nullptr, "WPIDS"), nullptr);
    EXPECT_EQ(DBGroup::LoadForDatabase("", "WPIDS"), nullptr);
}

TEST(DBGroup, FolderUnderTheFileNameGivesNoGroup)
{
    TestFolder folder;
    // The name exists but can't be read as a file, so it has to be treated like a missing one.
    std::filesystem::create_directory(folder.Path() / "patent.gdf");
    const std::string directory = folder.Path().string() + "/";
    EXPECT_EQ(DBGroup::LoadForDatabase(directory.c_str(), "WPIDS"), nullptr);
}

TEST(DBGroup, DirectoryWithoutTrailingSlashIsAccepted)
{
    std::string directory = GroupsFixture("qirn");
    // The fixture path ends in a slash; removing it leaves the loader to add the separator.
    directory.pop_back();
    EXPECT_NE(DBGroup::LoadForDatabase(directory.c_str(), "WPIDS"), nullptr);
}

TEST(DBGroup, SecondFileRenamesAndAddsToTheGroup)
{
    auto group = Load("added", "EPODOC"); // a member only through the second file
    ASSERT_NE(group, nullptr);
    EXPECT_STREQ(group->GetName(), "SECOND");
    EXPECT_TRUE(group->IsLoaded());
    // Members of both files are merged, while the name of the second replaces the first. Columns
    // from the first file follow the new name too: WPIDS PN becomes /SECOND/PN.
    EXPECT_EQ(MemberCodes(*group), (std::vector<std::string>{"EPODOC", "WPIDS"}));
    ExpectMaps(*group, {{"WPIDS", "PN", "/SECOND/PN"}, {"EPODOC", "PN", "/SECOND/PN"}});
}

// A second file without GROUP line used to clear the loaded flag of the first file's group,
// so that it mapped nothing.
TEST(DBGroup, SecondFileWithoutGroupLineLeavesTheFirstGroupLoaded)
{
    auto group = Load("nogroupline2", "WPIDS");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsLoaded());
    EXPECT_STREQ(group->GetName(), "FIRST");
    EXPECT_EQ(MemberCodes(*group), (std::vector<std::string>{"WPIDS"}));
    ExpectMaps(*group, {{"WPIDS", "PN", "/FIRST/PN"}});
}

TEST(DBGroup, BlockWithoutEndIsNotLoadedAndMapsNothing)
{
    auto group = Load("noend", "WPIDS");
    // An unfinished block still yields a group object, so a non-null pointer is not enough to know
    // that the group is usable; the loaded flag tells.
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->IsLoaded());
    std::string result = "caller's";
    EXPECT_FALSE(group->MapColumnTag("WPIDS", "PN", result));
    EXPECT_EQ(result, "caller's");
}

TEST(DBGroupGetTagDatabase, TakesTheDatabaseOfADatabaseColumnTag)
{
    const struct {
        const char* tag;
        bool found;
        const char* database;
    } cases[] = {
        {"%WPIDS/PN", true, "WPIDS"},
        {"%A/B/C", true, "A"},   // the first '/' divides
        {"%ABC/", false, ""},    // no tag after '/'
        {"/QIRN/PI", false, ""}, // a group column
        {"%ABC", false, ""},     // no '/'
        {"%/B", false, ""},      // too short
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // On failure the output must keep this earlier value rather than be cleared; the empty
        // names in the table are therefore not compared.
        std::string database = "before";
        EXPECT_EQ(DBGroup::GetTagDatabase(c.tag, database), c.found) << c.tag;
        EXPECT_EQ(database, c.found ? c.database : "before") << c.tag;
    }
}

TEST(DBGroupShipped, PatentGroupLoadsCleanlyForEveryMember)
{
    // Recording spans all the loads in the loop, so a message caused by any one member fails the
    // check after it.
    RecordedMessages messages;
    const std::string directory = std::string(GX_RESOURCES_DIR) + "/groups/";
    for (const char* database : {"DWPI", "WPIFV", "CABS", "USFU", "CLAI", "PLUS", "FAMPAT"}) {
        auto group = DBGroup::LoadForDatabase(directory.c_str(), database);
        ASSERT_NE(group, nullptr) << database;
        EXPECT_TRUE(group->IsLoaded());
        EXPECT_STREQ(group->GetName(), "PATENT");
        std::string result;
        // Asserted rather than expected, because the result is only meaningful if the mapping
        // succeeded.
        ASSERT_TRUE(group->MapColumnTag(database, "PN", result));
        EXPECT_EQ(result, "/PATENT/PN") << database;
    }
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
    auto group = DBGroup::LoadForDatabase(directory.c_str(), "FAMPAT");
    ASSERT_NE(group, nullptr);
    // A group loaded for one member also maps the columns of others, here USFU. The shipped file
    // has both sorts of column: DS has a label and gives %STATES/DS, while TI goes under the group
    // name.
    ExpectMaps(*group, {{"FAMPAT", "DS", "%STATES/DS"}, {"USFU", "TI", "/PATENT/TI"}});
    EXPECT_EQ(DBGroup::LoadForDatabase(directory.c_str(), "MEDL"), nullptr);
}
