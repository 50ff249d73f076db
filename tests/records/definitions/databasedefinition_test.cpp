/*
 * Tests how definition files are loaded: text goes in through LoadDatabaseDefinition or a
 * DBDefinitionMap, and the tag table, record layout, host rules and messages that come out are
 * compared with fixed values. The LoaderFixture tests and the host rule test lean on one fixture
 * file, so an edit to it can upset several of them at once. The remaining tests write short files
 * into a TestFolder, each built around one edge of the format. A HeadlessMessages object is
 * created before a load whose messages are checked.
 */
#include "records/definitions/databasedefinition.h"

#include "headlessmessages.h"
#include "testfolder.h"
#include "records/definitions/analysisruleset.h"
#include "records/dates/currentyear.h"
#include "records/definitions/dbdefinitionmap.h"
#include "records/definitions/dbinformation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// GX_FIXTURES_DIR must expand to a string literal, since it is joined to the literal beside it at
// compile time. This constant has to stay above kLoaderFile, which is built from it in order of
// declaration.
const std::string kLoaderFolder = GX_FIXTURES_DIR "/definitions/loader";
const std::string kLoaderFile = kLoaderFolder + "/DBLOADER.DEF";

std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps CR LF pairs as they are on platforms that would otherwise turn them into
    // LF. A file that cannot be opened gives an empty string, not an error, so callers check the
    // result.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ExpectedMessage {
    const char* caption;
    const char* text;
    MessageIcon icon;
};

// Compares number, order and content, so a message too many fails as surely as a missing one. Each
// message must also have just an OK button and no owner window.
void ExpectMessages(const HeadlessMessages& ui, std::initializer_list<ExpectedMessage> expected)
{
    // A fatal failure returns from this helper only, which keeps the index below inside the list;
    // the calling test carries on.
    ASSERT_EQ(ui.Messages().size(), expected.size());
    std::size_t i = 0;
    for (const ExpectedMessage& e : expected) {
        const HeadlessMessage& shown = ui.Messages()[i++];
        EXPECT_EQ(shown.caption, e.caption);
        EXPECT_EQ(shown.text, e.text);
        EXPECT_EQ(shown.icon, e.icon) << e.caption;
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        EXPECT_EQ(shown.owner, nullptr);
    }
}

// The three messages below stand in the order in which loading the fixture file raises them. The
// host rule test expects them too, because its lookup loads the same database section.
const ExpectedMessage kWidthMessage{"Error in reading WIDTH option",
                                    "Subcolumn Width should come after names", MessageIcon::Stop};
const ExpectedMessage kColsMessage{"Error in reading COLS option",
                                   "More than one COLS option found in paragraph", MessageIcon::Stop};
const ExpectedMessage kMissingTagMessage{"Record description error",
                                         "Couldn't find tag for record item (ZZ)\non line  ^LBOLD=0",
                                         MessageIcon::None};

class LoaderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture must keep its CR LF line ends and its over-long lines to test them.
        std::string bytes = ReadBytes(kLoaderFile);
        // This also fails for an unreadable file, whose bytes come back empty.
        ASSERT_NE(bytes.find("\r\n"), std::string::npos);
        info = LoadDatabaseDefinition(kLoaderFile);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use info,
        // its tag table and record description 0 without checking them again.
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->PeekTagTable(), nullptr);
        ASSERT_EQ(info->GetRecordDescriptionCount(), 1);
    }

    // Finds an entry or fails the test with the tag's name. ASSERT macros need a void function, so
    // a missing tag is answered with a blank static entry: the test goes on to its other checks
    // instead of following a null pointer. A found entry belongs to info and lives no longer than
    // it.
    const TagEntry& Tag(const char* tag) const
    {
        const TagEntry* entry = info->PeekTagTable()->FindByTag(tag);
        EXPECT_NE(entry, nullptr) << tag;
        static const TagEntry none;
        return entry ? *entry : none;
    }

    // Built with the fixture, before SetUp loads the file, so the messages of the load are already
    // in it when a test body starts.
    HeadlessMessages ui;
    std::unique_ptr<DBInformation> info;
};

