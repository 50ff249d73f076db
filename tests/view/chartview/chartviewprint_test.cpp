/*
 * Runs the chart view's print, preview and page setup commands against a scripted seam and checks
 * which jobs, pages, dialogs and messages come out. A test adds its rows first, opens the view,
 * scripts what the user does in the dialog and then gives the command or sends a print request
 * through the document. The seam records each print job with its pages and holds the printer setup
 * that successive jobs share. Record jobs are judged by the titles found on their pages, so the
 * row titles in a test have to be distinct.
 */
#include "chart/document/printrequest.h"
#include "chart/page/pgdata.h"
#include "chart/sections/documentsection.h"
#include "export/print/recordchartfixture.h"
#include "fixedmeasurer.h"
#include "scriptedprintseam.h"
#include "view/chartview/chartview.h"
#include "view/chartview/headlesschartviewhost.h"
#include "view/grid/gridlayout.h"

#include <memory>
#include <stdexcept>

namespace {

class ChartViewPrintTest : public RecordChartTest {
protected:
    // The view refers to the host and to the document, so it goes first, then the host, and only
    // then may the base class take down the chart. This also ends the view before seam_, whose
    // address some tests hand to it.
    void TearDown() override
    {
        view_.reset();
        host_.reset();
        RecordChartTest::TearDown();
    }

    // The chart (in landscape, as a chart usually prints) in a headless view.
    ChartView& OpenView()
    {
        // The orientation has to be set before the chart is opened. The rows must be there as
        // well, because the host gets its row and column counts here once.
        chart_->page.orientation = PgData::kLandscape;
        ChartDoc& doc = Open();
        host_ = std::make_unique<HeadlessChartViewHost>(measurer_, doc.GetRows().Count(), doc.GetColumns().Count());
        view_ = std::make_unique<ChartView>(doc, *host_);
        view_->SetupWindow();
        return *view_;
    }

    // A Print dialog at which the user chooses options and prints.
    void Choose(std::function<void(PrintOptions&)> choice)
    {
        // The script stays in place for later commands until a test replaces it. Returning true
        // stands for OK, and false for Cancel.
        seam_.dialog = [choice = std::move(choice)](PrintOptions& options, int&) {
            choice(options);
            return true;
        };
    }

    // The user at the Print dialog unchecks Chart and prints records only.
    void ChooseRecordsOnly(int mode, int from = 1, int to = PrintOptions::kLastRecord, int style = 0)
    {
        // The values are captured by copy because the script runs later, when the command opens
        // the dialog. Style 0 is "Full" and 1 is "Image only", as listed in the dialog.
        Choose([=](PrintOptions& o) {
            o.chart = false;
            o.recordMode = mode;
            o.from = from;
            o.to = to;
            o.style = style;
        });
    }

    // The empty request stands for the Print command itself, which starts from the options the
    // view remembers.
    void PrintCommand() { view_->PrintChartAndRecords(PrintRequest{}, seam_); }

    // The titles of the records printed (one per record), from the "Title" text on each
    // record's first page.
    std::vector<std::string> PrintedRecordTitles(const ScriptedPrintSeam::PrintCall& call)
    {
        // A record can take several pages; only the one ending in "Page 1" is looked at, so each
        // record counts once. Titles come in the order of printing, which lets the tests check the
        // order too.
        std::vector<std::string> titles;
        for (const PrintedPage& page : call.pages)
            if (page.All().endsWith("Page 1"))
                for (int r = 0; r < doc_->GetRows().Count(); ++r) {
                    // A row may have no title, and a null pointer must not reach the text search.
                    const char* title = RowAt(r)->GetTitle();
                    if (title && page.Has(QString::fromLatin1(title)))
                        titles.emplace_back(title);
                }
        return titles;
    }

    // Seven rows: row 1 has no record (-1) and row 3 is hidden. That leaves six visible rows, and
    // five of them have a record to print. The numbers in the tests below rest on this.
    void Pumps() // the rows of most tests
    {
        AddRow({"Rotary pump", 10});
        AddRow({"User row", -1});
        AddRow({"Gear pump", 10});
        AddRow({"Hidden pump", 10, true});
        AddRow({"Screw pump", 10});
        AddRow({"Vane pump", 10});
        AddRow({"Piston pump", 10});
    }

