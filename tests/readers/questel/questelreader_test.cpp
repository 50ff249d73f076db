/*
 * Runs QuestelReader over fixture files and short texts and compares what it recognizes, lists and
 * extracts. Recognize decides whether the input is a Questel transcript, Scan fills a list with
 * locators (byte offset, length and header strings), and Extract takes one locator and gives back
 * its raw record. ReadAll turns the records into Item values that can be compared whole. A reader
 * keeps state between records, such as the dash-label mark and the notice, so the tables of cases
 * build a new reader for each row. The last tests drive Scan with a progress dialog and a scripted
 * stop.
 */
#include "readers/questel/questelreader.h"

#include "platform/headlessui.h"
#include "readers/asciitexter.h"
#include "readers/questeltestsupport.h"
#include "readers/readeruitest.h"
#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "records/statusdialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using questeltest::FixtureBytes;
using questeltest::FixturePath;
using questeltest::Item;
using questeltest::Items;
using questeltest::ReadAll;
using questeltest::Transcript;
using questeltest::TranscriptFile;

namespace {

constexpr int kText = RawRecordItem::kPlainField;
constexpr int kImageFile = RawRecordItem::kImageFile;

// Gives the full path the reader should produce for an image named in a fixture. The "x" only
// fills the place of a file name, which parent_path cuts off again from the text of the path.
std::string FixtureFolderFile(const std::string& relative)
{
    return (std::filesystem::path(FixturePath("x")).parent_path() / relative).string();
}

// The search goes on behind the inserted text. Turning "\n" into "\r\n" would otherwise find the
// same line feed again and never end. For the same reason from must not be empty, since an empty
// string is found at every position.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// --- Recognition --------------------------------------------------------------------------

TEST(QuestelRecognize, AcceptsItsOwnTranscriptsAndDeclinesOthers)
{
    // fulllabels.txt is accepted although Extract gives nothing for its record, as a later test
    // shows: recognition does not depend on readable fields.
    const struct {
        const char* fixture;
        bool accepted;
    } cases[] = {
        {"dwpi.txt", true},        {"pluspat.txt", true},       {"fampat.txt", true},
        {"plain.txt", true},       {"fulllabels.txt", true},    {"imagepaths.txt", true},
        {"foreign_stn.txt", false}, {"foreign_dialog.txt", false},
    };
    for (const auto& c : cases) {
        TranscriptFile file(c.fixture);
        EXPECT_EQ(file.reader->Recognize(), c.accepted) << c.fixture;
    }
}

TEST(QuestelRecognize, SmallSamples)
{
    // Many rows are near pairs, a match beside the same idea with one detail changed. The header
    // "1/3 WPIL" counts, but "1/ WPIL" lacks the total after the slash and does not. Empty input
    // and input of blank lines are declined.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"Questel\xB7OrbitTM\r\n", true},
        {"QUESTEL\xB7ORBITtm session\r\n", true},           // the banner ignores case
        {"Questel\x37OrbitTM\r\n", false},                  // 0xB7 less its high bit
        {"Questel.OrbitTM\r\n", false},
        {"session log\r\n  QUESTEL-ORBIT\r\nrest\r\n", true}, // after white space
        {"session log\r\nquestel-orbit\r\n", false},          // case-sensitive
        {" 1/3 WPIL - \xA9Thomson Derwent\r\n  AN  - 1\r\n", true}, // a header on the first line
        {"?..pri 1\r\n\r\n  1/3 WPIL - \xA9Thomson Derwent\r\n", true},
        {"?..pri 1\r\n  1/ WPIL - \xA9Thomson Derwent\r\n", false},
        {"1/5/1\r\nDIALOG(R)File 351:Derwent WPI\r\n", false},
        {"L3   ANSWER 1 OF 25  CAPLUS  COPYRIGHT 2004 ACS on STN\r\n", false},
        {"", false},
        {"\r\n\r\n\r\n", false},
    };
    for (const auto& c : cases) {
        Transcript t(c.text);
        EXPECT_EQ(t.reader->Recognize(), c.accepted) << c.text;
    }
}

