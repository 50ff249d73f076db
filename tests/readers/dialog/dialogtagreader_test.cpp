/*
 * Tests the reader of Dialog transcripts from recognition to finished fields. Scan walks the input
 * once and lists a locator for each record it can read; Extract then takes one locator and returns
 * the record's items, so the tests call the two in that order. One table of fixture files with
 * their expected records serves three tests: as the files stand, with other line ends, and through
 * a scripted texter in place of a stream. The remaining tests cover notices, pictures, image paths
 * and a scan stopped by the user.
 */
#include "readers/dialog/dialogtagreader.h"

#include "platform/headlessui.h"
#include "readers/rawrecord.h"
#include "readers/readerfixtures.h"
#include "readers/readerregistry.h"
#include "readers/readeruitest.h"
#include "readers/registerreaders.h"
#include "readers/rtf/rtfpicture.h"
#include "readers/scriptedtexter.h"
#include "records/statusdialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FixturePath(const std::string& name)
{
    return ReaderFixturePath("dialog", name).string();
}

std::string ReadFixture(const std::string& name)
{
    return ReadReaderFixture("dialog", name);
}

// The text with every CR LF turned into the given line end.
std::string WithLineEnds(const std::string& text, const std::string& end)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR followed by LF counts as a line end here; a lone CR or LF is copied unchanged,
        // so passing CR LF gives back the same text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += end;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// In the expected records kind 0 goes with a field's text and kind 3 with the path of an image
// file.
struct Field {
    std::string name;
    int kind;
    std::string text;
    bool operator==(const Field&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Field& field)
{
    return out << field.name << " " << field.kind << " \"" << field.text << "\"";
}

struct Record {
    std::string database;
    std::string recordNumber;
    std::string copyright;
    std::vector<Field> fields;
};

// A transcript read from memory, the reader made as the registry makes it.
struct Transcript {
    // The reader takes its text from the stream; the path matters because the folders for image
    // references are derived from it. A test that expects image paths must therefore pass the
    // fixture's own path.
    explicit Transcript(std::string text, const std::string& path = FixturePath("memory.txt"))
        : in(std::move(text), std::ios::in | std::ios::binary), reader(&in, path.c_str())
    {
    }

    std::vector<Record> ScanAndExtract()
    {
        RecordInfoList list;
        const int count = reader.Scan(list, nullptr);
        EXPECT_EQ(count, static_cast<int>(list.size()));
        std::vector<Record> records;
        for (auto& info : list) {
            // These three values are copied first because Extract takes over the locator, after
            // which info is empty. The copies are then compared with what the extracted record
            // says about itself.
            Record record{info->database, info->recordNumber, info->copyright, {}};
            // A locator that gives no record still leaves an entry without fields, so the
            // comparison reports the right record number instead of a shifted list.
            if (auto raw = reader.Extract(std::move(info))) {
                EXPECT_EQ(raw->recordNumber, record.recordNumber);
                EXPECT_EQ(raw->copyright, record.copyright);
                for (const auto& item : raw->Items())
                    record.fields.push_back({item->name, item->kind, item->text});
            }
            records.push_back(std::move(record));
        }
        return records;
    }

    // The stream must stay declared before the reader: members are initialised in this order, and
    // the reader's constructor receives the stream's address.
    std::istringstream in;
    DialogTAGReader reader;
};

void ExpectRecords(const std::vector<Record>& got, const std::vector<Record>& want,
                   const std::string& what)
{
    // A failed assertion returns from this helper only, which is enough to keep the loop below
    // from indexing past the shorter list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].database, want[i].database) << what << " record " << i;
        EXPECT_EQ(got[i].recordNumber, want[i].recordNumber) << what << " record " << i;
        EXPECT_EQ(got[i].copyright, want[i].copyright) << what << " record " << i;
        EXPECT_EQ(got[i].fields, want[i].fields) << what << " record " << i;
    }
}

const std::string kImages = FixturePath("images.img");
const std::string kFolder = std::string(GX_FIXTURES_DIR) + "/dialog";

struct FixtureCase {
    const char* file;
    std::vector<Record> records;
};