    FixedMeasurer measurer_;
    std::unique_ptr<HeadlessChartViewHost> host_;
    std::unique_ptr<ChartView> view_;
    ScriptedPrintSeam seam_;
};

TEST_F(ChartViewPrintTest, NeitherChartNorRecordsPrintsNothingAndSaysNothing)
{
    Pumps();
    OpenView();
    // The dialog is confirmed with both parts switched off. That is a valid choice, so neither a
    // print job nor a message may follow.
    ChooseRecordsOnly(PrintOptions::kNoRecords);
    PrintCommand();
    EXPECT_EQ(seam_.printDialogs, 1);
    EXPECT_TRUE(seam_.prints.empty());
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(ChartViewPrintTest, TheCommandStartsFromTheRememberedOptionsAndKeepsTheChoice)
{
    Pumps();
    ChartView& view = OpenView();
    EXPECT_EQ(view.RememberedPrintOptions(), PrintOptions{});
    ChooseRecordsOnly(PrintOptions::kAllRecords);
    PrintCommand();
    // shownOptions is what the dialog opened with, before the script changed it. The first time
    // these are the defaults, and the second time the choice made in the first.
    EXPECT_EQ(seam_.shownOptions, PrintOptions{});
    EXPECT_EQ(seam_.shownStyles, "Full");
    seam_.dialog = nullptr; // the user prints what the dialog shows
    PrintCommand();
    EXPECT_FALSE(seam_.shownOptions.chart);
    EXPECT_EQ(seam_.shownOptions.recordMode, PrintOptions::kAllRecords);
    // Cancel prints nothing and leaves the remembered options.
    seam_.dialog = [](PrintOptions& o, int&) {
        o.recordMode = PrintOptions::kCurrentRecord;
        return false;
    };
    // The script changes the record mode before it cancels, so the last check proves that a
    // cancelled dialog's changes are thrown away.
    const std::size_t printed = seam_.prints.size();
    PrintCommand();
    EXPECT_EQ(seam_.prints.size(), printed);
    EXPECT_EQ(view.RememberedPrintOptions().recordMode, PrintOptions::kAllRecords);
}

TEST_F(ChartViewPrintTest, ChartAndRecordsAskForThePrinterOnceAndShareIt)
{
    Pumps();
    OpenView();
    Choose([](PrintOptions& o) {
        o.chart = true;
        o.recordMode = PrintOptions::kAllRecords;
    });
    PrintCommand();
    // The chart and the records are two jobs in this order. Only the first asks for the printer;
    // the second takes over the chosen device but prints in portrait, whatever the chart's
    // orientation.
    ASSERT_EQ(seam_.prints.size(), 2u);
    const auto& chart = seam_.prints[0];
    const auto& records = seam_.prints[1];
    EXPECT_EQ(chart.title, "chart.chp");
    EXPECT_TRUE(chart.prompt);
    EXPECT_EQ(chart.setup.orientation, PrintSetupData::kLandscape);
    EXPECT_EQ(records.title, "Records");
    EXPECT_FALSE(records.prompt);
    EXPECT_EQ(records.setup.deviceName, "Chosen printer");
    EXPECT_EQ(records.setup.orientation, PrintSetupData::kPortrait);
    // Afterwards the setup has the chart's orientation again.
    EXPECT_EQ(seam_.setup.orientation, PrintSetupData::kLandscape);
    // The setup outlives the command and is used again, so its flags have to be left as the next
    // print needs them.
    EXPECT_TRUE(seam_.setup.Has(PrintSetupData::kReturnDC));
    EXPECT_FALSE(seam_.setup.Has(PrintSetupData::kPrintSetup));
    EXPECT_EQ(PrintedRecordTitles(records),
              (std::vector<std::string>{"Rotary pump", "Gear pump", "Screw pump", "Vane pump", "Piston pump"}));
}

TEST_F(ChartViewPrintTest, RecordsAloneAskForThePrinter)
{
    Pumps();
    OpenView();
    ChooseRecordsOnly(PrintOptions::kAllRecords);
    PrintCommand();
    ASSERT_EQ(seam_.prints.size(), 1u);
    // Without a chart job before it, the record job has to ask for the printer itself. The chart's
    // landscape is put back afterwards, as in the joint print.
    EXPECT_TRUE(seam_.prints[0].prompt);
    EXPECT_EQ(seam_.setup.orientation, PrintSetupData::kLandscape);
}

TEST_F(ChartViewPrintTest, ACancelledChartPrintsNoRecords)
{
    Pumps();
    OpenView();
    // Only the record mode is set here; the chart is printed because the default options include
    // it.
    Choose([](PrintOptions& o) { o.recordMode = PrintOptions::kAllRecords; });
    // A false result from the chart job means that the user cancelled. The records would have
    // printed without asking again, so they have to be dropped with it.
    seam_.printResult = false;
    PrintCommand();
    ASSERT_EQ(seam_.prints.size(), 1u);
    EXPECT_EQ(seam_.prints[0].title, "chart.chp");
}

TEST_F(ChartViewPrintTest, FirstToLastPrintsEveryVisibleRowWithARecord)
{
    Pumps();
    OpenView();
    // The open range has to give the same five records as printing all of them: the hidden row and
    // the user-added row are passed over.
    ChooseRecordsOnly(PrintOptions::kRecordRange, 1, PrintOptions::kLastRecord); // "first" to "last"
    PrintCommand();
    ASSERT_EQ(seam_.prints.size(), 1u);
    EXPECT_EQ(PrintedRecordTitles(seam_.prints[0]),
              (std::vector<std::string>{"Rotary pump", "Gear pump", "Screw pump", "Vane pump", "Piston pump"}));
}

TEST_F(ChartViewPrintTest, ARangeCountsOnlyVisibleRowsWithRecords)
{
    Pumps();
    OpenView();
    // The printable records are Rotary, Gear, Screw, Vane and Piston, so 3 to 5 starts at Screw.
    // Counting all visible rows would have started at Gear.
    ChooseRecordsOnly(PrintOptions::kRecordRange, 3, 5);
    PrintCommand();
    ASSERT_EQ(seam_.prints.size(), 1u);
    const auto& call = seam_.prints[0];
    EXPECT_EQ(PrintedRecordTitles(call), (std::vector<std::string>{"Screw pump", "Vane pump", "Piston pump"}));
    // The record line still numbers the rows as the chart shows them.
    ASSERT_EQ(call.pages.size(), 3u);
    // Screw pump is third among the records but fourth among the visible rows, since the
    // user-added row counts here and the hidden one does not. For the same reason the total is 6,
    // not 5 or 7.
    EXPECT_TRUE(call.pages[0].Has("Record 4 of 6"));
    EXPECT_TRUE(call.pages[2].Has("Record 6 of 6"));
}

TEST_F(ChartViewPrintTest, TheCurrentRecordOfAUserAddedRowIsNotPrinted)
{
    Pumps();
    OpenView();
    ChooseRecordsOnly(PrintOptions::kCurrentRecord);
    // The current record is that of the grid's current cell, so the cell has to be set before the
    // command.
    host_->GoToGridCell(1, 0); // "User row"
    PrintCommand();
    EXPECT_TRUE(seam_.prints.empty());
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "No record printed");
    EXPECT_EQ(ui_->Messages()[0].text,
              "The currently selected row was user-added\nand doesn't have an associated record.\n\n"
              "No records will be printed.");
    // The orientation must be right even when the command ends early with a message.
    EXPECT_EQ(seam_.setup.orientation, PrintSetupData::kLandscape);

    host_->GoToGridCell(2, 0); // "Gear pump"
    PrintCommand();
    ASSERT_EQ(seam_.prints.size(), 1u);
    EXPECT_EQ(PrintedRecordTitles(seam_.prints[0]), (std::vector<std::string>{"Gear pump"}));
}

TEST_F(ChartViewPrintTest, ARangeOfUserAddedRowsSaysNoRecordsPrinted)
{
    AddRow({"User row", -1});
    AddRow({"Another user row", -1});
    OpenView();
    // When no row in the whole selection has a record, the message uses the plural wording; the
    // single current row has its own.
    ChooseRecordsOnly(PrintOptions::kAllRecords);
    PrintCommand();
    EXPECT_TRUE(seam_.prints.empty());
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "No records printed");
    EXPECT_EQ(ui_->Messages()[0].text,
              "All of the selected records are user-added,\nand don't have associated records.\n\n"
              "No records will be printed.");
}

