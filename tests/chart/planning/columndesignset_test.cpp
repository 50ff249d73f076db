/*
 * Tests how the tag tables of one or more databases become the planned columns of a chart.
 * AddDatabase and Record build the input, PlanFromDatabases makes the designs, and CountRecord
 * adds up which columns have content. FinalizeDefaultLayout or ApplyTemplate then settles order
 * and visibility, BuildColumnList gives the final list, and BuildTagMatrix comes before the
 * GetTagFor lookups. A plan refers to a database by its position in the DBInfoList, so records
 * must carry the same index. The last test turns a single tag entry into a ColumnDesignInfo and
 * checks the pixel widths.
 */
#include "chart/planning/columndesignset.h"
#include "records/definitions/dbinfolist.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/tagtable.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"

#include "testfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One row of a test tag table. A width of -1 means none is given, and inChart = false keeps the
// tag out of the plan.
struct TagSpec {
    const char* tag;
    const char* name;
    bool title = false;
    bool defaultColumn = false;
    int width = -1;
    bool inChart = true;
};

DBInformation* AddDatabase(DBInfoList& list, const char* code, const char* name,
                           const std::vector<TagSpec>& tags)
{
    DBInformation* info = list.AddNew();
    info->SetDBCode(code);
    info->SetDBName(name);
    for (const TagSpec& spec : tags) {
        auto entry = std::make_unique<TagEntry>();
        entry->tag = spec.tag;
        entry->name = spec.name;
        entry->title = spec.title;
        entry->defaultColumn = spec.defaultColumn;
        entry->width = spec.width;
        entry->inChart = spec.inChart;
        info->GetTagTable()->AddEntry(std::move(entry));
    }
    // The setters and new entries may not leave a mark behind: a later IsDirty must be the work of
    // the planning itself.
    info->SetDirty(false);
    return info;
}

// The database argument is the index in the DBInfoList, counted in the order of the AddDatabase
// calls.
std::unique_ptr<TagDoc> Record(int database, const std::vector<std::pair<const char*, const char*>>& items)
{
    auto record = std::make_unique<TagDoc>();
    record->SetDatabaseIndex(database);
    for (const auto& [tag, text] : items)
        record->AddItem(std::make_unique<TagItem>(tag, text));
    return record;
}

// Gives the tags in plan order, hidden columns included; VisibleTags instead follows the built
// column list and leaves hidden ones out.
std::vector<std::string> Tags(const ColumnDesignSet& plan)
{
    std::vector<std::string> tags;
    for (const auto& design : plan.Designs())
        tags.push_back(design->tag);
    return tags;
}

