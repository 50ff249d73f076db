/*
 * Checks the STN reader from recognition through scanning to extraction. Most tests run a fixture
 * through a helper that returns the locators, offsets, lengths and raw records, and compare these
 * with tables. Others drive the reader by hand, in the order it is used in: Recognize, then Scan,
 * which fills a list of locators, then Extract, which is handed one locator and returns its raw
 * record. The three calls share one input stream, so several tests are about where an earlier call
 * leaves it. The remaining ones cover empty or absent input, the choice by the registry and a
 * large generated transcript.
 */
#include "readers/stn/stnreader.h"

#include "readers/readerregistry.h"
#include "readers/registerreaders.h"
#include "stntesthelpers.h"
#include "stntranscriptgenerator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace stntest;

namespace {

// The transcripts that the registry, line end and extraction order tests loop over. Each must be
// recognized, but it need not hold a record: marker_only.txt has none, so the loops over its
// records do not run.
const char* const kOwnFixtures[] = {
    "caplus_tagform.txt", "medline_labelform.txt", "cafamily.txt",  "wpids.txt",
    "uspatfull.txt",      "japio_tabs.txt",        "kermit.txt",    "marker.txt",
    "marker_only.txt",    "images/registry_images.txt",
};

} // namespace

TEST(StnReader, RecognizesItsOwnTranscriptsAndDeclinesOthers)
{
    // The foreign files matter as much as the reader's own, since a reader that accepts too much
    // would take transcripts meant for others.
    const struct {
        const char* fixture;
        bool accepted;
    } cases[] = {
        {"caplus_tagform.txt", true},
        {"medline_labelform.txt", true},
        {"cafamily.txt", true},
        {"wpids.txt", true},
        {"uspatfull.txt", true},
        {"japio_tabs.txt", true},            // the answer line is the very first line
        {"kermit.txt", true},
        {"marker.txt", true},
        {"marker_only.txt", true},           // the capture marker alone, in any case
        {"images/registry_images.txt", true},
        {"foreign/questel_orbit.txt", false},
        {"foreign/dialog_tag.txt", false},
        {"foreign/letter.txt", false},       // speaks of an ANSWER but has no answer line
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunFixture(c.fixture).recognized, c.accepted) << c.fixture;
}

TEST(StnReader, DeclinesEmptyInputAndWorksWithoutInput)
{
    // An empty stream and a null stream are separate cases. Both must be declined and scanned to a
    // count of 0.
    std::istringstream empty;
    STNReader reader(&empty, "empty.txt");
    EXPECT_FALSE(reader.Recognize());
    RecordInfoList list;
    EXPECT_EQ(reader.Scan(list, nullptr), 0);

    STNReader noInput(nullptr, "x.txt"); // made by the RTF host reader, before SetTexter
    EXPECT_FALSE(noInput.Recognize());
    EXPECT_EQ(noInput.Scan(list, nullptr), 0);
    // Without input, Extract answers with null and not with an empty record, so a caller has to
    // check the result.
    EXPECT_EQ(noInput.Extract(std::make_unique<RecordInfo>()), nullptr);
    EXPECT_STREQ(noInput.GetName(), "STN");
}

TEST(StnReader, IsChosenByTheRegistryForItsTranscripts)
{
    ReaderRegistry registry;
    RegisterReaders(registry);
    for (const char* name : kOwnFixtures) {
        // Opened in binary mode so that line ends reach the readers unchanged. The stream is
        // declared before the reader that gets its address and therefore outlives it.
        std::ifstream in(FixturePath(name), std::ios::binary);
        auto reader = registry.CreateReaderForFile(&in, FixturePath(name).string().c_str(), 0);
        // The reader is used on the next line, so a null result has to end the test here.
        ASSERT_NE(reader, nullptr) << name;
        EXPECT_STREQ(reader->GetName(), "STN") << name;
    }
    std::ifstream in(FixturePath("foreign/dialog_tag.txt"), std::ios::binary);
    auto reader = registry.CreateReaderForFile(&in, "dialog_tag.txt", 0);
    // Having no reader at all is as good as having another one. The null test comes first because
    // GetName needs a reader.
    EXPECT_TRUE(!reader || std::string(reader->GetName()) != "STN");
}

