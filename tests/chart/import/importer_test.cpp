// The import of search-result files into new charts, end to end: the file, the chart file the
// import wrote, and that chart opened through the chart document.
#include "importtesting.h"
#include "platform/zipbuilder.h"
#include "records/files/filehelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

namespace {

using importtest::ColumnOf;
using importtest::FileBytes;
using importtest::Fixture;
using importtest::ImportTest;
using Strings = std::vector<std::string>;

constexpr long kThinking = 1500; // milliseconds the user spends in the Import Options dialog

// A column with sub-columns is as wide as its sub-columns side by side (PI: 106, 36 and 78).
const Strings kCaplusColumns = {
    "AN|Accession Number|120|1", "DN|CA Abstract Number|120|1", "TI|Title|120|1",
    "AU|Author|120|1", "IN|Inventor|120|1", "PA|Patent Assignee|120|1",
    "CS|Corporate Source|120|0", "SO|Source|120|1", "PB|Publisher|120|0",
    "DT|Document Type|120|1", "LA|Language|120|1", "PNUM|Patent Number|120|1",
    "PDATE|Publication Date|120|1", "PI|Patent Information|218|1",
    "USPN|US Patent Number|120|0", "PRAI|Priority|211|1", "PRD|Earliest Priority Date|120|1",
    "DS|Designated States|120|0", "IC|IPC|120|0", "CC|CA Section|120|0",
    "NCL|National Class|120|0", "IPCI|IPC Initial|120|0", "IPCR|IPC Reclassified|120|0",
    "RE.CNT|Reference Count|120|0", "RE|Cited References|120|0", "ED|Entry Date|120|0", "OS|Other Sources|120|0", "AB|Abstract|120|1",
    "ST|Supplementary Terms|120|0", "IT|Index Terms|120|0", "IMG|Structure Diagram|120|0",
    "IMGNOTE|Structure Diagram Not Read|120|0", "#RNUM|Record Num.|120|1"};

const std::vector<Strings> kCaplusRows = {
    {"2004:345678", "140:357123",
     "Preparation of pyrazolylpyrimidines as kinase inhibitors for the treatment of "
     "inflammatory diseases",
     "", "Mueller, Hans\r\nRossi, Marco", "Nordpharm AG, Germany", "",
     "PCT Int. Appl., 62 pp. CODEN: PIXXD2", "", "Patent", "German", "WO 2004035123",
     "2004-04-29", "WO 2004035123\tA1\t20040429", "", "DE 2002-10248123\t20021016",
     "2002-10-16", "", "", "", "", "", "", "", "", "", "",
     "Pyrazolylpyrimidines of formula I are prepared and shown to inhibit p38 kinase.", "", "",
     "", "", "L1 1 OF 2"},
    {"2003:912345", "139:381234", "Kinase inhibitors in chronic inflammation: a review",
     "Keller, Anna\r\nBrandt, Peter", "", "", "",
     "Journal of Medicinal Chemistry (2003), 46(22), 4620-4640", "",
     "Journal; General Review", "English", "", "", "", "", "", "", "", "", "", "", "", "",
     "", "", "", "", "A review with 120 refs.", "", "", "", "", "L1 2 OF 2"},
};

// Plain and RTF-wrapped STN transcripts of the same answers give the same chart.
TEST_F(ImportTest, StnTranscriptPlainAndRtfGiveTheSameChart)
{
    for (const char* name : {"stn/caplus_tagform.txt", "rtf/stn_caplus.rtf"}) {
        SCOPED_TRACE(name);
        capture_ = importtest::ChartCapture();
        ASSERT_TRUE(Import(Fixture(name))) << MessagesText();
        EXPECT_EQ(capture_.opened, 1);
        EXPECT_EQ(capture_.chart.columns, kCaplusColumns);
        EXPECT_EQ(capture_.chart.rows, kCaplusRows);
        EXPECT_EQ(capture_.chart.recordKeys, (std::vector<int>{1, 2}));
        // The patent and the journal record are two groups of one definition: one database.
        EXPECT_EQ(capture_.document->GetDatabases().Count(), 1);
        EXPECT_STREQ(capture_.document->GetDatabase(0)->GetDBCode(), "CABS");
    }
    EXPECT_TRUE(ui_->Messages().empty()) << MessagesText();
}

TEST_F(ImportTest, DialogTagFormPatentsWithTheirFamilies)
{
    ASSERT_TRUE(Import(Fixture("dialog/tagged_indented.txt"))) << MessagesText();
    const auto& chart = capture_.chart;
    ASSERT_EQ(chart.columns.size(), 45u); // every tag of the DWPI definition: the abstract sections and the picture note included
    EXPECT_EQ(chart.columns[0], "AN|Accession Number|120|1");
    EXPECT_EQ(chart.columns[1], "TI|Title|120|1");
    EXPECT_EQ(chart.columns.back(), "#RNUM|Record Num.|120|1");
    const std::size_t pa = ColumnOf(chart, "PA");
    ASSERT_LT(pa, chart.columns.size());
    EXPECT_EQ(chart.columns[pa], "PA|Patent Assignee|120|1");
    ASSERT_EQ(chart.rows.size(), 2u);
    EXPECT_EQ(chart.rows[0][0], "16234567");
    EXPECT_EQ(chart.rows[0][1],
              "Clamp for holding panels together has two jaws and a threaded spindle with a "
              "knurled knob");
    EXPECT_EQ(chart.rows[0][pa], "ACME CORP");
    EXPECT_EQ(chart.rows[1][1], "Hinge with a spring-loaded pin");
    EXPECT_EQ(chart.rows[1].back(), "3/5/2");
}

// The pictures the record names are not beside the transcript: the record is charted without
// them and the user is told.
TEST_F(ImportTest, PicturesThatCannotBeLoadedAreLeftOutAndReported)
{
    ASSERT_TRUE(Import(Fixture("rtf/dialog_images.rtf"))) << MessagesText();
    // Every picture the record names is missing beside the transcript.
    EXPECT_EQ(lostPictures_, 6);
    ASSERT_EQ(capture_.chart.rows.size(), 1u);
    EXPECT_EQ(capture_.chart.rows[0][ColumnOf(capture_.chart, "TI")], "Hinge");
    EXPECT_EQ(capture_.chart.images, 0);
    const auto notices = ui_->Messages();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().caption, "Notice");
    EXPECT_NE(notices.back().text.find("6 picture(s) could not be loaded"), std::string::npos);
}