TEST_F(ChartViewPrintTest, TheRecordsWindowPrintsItsRowAlone)
{
    Pumps();
    OpenView();
    seam_.dialog = [](PrintOptions&, int&) { return true; };
    // Row 4 is the Screw pump. The request names its row, so no current cell is set in the grid.
    const PrintRequest request{RowAt(4), PrintRequestKind::kCurrentRecord};
    doc_->NotifyViews(kEventPrint, PrintRequestValue(request)); // a view without printer
    view_->SetPrintSeam(&seam_);
    doc_->NotifyViews(kEventPrint, 0); // no request
    // Neither call above may open the dialog: the first came before the view had a seam to print
    // with, and the second carried no request.
    EXPECT_EQ(seam_.printDialogs, 0);
    doc_->NotifyViews(kEventPrint, PrintRequestValue(request));
    EXPECT_EQ(seam_.printDialogs, 1);
    // The request presets the dialog to this one record without the chart, although the remembered
    // options are still the defaults.
    EXPECT_FALSE(seam_.shownOptions.chart);
    EXPECT_EQ(seam_.shownOptions.recordMode, PrintOptions::kCurrentRecord);
    ASSERT_EQ(seam_.prints.size(), 1u);
    EXPECT_TRUE(seam_.prints[0].prompt);
    EXPECT_EQ(PrintedRecordTitles(seam_.prints[0]), (std::vector<std::string>{"Screw pump"}));
    // The request does not change what the Print command starts from.
    EXPECT_EQ(view_->RememberedPrintOptions(), PrintOptions{});
}