// The expected records of each fixture file, in file order. Three tests loop over this table, so a
// changed expectation has to hold for a plain stream, for the three kinds of line end and for a
// handed texter alike. An empty list, as for untagged_only.txt, means that the scan finds nothing
// it can load.
const std::vector<FixtureCase>& FixtureCases()
{
    static const std::vector<FixtureCase> cases = {
        {"tagged_indented.txt",
         {{"351",
           "3/5/1",
           "(c) 2005 Thomson Derwent. All rts. reserv.",
           {{"CZ", 0, "(c) 2005 Thomson Derwent. All rts. reserv."},
            {"AN", 0, "0016234567|"},
            {"TI", 0,
             "Clamp for holding panels together has two jaws and a threaded spindle with a "
             "knurled knob|"},
            {"PA", 0, "ACME CORP (ACME-N)|"},
            {"PN", 0, "US 6789012 B1 20040914 200461 Pages: 12|"},
            {"AB", 0,
             "NOVELTY - A clamp (1) has two jaws (2, 3) joined by a threaded spindle (4).^USE "
             "- For holding panels.|"}}},
          {"351",
           "3/5/2",
           "(c) 2005 Thomson Derwent. All rts. reserv.",
           {{"CZ", 0, "(c) 2005 Thomson Derwent. All rts. reserv."},
            {"AN", 0, "0016234999|"},
            {"TI", 0, "Hinge with a spring-loaded pin|"}, // tagged after one leading blank
            {"PA", 0, "HINGEWORKS GMBH (HING-N)|"}}}}},
        // Margin continuations join with a blank, except after a bar and after a line as wide
        // as the widest that held no blank (a long sequence cut at the margin); a tag counts
        // only after a bar; the non-breaking space is a blank.
        {"wrapped_margin.txt",
         {{"5",
           "1/5/1",
           "(c) 2006 BIOSIS. All rts. reserv.",
           {{"CZ", 0, "(c) 2006 BIOSIS. All rts. reserv."},
            {"AN", 0, "0015467890|"},
            {"AB", 0,
             "The gene was cloned in a vector and its sequence was determined; the ex- and "
             "in-vivo results agreed at 5 mg.|and the dose was kept.|"},
            {"SQ", 0, "ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTAA|"},
            {"TI", 0, "Growth of marine algae|"}}}}},
        // After "||" an untagged line ends the record; so does a short "||" line.
        {"double_bar.txt",
         {{"155",
           "2/5/1",
           "", // "(c) format only" gives no copyright
           {{"CZ", 0, "(c) format only 2006 The Dialog Corp."},
            {"AN", 0, "12345678||"},
            {"TI", 0, "Enzyme kinetics in cold water||"}}},
          {"155", "2/5/2", "", {{"AN", 0, "22345678|"}}}}},
        {"untagged_notice.txt",
         {{"351", "1/5/1", "", {{"AN", 0, "0011111111|"}}},
          {"351", "1/5/3", "", {{"AN", 0, "0013333333|"}}}}},
        {"untagged_only.txt", {}},
        // The header of a numbered format carries the file's name and copyright; after 5,K
        // the same line is no header and the record is not read.
        {"cz_header.txt",
         {{"348",
           "4/5/1",
           "EUROPEAN PATENTS (c) 2006 European Patent Office",
           {{"TI", 0, "Valve seat|"}, {"PN", 0, "EP 1234567 A1|"}}},
          {"348",
           "4/TI,PN/3",
           "EUROPEAN PATENTS (c) 2006 European Patent Office",
           {{"TI", 0, "Letter-pair format|"}}}}},
        {"images.txt",
         {{"654",
           "5/5/1",
           "",
           {{"TI", 0, "Hinge|"},
            {"IM", 3, kImages + "/fig1.gif"},
            {"IM", 3, kFolder + "/pics/fig3.gif"},
            {"IM", 3, kImages + "/etc/passwd"}, // ..\..\etc\passwd: inside the folder
            // \\server\share: never opened; the reference stays text for the record's note
            {"IM", 0, "{INSERT IMAGE \"\\\\server\\share\\x.gif\"}|"},
            {"IM", 3, kFolder + "/passwd"},     // /etc/passwd: its bare name
            {"IM", 3, kFolder + "/boot.ini"},   // C:\boot.ini: its bare name
            {"IM", 0, "{INSERT IMAGE no name}|"},
            {"IM", 0, "<img src=\"http://example.com/a.gif\" alt=\"x\">|"}, // an address
            {"IM", 3, kImages + "/fig2.gif"}}}}},
        // The broken bar ends fields like the bar; two of them close a field like "||".
        {"high_bytes.txt",
         {{"2", "6/5/1", "", {{"TI", 0, "Heat transfer in\xA6thin films\xA6\xA6"}}},
          {"2", "6/5/2", "", {{"TI", 0, "Second record\xA6" "continued|"}}}}},
    };
    return cases;
}