TEST(StnReader, LocatorsCarryDatabaseKeyNumberAndCopyright)
{
    const std::string acs = "COPYRIGHT 2004 ACS on STN";
    const std::string thomson = "COPYRIGHT 2004  THE THOMSON CORP on STN";
    const struct {
        const char* fixture;
        std::vector<LocatorView> locators;
    } cases[] = {
        {"caplus_tagform.txt",
         {{"CAPLUS.p", "", "2004:345678", "L1 1 OF 2", acs, ""},
          {"CAPLUS", "", "2003:912345", "L1 2 OF 2", acs, ""}}},
        {"medline_labelform.txt",
         {{"MEDLINE", "", "2004123456", "L2 1 OF 2", "", ""},
          {"MEDLINE", "", "2003987654", "L2 2 OF 2", "", ""}}},
        // The CA family's patents get ".p", in tag and in label form, also when the document
        // type comes before the accession number; other databases' patents do not.
        {"cafamily.txt",
         {{"HCAPLUS.p", "", "2004:111111", "L3 1 OF 6", acs, ""},
          {"CA.p", "", "141:222222", "L3 2 OF 6", acs, ""},
          {"ZCAPLUS", "", "2004:333333", "L3 3 OF 6", acs, ""},
          {"BIOSIS", "", "2004:444444", "L3 4 OF 6", "COPYRIGHT 2004 BIOSIS on STN", ""},
          {"RAPRA.p", "", "555555", "L3 5 OF 6", "COPYRIGHT 2004 RAPRA on STN", ""},
          {"CAPLUS.p", "", "2004:666666", "L3 6 OF 6", acs, ""}}},
        {"wpids.txt",
         {{"WPIDS", "", "2004-289123", "L4 1 OF 2", thomson, ""},
          {"WPINDEX", "", "2003-771234", "L4 2 OF 2", thomson, ""}}},
        {"uspatfull.txt", {{"USPATFULL", "", "2004:112233", "L5 1 OF 1", "", ""}}},
        // Tags separated by tabs carry no "AN   " line for the scan.
        {"japio_tabs.txt", {{"JAPIO", "", "", "L8 1 OF 1", "(C) 2004 JPO on STN", ""}}},
        {"kermit.txt",
         {{"CAPLUS", "", "2004:777777", "L1 1 OF 1", acs, ""},
          {"TOXCENTER", "", "2004:888888", "L6 1 OF 1", acs, ""}}},
        {"marker.txt", {{"CAPLUS", "", "2004:999999", "L1 1 OF 1", acs, ""}}},
        {"marker_only.txt", {}},
        {"images/registry_images.txt",
         {{"REGISTRY", "", "", "L1 1 OF 2", acs, ""}, {"REGISTRY", "", "", "L1 2 OF 2", acs, ""}}},
    };
    for (const auto& c : cases) {
        const Import import = RunFixture(c.fixture);
        // The list starts empty here, so the result of Scan equals the number of records. For
        // marker_only.txt it is 0 even though the file is recognized.
        EXPECT_EQ(import.scanResult, static_cast<int>(c.locators.size())) << c.fixture;
        EXPECT_EQ(import.locators, c.locators) << c.fixture;
    }
}

