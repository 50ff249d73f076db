// SciFinder's tagged export: recognition, the locators and raw records of exports as SciFinder
// writes them (CR LF, fields running over lines, a MEDLINE record beside CAplus ones), and the
// edge cases of the format.
#include "readers/scifinder/scifinderreader.h"

#include "exportreadertest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using exporttest::Locator;
using exporttest::RunFixture;
using exporttest::RunText;

namespace {
const std::string kAcs = "Copyright (C) 2004 ACS on SciFinder (R)";
} // namespace

TEST(SciFinderReader, RecognisesOnlyItsOwnExports)
{
    exporttest::ExpectRecognizesOnlyOwnFixtures<SciFinderReader>({"scifinder"});
}

TEST(SciFinderReader, LocatesRecordsWithDatabaseAccessionAndCopyright)
{
    const auto run = RunFixture<SciFinderReader>("scifinder", "caplus_patent_journal.txt");
    // Stops here on failure, since the offsets below mean nothing for a file the reader declined.
    ASSERT_TRUE(run.recognized);
    // The expected offsets are searched for in the fixture's own text, so an edit that lengthens a
    // field moves them along with the records.
    const std::string text = ReadReaderFixture("scifinder", "caplus_patent_journal.txt");
    const auto at = [&](const std::string& mark) { return static_cast<long>(text.find(mark)); };
    // Each record from its START_RECORD line to the line end of its last field line.
    const long second = at("START_RECORD\r\nFIELD Copyright:Copyright (C) 2004 ACS on SciFinder (R)\r\nFIELD Database:CAPLUS\r\nFIELD Accession Number:2004:298765");
    const long third = at("START_RECORD\r\nFIELD Database:MEDLINE");
    // The first record starts at offset 0, so the offset of its END_RECORD is also its length. The
    // END_RECORD line itself stays outside, while the CR LF before it is counted.
    const long firstEnd = at("END_RECORD");
    // Searching from the record's own start skips the END_RECORD lines of the records before it.
    const long secondEnd = static_cast<long>(text.find("END_RECORD", second));
    const long thirdEnd = static_cast<long>(text.find("END_RECORD", third));
    // The last two members are offset and length, hence the subtraction. The database of the first
    // record carries ".p" because its document type is Patent, as the raw record in the next test
    // shows.
    EXPECT_EQ(run.locators,
              (std::vector<Locator>{
                  {"CAPLUS.p", "", "2004:312345", kAcs, 0, firstEnd},
                  {"CAPLUS", "", "2004:298765", kAcs, second, secondEnd - second},
                  {"MEDLINE", "", "2004187654", "", third, thirdEnd - third},
              }));
    EXPECT_EQ(run.accessions, (std::vector<std::string>{"2004:312345", "2004:298765", "2004187654"}));
    EXPECT_EQ(run.copyrights, (std::vector<std::string>{kAcs, kAcs, ""}));
}

TEST(SciFinderReader, ExtractsEveryFieldWithItsContinuationLines)
{
    const auto run = RunFixture<SciFinderReader>("scifinder", "caplus_patent_journal.txt");
    // Guards the indexes 0 and 2 used below.
    ASSERT_EQ(run.records.size(), 3u);
    // Items are written as name, bar, value. Only the first colon after FIELD separates the two,
    // so "2004:312345" stays whole. A wrapped line is joined with a bare line feed although the
    // file has CR LF. The final dots of the title and the assignee are still there, because raw
    // records do not go through the dropping of dots that CleanText does.
    EXPECT_EQ(run.records[0],
              (std::vector<std::string>{
                  "Copyright|" + kAcs,
                  "Database|CAPLUS",
                  "Accession Number|2004:312345",
                  "Chemical Abstracts Number(CAN)|140:321456",
                  "Section Code|28-8",
                  "Section Title|Heterocyclic Compounds (More Than One Hetero Atom)",
                  "CA Section Cross-reference|1",
                  "Document Type|Patent",
                  "CODEN|PIXXD2",
                  "Title|Preparation of pyrazolylpyrimidines as kinase inhibitors for the "
                  "treatment of\ninflammatory diseases.",
                  "Inventor Name|Mueller, Hans; Rossi, Marco",
                  "Patent Assignee|(Nordpharm A.-G., Germany).",
                  "Publication Date|20040429",
                  "Patent Number|2004035123",
                  "Kind Code|A1",
                  "Patent Country|WO",
                  "Application Number|2003EP11045",
                  "Application Country|WO",
                  "Application Date|20031007",
                  "Priority Application Number|2002-10248123",
                  "Priority Application Country|DE",
                  "Priority Application Date|20021016",
                  "Main IPC|C07D403-04",
                  "Secondary IPC|A61K031-506; A61P029-00",
                  "Language|German",
                  "Abstract|The title compds. [I; R1 = H, alkyl; R2 = aryl] were prepd. as "
                  "kinase\ninhibitors.  Thus, I (R1 = Me, R2 = Ph) inhibited p38 with IC50 = 12 nM.",
                  "Index Terms|Antiinflammatory agents; Protein kinase inhibitors",
                  "CAS Registry Numbers|654321-00-1",
              }));
    // The value has colons of its own, and they do not start a new field. Its second line lacks
    // the FIELD prefix and is therefore added behind a line feed.
    EXPECT_EQ(run.records[2].back(),
              "Index Terms|Arthritis, Rheumatoid: DT, drug therapy; Humans; Protein Kinases: AI,"
              "\nantagonists & inhibitors");
}