TEST_F(ImportTest, UnreadableRecordsAreLeftOutAndTheNoticeCountsThem)
{
    ASSERT_TRUE(Import(Fixture("endtoend/dialog_emptyrecord.txt"))) << MessagesText();
    ASSERT_EQ(capture_.chart.rows.size(), 2u);
    EXPECT_EQ(capture_.chart.rows[0][1], "Clamp with two jaws");
    EXPECT_EQ(capture_.chart.rows[1][1], "Hinge pin");
    EXPECT_EQ(capture_.chart.recordKeys, (std::vector<int>{1, 2}));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Notice");
    EXPECT_NE(ui_->Messages()[0].text.find("Out of 3 records, only 2 records will be charted."),
              std::string::npos)
        << MessagesText();
}

// Two databases: the chart names each row's database in its first column; with the groups
// file their equal fields share columns.
TEST_F(ImportTest, TwoDatabasesOfOneExportGetTheDatabaseColumn)
{
    ASSERT_TRUE(Import(Fixture("scifinder/caplus_patent_journal.txt"))) << MessagesText();
    const auto& chart = capture_.chart;
    ASSERT_FALSE(chart.columns.empty());
    EXPECT_EQ(chart.columns[0], "#DBNAME|Database|120|1");
    ASSERT_EQ(chart.rows.size(), 3u);
    EXPECT_EQ(chart.rows[0][0], "CAplus");
    EXPECT_EQ(chart.rows[1][0], "CAplus");
    EXPECT_EQ(chart.rows[2][0], "MEDLINE");
    EXPECT_EQ(chart.rows[1][3], "Pyrazole kinase inhibitors in models of arthritis");
    EXPECT_EQ(capture_.document->GetDatabases().Count(), 2);
    EXPECT_EQ(capture_.document->GetRows().GetRow(2)->GetDatabaseIndex(), 1);
}

TEST_F(ImportTest, AFileWithoutSupportedDatabaseGivesTheWarningAndNoChart)
{
    EXPECT_FALSE(Import(Fixture("questel/plain.txt")));
    EXPECT_EQ(capture_.opened, 0);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Warning");
    EXPECT_EQ(ui_->Messages()[0].text.rfind("This file of Questel data\ncontains data from a "
                                            "database not supported",
                                            0),
              0u)
        << MessagesText();
}