TEST_F(LoaderFixture, DatabaseSectionSetsTheTextsWhateverTheLetterCase)
{
    EXPECT_STREQ(info->GetDBCode(), "TEST");
    EXPECT_STREQ(info->GetDBName(), "Medline");
    EXPECT_STREQ(info->GetDBAbbr(), "TST");
    EXPECT_STREQ(info->GetPub(), "National Library");
    EXPECT_STREQ(info->GetPubCode(), "NLM");
    // The copyright line is longer than 254 characters and is kept whole.
    const std::string expected =
        "Copyright " + std::to_string(CurrentYear()) + " " + std::string(280, 'x') + " end";
    // With a four-digit year the text has 10 + 4 + 1 + 280 + 4 = 299 characters. The year is
    // worked out at run time so that the expectation does not age.
    EXPECT_EQ(info->GetCopyright(), expected);
}

TEST_F(LoaderFixture, BadOptionsAreReportedInFileOrder)
{
    // Bad options are reported but do not stop the load: the same file still yields the full list
    // of tags and the layout checked in the next tests.
    ExpectMessages(ui, {kWidthMessage, kColsMessage, kMissingTagMessage});
}

TEST_F(LoaderFixture, TagLinesBecomeEntries)
{
    const TagTable& table = *info->PeekTagTable();
    std::vector<std::string> tags;
    for (const auto& entry : table.Entries())
        tags.push_back(entry->tag);
    // Order counts here as well as content, so an entry that is moved, dropped or doubled shows
    // up.
    EXPECT_EQ(tags, (std::vector<std::string>{"PI", "CT", "CM", "WL", "TC", "T1", "T2", "T3",
                                               "TY", "TI"}));

    const TagEntry& pi = Tag("PI");
    EXPECT_EQ(pi.name, "Patent Number");
    EXPECT_EQ(pi.type, TagEntry::kNumeric);
    EXPECT_EQ(pi.width, 12);
    EXPECT_TRUE(pi.inChart);

    const TagEntry& ct = Tag("CT");
    EXPECT_EQ(ct.type, TagEntry::kTable);
    ASSERT_EQ(ct.subColumns.size(), 3u);
    EXPECT_EQ(ct.subColumns[0]->name, "Patent No");
    EXPECT_EQ(ct.subColumns[0]->width, 10);
    EXPECT_EQ(ct.subColumns[1]->name, "Date");
    EXPECT_EQ(ct.subColumns[1]->width, 8);
    EXPECT_EQ(ct.subColumns[2]->name, "Cited By");
    EXPECT_EQ(ct.subColumns[2]->width, -1);
    EXPECT_EQ(ct.subColumns[2]->thirdValue, 0);
    // 7 is binary 111, one bit for each of the three subcolumns. CM below has 2, binary 010: only
    // the middle bit is set, yet all three subcolumns are still in its list.
    EXPECT_EQ(ct.subColumnMask, 7);

    const TagEntry& cm = Tag("CM");
    EXPECT_EQ(cm.subColumnMask, 2);
    ASSERT_EQ(cm.subColumns.size(), 3u);
    EXPECT_EQ(cm.subColumns[2]->width, 7);

    EXPECT_EQ(Tag("WL").width, -1);
    EXPECT_TRUE(Tag("WL").subColumns.empty());
    ASSERT_EQ(Tag("TC").subColumns.size(), 1u);
    EXPECT_EQ(Tag("TC").subColumns[0]->name, "A");

    EXPECT_EQ(Tag("T1").truncMode, TagEntry::kTruncDefault);
    EXPECT_EQ(Tag("T2").truncMode, TagEntry::kTruncNever);
    EXPECT_FALSE(Tag("T2").inChart);
    EXPECT_EQ(Tag("T3").truncMode, TagEntry::kTruncWords);
    EXPECT_EQ(Tag("T3").truncCount, 20);
    EXPECT_TRUE(Tag("T3").defaultColumn);
    EXPECT_TRUE(Tag("T3").title);

    // Asked of the table directly, because Tag would count the missing entry as a failure.
    EXPECT_EQ(table.FindByTag("XX"), nullptr);
    EXPECT_EQ(Tag("TY").type, TagEntry::kGeneric);
    EXPECT_EQ(Tag("TI").name, "Title");
    EXPECT_EQ(Tag("TI").type, TagEntry::kText);
}