// The window that asked never sees a failure of the printing.
TEST_F(ChartViewPrintTest, AFailedPrintRequestIsReportedByTheChartView)
{
    Pumps();
    OpenView();
    // The return type must be spelled out: a lambda that only throws would return void and could
    // not be stored as a dialog script that returns bool.
    seam_.dialog = [](PrintOptions&, int&) -> bool { throw std::runtime_error("the printer needs the application object"); };
    view_->SetPrintSeam(&seam_);
    const PrintRequest request{RowAt(0), PrintRequestKind::kCurrentRecord};
    // The request reaches the view through the document's notification, so an exception let
    // through would end up in the window that sent it. The view catches it and shows its text.
    EXPECT_NO_THROW(doc_->NotifyViews(kEventPrint, PrintRequestValue(request)));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Grallix");
    EXPECT_EQ(ui_->Messages()[0].text, "the printer needs the application object");
}

TEST_F(ChartViewPrintTest, ThePictureBrowserPrintsInTheImageOnlyLayout)
{
    AddRow({"Rotary pump", 10, false, 1, true});
    AddRow({"Gear pump", 10});
    OpenView();
    const PrintRequest request{RowAt(0), PrintRequestKind::kImageOnly};
    view_->SetPrintSeam(&seam_);
    doc_->NotifyViews(kEventPrint, PrintRequestValue(request));
    // The request for the image layout opens the dialog with the second style, index 1, already
    // selected.
    EXPECT_EQ(seam_.shownStyles, "Full\nImage only");
    EXPECT_EQ(seam_.shownOptions.style, 1);
    ASSERT_EQ(seam_.prints.size(), 1u);
    ASSERT_EQ(seam_.prints[0].pages.size(), 1u);
    EXPECT_TRUE(seam_.prints[0].pages[0].Has("Rotary pump"));
    EXPECT_FALSE(seam_.prints[0].pages[0].Has("w0x1")); // no abstract in that layout
}