TEST(QuestelRecognize, AHeaderFurtherOnRewindsTheTexter)
{
    Transcript t("?..pri 1\r\n** SS 1\r\n  1/3 WPIL - \xA9Thomson Derwent\r\n  AN  - 1\r\n");
    ASSERT_TRUE(t.reader->Recognize());
    RecordInfoList list;
    ASSERT_EQ(t.reader->Scan(list, nullptr), 1);
    // The header stands on the third line, behind 10 bytes ("?..pri 1" and CR LF) and 9 bytes ("**
    // SS 1" and CR LF), hence 19. Recognize has already read past those lines, so Scan finds the
    // record only if it starts again from the beginning.
    EXPECT_EQ(list[0]->offset, 19);
}

TEST(QuestelRecognize, TheBannerAcceptsWithoutLookingFurther)
{
    std::string text = "Questel\xB7OrbitTM\r\n";
    // Appending a std::string keeps all 65,536 zero bytes; a C string would end at the first one.
    text += std::string(1 << 16, '\0'); // what follows is never read
    Transcript t(text);
    ASSERT_TRUE(t.reader->Recognize());
}

TEST(QuestelRecognize, PumpsWhileReadingLongInputs)
{
    auto services = std::make_unique<HeadlessUi>();
    // The plain pointer is taken before the move, because services is null afterwards and the pump
    // count is still needed at the end.
    HeadlessUi* ui = services.get();
    ScopedUiServices scope(std::move(services));
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "no record here\r\n";
    Transcript t(text);
    EXPECT_FALSE(t.reader->Recognize());
    // Integer division gives 6: one pump for each full 150 lines, and none for the last 100. No
    // line matches, so all 1000 lines are read before the answer is false.
    EXPECT_EQ(ui->Pumps(), 1000 / 150);
}

TEST(QuestelRecognize, TheRegistryChoosesTheQuestelReaderForItsTranscripts)
{
    ReaderRegistry registry;
    RegisterReaders(registry);
    for (const char* fixture : {"dwpi.txt", "pluspat.txt", "fampat.txt", "plain.txt"}) {
        const std::string path = FixturePath(fixture);
        std::ifstream in(path, std::ios::binary);
        // The reader goes on reading from this stream in Scan, so the stream has to stay open
        // after the registry has made its choice.
        auto reader = registry.CreateReaderForFile(&in, path.c_str(), 0);
        ASSERT_NE(reader, nullptr) << fixture;
        EXPECT_STREQ(reader->GetName(), "Questel") << fixture;
        RecordInfoList list;
        EXPECT_EQ(reader->Scan(list, nullptr), 2) << fixture;
    }
    for (const char* fixture : {"foreign_stn.txt", "foreign_dialog.txt"}) {
        const std::string path = FixturePath(fixture);
        std::ifstream in(path, std::ios::binary);
        auto reader = registry.CreateReaderForFile(&in, path.c_str(), 0);
        // Either outcome is right here: another reader may claim the file, or none may. Only a
        // choice of the Questel reader counts as an error.
        if (reader) {
            EXPECT_STRNE(reader->GetName(), "Questel") << fixture;
        }
    }
}

TEST(QuestelReader, ByNameWithoutStreamWaitsForATexter)
{
    ReaderRegistry registry;
    RegisterReaders(registry);
    auto reader = registry.CreateReaderByName("questel", nullptr, "/data/x.rtf");
    ASSERT_NE(reader, nullptr);
    // Without a texter the calls fail quietly instead of crashing: Recognize says no, Scan lists
    // nothing and Extract gives null. Refusing a null texter must not spoil the reader either,
    // since it accepts a real one below.
    EXPECT_FALSE(reader->Recognize());
    RecordInfoList list;
    EXPECT_EQ(reader->Scan(list, nullptr), 0);
    EXPECT_EQ(reader->Extract(std::make_unique<RecordInfo>()), nullptr);
    EXPECT_FALSE(reader->SetTexter(nullptr));

    std::istringstream in(FixtureBytes("fampat.txt"));
    AsciiTexter texter(&in);
    ASSERT_TRUE(reader->SetTexter(&texter));
    EXPECT_TRUE(reader->Recognize());
    // The first Scan left the list empty, so 2 is the number of records alone.
    EXPECT_EQ(reader->Scan(list, nullptr), 2);
}