TEST_F(ImportTest, AFileWithoutRecordsGivesItsMessageAndNoChart)
{
    EXPECT_FALSE(Import(Fixture("dialog/untagged_only.txt")));
    EXPECT_EQ(capture_.opened, 0);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Unable to find records");
}

// A "Full" SmartSheet gives no records: the reader's advice to take the "Summary" format is
// in the message, which is the only one.
TEST_F(ImportTest, AReadersNoticeReachesTheUserWhenNoRecordsAreFound)
{
    EXPECT_FALSE(Import(Fixture("html/iddb_full.htm")));
    EXPECT_EQ(capture_.opened, 0);
    ASSERT_EQ(ui_->Messages().size(), 1u) << MessagesText();
    EXPECT_EQ(ui_->Messages()[0].caption, "Unable to find records");
    const std::string& text = ui_->Messages()[0].text;
    EXPECT_NE(text.find(" couldn't find any records in this file\nof HTMLTable data.\n\n"
                        "This is a \"Full\" IDdb SmartSheet, which cannot\n"
                        "be read by this version of Vorlin Grallix.\n\n"
                        "Select the \"Summary\" format of the SmartSheet\n"
                        "and import that version.\n\n"
                        "If you believe that the file does contain a valid set of\n"),
              std::string::npos)
        << text;
}

TEST_F(ImportTest, AZippedTranscriptImportsItsMainEntryAndLeavesNoExtractBehind)
{
    const int before = TempFilesStartingWith("GXD");
    const std::filesystem::path zip = folder_.Path() / "answers.zip";
    WriteZip(zip, {{"chart.vzd", FileBytes(Fixture("stn/caplus_tagform.txt"))},
                   {"str0001.gif", FileBytes(Fixture("stn/images/str0001.gif"))},
                   {"str0003.gif", FileBytes(Fixture("stn/images/str0003.gif"))}});
    ASSERT_TRUE(Import(zip)) << MessagesText();
    EXPECT_EQ(capture_.chart.columns, kCaplusColumns);
    EXPECT_EQ(capture_.chart.rows, kCaplusRows);
    EXPECT_EQ(TempFilesStartingWith("GXD"), before);
}

TEST_F(ImportTest, AZipWithoutMainEntryIsAnErrorOpeningTheFile)
{
    const std::filesystem::path zip = folder_.Path() / "two.zip";
    WriteZip(zip, {{"a.txt", "one"}, {"b.txt", "two"}});
    EXPECT_FALSE(Import(zip));
    EXPECT_EQ(capture_.opened, 0);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text,
              "Error opening file\n\nCould not find data to chart in the ZIP file");
}

// Stop during extraction ends the import: the builder's file and the records it held go
// with it, and no chart is opened.
TEST_F(ImportTest, StopDuringExtractionOpensNoChartAndLeavesNoFile)
{
    const int charts = TempFilesStartingWith("~");
    std::set<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(UserTempFolder()))
        before.insert(entry.path().filename().string());
    // Stop is confirmed at the pump after the first record's extraction, however many pumps
    // the scan before it took.
    std::function<void()> watch = [this, &watch] {
        const auto& windows = ui_->ProgressWindows();
        if (!windows.empty() && windows.back()->caption == "Extracting records" &&
            windows.back()->messageLine == "Extracting record 1") {
            ui_->ConfirmStopAfterPumps(1);
            return;
        }
        ui_->AtPump(1, watch);
    };
    ui_->AtPump(1, watch);
    EXPECT_FALSE(Import(Fixture("stn/caplus_tagform.txt")));
    EXPECT_EQ(capture_.opened, 0);
    EXPECT_EQ(attempted_, 1);
    std::set<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(UserTempFolder()))
        after.insert(entry.path().filename().string());
    EXPECT_EQ(after, before);
    EXPECT_EQ(TempFilesStartingWith("~"), charts);
}

// [Debug] MeasureImport: the timing report after the chart was opened.
TEST_F(ImportTest, MeasureImportShowsTheImportPerformance)
{
    WriteIni("[Debug]\nMeasureImport=1\n");
    ASSERT_TRUE(Import(Fixture("stn/caplus_tagform.txt"))) << MessagesText();
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Import Performance");
    EXPECT_NE(ui_->Messages()[0].text.find("\nNumber of records loaded: 2\n"), std::string::npos);
    EXPECT_EQ(ui_->Messages()[0].text.rfind("File scan time: ", 0), 0u);
}