// Gives the stop test the scripted user interface of ReaderUiTest, under a group name of its own.
class DialogTagReaderUi : public ReaderUiTest {};

} // namespace

TEST(DialogTagReader, RecognisesItsOwnTranscriptsAndDeclinesOthers)
{
    // The heading counts on the first line, after an empty line or after an item line, with or
    // without its FN tag. Another tag, a blank before the tag or ordinary text above the heading
    // makes the reader decline.
    const struct {
        // A std::string, not a C string, because the last case starts with a NUL byte and would
        // otherwise be empty.
        std::string text;
        bool accepted;
    } cases[] = {
        {ReadFixture("tagged_indented.txt"), true},
        {ReadFixture("wrapped_margin.txt"), true},
        {ReadFixture("double_bar.txt"), true},
        {ReadFixture("untagged_notice.txt"), true},
        {ReadFixture("untagged_only.txt"), true}, // read, so that the notice is shown
        {ReadFixture("cz_header.txt"), true},
        {ReadFixture("images.txt"), true},
        {ReadFixture("high_bytes.txt"), true},
        {"FN- DIALOG(R) File 5:Biosis\r\n", true},
        {"\r\nDIALOG(R)File 351:Derwent WPI\r\n", true},
        {ReadFixture("not_dialog_stn.txt"), false},
        {ReadFixture("not_dialog_questel.txt"), false},
        {"Notes\r\nDIALOG(R)File 351:Derwent WPI\r\n", false}, // not after a blank or item line
        {"CZ- DIALOG(R)File 348:EPO\r\n", false},
        {" FN- DIALOG(R)File 351:Derwent WPI\r\n", false},
        {"", false},
        {std::string("\0\x01\xFF\xFE junk\r\n\r\n", 14), false},
    };
    for (const auto& c : cases) {
        Transcript transcript(c.text);
        EXPECT_EQ(transcript.reader.Recognize(), c.accepted) << c.text.substr(0, 40);
    }
}

TEST(DialogTagReader, ScanAfterRecognitionStartsFromTheTop)
{
    Transcript transcript(ReadFixture("tagged_indented.txt"));
    // Recognition has already read from the stream. If the scan went on from there instead of
    // rewinding, it could miss the first header and find fewer than two records.
    ASSERT_TRUE(transcript.reader.Recognize());
    EXPECT_EQ(transcript.ScanAndExtract().size(), 2u);
}

TEST(DialogTagReader, TheRegistryChoosesItForDialogTranscripts)
{
    ReaderRegistry registry;
    RegisterReaders(registry);
    const struct {
        const char* file;
        bool dialog;
    } cases[] = {
        {"tagged_indented.txt", true},
        {"untagged_only.txt", true},
        {"not_dialog_stn.txt", false},
        {"not_dialog_questel.txt", false},
    };
    for (const auto& c : cases) {
        std::ifstream in(FixturePath(c.file), std::ios::binary);
        auto reader = registry.CreateReaderForFile(&in, FixturePath(c.file).c_str(), 0);
        // The registry may return no reader or another one for a file that is not Dialog's; both
        // count as false, and the null check has to come before GetName.
        const bool dialog = reader && std::string(reader->GetName()) == "DialogTAG";
        EXPECT_EQ(dialog, c.dialog) << c.file;
    }
    // The lookup name "dialog" is not the text GetName returns, "DialogTAG", so the two cannot be
    // used in place of each other. No stream is needed to make a reader by name.
    auto byName = registry.CreateReaderByName("dialog", nullptr, "x.txt");
    ASSERT_NE(byName, nullptr);
    EXPECT_STREQ(byName->GetName(), "DialogTAG");
}