// An identification comment behind a byte-order mark names the format; the last record has no
// END_RECORD, as in an export cut off by the browser.
TEST(SciFinderReader, MarkedExportEndingInsideARecord)
{
    const auto run = RunFixture<SciFinderReader>("scifinder", "marked_unfinished.txt");
    ASSERT_TRUE(run.recognized);
    // The record that is cut off counts like a finished one.
    ASSERT_EQ(run.locators.size(), 2u);
    EXPECT_EQ(run.locators[0].database, "CAPLUS.p"); // "Journal; Patent"
    EXPECT_EQ(run.locators[1].database, "CAPLUS");
    // The value stops at its last character: the end of the input adds no line feed to it.
    EXPECT_EQ(run.records[1], (std::vector<std::string>{
                                  "Database|CAPLUS", "Accession Number|2004:100002",
                                  "Title|A title that runs\nover two lines"}));
}

TEST(SciFinderReader, RecognitionCases)
{
    // The first line that is not blank decides. START_RECORD may be in any case but must stand at
    // the start of the line and be the whole word. An identification comment settles the matter
    // alone: the right format is accepted with no record behind it, and FORMAT=CSV is declined
    // even though START_RECORD follows. With a blank before VORLIN the line is no such comment,
    // and since it is not START_RECORD either, the text is declined.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"START_RECORD\r\nFIELD Title:x\r\nEND_RECORD\r\n", true},
        {"\r\n  \r\nstart_record\r\n", true},
        {"\tSTART_RECORD\r\n", false},
        {"<!--VORLIN FORMAT=SciFinder -->\r\nanything\r\n", true},
        {"<!--vorlin FORMAT=scifinder-->\r\n", true},
        {"<!--VORLIN FORMAT=CSV -->\r\nSTART_RECORD\r\n", false},
        {"<!-- VORLIN FORMAT=SciFinder -->\r\nSTART_RECORD\r\n", false},
        {"FIELD Title:x\r\nSTART_RECORD\r\n", false},
        {"START_RECORDS\r\n", false},
        {"", false},
        {"\r\n\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunText<SciFinderReader>(c.text).recognized, c.accepted) << c.text;
}

TEST(SciFinderReader, DatabaseOfARecord)
{
    // The ".p" is added to the database name as the record spells it, so "caplus" becomes
    // "caplus.p". The name is compared without regard to case, but the document type is not:
    // "patent" adds nothing. In "Journal; Patent" the word counts although it is not the first
    // entry.
    const struct {
        std::vector<const char*> fields;
        const char* database;
    } cases[] = {
        {{"Database:CAPLUS", "Document Type:Journal; Patent"}, "CAPLUS.p"},
        {{"Database:caplus", "Document Type:Patent"}, "caplus.p"},
        // The patent question is asked of CAplus records only.
        {{"Database:MEDLINE", "Document Type:Patent"}, "MEDLINE"},
        {{"Database:CAPLUS", "Document Type:patent"}, "CAPLUS"},
        // Whichever comes first, and the first of each field counts.
        {{"Document Type:Patent", "Database:CAPLUS"}, "CAPLUS.p"},
        {{"Database:CAPLUS", "Database:MEDLINE", "Document Type:Journal",
          "Document Type:Patent"},
         "CAPLUS"},
        {{"Title:no database"}, ""},
    };
    for (const auto& c : cases) {
        std::string text = "START_RECORD\r\n";
        for (const char* field : c.fields)
            text += std::string("FIELD ") + field + "\r\n";
        text += "END_RECORD\r\n";
        const auto run = RunText<SciFinderReader>(text);
        // A record that names no database still gets its locator, with an empty database. The last
        // case depends on this.
        ASSERT_EQ(run.locators.size(), 1u) << text;
        EXPECT_EQ(run.locators[0].database, c.database) << text;
    }
}

TEST(SciFinderReader, FieldLines)
{
    // ParseFieldLine works on the line it is handed, so the reader needs no stream.
    SciFinderReader reader(nullptr, "");
    // FIELD must be in capitals and followed by white space, and a colon must come after the name.
    // Blanks before the name and the value are skipped: "FIELD   Accession Number:  2004:1" splits
    // at its first colon into "Accession Number" and "2004:1". An empty value is still a field.
    const struct {
        const char* line;
        bool field;
        const char* name;
        const char* value;
    } cases[] = {
        {"FIELD Title:Some title", true, "Title", "Some title"},
        {"FIELD   Accession Number:  2004:1", true, "Accession Number", "2004:1"},
        {"FIELD A:", true, "A", ""},
        {"FIELD Title no colon", false, "", ""},
        {"field Title:x", false, "", ""},
        {"FIELD:", false, "", ""},
        {"FIELDTitle:x", false, "", ""},
    };
    for (const auto& c : cases) {
        const auto field = reader.ParseFieldLine(c.line);
        // After this check a missing field was expected, so there is nothing further to compare
        // and the block below is passed over.
        ASSERT_EQ(field.has_value(), c.field) << c.line;
        if (field) {
            EXPECT_EQ(field->name, c.name);
            EXPECT_EQ(field->value, c.value);
        }
    }
}

TEST(SciFinderReader, RecordsWithoutEndAndTextBeforeTheFirstField)
{
    // A second START_RECORD ends a record whose END_RECORD is missing; a line before the
    // first field is an item without name; an empty field stays empty only at the end.
    const auto run = RunText<SciFinderReader>(
        "START_RECORD\nloose text\nFIELD Title:\nFIELD Abstract:a\n\nb\nSTART_RECORD\n"
        "FIELD Title:t\nFIELD Empty:\nEND_RECORD\n");
    // Two records come out of text with a single END_RECORD, and with bare line feeds instead of
    // CR LF.
    ASSERT_EQ(run.records.size(), 2u);
    // Title is empty and followed by another field, so it leaves no item. The blank line inside
    // Abstract is kept, giving two line feeds between "a" and "b".
    EXPECT_EQ(run.records[0], (std::vector<std::string>{"|loose text", "Abstract|a\n\nb"}));
    EXPECT_EQ(run.records[1], (std::vector<std::string>{"Title|t", "Empty|"}));
    // An empty record gives no raw record.
    EXPECT_EQ(RunText<SciFinderReader>("START_RECORD\nEND_RECORD\n").records,
              (std::vector<std::vector<std::string>>{{}}));
}

TEST(SciFinderReader, CleanTextDropsOneFinalDot)
{
    // CleanText also works without a stream.
    SciFinderReader reader(nullptr, "");
    // One dot goes and no more, so "Etc.." keeps its first. With the flag set the text stays as it
    // is, and an empty text must be accepted although it has no last character.
    const struct {
        const char* text;
        bool keep;
        const char* cleaned;
    } cases[] = {
        {"A title.", false, "A title"},
        {"Etc..", false, "Etc."},
        {"A title.", true, "A title."},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // CleanText changes the string in place, so each case needs a copy that can be written to.
        std::string text = c.text;
        reader.CleanText(text, c.keep);
        EXPECT_EQ(text, c.cleaned);
    }
}