// The total is the time since extraction began: the user's time in the Import Options
// dialog is not the import's.
TEST_F(ImportTest, MeasureImportCountsTheTotalFromTheExtraction)
{
    class SlowUser : public AcceptingImportChoices {
    public:
        bool ConfirmImport(const std::vector<std::string>&) override
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(kThinking));
            return true;
        }
    } slow;
    WriteIni("[Debug]\nMeasureImport=1\n");
    ASSERT_TRUE(Import(Fixture("stn/caplus_tagform.txt"), &slow)) << MessagesText();
    ASSERT_EQ(ui_->Messages().size(), 1u);
    const std::string& text = ui_->Messages()[0].text;
    const std::string label = "\nTotal import time (ms): ";
    const std::size_t at = text.find(label);
    ASSERT_NE(at, std::string::npos) << text;
    const long total = std::stol(text.substr(at + label.size()));
    EXPECT_LT(total, kThinking) << text;
}

// The scan shows its progress window, moving as the file is read, with Stop.
TEST_F(ImportTest, TheScanShowsItsProgressWithStop)
{
    ASSERT_TRUE(Import(Fixture("xml/patbase.xml"))) << MessagesText();
    ASSERT_FALSE(ui_->ProgressWindows().empty());
    const HeadlessProgressRecord& scan = *ui_->ProgressWindows().front();
    EXPECT_EQ(scan.caption, "Examining input file");
    EXPECT_EQ(scan.messageLine, "Scanning File");
    EXPECT_TRUE(scan.shown);
    EXPECT_TRUE(scan.stopShown);
    EXPECT_TRUE(scan.stopEnabled);
    EXPECT_FALSE(scan.open);
    ASSERT_FALSE(scan.gaugeValues.empty());
    EXPECT_GT(scan.gaugeValues.back(), 0);
    EXPECT_EQ(ui_->ProgressWindows().at(1)->caption, "Extracting records");
}

// Stop confirmed during the scan ends the import: no chart, no message.
TEST_F(ImportTest, StopDuringTheScanOpensNoChart)
{
    ui_->ConfirmStopAfterPumps(2);
    EXPECT_FALSE(Import(Fixture("xml/patbase.xml")));
    EXPECT_EQ(capture_.opened, 0);
    ASSERT_EQ(ui_->ProgressWindows().size(), 1u);
    EXPECT_EQ(ui_->ProgressWindows().front()->caption, "Examining input file");
    EXPECT_FALSE(ui_->ProgressWindows().front()->open);
    for (const HeadlessMessage& message : ui_->Messages())
        EXPECT_NE(message.caption, "Unable to find records") << MessagesText();
}

// A chart that cannot be opened leaves no working copy behind.
TEST_F(ImportTest, AChartThatCannotBeOpenedLeavesNoFileBehind)
{
    class Refusing : public NewChartOpener {
    public:
        bool OpenNewChart(const std::filesystem::path& path) override
        {
            offered = path;
            return false;
        }
        std::filesystem::path offered;
    } refusing;
    AcceptingImportChoices accept;
    const int before = TempFilesStartingWith("GXP");
    Importer importer(*index_, refusing, accept);
    EXPECT_FALSE(importer.ImportMain(Fixture("stn/caplus_tagform.txt")));
    ASSERT_FALSE(refusing.offered.empty());
    EXPECT_FALSE(std::filesystem::exists(refusing.offered));
    EXPECT_EQ(TempFilesStartingWith("GXP"), before);
}

TEST_F(ImportTest, OptionsCancelledOpensNoChart)
{
    class Cancel : public AcceptingImportChoices {
    public:
        bool ConfirmImport(const std::vector<std::string>& lines) override
        {
            shown = lines;
            return false;
        }
        Strings shown;
    } cancel;
    EXPECT_FALSE(Import(Fixture("stn/caplus_tagform.txt"), &cancel));
    EXPECT_EQ(cancel.shown, (Strings{"1 record: CAplus", "1 record: CAplus"}));
    EXPECT_EQ(capture_.opened, 0);
}

} // namespace