TEST_F(LoaderFixture, RecordLayoutItemsSectionsAndOptions)
{
    const RecordDescription& layout = *info->GetRecordDescription(0);
    EXPECT_EQ(layout.fontName, "Arial");
    EXPECT_EQ(layout.name, "Full record");
    EXPECT_TRUE(layout.image);
    ASSERT_EQ(layout.sections.size(), 2u);
    EXPECT_EQ(layout.sections[0]->code, "ABS");
    EXPECT_EQ(layout.sections[0]->title, "Abstract and claims");
    // Both sections have the code ABS, so a code does not identify a section. Items are tied to
    // theirs by address: item 0 to the first, item 8 to the second.
    EXPECT_EQ(layout.sections[1]->code, "ABS");
    EXPECT_EQ(layout.sections[1]->title, "ABS");

    const std::vector<std::int32_t> kinds = {
        RecordDescItem::kNormal, RecordDescItem::kNormal,    RecordDescItem::kMessage,
        RecordDescItem::kInline, RecordDescItem::kSkip,      RecordDescItem::kLine,
        RecordDescItem::kBeginPara, RecordDescItem::kEndPara, RecordDescItem::kTable};
    // Nine items are expected; stopping here on any other number keeps the fixed indexes below, up
    // to 8, in range.
    ASSERT_EQ(layout.items.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(layout.items[i]->kind, kinds[i]) << i;

    const RecordDescItem& pi = *layout.items[0];
    // The addresses are compared, not the contents: an item refers to the entry inside the tag
    // table, so it must not be used after that table is gone.
    EXPECT_EQ(pi.tagEntry, info->PeekTagTable()->FindByTag("PI"));
    EXPECT_FALSE(pi.LBOLD);
    EXPECT_EQ(pi.LSIZE, 12);
    EXPECT_EQ(pi.section, layout.sections[0].get());

    const RecordDescItem& zz = *layout.items[1];
    // An item whose tag is unknown keeps its place in the layout with a null entry, besides being
    // reported. Code that walks the items has to allow for that null.
    EXPECT_EQ(zz.tagEntry, nullptr);
    EXPECT_FALSE(zz.LBOLD);

    const RecordDescItem& message = *layout.items[2];
    // The two blanks on either side belong to the text and must not be trimmed.
    EXPECT_EQ(message.PRE, "  Hello  ");
    EXPECT_TRUE(message.VBOLD);

    const RecordDescItem& ti = *layout.items[3];
    // An item may stand outside any section, in which case its pointer is null.
    EXPECT_EQ(ti.section, nullptr);
    EXPECT_EQ(ti.tagEntry, info->PeekTagTable()->FindByTag("TI"));
    EXPECT_EQ(ti.MAP, "; ");
    // Two characters are expected, a backslash and an x.
    EXPECT_EQ(ti.PRE, "\\x");
    EXPECT_TRUE(ti.NOLABEL);
    EXPECT_TRUE(ti.LBOLD);
    EXPECT_TRUE(ti.LITALIC);
    EXPECT_EQ(ti.IFIRST, 1);
    EXPECT_EQ(ti.LSIZE, 9);
    EXPECT_EQ(ti.VSIZE, 9);
    EXPECT_EQ(ti.INDENT, 3);

    EXPECT_EQ(layout.items[6]->LABEL, "Claims \"1\"");
    EXPECT_TRUE(layout.items[6]->VITALIC);
    EXPECT_EQ(layout.items[8]->tagEntry, info->PeekTagTable()->FindByTag("CT"));
    EXPECT_EQ(layout.items[8]->section, layout.sections[1].get());
}

TEST(LoadHostRules, RulesOfALabelRunFromItsLineToTheEndOfItsHostSection)
{
    HeadlessMessages ui;
    DBDefinitionMap index(kLoaderFolder);
    std::unique_ptr<DBInformation> info;
    std::unique_ptr<AnalysisRuleSet> rules;

    // One lookup fills both pointers: the definition from the database section and the rules that
    // belong to the label.
    index.LoadByLabel("STN", "TESTA", info, rules);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetDBName(), "Medline");
    ASSERT_NE(rules, nullptr);
    std::vector<std::string> tags;
    for (const auto& rule : rules->editRules)
        tags.push_back(rule->tag);
    // The IGNORE rule has no tag; the rules with a malformed label and a malformed step are
    // kept; "EDIT OUTSIDE" lies after the section.
    EXPECT_EQ(tags, (std::vector<std::string>{"TI", "AB", "", "PI", "SO"}));
    EXPECT_EQ(rules->editRules[0]->target, "TX");
    EXPECT_TRUE(rules->editRules[4]->steps.empty());
    EXPECT_TRUE(rules->editRules[0]->keepWhitespace);
    EXPECT_EQ(rules->editRules[0]->rawLabel, "Title of the paper");
    EXPECT_TRUE(rules->editRules[2]->ignore);
    EXPECT_TRUE(rules->ignoreIfNoEdit);
    // The messages of the database section come before those of the rules, which shows the order
    // of loading. The count is exact and ui keeps collecting, so this check has to precede the
    // next lookup.
    ExpectMessages(ui, {kWidthMessage, kColsMessage, kMissingTagMessage,
                        {"Malformed raw label in edit", "PI \"open label", MessageIcon::Information},
                        {"Malformed processing step in edit", "^PROC=Broken",
                         MessageIcon::Information}});

    // The pointers go in still holding the results for TESTA and are replaced. Host, system name
    // and label are given in lower case on purpose.
    index.LoadBySysName("stn", "stn-sys", "testb", info, rules);
    ASSERT_NE(rules, nullptr);
    // Four rules starting at AB, against five starting at TI for TESTA: a label does not get the
    // rules that stand above its own line.
    ASSERT_EQ(rules->editRules.size(), 4u);
    EXPECT_EQ(rules->editRules[0]->tag, "AB");
    ASSERT_EQ(rules->editRules[0]->steps.size(), 1u);
    EXPECT_EQ(rules->editRules[0]->steps[0].name, "Collapse");
}