// A record runs from its answer line to the last non-empty line before the next answer line,
// the "=>" prompt, the KERMIT transfer line or the end of the input.
TEST(StnReader, RecordsEndAtTheLastLineBeforeTheirEnd)
{
    // Each way for a record to end has a row. The text of the last line includes its line feed,
    // which belongs to the record, while blank lines after it do not.
    const struct {
        const char* fixture;
        std::size_t record;
        const char* firstLine;
        const char* lastLine; // with its line end
    } cases[] = {
        {"caplus_tagform.txt", 0, "L1   ANSWER 1 OF 2", "     p38 kinase.\n"},       // answer line
        {"caplus_tagform.txt", 1, "L1   ANSWER 2 OF 2", "AB   A review with 120 refs.\n"}, // prompt
        {"kermit.txt", 0, "L1   ANSWER 1 OF 1", "DT   Journal\n"},                  // KERMIT
        {"kermit.txt", 1, "L6   ANSWER 1 OF 1", "TI   Salicylate toxicity in children\n"}, // end
        {"uspatfull.txt", 0, "L5   ANSWER 1 OF 1", "CLMN Number of Claims: 12\n"},
        {"images/registry_images.txt", 0, "L1   ANSWER 1 OF 2", "SR   CA\n"},
        {"images/registry_images.txt", 1, "L1   ANSWER 2 OF 2", "/ BINARY DATA / str0003.gif\n"},
    };
    for (const auto& c : cases) {
        const std::string content = ReadFixture(c.fixture);
        const Import import = RunFixture(c.fixture);
        // Offsets and lengths are indexed by record, so too short a list must stop the test before
        // it is read.
        ASSERT_LT(c.record, import.offsets.size()) << c.fixture;
        const auto offset = static_cast<std::size_t>(import.offsets[c.record]);
        // One past the record's last byte.
        const auto end = offset + static_cast<std::size_t>(import.lengths[c.record]);
        EXPECT_EQ(content.compare(offset, std::strlen(c.firstLine), c.firstLine), 0)
            << c.fixture << " record " << c.record;
        const std::string last = c.lastLine;
        // These are unsigned numbers, so without this check a record ending too early would wrap
        // the subtraction below to a huge position.
        ASSERT_GE(end, last.size());
        // Looks at the bytes just before the end. For "DT   Journal" with its line feed these are
        // the last 13, so a record one byte too long or too short fails.
        EXPECT_EQ(content.substr(end - last.size(), last.size()), last)
            << c.fixture << " record " << c.record;
    }
}

TEST(StnReader, RawRecordsHoldTheFieldsInTagAndLabelForm)
{
    const int plain = RawRecordItem::kPlainField;
    const int label = RawRecordItem::kLabelForm;
    // Items are name, kind and text. The answer line is the first item of each record, named after
    // its answer set, and it is a plain field even in a record in label form. In "L1   ANSWER" the
    // text starts at the sixth character, which leaves room for a tag of four letters such as
    // PRAI. The accession item keeps the database name behind the number, which the locator leaves
    // out.
    const struct {
        const char* fixture;
        std::size_t record;
        std::vector<ItemView> items;
    } cases[] = {
        // Tag form: the column is learned from the answer line; continuation lines indented
        // to it follow a line feed.
        {"caplus_tagform.txt", 0,
         {{"L1", plain, "ANSWER 1 OF 2  CAPLUS  COPYRIGHT 2004 ACS on STN"},
          {"AN", plain, "2004:345678  CAPLUS"},
          {"DN", plain, "140:357123"},
          {"TI", plain,
           "Preparation of pyrazolylpyrimidines as kinase inhibitors for the\n"
           "treatment of inflammatory diseases"},
          {"IN", plain, "Mueller, Hans; Rossi, Marco"},
          {"PA", plain, "Nordpharm AG, Germany"},
          {"SO", plain, "PCT Int. Appl., 62 pp.\nCODEN: PIXXD2"},
          {"DT", plain, "Patent"},
          {"LA", plain, "German"},
          {"PI", plain, "WO 2004035123  A1  20040429"},
          {"PRAI", plain, "DE 2002-10248123  A  20021016"},
          {"AB", plain,
           "Pyrazolylpyrimidines of formula I are prepared and shown to inhibit\np38 kinase."}}},
        // Label form: a colon within the first 23 characters and the text from column 25. A
        // value's continuation keeps only its indent beyond the value's column (a wrapped
        // entry's hanging indent, an indented paragraph); the lines under a label on a line of
        // its own are taken from the first one's indent.
        {"medline_labelform.txt", 0,
         {{"L2", plain, "ANSWER 1 OF 2  MEDLINE on STN"},
          {"ACCESSION NUMBER", label, "2004123456    MEDLINE"},
          {"DOCUMENT NUMBER", label, "PubMed ID: 15012345"},
          {"TITLE", label,
           "Aspirin in the primary prevention of\ncardiovascular disease."},
          {"AUTHOR", label, "Smith J; Jones M"},
          {"SOURCE", label, "Lancet, (2004 Feb 7) 363 (9407) 441-9."},
          {"DOCUMENT TYPE", label, "Journal; Article; (JOURNAL ARTICLE)"},
          {"LANGUAGE", label, "English"},
          {"ABSTRACT", label,
           "Background. Low-dose aspirin reduces the risk of a first\n"
           "myocardial infarction.\n"
           "  Methods. A meta-analysis of six trials."}}},
        {"medline_labelform.txt", 1,
         {{"L2", plain, "ANSWER 2 OF 2  MEDLINE on STN"},
          {"ACCESSION NUMBER", label, "2003987654    MEDLINE"},
          {"TITLE", label, "Gastric bleeding under aspirin."},
          {"SOURCE", label, "Gut, (2003) 52 (1) 12-18."},
          {"ABSTRACT", label, "Gastric bleeding was twice as frequent."}}},
        // Tags of more than two letters within the column.
        {"wpids.txt", 1,
         {{"L4", plain, "ANSWER 2 OF 2  WPINDEX  COPYRIGHT 2004  THE THOMSON CORP on STN"},
          {"AN", plain, "2003-771234 [73]   WPINDEX"},
          {"TI", plain, "Tablet press with cooled punches."},
          {"PA", plain, "(KILI-N) KILIAN GMBH"}}},
        // Tags separated from their text by a tab; continuation lines led by a tab.
        {"japio_tabs.txt", 0,
         {{"L8", plain, "ANSWER 1 OF 1  JAPIO  (C) 2004 JPO on STN"},
          {"AN", plain, "2004-123456  JAPIO"},
          {"TI", plain, "ASPIRIN TABLET"},
          {"PA", plain, "KOWA CO LTD"},
          {"PI", plain, "JP 2004123456  A  20040422"},
          {"AB", plain, "PROBLEM TO BE SOLVED: To provide a stable\ntablet."}}},
        // A record that ends at a KERMIT transfer holds nothing of the transfer.
        {"kermit.txt", 0,
         {{"L1", plain, "ANSWER 1 OF 1  CAPLUS  COPYRIGHT 2004 ACS on STN"},
          {"AN", plain, "2004:777777  CAPLUS"},
          {"TI", plain, "Aspirin crystals"},
          {"DT", plain, "Journal"}}},
    };
    for (const auto& c : cases) {
        const Import import = RunFixture(c.fixture);
        EXPECT_EQ(import.Items(c.record), c.items) << c.fixture << " record " << c.record;
    }
}