// --- Locators -----------------------------------------------------------------------------

TEST(QuestelScan, OneLocatorPerRecordWithItsDatabaseNumberAndKey)
{
    // The expected values for one record. first and last are compared with the bytes cut out by
    // offset and length, which pins down both ends of the record without byte numbers in the
    // table.
    struct Locator {
        const char* database;
        const char* recordNumber;
        const char* accessionNumber;
        const char* first; // the record's text begins with it
        const char* last;  // and ends with it
    };
    // Record numbers keep the spacing of their header, "1/2" in one fixture and "1 / 2" in
    // another. The accession number is empty where the record has no AN field. The final line end
    // belongs to the record's length, whether it is CR LF, LF or CR.
    const struct {
        const char* fixture;
        std::vector<Locator> locators;
    } cases[] = {
        {"dwpi.txt",
         {{"WPIL", "1/2", "2004-123456 [12]", "  1/2 WPIL", "For mobile telephones.\r\n"},
          // The copyright line after the header, and the blank line after it, are passed
          // over: the record starts at the copyright line, and ends with its image line.
          {"WPIL", "2/2", "2004-123457 [12]", "  CPIM \xA9Thomson", "2004123457.gif\r\n"}}},
        {"pluspat.txt",
         {{"PLUSPAT", "1/2", "", " 1/2 PLUSPAT", "Processing image FR2851234.gif\n"},
          {"PLUSPAT", "2/2", "", "2/2 - PLUSPAT(C)", "(A1) PUMPCO INC\n"}}},
        {"fampat.txt",
         {{"FAMPAT", "1 / 2", "", " 1 / 2 FAMPAT", "SOCIETE DOSAGE SA\r"},
          {"FAMPAT", "2 / 2", "", " 2 / 2 FAMPAT", "Valve with two seats\r"}}},
        {"plain.txt",
         {{"PAJ", "1 / 2", "2002-345678", " 1 / 2 PAJ", "behind the cell.\r\n"},
          {"PAJ", "2 / 2", "2002-345999", " 2 / 2 PAJ", "BACKLIGHT UNIT\r\n"}}},
        // The full-label line breaks the learned columns: the record holds its header only.
        {"fulllabels.txt", {{"PLUSPAT", "1/1", "", "  1/1 PLUSPAT", "QUESTEL-ORBIT\r\n"}}},
    };
    for (const auto& c : cases) {
        const std::string bytes = FixtureBytes(c.fixture);
        TranscriptFile file(c.fixture);
        ASSERT_TRUE(file.reader->Recognize()) << c.fixture;
        RecordInfoList list;
        ASSERT_EQ(file.reader->Scan(list, nullptr), static_cast<int>(c.locators.size()))
            << c.fixture;
        ASSERT_EQ(list.size(), c.locators.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const RecordInfo& info = *list[i];
            const Locator& want = c.locators[i];
            SCOPED_TRACE(std::string(c.fixture) + " record " + std::to_string(i + 1));
            EXPECT_EQ(info.database, want.database);
            EXPECT_EQ(info.recordNumber, want.recordNumber);
            EXPECT_EQ(info.accessionNumber, want.accessionNumber);
            EXPECT_EQ(info.system, "");
            EXPECT_EQ(info.copyright, "");
            EXPECT_EQ(info.url, "");
            // Both limits are checked before the cut: substr throws when the start lies behind the
            // end, and a negative offset would turn into a huge unsigned one.
            ASSERT_GE(info.offset, 0);
            ASSERT_LE(info.offset + info.length, static_cast<long>(bytes.size()));
            const std::string text = bytes.substr(info.offset, info.length);
            EXPECT_TRUE(text.starts_with(want.first)) << text;
            EXPECT_TRUE(text.ends_with(want.last)) << text;
        }
    }
}