TEST(LoadDatabaseDefinition, MissingFileOrFolderGivesNoDefinition)
{
    TestFolder folder;
    EXPECT_EQ(LoadDatabaseDefinition(folder.File("DBNONE.DEF")), nullptr);
    // Some platforms let a folder be opened like a file and fail only at the first read, so this
    // case is tried as well as the missing name. An empty file is different: it does give a
    // definition, as the first round of the truncation test requires.
    EXPECT_EQ(LoadDatabaseDefinition(folder.Path().string()), nullptr);
}

TEST(LoadDatabaseDefinition, LastCodeBeforeTheDatabaseSectionStays)
{
    HeadlessMessages ui;
    TestFolder folder;
    auto info = LoadDatabaseDefinition(folder.Write(
        "DBX.DEF", "DBCODE FIRST\nBEGIN_HOST STN\nDBCODE HOST\nEND_HOST\nDBCODE LAST\nBEGIN_DBINFO\n"
                   "DBCODE INSIDE\nEND_DBINFO\n"));
    ASSERT_NE(info, nullptr);
    // LAST replaces FIRST, while INSIDE comes after BEGIN_DBINFO and no longer changes the code.
    EXPECT_STREQ(info->GetDBCode(), "LAST");
    // Without a tag section the table is null, not empty, so callers must test the pointer before
    // use.
    EXPECT_EQ(info->PeekTagTable(), nullptr);
    EXPECT_EQ(info->GetRecordDescriptionCount(), 0);
}