std::vector<std::string> VisibleTags(const std::vector<PlannedColumn>& columns)
{
    std::vector<std::string> tags;
    for (const PlannedColumn& column : columns)
        if (column.visible)
            tags.push_back(column.tag);
    return tags;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(ColumnDesignSet, OneDatabaseHasNoDatabaseColumnAndSkipsNochartTags)
{
    DBInfoList databases;
    AddDatabase(databases, "CAPLUS", "CAplus",
                {{"AN", "Accession"}, {"TI", "Title", true}, {"XX", "Hidden", false, false, -1, false}});
    ColumnDesignSet plan;
    // With no program folder there are no group definitions to look up.
    plan.PlanFromDatabases(databases, nullptr);
    EXPECT_EQ(Tags(plan), (Strings{"AN", "TI"}));
    // The name is null even for index 0, because a plan of one database has no database column to
    // fill.
    EXPECT_EQ(plan.GetDatabaseName(0), nullptr);
    // AddDatabase left the definition clean, so planning has marked it.
    EXPECT_TRUE(databases.GetAt(0)->IsDirty());
}

TEST(ColumnDesignSet, TwoDatabasesWithoutGroupKeepSeparateColumns)
{
    DBInfoList databases;
    AddDatabase(databases, "CAPLUS", "CAplus", {{"TI", "Title"}, {"PI", "Patent"}});
    AddDatabase(databases, "MEDLINE", "Medline", {{"TI", "Title"}});
    // An empty folder: a path is given, but it holds no group file.
    TestFolder noGroupsFile;
    ColumnDesignSet plan;
    plan.PlanFromDatabases(databases, (noGroupsFile.Path().string() + "/").c_str());
    // Both databases have a TI tag, yet without a group each keeps its own column, behind the
    // #DBNAME column that a second database brings.
    EXPECT_EQ(Tags(plan), (Strings{"#DBNAME", "TI", "PI", "TI"}));
    EXPECT_STREQ(plan.GetDatabaseName(1), "Medline");
    EXPECT_EQ(plan.GetDatabaseName(2), nullptr);
    // The first design is #DBNAME, so the second one is the TI column of database 0.
    EXPECT_EQ(plan.FindDesign(0, "TI"), std::next(plan.Designs().begin())->get());
    EXPECT_NE(plan.FindDesign(0, "TI"), plan.FindDesign(1, "TI"));
}

TEST(ColumnDesignSet, AGroupSharesColumnsUnderTheCombinedTag)
{
    TestFolder program;
    // CONTAINS lists database codes, and COLUMN joins differently named tags under one: PN of DWPI
    // and PI of CABS share the column PN.
    WriteFileBytes(program.Path() / "patent.gdf",
                   "GROUP PATENT\r\nCONTAINS DWPI CABS\r\nCOLUMN PN = DWPI/PN CABS/PI\r\nEND\r\n");
    DBInfoList databases;
    AddDatabase(databases, "DWPI", "Derwent", {{"PN", "Patent Number"}, {"TI", "Title", true}});
    AddDatabase(databases, "CABS", "Chemical Abstracts", {{"PI", "Patent Info"}, {"TI", "Title", true}});
    ColumnDesignSet plan;
    plan.PlanFromDatabases(databases, (program.Path().string() + "/").c_str());
    // The joined column carries the group name in its tag. TI is not joined in the group file, so
    // it stays two columns, told apart by database code.
    EXPECT_EQ(Tags(plan), (Strings{"#DBNAME", "/PATENT/PN", "%DWPI/TI", "%CABS/TI"}));
    EXPECT_EQ(plan.FindDesign(0, "PN"), plan.FindDesign(1, "PI"));

    // One record for each database, both with the shared patent column filled, which gives that
    // column its 2 occurrences.
    plan.CountRecord(*Record(0, {{"PN", "EP 1234567 A1"}, {"TI", "Pump"}}));
    plan.CountRecord(*Record(1, {{"PI", "US 7654321 B2"}}));
    plan.FinalizeDefaultLayout();
    const auto columns = plan.BuildColumnList();
    // Matrix columns are positions in the list built just before: 0 is the Derwent title, 1 the
    // database name, 2 the shared patent column.
    plan.BuildTagMatrix();
    // Only the first TITLE tag planned is the title column, and it comes first.
    EXPECT_EQ(columns[0].tag, "%DWPI/TI");
    EXPECT_EQ(plan.GetTagFor(0, 2), std::string("PN"));
    EXPECT_EQ(plan.GetTagFor(1, 2), std::string("PI"));
    // Database 1 has no tag in the Derwent title column, and its own TI belongs to another design.
    EXPECT_EQ(plan.GetTagFor(1, 0), nullptr);
    EXPECT_EQ(plan.GetTagFor(0, 1), nullptr); // the program column never enters the matrix
    // There is no database 2, so the lookup gives null.
    EXPECT_EQ(plan.GetTagFor(2, 0), nullptr);
    EXPECT_EQ(columns[2].occurrences, 2);
}

TEST(ColumnDesignSet, DefaultColumnsDecideWhatIsShown)
{
    struct Case {
        const char* name;
        bool defcol;
        Strings visible;
    } cases[] = {
        {"no DEFCOL: every column with content", false, {"TI", "AN", "AU"}},
        {"a DEFCOL: the title and DEFCOL columns with content", true, {"TI", "AU"}},
    };
    for (const Case& c : cases) {
        DBInfoList databases;
        AddDatabase(databases, "MEDLINE", "Medline",
                    {{"AN", "Accession"}, {"AU", "Author", false, c.defcol}, {"SO", "Source", false, c.defcol},
                     {"TI", "Title", true}});
        ColumnDesignSet plan;
        plan.PlanFromDatabases(databases, nullptr);
        // SO is present but empty, which does not count as content. It stays hidden in both cases,
        // even when it is a DEFCOL; AN has content and is hidden just when DEFCOL columns exist.
        plan.CountRecord(*Record(0, {{"AN", "2004123456"}, {"AU", "Smith J"}, {"TI", "Gene"}, {"SO", ""}}));
        plan.FinalizeDefaultLayout();
        EXPECT_EQ(VisibleTags(plan.BuildColumnList()), c.visible) << c.name;
    }
}

TEST(ColumnDesignSet, ProgramColumnsComeAfterTheDefinitionColumnsWithTheirCounts)
{
    DBInfoList databases;
    AddDatabase(databases, "A", "First", {{"TI", "Title"}});
    AddDatabase(databases, "B", "Second", {{"TI", "Title"}});
    ColumnDesignSet plan;
    plan.PlanFromDatabases(databases, nullptr);
    auto withLink = Record(0, {{"TI", "x"}});
    // A link or record number has no tag in the definitions. Counting a record that has one
    // appends the #LINK or #RNUM column, so the plan is complete only after the records are
    // counted.
    withLink->SetURL("https://example.org/record/1");
    auto withNumber = Record(1, {{"TI", "y"}});
    withNumber->SetRecordNumber("17");
    plan.CountRecord(*withLink);
    plan.CountRecord(*withNumber);
    EXPECT_EQ(Tags(plan), (Strings{"#DBNAME", "TI", "TI", "#LINK", "#RNUM"}));
    plan.FinalizeDefaultLayout();
    const auto columns = plan.BuildColumnList();
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].header, "Database");
    // Each record counts once for the database column, while the link column gets 1 from the
    // single record with a URL.
    EXPECT_EQ(columns[0].occurrences, 2);
    EXPECT_TRUE(columns[0].visible);
    EXPECT_EQ(columns[3].header, "Full Text Link");
    EXPECT_EQ(columns[3].occurrences, 1);
    EXPECT_EQ(columns[4].header, "Record Num.");
    // With five columns the ids run from 0 to 4, matching the positions in the list.
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns[i].id, static_cast<int>(i));
}