TEST(QuestelScan, ScanAppendsToTheList)
{
    TranscriptFile file("fampat.txt");
    RecordInfoList list;
    list.push_back(std::make_unique<RecordInfo>());
    // The result is the size of the whole list, not the number of records added: one locator was
    // there before and the fixture has two, so 3. Scan also works here without a call of Recognize
    // before it.
    EXPECT_EQ(file.reader->Scan(list, nullptr), 3);
}

// --- Raw records --------------------------------------------------------------------------

TEST(QuestelExtract, FieldsOfEachHostsRecords)
{
    // The last value of an item is formFeedLines. It is true for text fields once a dash line has
    // been read, and false for an image item even then. The three publications of the first FAMPAT
    // record therefore stand in one PN item with two form feeds between them. An IMG field stays
    // text; it is the image line that gives the %IMAGE item.
    const struct {
        const char* fixture;
        std::vector<std::vector<Item>> records;
    } cases[] = {
        {"dwpi.txt",
         {{{"AN", "2004-123456 [12]", kText, true},
           {"XA", "C2004-045678", kText, true},
           {"TI",
            "Liquid crystal display panel with improved contrast, has\n"
            "polariser arranged between substrate and backlight",
            kText, true},
           {"PA", "(SHAF ) SHARP KK", kText, true},
           {"IN", "TANAKA H; SATO K", kText, true},
           {"NP", "2", kText, true},
           // A continuation joins with a line feed, a further value with a form feed.
           {"PN",
            "JP2004012345 A 20040115 DW2004-12 G02F-001/1335 12p *\n"
            "AP: 2002JP-0123456 20020610\f"
            "US2004001234 A1 20040101 DW2004-12 G02F-001/1335",
            kText, true},
           {"PR", "2002JP-0123456 20020610", kText, true},
           {"IC", "G02F-001/1335", kText, true},
           {"AB",
            "JP2004012345 NOVELTY - A liquid crystal display panel has a\n"
            "polariser between the substrate and the backlight.\n\n"
            "USE - For mobile telephones.",
            kText, true}},
          // The copyright line is the first line read: a plain line that sets the text
          // column, before the AN line shows the dash.
          {{"CPIM", "\xA9Thomson Derwent\n", kText, true},
           {"AN", "2004-123457 [12]", kText, true},
           {"TI", "Battery pack for portable tools", kText, true},
           {"PA", "(BOSC ) BOSCH GMBH ROBERT", kText, true},
           {"PN", "DE10234567 A1 20040212 DW2004-12 H01M-002/10 8p *", kText, true},
           {"%IMAGE", FixtureFolderFile("2004123457.gif"), kImageFile, false}}}},
        {"pluspat.txt",
         {{{"PN", "FR2851234 A1 20040820 [FR2851234]", kText, true},
           {"TI", "(A1) Dispositif de dosage pour liquides\n(EN) Dosing device for liquids",
            kText, true},
           {"PA", "(A1) SOCIETE DOSAGE SA", kText, true},
           {"IN", "(A1) DUPONT JEAN; MARTIN PAUL", kText, true},
           {"AP", "FR20030001234 20030214 [2003FR-0001234]", kText, true},
           {"PR", "FR20030001234 20030214 [2003FR-0001234]", kText, true},
           {"IC", "(A1) B67D-005/00", kText, true},
           {"IMG", "FR2851234.gif", kText, true},
           {"%IMAGE", FixtureFolderFile("FR2851234.gif"), kImageFile, false}},
          {{"PN", "US2004167890 A1 20040826 [US20040167890]", kText, true},
           {"TI", "(A1) Dosing pump", kText, true},
           {"PA", "(A1) PUMPCO INC", kText, true}}}},
        {"fampat.txt",
         {{{"FAN", "20040512345", kText, true},
           {"PN",
            "FR2851234 A1 20040820 [FR2851234]\f"
            "WO2004071234 A1 20040826 [WO200471234]\f"
            "US2006012345 A1 20060119 [US20060012345]",
            kText, true},
           {"TI", "Dosing device for liquids", kText, true},
           {"PA", "SOCIETE DOSAGE SA", kText, true}},
          {{"FAN", "20040598765", kText, true},
           {"PN", "EP1456789 A1 20040915 [EP1456789]", kText, true},
           {"TI", "Valve with two seats", kText, true}}}},
        // No dash line has been read: the fields keep line feeds only.
        {"plain.txt",
         {{{"AN", "2002-345678", kText, false},
           {"PN", "JP2004123456 A 20040422", kText, false},
           {"TI", "LIQUID CRYSTAL DISPLAY DEVICE", kText, false},
           {"PA", "SHARP CORP", kText, false},
           {"AB",
            "PROBLEM TO BE SOLVED: To provide a bright display.\n"
            "SOLUTION: A reflective layer is placed behind the cell.",
            kText, false}},
          {{"AN", "2002-345999", kText, false},
           {"PN", "JP2004123999 A 20040429", kText, false},
           {"TI", "BACKLIGHT UNIT", kText, false}}}},
    };
    for (const auto& c : cases) {
        // A new reader for each fixture matters: the mark set by dash labels lasts as long as the
        // reader, and plain.txt expects its fields without it.
        TranscriptFile file(c.fixture);
        ASSERT_TRUE(file.reader->Recognize());
        const auto records = ReadAll(*file.reader);
        ASSERT_EQ(records.size(), c.records.size()) << c.fixture;
        for (std::size_t r = 0; r < records.size(); ++r) {
            // The size is checked with ASSERT because the loop below uses the same index for both
            // lists.
            ASSERT_EQ(records[r].size(), c.records[r].size())
                << c.fixture << " record " << r + 1;
            for (std::size_t i = 0; i < records[r].size(); ++i) {
                const Item& got = records[r][i];
                const Item& want = c.records[r][i];
                SCOPED_TRACE(std::string(c.fixture) + " record " + std::to_string(r + 1) +
                             " item " + want.name);
                EXPECT_EQ(got.name, want.name);
                EXPECT_EQ(got.text, want.text);
                EXPECT_EQ(got.kind, want.kind);
                EXPECT_EQ(got.formFeedLines, want.formFeedLines);
            }
        }
        // Records that give fields leave no notice behind.
        EXPECT_FALSE(file.reader->HasNotice()) << c.fixture;
    }
}