TEST(StnReader, RawRecordsTakeTheLocatorsHeaderStrings)
{
    const Import import = RunFixture("caplus_tagform.txt");
    // The strings below match the first locator expected for this fixture, as extraction passes
    // them on from the locator to the raw record.
    ASSERT_EQ(import.records.size(), 2u);
    const RawRecord& record = *import.records[0];
    EXPECT_EQ(record.accessionNumber, "2004:345678");
    EXPECT_EQ(record.recordNumber, "L1 1 OF 2");
    EXPECT_EQ(record.copyright, "COPYRIGHT 2004 ACS on STN");
    EXPECT_EQ(record.url, "");
    EXPECT_EQ(record.recordDate, "");
}

TEST(StnReader, ReadsEveryLineEndAlike)
{
    for (const char* name : kOwnFixtures) {
        // The text as stored serves as the reference, and its import is compared with imports of
        // the same text under other line ends.
        const std::string lf = ReadFixture(name);
        const Import expected = RunImport(lf, FixturePath(name));
        // CR LF makes the text longer by one byte a line, so offsets and lengths would differ.
        // Only locator strings and items are compared.
        for (const char* lineEnd : {"\r\n", "\r"}) {
            const Import other = RunImport(WithLineEnds(lf, lineEnd), FixturePath(name));
            EXPECT_TRUE(other.recognized) << name;
            EXPECT_EQ(other.locators, expected.locators) << name;
            // The loop below runs over the expected records and indexes the others, so the counts
            // must agree first.
            ASSERT_EQ(other.records.size(), expected.records.size()) << name;
            for (std::size_t i = 0; i < expected.records.size(); ++i)
                EXPECT_EQ(other.Items(i), expected.Items(i)) << name << " record " << i;
        }
    }
}

TEST(StnReader, AcceptsAtTheCaptureMarkerAndReadsOnAfterIt)
{
    const std::string content = ReadFixture("marker.txt");
    std::istringstream in(content);
    STNReader reader(&in, FixturePath("marker.txt").string().c_str());
    // Recognize and Scan use the same stream. Whatever recognition has read by then, the scan must
    // still find the answer that follows the marker.
    ASSERT_TRUE(reader.Recognize());
    RecordInfoList list;
    ASSERT_EQ(reader.Scan(list, nullptr), 1);
    // The offset counts from the start of the input and not from the place where recognition
    // stopped. Otherwise Extract would look for the record too early in the file.
    EXPECT_EQ(static_cast<std::size_t>(list[0]->offset), content.find("L1   ANSWER"));
}