TEST(DialogTagReader, FixturesGiveTheirLocatorsAndFields)
{
    for (const auto& c : FixtureCases()) {
        // The real path is passed here since the expected image paths of images.txt lie beside
        // that file.
        Transcript transcript(ReadFixture(c.file), FixturePath(c.file));
        ExpectRecords(transcript.ScanAndExtract(), c.records, c.file);
    }
}

TEST(DialogTagReader, LineEndsMakeNoDifference)
{
    for (const auto& c : FixtureCases()) {
        const std::string text = ReadFixture(c.file);
        // A lone CR or LF changes the byte offsets of the records but must not change their texts,
        // so the same expectations serve for the three forms.
        for (const char* end : {"\r\n", "\n", "\r"}) {
            Transcript transcript(WithLineEnds(text, end), FixturePath(c.file));
            // For the lone CR, end[1] is the terminating NUL, which is how the label tells it from
            // CR LF.
            ExpectRecords(transcript.ScanAndExtract(), c.records,
                          std::string(c.file) + " with line end " +
                              (end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : "LF"));
        }
    }
}

TEST(DialogTagReader, LocatorsSpanFromAfterTheHeaderToTheRecordsLastLine)
{
    const struct {
        const char* file;
        std::size_t record;
        const char* firstLine;
        const char* lastLine;
    } cases[] = {
        {"tagged_indented.txt", 0, "CZ- (c) 2005", "    spindle (4).^USE - For holding panels.|"},
        {"tagged_indented.txt", 1, "CZ- (c) 2005", "PA- HINGEWORKS GMBH (HING-N)|"},
        {"double_bar.txt", 0, "CZ- (c) format only", "TI- Enzyme kinetics in cold water||"},
        {"double_bar.txt", 1, "AN- 22345678|", "AN- 22345678|"},
        {"cz_header.txt", 1, "TI- Letter-pair format|", "TI- Letter-pair format|"},
    };
    for (const auto& c : cases) {
        for (const char* end : {"\r\n", "\n", "\r"}) {
            // The span is cut from the converted text, because locator offsets count the bytes the
            // reader really saw; with one-byte line ends the later records start earlier.
            const std::string text = WithLineEnds(ReadFixture(c.file), end);
            Transcript transcript(text);
            RecordInfoList list;
            transcript.reader.Scan(list, nullptr);
            ASSERT_LT(c.record, list.size()) << c.file;
            const RecordInfo& info = *list[c.record];
            ASSERT_LE(info.offset + info.length, static_cast<long>(text.size())) << c.file;
            std::string span = text.substr(info.offset, info.length);
            EXPECT_TRUE(span.starts_with(c.firstLine)) << c.file << ": " << span;
            // A locator may take in the line ends behind its last line, so they are removed before
            // that line is compared.
            while (!span.empty() && (span.back() == '\r' || span.back() == '\n'))
                span.pop_back();
            EXPECT_TRUE(span.ends_with(c.lastLine)) << c.file << ": " << span;
        }
    }
}