TEST(QuestelExtract, HeaderStringsComeFromTheLocator)
{
    TranscriptFile file("dwpi.txt");
    RecordInfoList list;
    ASSERT_EQ(file.reader->Scan(list, nullptr), 2);
    list[0]->copyright = "(C) Thomson Derwent"; // as a caller may have filled it
    // The locator is handed over, so list[0] is not used again and the header strings are read
    // from the record.
    auto record = file.reader->Extract(std::move(list[0]));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->accessionNumber, "2004-123456 [12]");
    EXPECT_EQ(record->recordNumber, "1/2");
    EXPECT_EQ(record->copyright, "(C) Thomson Derwent");
    EXPECT_EQ(record->url, "");
}

TEST(QuestelExtract, CleanTextOfAFurtherValueGivesOneValuePerLine)
{
    TranscriptFile file("fampat.txt");
    RecordInfoList list;
    file.reader->Scan(list, nullptr);
    auto record = file.reader->Extract(std::move(list[0]));
    ASSERT_NE(record, nullptr);
    // A copy, because CleanText changes its argument in place. The two form feeds in it become
    // line feeds, which gives three lines.
    std::string text = record->FindItem("PN")->text;
    file.reader->CleanText(text, false);
    EXPECT_EQ(text, "FR2851234 A1 20040820 [FR2851234]\nWO2004071234 A1 20040826 "
                    "[WO200471234]\nUS2006012345 A1 20060119 [US20060012345]");
}