TEST_F(ChartViewPrintTest, ImageOnlyAllSkipsRowsWithoutARowImage)
{
    AddRow({"Rotary pump", 10, false, 1, true});
    AddRow({"Gear pump", 10});
    AddRow({"Screw pump", 10, false, 1});
    OpenView();
    // Gear pump has a record but no row image, so in this style it is skipped and two of the three
    // records print. Unlike a user-added row, it causes no message.
    ChooseRecordsOnly(PrintOptions::kAllRecords, 1, PrintOptions::kLastRecord, 1); // "Image only"
    PrintCommand();
    ASSERT_EQ(seam_.prints.size(), 1u);
    EXPECT_EQ(PrintedRecordTitles(seam_.prints[0]), (std::vector<std::string>{"Rotary pump", "Screw pump"}));
}

TEST_F(ChartViewPrintTest, WithoutADefaultPrinterThePrinterDialogRunsInstead)
{
    Pumps();
    OpenView();
    // This value stands for a missing default printer. Each of the three commands must then open
    // the printer dialog in place of its own, which makes 3 printer dialogs and none of the
    // others.
    seam_.setup.error = 1;
    PrintCommand();
    view_->PrintPreview(seam_);
    view_->PageSetup(seam_);
    EXPECT_EQ(seam_.printerDialogs, 3);
    EXPECT_EQ(seam_.printDialogs, 0);
    EXPECT_EQ(seam_.previews, 0);
    EXPECT_EQ(seam_.pageSetups, 0);
}

TEST_F(ChartViewPrintTest, PageSetupWritesTheChartOnOk)
{
    Pumps();
    OpenView();
    // Cancel comes first, while the document is still unchanged, so the dirty flag can show that
    // only OK writes.
    seam_.pageSetup = [](PgData&) { return false; };
    view_->PageSetup(seam_);
    EXPECT_FALSE(doc_->IsDirty());
    seam_.pageSetup = [](PgData& page) {
        page.scalePercent = 55;
        return true;
    };
    view_->PageSetup(seam_);
    EXPECT_EQ(seam_.pageSetups, 2);
    EXPECT_TRUE(doc_->IsDirty());
    // The working copy holds the new page setup.
    const std::unique_ptr<PgData> stored = ReadPageSetup(*doc_->GetChartFile());
    // The page setup is read back through a pointer that may be null, so this check has to stop
    // the test before the next line uses it.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->scalePercent, 55);
}

TEST_F(ChartViewPrintTest, APrinterErrorStopsPageSetup)
{
    Pumps();
    OpenView();
    // Other than the missing default printer, this error is not answered with the printer dialog.
    // The user gets a message with the number, and the page setup dialog does not open.
    seam_.setup.error = -3;
    view_->PageSetup(seam_);
    EXPECT_EQ(seam_.pageSetups, 0);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Cannot initialize Page Setup dialog");
    EXPECT_EQ(ui_->Messages()[0].text, "TPrinter error #-3");
}

TEST_F(ChartViewPrintTest, PreviewTakesThePageSetupAndNumbersTheRows)
{
    Pumps();
    OpenView();
    // The numbers are wiped first, so that those seen during the preview can only come from the
    // preview command.
    for (int r = 0; r < doc_->GetRows().Count(); ++r)
        RowAt(r)->SetDisplayNumber(0);
    // The check runs while the preview is open, as the pages need the numbers by then. Row 6 is
    // the seventh row, but the hidden row 3 is not counted, so its number is 6.
    seam_.preview = [this] {
        EXPECT_EQ(RowAt(6)->GetDisplayNumber(), 6);
    };
    view_->PrintPreview(seam_);
    EXPECT_EQ(seam_.previews, 1);
    EXPECT_EQ(seam_.previewSetup.orientation, PrintSetupData::kLandscape);
    // A failing preview shows a fixed text in place of the exception's own, unlike a failed print
    // request, and the exception does not leave the command.
    seam_.preview = [] { throw std::runtime_error("no device"); };
    view_->PrintPreview(seam_);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Grallix");
    EXPECT_EQ(ui_->Messages()[0].text, "GDI Failure");
}

} // namespace