// Rows of a table field (cells ended by "_") that the host ended before the margin stay one
// per line; a row the host wrapped at the margin (its next word would not have fitted, the
// widest line being the margin) goes on in its row, like any other field's text.
TEST(DialogTagReader, TableRowsStayOnePerLineAndWrappedRowsContinue)
{
    // The widest line here is the first FD line with 79 characters. The next word, FI, would bring
    // it to 82, so the host must have wrapped it and the row goes on after a blank. The first PF
    // line has 63 characters and the next word, US, would only bring it to 66, so the host ended
    // the row there and a bar separates it from the next. The second FD line has 54 characters and
    // ends its row in the same way.
    Transcript transcript(
        " 1/9/1     (Item 1 from file: 351)\r\n"
        "FN- DIALOG(R)File 351:Derwent WPI|\r\n"
        "TI- Hair dryer with an ionising electrode in its outlet nozzle and a removable\r\n"
        "    filter|\r\n"
        "PF- WO 200412345_A1_20040212_WO 2003US12345_A_20030722_200412_B\r\n"
        "    US 2004012345_A1_20040122_US 2002398765_A_20020723_200412\r\n"
        "    EP 1523456_A1_20050420_EP 2003764567_A_20030722_200526|\r\n"
        "FD- WO 200412345_A1_EN_45_A45D-020/10 (Regional): AT BE BG CH CY CZ DE DK EE ES\r\n"
        "    FI FR GB GR HU IE IT (National): AU CA CN JP KR US\r\n"
        "    US 2004012345_A1_EN_12_A45D-020/10|\r\n"
        "AB- NOVELTY - A hair dryer has a filter.\r\n"
        "    USE - For drying hair.|\r\n");
    ExpectRecords(
        transcript.ScanAndExtract(),
        {{"351",
          "1/9/1",
          "",
          {{"TI", 0,
            "Hair dryer with an ionising electrode in its outlet nozzle and a removable filter|"},
           {"PF", 0,
            "WO 200412345_A1_20040212_WO 2003US12345_A_20030722_200412_B|"
            "US 2004012345_A1_20040122_US 2002398765_A_20020723_200412|"
            "EP 1523456_A1_20050420_EP 2003764567_A_20030722_200526|"},
           {"FD", 0,
            "WO 200412345_A1_EN_45_A45D-020/10 (Regional): AT BE BG CH CY CZ DE DK EE ES FI FR "
            "GB GR HU IE IT (National): AU CA CN JP KR US|US 2004012345_A1_EN_12_A45D-020/10|"},
           // Not a table: a short line's text goes on after a blank.
           {"AB", 0, "NOVELTY - A hair dryer has a filter. USE - For drying hair.|"}}}},
        "table rows");
}

TEST(DialogTagReader, RecordsTypedWithoutTagLeaveTheNotice)
{
    // The text is compared as a whole, so its line breaks and double blanks are part of the
    // expectation.
    const char* notice =
        "This transcript contains records which were\nnot typed with the TAG option.  These "
        "records\ncannot be loaded at this time.\n\nUse TAG after the type command for "
        "transcripts\nyou would like to import.\n(Example:  type s4/19/1-3 TAG)";
    const struct {
        const char* file;
        bool notice;
    } cases[] = {
        {"untagged_notice.txt", true},
        {"untagged_only.txt", true},
        {"tagged_indented.txt", false},
        {"cz_header.txt", false}, // a 5,K record is skipped without a word
    };
    for (const auto& c : cases) {
        Transcript transcript(ReadFixture(c.file));
        // A notice comes from scanning: a fresh reader has none, and it is looked at again only
        // after Scan has passed over the records.
        EXPECT_FALSE(transcript.reader.HasNotice());
        ASSERT_TRUE(transcript.reader.Recognize()) << c.file;
        RecordInfoList list;
        transcript.reader.Scan(list, nullptr);
        ASSERT_EQ(transcript.reader.HasNotice(), c.notice) << c.file;
        if (c.notice) {
            EXPECT_STREQ(transcript.reader.GetNotice(), notice);
            // The notice stays until it is cleared. After that, as for a transcript that never had
            // one, GetNotice returns null, which the last line checks for both kinds of case.
            transcript.reader.ClearNotice();
            EXPECT_FALSE(transcript.reader.HasNotice());
        }
        EXPECT_EQ(transcript.reader.GetNotice(), nullptr);
    }
}

TEST(DialogTagReader, TheLayoutIsLearnedAgainAfterEachScan)
{
    Transcript transcript(ReadFixture("tagged_indented.txt"));
    RecordInfoList list;
    transcript.reader.Scan(list, nullptr);
    // The scan measures the widest line but leaves open how continuation lines look. The first
    // Extract settles that from the record's own lines, so the layout must not be asked for
    // between the two calls.
    EXPECT_FALSE(transcript.reader.LayoutDecided());
    EXPECT_EQ(transcript.reader.WidestLine(), 66u); // the first AB line
    transcript.reader.Extract(std::move(list[0]));
    EXPECT_TRUE(transcript.reader.LayoutDecided());
    EXPECT_TRUE(transcript.reader.IndentedContinuation());
}