TEST(QuestelExtract, FullLabelRecordsGiveNothingAndLeaveANotice)
{
    TranscriptFile file("fulllabels.txt");
    RecordInfoList list;
    ASSERT_EQ(file.reader->Scan(list, nullptr), 1);
    // Scanning alone sets no notice. The record is listed because its header is sound, and only
    // Extract finds that it has no fields; it then returns null and leaves the notice, which stays
    // until ClearNotice.
    EXPECT_FALSE(file.reader->HasNotice());
    EXPECT_EQ(file.reader->GetNotice(), nullptr);
    EXPECT_EQ(file.reader->Extract(std::move(list[0])), nullptr);
    ASSERT_TRUE(file.reader->HasNotice());
    EXPECT_STREQ(file.reader->GetNotice(),
                 "This transcript may contain records with full labels.\n"
                 "Try displaying records without full labels and import again.");
    file.reader->ClearNotice();
    EXPECT_FALSE(file.reader->HasNotice());
    EXPECT_EQ(file.reader->GetNotice(), nullptr);
}

TEST(QuestelExtract, DashLabelsSeenOnceMarkEveryLaterField)
{
    // One plain record followed by one dash record, so that the order of the Extract calls decides
    // which fields are marked.
    const std::string text = " 1 / 2 PAJ (1/2) - (C) JPO\r\n"
                             "  PN      JP2004123456 A\r\n"
                             "  2/2 WPIL - \xA9Thomson Derwent\r\n"
                             "  AN  - 2004-123456 [12]\r\n";
    Transcript t(text);
    RecordInfoList list;
    ASSERT_EQ(t.reader->Scan(list, nullptr), 2);
    // Copied before the original is handed to Extract, so that the same record can be read a
    // second time.
    auto plainCopy = std::make_unique<RecordInfo>(*list[0]);
    auto plain = t.reader->Extract(std::move(list[0]));
    ASSERT_NE(plain, nullptr);
    // Scan has already passed over the dash line of the second record, yet this field is unmarked:
    // it is Extract, not Scan, that sets the mark.
    EXPECT_FALSE(plain->Items()[0]->formFeedLines);
    auto dash = t.reader->Extract(std::move(list[1]));
    ASSERT_NE(dash, nullptr);
    EXPECT_TRUE(dash->Items()[0]->formFeedLines);
    // Kept for the reader's life: the plain record read again is marked too.
    auto again = t.reader->Extract(std::move(plainCopy));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Items()[0]->formFeedLines);
    // The mark changes only the flag; the text comes out as on the first reading.
    EXPECT_EQ(again->Items()[0]->text, "JP2004123456 A");
}