TEST(ColumnDesignSet, ATemplateReordersHidesAndAddsUserColumns)
{
    DBInfoList databases;
    AddDatabase(databases, "DWPI", "Derwent",
                {{"AN", "Accession"}, {"TI", "Title", true}, {"PA", "Assignee"}, {"AB", "Abstract"}});
    ColumnDesignSet plan;
    plan.PlanFromDatabases(databases, nullptr);
    // The template's entries set the order: PA first with a new header and width, then a user
    // column, then AB hidden.
    plan.ApplyTemplate(0, {{"PA", std::string("Owner"), 300, true, true},
                           {"^07", std::string("My notes"), -1, true, false},
                           {"AB", std::nullopt, -1, false, false}});
    EXPECT_TRUE(plan.TemplateApplied());
    plan.FinalizeDefaultLayout(); // skipped after a template
    const auto columns = plan.BuildColumnList();
    // Four tag columns and one user column. AN and TI are not in the template; they stay in the
    // list but are not shown.
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].tag, "PA");
    EXPECT_EQ(columns[0].header, "Owner");
    EXPECT_EQ(columns[0].width, 300);
    EXPECT_TRUE(columns[0].hasLinkFullText);
    EXPECT_TRUE(columns[0].linkFullText);
    // The template's user column gets the next free user number, not the template's.
    EXPECT_EQ(columns[1].tag, "^01");
    EXPECT_EQ(columns[1].header, "My notes");
    EXPECT_EQ(columns[2].tag, "AB");
    EXPECT_FALSE(columns[2].visible);
    EXPECT_EQ(VisibleTags(columns), (Strings{"PA", "^01"}));
    EXPECT_TRUE(plan.FindById(1)->titleColumn);
    EXPECT_FALSE(plan.FindById(4)->titleColumn); // TI, once the title, is hidden and plain
}

