/*
 * Checks how a GxPrinter turns its setup data, the answer of a dialog and the chosen output into
 * pages. Pages go either to a recording target, put in through a factory so that passes and setups
 * can be inspected, or into real PDF files whose pages are counted. A scripted dialog edits the
 * setup in place of a user, except in one test that operates Qt's own dialog. Later tests use the
 * printer held by the application, which OfApplication makes on first use and ReReadPrinter
 * compares with the system's default, and the bracket of BeginCommand and EndCommand that gathers
 * several printouts in one file.
 */
#include "export/ui/gxprinter.h"

#include "export/print/recordingtarget.h"
#include "export/ui/qprintertarget.h"
#include "export/ui/qtprinterdialogs.h"
#include "pdfpages.h"
#include "printuitest.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <regex>

namespace {

class GxPrinterTest : public PrintUiTest {
protected:
    // A printer whose pages go to a recording target and whose dialog runs the script.
    std::unique_ptr<GxPrinter> RecordingPrinter(std::unique_ptr<ScriptedPrinterDialogs> dialogs = nullptr)
    {
        auto printer = std::make_unique<GxPrinter>(SomePrinter());
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. From
        // then on the printer owns the script, so dialogs_ is good as long as the printer is.
        dialogs_ = dialogs ? dialogs.get() : nullptr;
        printer->SetDialogs(std::move(dialogs));
        // The factory writes into the fixture through this, so the printer must not print after
        // the fixture is gone; the tests keep it as a local.
        printer->SetTargetFactory([this](const PrintSetupData& setup) {
            // One entry for each target made: an empty list shows that printing never got as far
            // as asking for one.
            made_.push_back(setup);
            auto target = std::make_unique<RecordingTarget>();
            target_ = target.get();
            return std::unique_ptr<PrintTarget>(std::move(target));
        });
        return printer;
    }
    // Pages in a PDF file Qt wrote.
    static int PdfPages(const std::string& bytes)
    {
        // The [^s] keeps the nodes of type Pages, which group the pages of a PDF, from being
        // counted as pages themselves.
        const std::regex page("/Type\\s*/Page[^s]");
        return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                                              std::sregex_iterator()));
    }

    ScriptedPrinterDialogs* dialogs_ = nullptr;
    RecordingTarget* target_ = nullptr; // lives while the printer prints
    std::vector<PrintSetupData> made_;
};