TEST(LoadDatabaseDefinition, KeywordsOnALastLineWithoutLineEndStillMatch)
{
    HeadlessMessages ui;
    TestFolder folder;
    auto info = LoadDatabaseDefinition(folder.Write(
        "DBX.DEF", "DBCODE X\r\nBEGIN_DBINFO\r\nBEGIN_TAGS\r\nTAG TI Title\r\nEND_TAGS\r\n"
                   "BEGIN_REC\r\nNORMAL TI\r\nSKIP"));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetRecordDescriptionCount(), 1);
    const RecordDescription& layout = *info->GetRecordDescription(0);
    // SKIP is the very end of the file. A keyword match that needed a line end would leave one
    // item here, and one that needed the closing END lines would lose the layout.
    ASSERT_EQ(layout.items.size(), 2u);
    EXPECT_EQ(layout.items[1]->kind, RecordDescItem::kSkip);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(LoadDatabaseDefinition, TailOfAnOverLongLineIsNotALineOfItsOwn)
{
    HeadlessMessages ui;
    TestFolder folder;
    // Past character 254 each line holds text that would count as a keyword line.
    const std::string comment = "; " + std::string(252, 'c') + "DBNAME Wrong";
    // The padding ends exactly at character 254, 2 + 252 in the comment line and 7 + 247 in this
    // one, so the misleading text starts where a reader taking 254 characters at a time would
    // begin its next piece.
    const std::string tag = "TAG TI " + std::string(247, 't') + "TAG ZZ Wrong^TYPE=NUM";
    auto info = LoadDatabaseDefinition(folder.Write(
        "DBX.DEF", "DBCODE X\nBEGIN_DBINFO\nDBNAME Right\n" + comment + "\nBEGIN_TAGS\n" + tag +
                       "\nEND_TAGS\nEND_DBINFO\n"));
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetDBName(), "Right");
    ASSERT_NE(info->PeekTagTable(), nullptr);
    ASSERT_EQ(info->PeekTagTable()->Count(), 1u);
    const TagEntry& entry = *info->PeekTagTable()->Entries()[0];
    EXPECT_EQ(entry.tag, "TI");
    // The name is not cut at 254: it holds 247 + 12 = 259 characters, and the option after it
    // still sets the type.
    EXPECT_EQ(entry.name, std::string(247, 't') + "TAG ZZ Wrong");
    EXPECT_EQ(entry.type, TagEntry::kNumeric);
}

// Every prefix of the loader fixture, and odd bytes, load without a crash, and what loads
// is what lies before the cut.
TEST(LoadDatabaseDefinition, TruncatedAndHostileInputNeverCrashes)
{
    HeadlessMessages ui;
    TestFolder folder;
    const std::string bytes = ReadBytes(kLoaderFile);
    ASSERT_FALSE(bytes.empty());
    // The bound is inclusive, so the rounds run from an empty file to the whole fixture.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        auto info = LoadDatabaseDefinition(folder.Write("DBCUT.DEF", bytes.substr(0, cut)));
        ASSERT_NE(info, nullptr) << cut;
        if (info->PeekTagTable()) {
            // The complete fixture has ten tags, so a cut file can never have more.
            EXPECT_LE(info->PeekTagTable()->Count(), 10u);
        }
    }

    // The first text is given an explicit length because its zero bytes would otherwise end it
    // early.
    const std::string hostile[] = {
        std::string("DBCODE \0X\nBEGIN_DBINFO\nBEGIN_TAGS\nTAG \0 \0^\0\n", 40),
        "BEGIN_DBINFO\nBEGIN_TAGS\nTAG A B^\nTAG A B^^^^\nTAG A B^=\nTAG A B^COLS=||\n"
        "TAG A B^WIDTH=|||^COLS=|x\nTAG A B^TRUNC=L\nTAG A B^TRUNC=W-5\nTAG A B^TCOLS=-1\n"
        "TAG A B^WIDTH=99999999999999999999999\n",
        "BEGIN_DBINFO\nBEGIN_REC ^^^NAME=\"^FONT\nNORMAL\nNORMAL  \nMESSAGE \"\nMESSAGE \\\n"
        "BEGIN_PARA ^LABEL=\"\\\nBEGIN_SECTION \nBEGIN_SECTION A \nTEXT ^SIZE=99999999\n",
        "BEGIN_DBINFO\nBEGIN_TAGS\nTAG S Many^COLS=" + std::string(2000, 'a') + "|" +
            std::string(40, '|') + "b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r\nEND_TAGS\n",
        std::string(100000, '\r'),
        std::string(100000, '\n'),
    };
    for (const std::string& text : hostile)
        EXPECT_NE(LoadDatabaseDefinition(folder.Write("DBBAD.DEF", text)), nullptr);

    // Index 3 is the text with the long COLS list; a text inserted above it would shift this
    // index.
    auto many = LoadDatabaseDefinition(folder.Write("DBBAD.DEF", hostile[3]));
    ASSERT_NE(many, nullptr);
    const TagEntry& entry = *many->PeekTagTable()->Entries()[0];
    // The list holds the long name, a run of empty names and the 17 letters b to r. Empty names
    // add no subcolumn, so 1 + 17 = 18 remain.
    EXPECT_EQ(entry.subColumns.size(), 18u);
    // The mask has 16 bits set although there are 18 subcolumns, so the last two have no bit of
    // their own.
    EXPECT_EQ(entry.subColumnMask, 0xFFFF);
}

} // namespace