TEST(DialogTagReader, FoldersComeFromTheTranscriptsPath)
{
    DialogTAGReader reader(nullptr, "/data/session/run 1.trn");
    EXPECT_EQ(reader.InputFolder(), std::filesystem::path("/data/session"));
    // Only the extension is replaced; the blank in the file name stays. This is the rule that the
    // image folder of the fixture table follows.
    EXPECT_EQ(reader.ImageFolder(), std::filesystem::path("/data/session/run 1.img"));
}

TEST(DialogTagReader, AReaderWithoutInputReadsNothingUntilGivenATexter)
{
    DialogTAGReader reader(nullptr, "/data/x.txt");
    // Without a stream or texter each call reports failure in its own way: false, a count of 0 or
    // a null record. Handing over a null texter is refused and changes nothing.
    EXPECT_FALSE(reader.Recognize());
    RecordInfoList list;
    EXPECT_EQ(reader.Scan(list, nullptr), 0);
    EXPECT_EQ(reader.Extract(std::make_unique<RecordInfo>()), nullptr);
    EXPECT_FALSE(reader.SetTexter(nullptr));

    ScriptedTexter texter;
    texter.Line(" 1/5/1     (Item 1 from file: 2)").Line("FN- DIALOG(R)File 2:INSPEC|").Line("TI- A title|");
    // The texter is a local object, so the reader may use it but must not delete it. The same
    // reader that failed above now recognises, scans and extracts.
    EXPECT_TRUE(reader.SetTexter(&texter));
    EXPECT_TRUE(reader.Recognize());
    EXPECT_EQ(reader.Scan(list, nullptr), 1);
    auto record = reader.Extract(std::move(list[0]));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Items()[0]->text, "A title|");
}

// Pictures and image references come only from an RTF texter.
TEST(DialogTagReader, PicturesTakeTheNameOfTheFieldBeforeThem)
{
    // The first byte differs from picture to picture, so the expectations below can tell which one
    // was read.
    const auto dib = [](unsigned char first) {
        return ScriptedPicture(RTFPicture::kDib, {first, 2, 3});
    };
    const RTFPicture jpeg = ScriptedPicture(RTFPicture::kJpeg, {0xFF, 0xD8, 0xFF, 0xD9});

    ScriptedTexter texter;
    // Three records, each with its own placement of pictures: the first has one in a DR field
    // without text and another under IM, the second has one between two text fields, and the third
    // has two pictures and no field at all.
    texter.Line(" 1/5/1     (Item 1 from file: 654)").Line("FN- DIALOG(R)File 654:US Pat.Full.|");
    texter.Line("TI- Drawing\xA0one|").Line("DR-").Picture(dib(1)).ParagraphEnd();
    texter.Text("IM- ").Picture(dib(9)).ParagraphEnd(); // only the record's first picture is read
    texter.Line("").Line(" 1/5/2     (Item 2 from file: 654)").Line("FN- DIALOG(R)File 654:US Pat.Full.|");
    texter.Line("AB- An abstract with its figure|").Picture(jpeg); // the field stays
    texter.Line("PN- US 1|");
    texter.Line("").Line(" 1/5/3     (Item 3 from file: 654)").Line("FN- DIALOG(R)File 654:US Pat.Full.|");
    texter.Picture(RTFPicture{}).Picture(dib(5)); // an unreadable one, then a readable one

    DialogTAGReader reader(nullptr, "/data/t.rtf");
    ASSERT_TRUE(reader.SetTexter(&texter));
    RecordInfoList list;
    ASSERT_EQ(reader.Scan(list, nullptr), 3);

    auto first = reader.Extract(std::move(list[0]));
    ASSERT_NE(first, nullptr);
    // The two items are the title and the DR picture; the IM field, holding only a picture that is
    // passed over, leaves nothing behind.
    ASSERT_EQ(first->ItemCount(), 2);
    EXPECT_EQ(first->Items()[0]->text, "Drawing\xA0one|"); // RTF text keeps 0xA0
    EXPECT_EQ(first->Items()[1]->name, "DR");
    EXPECT_EQ(first->Items()[1]->kind, RawRecordItem::kDib);
    EXPECT_EQ(first->Items()[1]->memory, (std::vector<unsigned char>{1, 2, 3}));
    // The count shows that the second picture was not even fetched from the texter, rather than
    // fetched and thrown away.
    EXPECT_EQ(texter.PictureReads(), 1);

    auto second = reader.Extract(std::move(list[1]));
    ASSERT_NE(second, nullptr);
    // The abstract keeps its text and its picture follows as a separate item of the same name,
    // placed before PN, so the order of the transcript is kept.
    ASSERT_EQ(second->ItemCount(), 3);
    EXPECT_EQ(second->Items()[0]->name, "AB");
    EXPECT_EQ(second->Items()[0]->text, "An abstract with its figure|");
    EXPECT_EQ(second->Items()[1]->name, "AB");
    EXPECT_EQ(second->Items()[1]->kind, RawRecordItem::kPictureBytes);
    EXPECT_EQ(second->Items()[1]->format, "JPG");
    EXPECT_EQ(second->Items()[1]->size, 4);
    EXPECT_EQ(second->Items()[2]->name, "PN");

    auto third = reader.Extract(std::move(list[2]));
    ASSERT_NE(third, nullptr);
    // The unreadable picture does not use up the record's one picture: the readable one after it
    // is still taken, as its first byte 5 shows.
    ASSERT_EQ(third->ItemCount(), 1);
    EXPECT_EQ(third->Items()[0]->name, ""); // no field before it
    EXPECT_EQ(third->Items()[0]->memory.front(), 5);
}