TEST(ColumnDesignSet, ATemplateWhoseFirstColumnIsMissingLeavesNoTitleColumn)
{
    DBInfoList databases;
    AddDatabase(databases, "DWPI", "Derwent", {{"TI", "Title", true}, {"PA", "Assignee"}});
    ColumnDesignSet plan;
    plan.PlanFromDatabases(databases, nullptr);
    // ZZ matches nothing while PA does, so the template is applied. TI loses its title role, and
    // PA does not inherit it, since it was not the template's first column.
    plan.ApplyTemplate(0, {{"ZZ", std::nullopt, -1, true, false}, {"PA", std::nullopt, -1, true, false}});
    for (const auto& design : plan.Designs())
        EXPECT_FALSE(design->titleColumn) << design->tag;

    ColumnDesignSet untouched;
    untouched.PlanFromDatabases(databases, nullptr);
    // No entry matches here, so the template counts as not applied and the plan, title column
    // included, stays as it was.
    untouched.ApplyTemplate(0, {{"ZZ", std::nullopt, -1, true, false}});
    EXPECT_FALSE(untouched.TemplateApplied());
    EXPECT_TRUE(untouched.Designs().front()->titleColumn);
}

TEST(ColumnDesignSet, TagsMatchIgnoringCaseOnlyWhileThePlanIsMade)
{
    DBInfoList databases;
    // The two spellings meet in one column when the plan is made, and the first one listed gives
    // the tag.
    AddDatabase(databases, "A", "First", {{"TI", "Title"}, {"ti", "Title again"}});
    ColumnDesignSet plan;
    plan.PlanFromDatabases(databases, nullptr);
    EXPECT_EQ(Tags(plan), (Strings{"TI"})); // a tag listed twice in one table
    // The record holds both spellings, yet the column counts 1 for it.
    plan.CountRecord(*Record(0, {{"ti", "lower"}, {"TI", "upper"}}));
    EXPECT_EQ(plan.Designs().front()->occurrences, 1);
    // A set that has planned nothing answers lookups with null.
    ColumnDesignSet other;
    EXPECT_EQ(other.FindDesign(0, "TI"), nullptr);
}

namespace {

// A definition gives sub-column widths in characters (a patent number 14, a kind code 4, none
// given): the plan gives the chart's sub-columns widths in pixels that show that many
// characters, and the column the width of its selected sub-columns side by side.
TEST(ColumnDesignInfo, SubColumnWidthsInCharactersBecomeReadablePixelWidths)
{
    TagEntry entry;
    entry.tag = "PI";
    entry.name = "Patent Information";
    entry.type = TagEntry::kTable;
    entry.AddSubColumn("Patent No", 14);
    entry.AddSubColumn("Kind", 4);
    entry.AddSubColumn("Date", -1);
    entry.AddSubColumn("Application", 16);
    // Bits 0, 1 and 3 select the first, second and fourth sub-column; bit 2, the date, is clear.
    entry.subColumnMask = 0b1011; // the date is not shown
    const ColumnDesignInfo design(entry);
    EXPECT_EQ(design.kind, ColumnKind::kSubTable);
    // The widths follow 7 pixels per character plus 8: 14 gives 106, 4 gives 36 and 16 gives 120.
    // The date leaves neither a width nor a name in the text.
    EXPECT_EQ(design.subColumnSpec, "106\tPatent No\t36\tKind\t120\tApplication");
    // The column is 2 pixels narrower than the sum of its sub-columns, 260 here.
    EXPECT_EQ(design.width, 106 + 36 + 120 - 2);

    TagEntry unwidthed;
    unwidthed.tag = "CT";
    unwidthed.name = "Citations";
    unwidthed.type = TagEntry::kTable;
    // 65535 is -1 held in an unsigned 16-bit word. It must be treated as no width and get the 78
    // pixels of ten characters (10 * 7 + 8), not a width computed from 65535.
    unwidthed.AddSubColumn("Number", 65535); // a width never given, as a stored definition reads it
    unwidthed.subColumnMask = 1;
    EXPECT_EQ(ColumnDesignInfo(unwidthed).subColumnSpec, "78\tNumber");
}

} // namespace