TEST(StnReader, ScanAppendsToTheListAndReturnsItsCount)
{
    std::istringstream in(ReadFixture("kermit.txt"));
    STNReader reader(&in, "kermit.txt");
    ASSERT_TRUE(reader.Recognize());
    RecordInfoList list;
    // Stands for a record already in the list. The transcript adds two, so Scan returns 1 + 2 = 3,
    // the size of the list and not the number it added.
    list.push_back(std::make_unique<RecordInfo>());
    EXPECT_EQ(reader.Scan(list, nullptr), 3);
    EXPECT_EQ(list.size(), 3u);
}

TEST(StnReader, ReadsEveryAnswerOfALargeTranscript)
{
    // A multiple of four, so that each of the four kinds of answer the generator takes in turn
    // comes up 100 times.
    constexpr int kAnswers = 400;
    std::ostringstream out;
    StnTranscriptGenerator(7).Write(out, kAnswers);
    std::istringstream in(out.str());
    STNReader reader(&in, "large.txt");
    ASSERT_TRUE(reader.Recognize());
    RecordInfoList list;
    ASSERT_EQ(reader.Scan(list, nullptr), kAnswers);
    // Answers are numbered from 1 and the list from 0. Answer 5 is entry 4, has the number "L1 5
    // OF 400" and, as 5 % 4 is 1, is a patent from CAPLUS.
    for (int n = 1; n <= kAnswers; ++n) {
        auto& info = list[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(info->recordNumber,
                  "L1 " + std::to_string(n) + " OF " + std::to_string(kAnswers));
        EXPECT_EQ(info->accessionNumber, StnTranscriptGenerator::AccessionNumber(n));
        // The remainder decides the kind: 1 is a CAplus patent, 2 another CAplus record, 3 WPIDS
        // and 0 MEDLINE, so the last answer, 400, is from MEDLINE.
        EXPECT_EQ(info->database, n % 4 == 1 ? "CAPLUS.p"
                                  : n % 4 == 2 ? "CAPLUS"
                                  : n % 4 == 3 ? "WPIDS"
                                               : "MEDLINE");
        // The locator is handed over to Extract, so the checks on it have to come before this line
        // and its list entry must not be used again.
        const auto record = reader.Extract(std::move(info));
        ASSERT_NE(record, nullptr) << n;
        // The name of the last item shows that the record was read to its end and did not run into
        // the next answer. The pointer belongs to the record and is valid for this turn of the
        // loop only.
        const RawRecordItem* last = record->Items().back().get();
        EXPECT_EQ(last->name, n % 4 == 1 || n % 4 == 2 ? "IT"
                              : n % 4 == 3             ? "AB"
                                                       : "CONTROLLED TERM")
            << n;
    }
}

// Records read the same in any order: the reader reads on to the next record or seeks to it.
TEST(StnReader, ExtractsRecordsInAnyOrder)
{
    for (const char* name : kOwnFixtures) {
        // The reference for the comparison. The second reader below gets a stream of its own, so
        // nothing read here can affect it.
        const Import inOrder = RunFixture(name);
        std::istringstream in(ReadFixture(name));
        STNReader reader(&in, FixturePath(name).string().c_str());
        ASSERT_TRUE(reader.Recognize());
        RecordInfoList list;
        reader.Scan(list, nullptr);
        // Counts down with an unsigned index: the test comes before the decrement, so two records
        // are visited as 1 and 0, and an empty list ends the loop at once without wrapping.
        for (std::size_t i = list.size(); i-- > 0;) {
            // Going backwards, each further record lies before the one just read, so the reader
            // cannot simply read on and has to seek.
            auto record = reader.Extract(std::move(list[i]));
            ASSERT_NE(record, nullptr) << name;
            // The items are copied into plain views because the record holds them by pointer, and
            // comparing pointers would say nothing about their content.
            std::vector<ItemView> items;
            for (const auto& item : record->Items())
                items.push_back({item->name, item->kind, item->text});
            EXPECT_EQ(items, inOrder.Items(i)) << name << " record " << i;
        }
    }
}