TEST(DialogTagReader, ImageReferencesResolveInTheTranscriptsFolderOnly)
{
    // The transcript lies in /data/run. Folders are compared by whole names, so
    // /data/running/x.gif is outside although the text starts alike, and only its bare name is
    // used. In /data/run/figs/../../x.gif the upward steps come after figs and lead out of the
    // folder, so no field results, whereas upward steps at the very start are just dropped.
    const struct {
        const char* reference;
        std::string text; // the IM field's text; no field when empty
    } cases[] = {
        {"figs\\a.gif", "/data/run/figs/a.gif"},
        {"a.gif", "/data/run/a.gif"},
        {"/data/run/figs/b.gif", "/data/run/figs/b.gif"}, // resolved by the texter already
        // Leading ".." parts are dropped: the name resolves inside the folder.
        {"..\\a.gif", "/data/run/a.gif"},
        {"..\\..\\etc\\passwd", "/data/run/etc/passwd"},
        {"/data/run/../other/x.gif", "/data/run/other/x.gif"},
        // A path of the machine that made the transcript: its bare name in the folder.
        {"/etc/passwd", "/data/run/passwd"},
        {"/data/running/x.gif", "/data/run/x.gif"},
        {"D:\\images\\a.gif", "/data/run/a.gif"},
        {"/data/run/figs/../../x.gif", ""},
        {"\\\\server\\share\\a.gif", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        ScriptedTexter texter;
        texter.Line(" 1/5/1     (Item 1 from file: 654)").Line("FN- DIALOG(R)File 654:US Pat.Full.|");
        texter.Line("TI- T|").Text("IM- ").ImageReference(c.reference).ParagraphEnd();
        DialogTAGReader reader(nullptr, "/data/run/t.rtf");
        ASSERT_TRUE(reader.SetTexter(&texter));
        RecordInfoList list;
        ASSERT_EQ(reader.Scan(list, nullptr), 1);
        auto record = reader.Extract(std::move(list[0]));
        ASSERT_NE(record, nullptr);
        // The TI field is there in each case, so a refused reference leaves one item and a
        // resolved one gives two.
        ASSERT_EQ(record->ItemCount(), c.text.empty() ? 1 : 2) << c.reference;
        if (!c.text.empty()) {
            EXPECT_EQ(record->Items()[1]->name, "IM");
            EXPECT_EQ(record->Items()[1]->text, c.text) << c.reference;
        }
    }
}

TEST_F(DialogTagReaderUi, ConfirmedStopEndsTheScanWithMinusOneKeepingTheLocators)
{
    std::string text;
    // Each record takes four lines: item line, FN, AN and an empty line. The AN value equals the
    // record's number, so an extracted record shows which one it is.
    for (int i = 1; i <= 6; ++i) {
        text += " 1/5/" + std::to_string(i) + "     (Item " + std::to_string(i) +
                " from file: 351)\r\nFN- DIALOG(R)File 351:Derwent WPI|\r\nAN- " +
                std::to_string(i) + "|\r\n\r\n";
    }
    // Each line is a text item and a paragraph end, each a step; record n closes at the
    // item line of record n + 1, line 4n + 1.
    const struct {
        int stopAtPump;
        bool confirm;
        int result;
        std::size_t kept;
    } cases[] = {
        {2 * 9 + 1, true, -1, 2}, // at the third item line: the second record was closed
        {2 * 5, true, -1, 1},
        {1, true, -1, 0},
        {2 * 9 + 1, false, 6, 6}, // No lets the scan go on
    };
    for (const auto& c : cases) {
        Transcript transcript(text);
        auto dialog = ProgressDialog();
        // The answer has to be scripted before the scan starts, because the scan itself pumps the
        // messages that trigger it.
        AnswerStopAfterPumps(c.stopAtPump, c.confirm);
        RecordInfoList list;
        EXPECT_EQ(transcript.reader.Scan(list, dialog.get()), c.result) << c.stopAtPump;
        ASSERT_EQ(list.size(), c.kept) << c.stopAtPump;
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i]->recordNumber, "1/5/" + std::to_string(i + 1));
        if (!list.empty()) {
            // A stopped scan must leave its locators usable. With two kept, the last one is record
            // 2 and its first item reads "2|".
            auto record = transcript.reader.Extract(std::move(list.back()));
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->Items()[0]->text, std::to_string(c.kept) + "|");
        }
        // The gauge may stand still but must not run backwards, whether the scan is stopped or
        // finished.
        const std::vector<int>& shown = ui->LastProgressWindow().gaugeValues;
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_LE(shown[i - 1], shown[i]);
        // Only a scan that ran to its end, here the one where the stop was not confirmed, has to
        // leave the dialog at 100.
        if (c.result != -1) {
            EXPECT_EQ(dialog->GetProgress(), 100);
        }
        ui->PumpWaitingMessages(); // uses up a scripted stop the scan never reached
    }
}