TEST(QuestelExtract, LayoutEdgeCases)
{
    // Each text holds a single header, so each gives one record, even when a rule line leaves it
    // without items. A line without a dash joins the field before it with a line feed, while a
    // dash behind an empty label starts a further value after a form feed. The literals are split
    // behind "\xA9" because the D and e of "Derwent" are hex digits and would be read as part of
    // the escape.
    const struct {
        const char* name;
        const char* text;
        std::vector<Item> items;
    } cases[] = {
        {"a plain-looking line in a dash record continues the field",
         "  1/1 WPIL - x\r\n  TI  - Title\r\n  XX      more\r\n",
         {{"TI", "Title\nmore", kText, true}}},
        {"a dash line with an empty label is a further value",
         "  1/1 WPIL - x\r\n  PA  - FIRST CO\r\n      - SECOND CO\r\n",
         {{"PA", "FIRST CO\fSECOND CO", kText, true}}},
        {"a copyright line read first teaches the text column",
         "  1/1 WPIL - x\r\n  CPIM \xA9" "Derwent\r\n  AN  - 2004-1\r\n      - 2004-2\r\n",
         {{"CPIM", "\xA9" "Derwent", kText, true}, {"AN", "2004-1\f" "2004-2", kText, true}}},
        {"a rule line right after the header ends the record at once",
         "  1/1 WPIL - x\r\n  ---------\r\n  PN  - FR1\r\n",
         {}},
        {"blank lines after the header are passed over",
         "  1/1 WPIL - x\r\n\r\n\r\n  PN  - FR1\r\n",
         {{"PN", "FR1", kText, true}}},
        {"an empty field is dropped",
         "  1/1 WPIL - x\r\n  PN  - FR1\r\n  TI  -\r\n  PA  - CO\r\n",
         {{"PN", "FR1", kText, true}, {"PA", "CO", kText, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transcript t(c.text);
        const auto records = ReadAll(*t.reader);
        ASSERT_EQ(records.size(), 1u);
        // Whole lists are compared, so an extra, missing or misplaced item fails as well as a
        // wrong text.
        EXPECT_EQ(records[0], c.items);
    }
}

// --- Pictures named by image lines --------------------------------------------------------

TEST(QuestelExtract, ImageLinesNameFilesInTheTranscriptsFolderOnly)
{
    TranscriptFile file("imagepaths.txt");
    ASSERT_TRUE(file.reader->Recognize());
    const auto records = ReadAll(*file.reader);
    ASSERT_EQ(records.size(), 5u);
    // The flag is left out for the image item, which stays unmarked although the PN field before
    // it is marked.
    const std::vector<Item> first = {{"PN", "FR0000001 A1", kText, true},
                                     {"%IMAGE", FixtureFolderFile("sub/fig1.gif"), kImageFile}};
    EXPECT_EQ(records[0], first);
    // Leading "..": the name inside the folder; an absolute path and a drive letter: the bare
    // name in it; a network path: nothing.
    const std::vector<std::vector<Item>> others = {
        {{"PN", "FR0000002 A1", kText, true}, {"%IMAGE", FixtureFolderFile("secret.gif"), kImageFile}},
        {{"PN", "FR0000003 A1", kText, true}, {"%IMAGE", FixtureFolderFile("passwd"), kImageFile}},
        {{"PN", "FR0000004 A1", kText, true}},
        {{"PN", "FR0000005 A1", kText, true}, {"%IMAGE", FixtureFolderFile("fig5.gif"), kImageFile}},
    };
    // The first record was checked above, so others begins with the second: records[4], the drive
    // letter, is compared with others[3]. The exact count of five keeps this index in range.
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_EQ(records[i], others[i - 1]) << i;
}

TEST(QuestelExtract, WithoutAPathNoImageIsNamed)
{
    std::istringstream in(FixtureBytes("pluspat.txt"));
    // With no path there is no folder to resolve a name in, so the image line gives no item. Only
    // the first record is looked at, since it is the one with an image line.
    QuestelReader reader(&in, nullptr);
    const auto records = ReadAll(reader);
    ASSERT_EQ(records.size(), 2u);
    for (const auto& item : records[0])
        EXPECT_NE(item.kind, kImageFile);
}

// --- Line ends and the RTF host's texter --------------------------------------------------

TEST(QuestelExtract, CrLfLfAndCrLineEndsGiveTheSameRecords)
{
    // This fixture ends its lines with LF alone, which makes it a fit base: with CR LF in it, the
    // replacement below would double the CR.
    const std::string lf = FixtureBytes("pluspat.txt");
    // The path is the same for all three variants, because the %IMAGE text is built from its
    // folder and would differ otherwise.
    Transcript reference(lf, FixturePath("pluspat.txt").c_str());
    const auto want = ReadAll(*reference.reader);
    ASSERT_EQ(want.size(), 2u);
    for (const char* ending : {"\r\n", "\r"}) {
        Transcript t(Replace(lf, "\n", ending), FixturePath("pluspat.txt").c_str());
        ASSERT_TRUE(t.reader->Recognize());
        // ending[1] is the line feed of "\r\n", or the closing zero of "\r", so it picks the right
        // label.
        EXPECT_EQ(ReadAll(*t.reader), want) << (ending[1] ? "CR LF" : "CR");
    }
}

TEST(QuestelExtract, AHandedTexterWithoutImageLinesGivesTheSameRecords)
{
    // The RTF host's texter shows image lines as text: the reader takes them as image lines.
    for (const char* fixture : {"dwpi.txt", "pluspat.txt", "fampat.txt", "imagepaths.txt"}) {
        TranscriptFile own(fixture);
        const auto want = ReadAll(*own.reader);

        std::ifstream in(FixturePath(fixture), std::ios::binary);
        AsciiTexter texter(&in);
        // The path still has to be given, although the text comes through the texter: image names
        // are resolved in its folder, and the %IMAGE items are equal only if both readers have the
        // same one.
        QuestelReader reader(nullptr, FixturePath(fixture).c_str());
        ASSERT_TRUE(reader.SetTexter(&texter));
        ASSERT_TRUE(reader.Recognize()) << fixture;
        EXPECT_EQ(ReadAll(reader), want) << fixture;
    }
}

// --- Progress and stop --------------------------------------------------------------------

class QuestelScanProgress : public ReaderUiTest {
protected:
    // Ten one-line records, one item pair per line.
    static std::string TenRecords()
    {
        // Two lines per record and two items per line make four items per record and 40 in all.
        // The pump numbers in the tests below rest on this, so a change of the layout here moves
        // them.
        std::string text;
        for (int i = 1; i <= 10; ++i)
            text += "  " + std::to_string(i) + "/10 WPIL - x\r\n  AN  - A" + std::to_string(i) +
                    "\r\n";
        return text;
    }
};

TEST_F(QuestelScanProgress, GaugeRisesFromTheDialogsValueToTheEnd)
{
    Transcript t(TenRecords());
    auto dialog = ProgressDialog(30);
    RecordInfoList list;
    EXPECT_EQ(t.reader->Scan(list, dialog.get()), 10);
    // The gauge starts at 30 and has to reach 100 whatever the start.
    EXPECT_EQ(dialog->GetProgress(), 100);
    const std::vector<int>& shown = ui->LastProgressWindow().gaugeValues;
    ASSERT_FALSE(shown.empty());
    // Neighbours are compared and may be equal, since many items can fall on the same percentage;
    // the gauge must only never go back.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i - 1], shown[i]);
    EXPECT_EQ(ui->Pumps(), 40); // one per item: a text and a paragraph end per line
}

TEST_F(QuestelScanProgress, ConfirmedStopGivesMinusOneAndKeepsTheLocators)
{
    // There are four pumps per record, so pump 11 falls in the third record (9 to 12) and pump 4
    // on the last item of the first. A record is listed only when the next header or the end of
    // the input closes it, which is why a stop at pump 40 still loses the tenth.
    const struct {
        int stopAtPump;
        bool confirm;
        int result;
        std::size_t kept;
    } cases[] = {
        {11, true, -1, 2},  // the third record is open: the first two are listed
        {4, true, -1, 0},   // inside the first record: it is dropped
        {40, true, -1, 9},  // the last record is still open at the last item
        {9, false, 10, 10}, // answering No goes on
    };
    for (const auto& c : cases) {
        Transcript t(TenRecords());
        auto dialog = ProgressDialog();
        // Set up before Scan, because the answer is given from inside its pumps.
        AnswerStopAfterPumps(c.stopAtPump, c.confirm);
        RecordInfoList list;
        EXPECT_EQ(t.reader->Scan(list, dialog.get()), c.result) << c.stopAtPump;
        ASSERT_EQ(list.size(), c.kept) << c.stopAtPump;
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i]->accessionNumber, "A" + std::to_string(i + 1));
        // After a stop the reader still has to extract what it listed: with two locators kept, the
        // last one gives "A2". The row that keeps none is passed over, as back() needs a list that
        // is not empty.
        if (!list.empty()) {
            auto record = t.reader->Extract(std::move(list.back()));
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->Items()[0]->text, "A" + std::to_string(c.kept));
        }
    }
}
