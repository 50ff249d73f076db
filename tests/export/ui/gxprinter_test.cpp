#include "export/ui/gxprinter.h"

#include "export/print/recordingtarget.h"
#include "export/ui/qprintertarget.h"
#include "printuitest.h"

#include <QPrinter>
#include <QWidget>

#include <regex>

namespace {

class GxPrinterTest : public PrintUiTest {
protected:
    // A printer whose pages go to a recording target and whose dialog runs the script.
    std::unique_ptr<GxPrinter> RecordingPrinter(std::unique_ptr<ScriptedPrinterDialogs> dialogs = nullptr)
    {
        auto printer = std::make_unique<GxPrinter>(SomePrinter());
        dialogs_ = dialogs ? dialogs.get() : nullptr;
        printer->SetDialogs(std::move(dialogs));
        printer->SetTargetFactory([this](const PrintSetupData& setup) {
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
    printout.onPage = [&](int) { passes = target_->passes; };
    EXPECT_TRUE(printer->Print(nullptr, printout, true));
    EXPECT_EQ(dialogs_->runs, 1);
    EXPECT_FALSE(dialogs_->lastSetupOnly);
    EXPECT_TRUE(dialogs_->flagsSeen & PrintSetupData::kReturnDC);
    EXPECT_FALSE(dialogs_->flagsSeen & PrintSetupData::kPrintSetup);
    EXPECT_EQ(printout.printed, (std::vector<int> {1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(passes.size(), 3u);
}

TEST_F(GxPrinterTest, ACancelledPrintDialogPrintsNothing)
{
    auto printer = RecordingPrinter(std::make_unique<ScriptedPrinterDialogs>(nullptr, false));
    NotingPrintout printout(2, {1, 2, 0, 0});
    EXPECT_FALSE(printer->Print(nullptr, printout, true));
    EXPECT_TRUE(printout.printed.empty());
    EXPECT_TRUE(made_.empty());
}

TEST_F(GxPrinterTest, WithoutTheDialogOneCopyOfTheSetupsPagesIsPrinted)
{
    auto printer = RecordingPrinter();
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
    GxPrinter printer(SystemPrinter {});
    const std::string path = folder_.File("out.pdf");
    printer.SetupData().flags |= PrintSetupData::kPrintToFile;
    printer.SetupData().outputFile = path;
    auto target = printer.MakeTarget();
    ASSERT_NE(dynamic_cast<QPrinterTarget*>(target.get()), nullptr);
    EXPECT_EQ(static_cast<QPrinterTarget&>(*target).Device().outputFormat(), QPrinter::PdfFormat);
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
    EXPECT_EQ(PdfPages(ReadFileBytes(path)), 4);
}

TEST_F(GxPrinterTest, PrintToFileWithoutANameAsksForOne)
{
    const std::string path = folder_.File("asked.pdf");
    GxPrinter printer(SystemPrinter {});
    printer.SetupData().outputName = PrintSetupData::kFilePort;
    ui_->AnswerNextFileDialog({true, path, false});
    NotingPrintout printout(1, {1, 1, 0, 0});
    EXPECT_TRUE(printer.Print(nullptr, printout, false));
    ASSERT_EQ(ui_->FileDialogs().size(), 1u);
    EXPECT_EQ(ui_->FileDialogs()[0].kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(ReadFileBytes(path).substr(0, 4), "%PDF");

    // Cancelled: nothing is printed.
    printer.SetupData().outputFile.clear();
    NotingPrintout again(1, {1, 1, 0, 0});
    EXPECT_FALSE(printer.Print(nullptr, again, false));
    EXPECT_TRUE(again.printed.empty());
}

TEST_F(GxPrinterTest, TheParentIsDisabledWhileThePagesPrint)
{
    QWidget parent;
    auto printer = RecordingPrinter();
    NotingPrintout printout(1, {1, 1, 0, 0});
    bool enabledWhilePrinting = true;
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
    EXPECT_TRUE(dialogs_->flagsSeen & PrintSetupData::kPrintSetup);
    EXPECT_FALSE(printer->SetupData().Has(PrintSetupData::kPrintSetup));
    EXPECT_EQ(printer->SetupData().deviceName, "Basement");
    EXPECT_EQ(printer->SetupData().orientation, PrintSetupData::kLandscape);
}

TEST_F(GxPrinterTest, ThePageSetupDialogsChoiceReachesTheSetup)
{
    GxPrinter printer(SomePrinter());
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
    EXPECT_FALSE(PageSizeOfPaperCode(999).has_value());
}

TEST_F(GxPrinterTest, TheApplicationsPrinterIsMadeOnceAndKept)
{
    GxPrinter& first = GxPrinter::OfApplication();
    EXPECT_EQ(app_->Printer(), &first);
    EXPECT_EQ(&GxPrinter::OfApplication(), &first);
    EXPECT_EQ(GxPrinter::HasDefaultPrinter(), first.SetupData().error == 0);
    EXPECT_EQ(GxPrinter::HasDefaultPrinter(), GxPrinter::DefaultSystemPrinter().present);
}

TEST_F(GxPrinterTest, NoSystemPrinterIsReportedAsAnError)
{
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
        GxPrinter& printer = GxPrinter::OfApplication();
        printer.SetupData().copies = 7; // a trace of the old setup
        printer.SetupData().deviceName = c.then.deviceName;
        GxPrinter::ReReadPrinter(c.now);
        EXPECT_EQ(&GxPrinter::OfApplication(), &printer) << c.what; // the object stays
        EXPECT_EQ(printer.SetupData().copies == 7, c.kept) << c.what;
        EXPECT_EQ(printer.SetupData().deviceName, c.now.present ? c.now.deviceName : "") << c.what;
        EXPECT_EQ(printer.SetupData().error == 0, c.now.present) << c.what;
    }
}

TEST_F(GxPrinterTest, TheUsersChoiceOfPrinterOutlastsAReRead)
{
    app_->SetPrinter(std::make_unique<GxPrinter>(SomePrinter()));
    GxPrinter::OfApplication().SetupData().deviceName = "Basement";
    GxPrinter::ReReadPrinter(SomePrinter());
    EXPECT_EQ(GxPrinter::OfApplication().SetupData().deviceName, "Basement");
}

TEST_F(GxPrinterTest, ReReadingBeforeThereIsAPrinterMakesNone)
{
    GxPrinter::ReReadPrinter(SomePrinter());
    EXPECT_EQ(app_->Printer(), nullptr);
}

} // namespace