// An RTF transcript reaches the reader as text runs and paragraph ends of a texter it is
// handed; its records are those of the plain transcript.
TEST(DialogTagReader, AHandedTexterGivesTheRecordsOfThePlainTranscript)
{
    for (const auto& c : FixtureCases()) {
        std::string text = ReadFixture(c.file);
        // RTF text carries no non-breaking spaces for the plain reader to turn into blanks.
        for (char& ch : text)
            if (static_cast<unsigned char>(ch) == 0xA0)
                ch = ' ';
        ScriptedTexter texter;
        std::size_t start = 0;
        while (start < text.size()) {
            // CR LF is looked for first, and a lone LF only when no CR LF is left in the rest of
            // the text.
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos)
                end = text.find('\n', start);
            const std::size_t stop = end == std::string::npos ? text.size() : end;
            texter.Line(text.substr(start, stop - start));
            // Steps over the line end that was found: two bytes for CR LF, one for LF, none at the
            // end of the text. For "ab" CR LF "cd" the first line stops at 2 and the next starts
            // at 4; "cd" then stops at 6, the size, and the loop ends.
            start = stop + (end == std::string::npos ? 0 : (text[stop] == '\r' ? 2 : 1));
        }
        // The stream is null, so the text can come only from the texter; the path is still the
        // fixture's, to give the image references the same folders as in the plain run.
        DialogTAGReader reader(nullptr, FixturePath(c.file).c_str());
        ASSERT_TRUE(reader.SetTexter(&texter));
        ASSERT_TRUE(reader.Recognize()) << c.file;
        RecordInfoList list;
        reader.Scan(list, nullptr);
        std::vector<Record> records;
        for (auto& info : list) {
            Record record{info->database, info->recordNumber, info->copyright, {}};
            if (auto raw = reader.Extract(std::move(info)))
                for (const auto& item : raw->Items())
                    record.fields.push_back({item->name, item->kind, item->text});
            records.push_back(std::move(record));
        }
        ExpectRecords(records, c.records, std::string(c.file) + " through a handed texter");
    }
}