TEST_F(GxPrinterTest, ThreeCopiesFromTheDialogPrintThreeDocumentPasses)
{
    std::vector<RecordingTarget::Pass> passes;
    auto printer = RecordingPrinter(std::make_unique<ScriptedPrinterDialogs>([](PrintSetupData& setup) {
        setup.copies = 3;
    }));
    NotingPrintout printout(2, {1, 2, 0, 0});
    // The target is gone once Print returns, so its passes are copied at each page; the copy taken
    // at the last page is the one checked.
    printout.onPage = [&](int) { passes = target_->passes; };
    EXPECT_TRUE(printer->Print(nullptr, printout, true));
    EXPECT_EQ(dialogs_->runs, 1);
    EXPECT_FALSE(dialogs_->lastSetupOnly);
    // A print asks the dialog for a device and does not run it as a setup; the setup test further
    // down expects the opposite flag.
    EXPECT_TRUE(dialogs_->flagsSeen & PrintSetupData::kReturnDC);
    EXPECT_FALSE(dialogs_->flagsSeen & PrintSetupData::kPrintSetup);
    // Copies repeat the whole document, so the order is 1, 2, 1, 2 and not 1, 1, 2, 2.
    EXPECT_EQ(printout.printed, (std::vector<int> {1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(passes.size(), 3u);
}

TEST_F(GxPrinterTest, ACancelledPrintDialogPrintsNothing)
{
    // The null script changes nothing in the setup, and false makes the dialog answer Cancel.
    auto printer = RecordingPrinter(std::make_unique<ScriptedPrinterDialogs>(nullptr, false));
    NotingPrintout printout(2, {1, 2, 0, 0});
    EXPECT_FALSE(printer->Print(nullptr, printout, true));
    EXPECT_TRUE(printout.printed.empty());
    EXPECT_TRUE(made_.empty());
}

TEST_F(GxPrinterTest, WithoutTheDialogOneCopyOfTheSetupsPagesIsPrinted)
{
    auto printer = RecordingPrinter();
    // These stand for choices left from an earlier print: four copies of page 2. Without the
    // dialog neither applies, and the copies are set back to 1 in the setup itself, not just
    // passed over.
    printer->SetupData().copies = 4;
    printer->SetupData().fromPage = 2;
    printer->SetupData().toPage = 2;
    printer->SetupData().flags |= PrintSetupData::kPageNums;
    NotingPrintout printout(3, {1, 3, 0, 0});
    EXPECT_TRUE(printer->Print(nullptr, printout, false));
    EXPECT_EQ(printer->SetupData().copies, 1);
    // The page numbers count only when the user chose them in the dialog.
    EXPECT_EQ(printout.printed, (std::vector<int> {1, 2, 3}));
}

TEST_F(GxPrinterTest, ThePageRangeChosenInTheDialogIsPrinted)
{
    auto printer = RecordingPrinter(std::make_unique<ScriptedPrinterDialogs>([](PrintSetupData& setup) {
        // The flag is what makes the two page numbers count. Both ends belong to the range, so 2
        // to 3 prints two of the five pages.
        setup.flags |= PrintSetupData::kPageNums;
        setup.fromPage = 2;
        setup.toPage = 3;
    }));
    NotingPrintout printout(5, {1, 5, 0, 0});
    EXPECT_TRUE(printer->Print(nullptr, printout, true));
    EXPECT_EQ(printout.printed, (std::vector<int> {2, 3}));
}

TEST_F(GxPrinterTest, PrintToFileWithoutTheDialogWritesThePdfFile)
{
    // No system printer is present, which must not matter when the output is a file.
    GxPrinter printer(SystemPrinter {});
    const std::string path = folder_.File("out.pdf");
    printer.SetupData().flags |= PrintSetupData::kPrintToFile;
    printer.SetupData().outputFile = path;
    // Made by hand just to look at its type and its output format; Print makes its own target
    // later.
    auto target = printer.MakeTarget();
    ASSERT_NE(dynamic_cast<QPrinterTarget*>(target.get()), nullptr);
    EXPECT_EQ(static_cast<QPrinterTarget&>(*target).Device().outputFormat(), QPrinter::PdfFormat);
    // Released before printing, since this target was set up for the same file that Print is about
    // to write.
    target.reset();
    NotingPrintout printout(3, {1, 3, 0, 0});
    EXPECT_TRUE(printer.Print(nullptr, printout, false));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(0, 4), "%PDF");
    EXPECT_EQ(PdfPages(bytes), 3);
}

TEST_F(GxPrinterTest, CopiesIntoOneFileFollowEachOther)
{
    const std::string path = folder_.File("copies.pdf");
    GxPrinter printer(SystemPrinter {});
    printer.SetDialogs(std::make_unique<ScriptedPrinterDialogs>([&](PrintSetupData& setup) {
        setup.copies = 2;
        setup.flags |= PrintSetupData::kPrintToFile;
        setup.outputFile = path;
    }));
    NotingPrintout printout(2, {1, 2, 0, 0});
    EXPECT_TRUE(printer.Print(nullptr, printout, true));
    // Two copies of two pages make four: the second copy goes on in the file instead of replacing
    // the first.
    EXPECT_EQ(PdfPages(ReadFileBytes(path)), 4);
}

TEST_F(GxPrinterTest, PrintToFileWithoutANameAsksForOne)
{
    const std::string path = folder_.File("asked.pdf");
    GxPrinter printer(SystemPrinter {});
    // The file port as output name is enough to call for a file, without the print-to-file flag.
    // As outputFile is empty, Print has to ask for the name.
    printer.SetupData().outputName = PrintSetupData::kFilePort;
    ui_->AnswerNextFileDialog({true, path, false});
    NotingPrintout printout(1, {1, 1, 0, 0});
    EXPECT_TRUE(printer.Print(nullptr, printout, false));
    ASSERT_EQ(ui_->FileDialogs().size(), 1u);
    EXPECT_EQ(ui_->FileDialogs()[0].kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(ReadFileBytes(path).substr(0, 4), "%PDF");

    // Cancelled: nothing is printed.
    printer.SetupData().outputFile.clear();
    // With outputFile cleared Print must ask again, and this time no answer is queued, which
    // counts as Cancel.
    NotingPrintout again(1, {1, 1, 0, 0});
    EXPECT_FALSE(printer.Print(nullptr, again, false));
    EXPECT_TRUE(again.printed.empty());
}

TEST_F(GxPrinterTest, TheParentIsDisabledWhileThePagesPrint)
{
    QWidget parent;
    auto printer = RecordingPrinter();
    NotingPrintout printout(1, {1, 1, 0, 0});
    // Starts as true so that the test also fails if no page is ever printed.
    bool enabledWhilePrinting = true;
    // The state has to be read while a page prints, because the parent is enabled again by the
    // time Print returns.
    printout.onPage = [&](int) { enabledWhilePrinting = parent.isEnabled(); };
    EXPECT_TRUE(printer->Print(&parent, printout, false));
    EXPECT_FALSE(enabledWhilePrinting);
    EXPECT_TRUE(parent.isEnabled());
}

TEST_F(GxPrinterTest, SetupRunsTheDialogAsSetupAndKeepsTheChoice)
{
    auto printer = RecordingPrinter(std::make_unique<ScriptedPrinterDialogs>([](PrintSetupData& setup) {
        setup.deviceName = "Basement";
        setup.orientation = PrintSetupData::kLandscape;
    }));
    printer->Setup(nullptr);
    EXPECT_TRUE(dialogs_->lastSetupOnly);
    // The setup flag is there while the dialog runs and gone afterwards. If it stayed, the next
    // print would open its dialog as a setup.
    EXPECT_TRUE(dialogs_->flagsSeen & PrintSetupData::kPrintSetup);
    EXPECT_FALSE(printer->SetupData().Has(PrintSetupData::kPrintSetup));
    EXPECT_EQ(printer->SetupData().deviceName, "Basement");
    EXPECT_EQ(printer->SetupData().orientation, PrintSetupData::kLandscape);
}

TEST_F(GxPrinterTest, ThePageSetupDialogsChoiceReachesTheSetup)
{
    GxPrinter printer(SomePrinter());
    // 65535 has all 16 bits set, which is -1 when read as a signed 16-bit number, and it is kept
    // as -1. An ordinary code such as 9 is kept unchanged.
    printer.ApplyPageSetup(PrintSetupData::kLandscape, 65535);
    EXPECT_EQ(printer.SetupData().orientation, PrintSetupData::kLandscape);
    EXPECT_EQ(printer.SetupData().paperSize, -1);
    printer.ApplyPageSetup(PrintSetupData::kPortrait, 9);
    EXPECT_EQ(printer.SetupData().paperSize, 9);
    EXPECT_FALSE(printer.PaperSizes().empty());
}

TEST_F(GxPrinterTest, TheSetupPrinterTakesOrientationAndPaper)
{
    PrintSetupData setup;
    setup.orientation = PrintSetupData::kLandscape;
    setup.paperSize = 9;
    QPrinter printer;
    ApplySetupToPrinter(setup, printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(PaperCodeOfPageSize(QPageSize(QPageSize::Letter)), 1);
    // A code without a page size gives an empty optional, so callers have to check before using
    // the result.
    EXPECT_FALSE(PageSizeOfPaperCode(999).has_value());
}

TEST_F(GxPrinterTest, TheApplicationsPrinterIsMadeOnceAndKept)
{
    GxPrinter& first = GxPrinter::OfApplication();
    EXPECT_EQ(app_->Printer(), &first);
    EXPECT_EQ(&GxPrinter::OfApplication(), &first);
    // Compares answers with each other and expects neither yes nor no, so the test holds on
    // machines with and without a printer.
    EXPECT_EQ(GxPrinter::HasDefaultPrinter(), first.SetupData().error == 0);
    EXPECT_EQ(GxPrinter::HasDefaultPrinter(), GxPrinter::DefaultSystemPrinter().present);
}

TEST_F(GxPrinterTest, NoSystemPrinterIsReportedAsAnError)
{
    // Replaces the application's printer; HasDefaultPrinter answers from the one now held, which
    // is why the same call gives false and then true.
    app_->SetPrinter(std::make_unique<GxPrinter>(SystemPrinter {}));
    EXPECT_FALSE(GxPrinter::HasDefaultPrinter());
    app_->SetPrinter(std::make_unique<GxPrinter>(SomePrinter()));
    EXPECT_TRUE(GxPrinter::HasDefaultPrinter());
}

TEST_F(GxPrinterTest, ReReadingKeepsThePrinterUntilTheDefaultPrinterChanges)
{
    struct Case {
        const char* what;
        SystemPrinter then;
        SystemPrinter now;
        bool kept;
    };
    // The middle cases each change one part of the system printer: device, driver, port or its
    // presence. In the last there is none before or after, and the setup is still made anew
    // because its error stands; a test below shows that it is kept once the error is cleared.
    const Case cases[] = {
        {"same printer", SomePrinter(), SomePrinter(), true},
        {"another device", SomePrinter(), SomePrinter("Basement"), false},
        {"another driver", SomePrinter(), {true, "Office", "Inkjet 20", "lp0"}, false},
        {"another port", SomePrinter(), {true, "Office", "Laser 4000", "lp1"}, false},
        {"printer gone", SomePrinter(), {}, false},
        {"still none", {}, {}, false},
    };
    for (const Case& c : cases) {
        app_->SetPrinter(std::make_unique<GxPrinter>(c.then));
        // Taken before the re-read and used after it: the setup may be replaced, but the object
        // must stay where it is, since other code can hold this reference.
        GxPrinter& printer = GxPrinter::OfApplication();
        printer.SetupData().copies = 7; // a trace of the old setup
        printer.SetupData().deviceName = c.then.deviceName;
        GxPrinter::ReReadPrinter(c.now);
        EXPECT_EQ(&GxPrinter::OfApplication(), &printer) << c.what; // the object stays
        // A setup made anew does not carry the 7, so finding it there tells that the old setup was
        // kept.
        EXPECT_EQ(printer.SetupData().copies == 7, c.kept) << c.what;
        EXPECT_EQ(printer.SetupData().deviceName, c.now.present ? c.now.deviceName : "") << c.what;
        EXPECT_EQ(printer.SetupData().error == 0, c.now.present) << c.what;
    }
}

TEST_F(GxPrinterTest, TheUsersChoiceOfPrinterOutlastsAReRead)
{
    app_->SetPrinter(std::make_unique<GxPrinter>(SomePrinter()));
    // A choice made in the setup, not a change of the system printer. The re-read compares the
    // system's printer then and now, finds them equal and leaves "Basement" alone.
    GxPrinter::OfApplication().SetupData().deviceName = "Basement";
    GxPrinter::ReReadPrinter(SomePrinter());
    EXPECT_EQ(GxPrinter::OfApplication().SetupData().deviceName, "Basement");
}

// A desktop without printers: the PDF file chosen in the setup dialog lasts while there is
// still no system printer (the program becoming active again re-reads the printer).
TEST_F(GxPrinterTest, AFileChosenWithoutAnySystemPrinterOutlastsAReRead)
{
    app_->SetPrinter(std::make_unique<GxPrinter>(SystemPrinter {}));
    PrintSetupData& setup = GxPrinter::OfApplication().SetupData();
    // The test means something only if the missing printer was noted as an error first; clearing
    // it is what sets this setup apart from the "still none" case above.
    ASSERT_NE(setup.error, 0);
    setup.error = 0; // what accepting the setup dialog with "Print to File (PDF)" leaves
    setup.flags |= PrintSetupData::kPrintToFile;
    setup.outputFile = folder_.File("chart.pdf");
    GxPrinter::ReReadPrinter(SystemPrinter {});
    EXPECT_EQ(GxPrinter::OfApplication().SetupData().error, 0);
    EXPECT_EQ(GxPrinter::OfApplication().SetupData().outputFile, folder_.File("chart.pdf"));
    EXPECT_TRUE(GxPrinter::OfApplication().SetupData().flags & PrintSetupData::kPrintToFile);
    // A printer that appears since is taken up.
    GxPrinter::ReReadPrinter(SomePrinter());
    EXPECT_EQ(GxPrinter::OfApplication().SetupData().deviceName, SomePrinter().deviceName);
}

TEST_F(GxPrinterTest, ReReadingBeforeThereIsAPrinterMakesNone)
{
    GxPrinter::ReReadPrinter(SomePrinter());
    // Asks the application directly, because OfApplication would make the printer whose absence is
    // checked here.
    EXPECT_EQ(app_->Printer(), nullptr);
}

// Two printouts of one print command into the file the user chose: the second goes on after
// the first, on pages of its own orientation, and the file is complete when the command ends.
TEST_F(GxPrinterTest, APrintCommandsPrintoutsGoIntoOneFile)
{
    const std::string path = folder_.File("command.pdf");
    GxPrinter printer(SomePrinter());
    // The script runs for the first printout alone. The second prints without a dialog and finds
    // the file in the setup that the first one left.
    printer.SetDialogs(std::make_unique<ScriptedPrinterDialogs>([&](PrintSetupData& setup) {
        setup.flags |= PrintSetupData::kPrintToFile;
        setup.outputFile = path;
    }));
    printer.ApplyPageSetup(PrintSetupData::kLandscape, 1);
    printer.BeginCommand();
    NotingPrintout chart(3, {1, 3, 0, 0});
    EXPECT_TRUE(printer.Print(nullptr, chart, true));
    // The orientation changes between two printouts of the same command, so the file must be able
    // to hold pages of both kinds.
    printer.ApplyPageSetup(PrintSetupData::kPortrait, -1);
    NotingPrintout records(2, {1, 2, 0, 0});
    EXPECT_TRUE(printer.Print(nullptr, records, false));
    printer.EndCommand();
    // The leading :: picks the helper outside the class, which describes each page; plain PdfPages
    // would mean the fixture's own function that counts pages in a string.
    const std::vector<PdfPage> pages = ::PdfPages(path);
    ASSERT_EQ(pages.size(), 5u);
    // The first three pages are the chart's in landscape, the last two the records' in portrait.
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i].Landscape(), i < 3) << "page " << i + 1;
    EXPECT_EQ(PdfPageCount(path), 5);

    // Without a command every printout makes its file anew.
    NotingPrintout alone(1, {1, 1, 0, 0});
    EXPECT_TRUE(printer.Print(nullptr, alone, false));
    // The setup still names the same file, which now holds one page and not six: outside a command
    // a printout replaces what was there.
    EXPECT_EQ(PdfPageCount(path), 1);
}

// A printout without pages leaves no blank page in the command's file.
TEST_F(GxPrinterTest, AnEmptyPrintoutAddsNoPageToTheCommandsFile)
{
    const std::string path = folder_.File("empty.pdf");
    GxPrinter printer(SomePrinter());
    printer.SetupData().flags |= PrintSetupData::kPrintToFile;
    printer.SetupData().outputFile = path;
    printer.BeginCommand();
    // Printing no pages still counts as success, so a command with an empty part can go on to the
    // next one.
    NotingPrintout empty(0, {0, 0, 0, 0});
    EXPECT_TRUE(printer.Print(nullptr, empty, false));
    NotingPrintout next(2, {1, 2, 0, 0});
    EXPECT_TRUE(printer.Print(nullptr, next, false));
    printer.EndCommand();
    EXPECT_EQ(PdfPageCount(path), 2);
}

// No system printer: Qt's own dialog offers "Print to File (PDF)"; once the user has chosen
// it, the setup has a device and prints into the file.
TEST_F(GxPrinterTest, WithoutASystemPrinterQtsDialogPrintsToTheChosenFile)
{
    const std::string path = folder_.File("chosen.pdf");
    GxPrinter printer(SystemPrinter {});
    ASSERT_NE(printer.SetupData().error, 0);
    bool answered = false;
    // Setup blocks while its dialog is open, so the answer is queued beforehand; the timer fires
    // once the dialog's own event loop runs. A failed ASSERT leaves just this lambda, which is why
    // the answered flag is checked after Setup.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // "printers" and "filename" are the object names inside Qt's dialog, and the entry is
        // found by its English text, so the test relies on an untranslated Qt.
        auto* printers = dialog->findChild<QComboBox*>("printers");
        ASSERT_NE(printers, nullptr);
        const int pdf = printers->findText(QStringLiteral("Print to File (PDF)"));
        ASSERT_GE(pdf, 0);
        printers->setCurrentIndex(pdf);
        auto* file = dialog->findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        file->setText(QString::fromStdString(path));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        answered = true;
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    // If the script could not answer, the dialog must not wait for a user.
    QTimer::singleShot(5000, [] {
        // Captures nothing, as the timer may still fire after this test and its locals are gone;
        // with no modal window open it does nothing.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    printer.Setup(nullptr);
    ASSERT_TRUE(answered);
    EXPECT_EQ(printer.SetupData().error, 0);
    // The choice made in Qt's dialog has to come back into the setup: the error is cleared, and
    // the next print needs no dialog to find its file.
    EXPECT_TRUE(printer.SetupData().PrintsToFile());
    EXPECT_EQ(printer.SetupData().outputFile, path);
    NotingPrintout printout(3, {1, 3, 0, 0});
    EXPECT_TRUE(printer.Print(nullptr, printout, false));
    EXPECT_EQ(PdfPageCount(path), 3);
}

// A cancelled dialog leaves the printer without a device.
TEST_F(GxPrinterTest, ACancelledSetupKeepsTheMissingPrinter)
{
    GxPrinter printer(SystemPrinter {});
    printer.SetDialogs(std::make_unique<ScriptedPrinterDialogs>(nullptr, false));
    printer.Setup(nullptr);
    EXPECT_NE(printer.SetupData().error, 0);
    // The default script accepts without changing anything, so it is the accepting itself that
    // clears the error.
    printer.SetDialogs(std::make_unique<ScriptedPrinterDialogs>());
    printer.Setup(nullptr);
    EXPECT_EQ(printer.SetupData().error, 0);
}

} // namespace
