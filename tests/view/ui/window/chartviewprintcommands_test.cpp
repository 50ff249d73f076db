#include "chart/document/printrequest.h"
#include "chart/page/pgdata.h"
#include "chartwindowfixture.h"
#include "export/print/textpages.h"
#include "export/ui/gxprinter.h"
#include "platform/gxapp.h"
#include "view/chartview/chartview.h"
#include "view/scriptedprintseam.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/dialogs/printdlg.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

class ChartWindowPrintTest : public ChartWindowTest {
protected:
    // The window, printing through a seam of the test's own.
    ChartViewWindow& OpenPrinting()
    {
        ChartViewWindow& window = Open();
        auto seam = std::make_unique<ScriptedPrintSeam>();
        seam_ = seam.get();
        window.SetPrintSeam(std::move(seam));
        return window;
    }
    ScriptedPrintSeam* seam_ = nullptr;
};

TEST_F(ChartWindowPrintTest, ThePrintCommandsAreAnsweredAndEnabled)
{
    ChartViewWindow& window = OpenPrinting();
    for (const int command : {ChartCmd::Print, ChartCmd::PrintSetup, ChartCmd::PageSetup, ChartCmd::PrintPreview}) {
        EXPECT_TRUE(window.HandlesCommand(command)) << command;
        EXPECT_TRUE(window.IsCommandEnabled(command)) << command;
    }
    seam_->dialog = [](PrintOptions& options, int&) {
        options.chart = false;
        return true;
    };
    window.RunCommand(ChartCmd::Print);
    EXPECT_EQ(seam_->printDialogs, 1);
    window.RunCommand(ChartCmd::PrintSetup);
    EXPECT_EQ(seam_->printerSetups, 1);
    window.RunCommand(ChartCmd::PageSetup);
    EXPECT_EQ(seam_->pageSetups, 1);
    window.RunCommand(ChartCmd::PrintPreview);
    EXPECT_EQ(seam_->previews, 1);
}

// The records window asks through the document; the chart window's view prints for it.
TEST_F(ChartWindowPrintTest, APrintRequestOfTheDocumentReachesThePrintDialog)
{
    OpenPrinting();
    seam_->dialog = [](PrintOptions&, int&) { return false; };
    const PrintRequest request{document_->GetRows().GetRow(2), PrintRequestKind::kCurrentRecord};
    document_->NotifyViews(kEventPrint, PrintRequestValue(request));
    EXPECT_EQ(seam_->printDialogs, 1);
    EXPECT_EQ(seam_->shownOptions.recordMode, PrintOptions::kCurrentRecord);
    EXPECT_FALSE(seam_->shownOptions.chart);
}

// The user at the printer's own print dialog picks the printer "Chosen".
class ChoosingPrinterDialogs : public PrinterDialogs {
public:
    explicit ChoosingPrinterDialogs(int& runs) : runs_(runs) {}
    bool RunPrintDialog(QWidget*, PrintSetupData& setup, bool) override
    {
        ++runs_;
        setup.deviceName = "Chosen";
        return true;
    }

private:
    int& runs_;
};

// The print loop owns the target it prints on; this one hands everything on to a target the
// test keeps, so that the pages can be looked at after printing.
class KeptTarget : public PrintTarget {
public:
    explicit KeptTarget(PageCatchingTarget& kept) : kept_(kept) {}
    bool StartDoc(const std::string& docName) override { return kept_.StartDoc(docName); }
    bool StartPage() override { return kept_.StartPage(); }
    bool EndPage() override { return kept_.EndPage(); }
    bool EndDoc() override { return kept_.EndDoc(); }
    void AbortDoc() override { kept_.AbortDoc(); }
    QPainter* Painter() override { return kept_.Painter(); }
    QSize PageSize() const override { return kept_.PageSize(); }
    int DpiX() const override { return kept_.DpiX(); }
    int DpiY() const override { return kept_.DpiY(); }

private:
    PageCatchingTarget& kept_;
};

// The whole road on screen: the Print command, the Print dialog, the application's printer
// with its print dialog, the chart printout and then the records on the same printer.
class ChartWindowPrinterTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        ini_ = folder_.File("grallix.ini");
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
        auto printer = std::make_unique<GxPrinter>(SystemPrinter{true, "Office", "Laser 4000", "lp0"});
        printer->SetDialogs(std::make_unique<ChoosingPrinterDialogs>(printerDialogs_));
        printer->SetTargetFactory([this](const PrintSetupData& setup) {
            made_.push_back(setup);
            targets_.push_back(std::make_unique<PageCatchingTarget>());
            return std::unique_ptr<PrintTarget>(std::make_unique<KeptTarget>(*targets_.back()));
        });
        printer_ = printer.get();
        app_->SetPrinter(std::move(printer));
    }
    void TearDown() override
    {
        window_.reset();
        document_.reset();
        app_.reset();
    }

    // The user at the Print dialog, once it is shown: the records too, all of them.
    static void AnswerPrintDialogWithAllRecords()
    {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CPrintDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QRadioButton*>("allRadio")->click();
            dialog->findChild<QPushButton*>("printButton")->click();
        });
    }

    std::string ini_;
    std::unique_ptr<gxApp> app_;
    GxPrinter* printer_ = nullptr;
    int printerDialogs_ = 0;
    std::vector<PrintSetupData> made_;
    std::vector<std::unique_ptr<PageCatchingTarget>> targets_;
};

TEST_F(ChartWindowPrinterTest, ChartAndRecordsAskForThePrinterOnce)
{
    ChartViewWindow& window = Open();
    window.setWindowTitle("pumps.chp");
    document_->GetPageSetup()->orientation = PgData::kLandscape;
    AnswerPrintDialogWithAllRecords();
    window.RunCommand(ChartCmd::Print);
    EXPECT_EQ(printerDialogs_, 1);
    ASSERT_EQ(made_.size(), 2u);
    EXPECT_EQ(made_[0].deviceName, "Chosen");
    EXPECT_EQ(made_[0].orientation, PrintSetupData::kLandscape);
    EXPECT_EQ(made_[1].deviceName, "Chosen");
    EXPECT_EQ(made_[1].orientation, PrintSetupData::kPortrait);
    EXPECT_EQ(printer_->SetupData().orientation, PrintSetupData::kLandscape);
    EXPECT_EQ(targets_[0]->docNames, (std::vector<std::string>{"pumps.chp"}));
    ASSERT_FALSE(targets_[0]->pages.empty());
    EXPECT_TRUE(targets_[0]->pages[0].Has("row 0 col 0"));
    // One page for each of the four rows' records.
    EXPECT_EQ(targets_[1]->docNames, (std::vector<std::string>{"Records"}));
    ASSERT_EQ(targets_[1]->pages.size(), 4u);
    EXPECT_TRUE(targets_[1]->pages[3].Has("Record 4 of 4"));
}

} // namespace
