#include "chart/document/printrequest.h"
#include "chart/page/pgdata.h"
#include "chartwindowfixture.h"
#include "export/print/textpages.h"
#include "export/ui/gxprinter.h"
#include "pdfpages.h"
#include "platform/gxapp.h"
#include "view/chartview/chartview.h"
#include "view/scriptedprintseam.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/dialogs/printdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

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

// The user at the printer's dialog chooses to print to a PDF file, with some copies.
class PdfFileDialogs : public PrinterDialogs {
public:
    PdfFileDialogs(std::string path, int copies, int& runs) : path_(std::move(path)), copies_(copies), runs_(runs) {}
    bool RunPrintDialog(QWidget*, PrintSetupData& setup, bool setupOnly) override
    {
        ++runs_;
        setup.Set(PrintSetupData::kPrintToFile, true);
        setup.outputFile = path_;
        if (!setupOnly)
            setup.copies = copies_;
        return true;
    }

private:
    std::string path_;
    int copies_;
    int& runs_;
};

// The whole road through Qt's printer into PDF files, read back by a PDF reader: a chart of
// 80 rows, landscape, takes several pages; its records print one to a page, portrait.
class ChartWindowPdfTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        ViewRows rows;
        for (int r = 0; r < 80; ++r)
            rows.push_back({"pump " + std::to_string(r), "assignee " + std::to_string(r), "20040330"});
        ASSERT_TRUE(WriteViewChart(path_, {{"TI", "Title"}, {"PA", "Assignee"}, {"PD", "Date"}}, rows));
        ini_ = folder_.File("grallix.ini");
        WriteFileBytes(ini_, "");
        app_ = std::make_unique<gxApp>(folder_.Path().string(), ini_);
    }
    void TearDown() override
    {
        window_.reset();
        document_.reset();
        app_.reset();
    }

    // The application's printer: the system's default printer (or none), and the user who
    // chooses the PDF file in the printer's dialog.
    GxPrinter& UsePrinter(const SystemPrinter& system, const std::string& pdf, int copies = 1)
    {
        auto printer = std::make_unique<GxPrinter>(system);
        printer->SetDialogs(std::make_unique<PdfFileDialogs>(pdf, copies, printerDialogs_));
        GxPrinter& made = *printer;
        app_->SetPrinter(std::move(printer));
        return made;
    }

    // The user at the Print dialog, once it is shown: the chart or not, records from..to or none.
    static void AnswerPrintDialog(bool chart, const char* from, const char* to)
    {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<CPrintDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* chartCheck = dialog->findChild<QCheckBox*>("chartCheck");
            if (chartCheck->isChecked() != chart)
                chartCheck->click();
            if (from) {
                dialog->findChild<QRadioButton*>("fromRadio")->click();
                dialog->findChild<QLineEdit*>("fromEdit")->setText(from);
                dialog->findChild<QLineEdit*>("toEdit")->setText(to);
            }
            dialog->findChild<QPushButton*>("printButton")->click();
        });
    }

    // One Print command into a new PDF file; its pages as the reader sees them.
    std::vector<PdfPage> PrintToPdf(const std::string& name, bool chart, const char* from, const char* to,
                                    int copies = 1, const SystemPrinter& system = Office())
    {
        const std::string pdf = folder_.File(name);
        UsePrinter(system, pdf, copies);
        if (!window_)
            Open();
        AnswerPrintDialog(chart, from, to);
        window_->RunCommand(ChartCmd::Print);
        return PdfPages(pdf);
    }

    static SystemPrinter Office() { return {true, "Office", "Laser 4000", "lp0"}; }

    ChartViewWindow& OpenLandscape()
    {
        ChartViewWindow& window = Open();
        document_->GetPageSetup()->orientation = PgData::kLandscape;
        return window;
    }

    static int Landscape(const std::vector<PdfPage>& pages, std::size_t from, std::size_t to)
    {
        int count = 0;
        for (std::size_t i = from; i < to && i < pages.size(); ++i)
            count += pages[i].Landscape() ? 1 : 0;
        return count;
    }

    std::string ini_;
    std::unique_ptr<gxApp> app_;
    int printerDialogs_ = 0;
};

TEST_F(ChartWindowPdfTest, ChartAndRecordsGoIntoTheOneFileTheUserChose)
{
    OpenLandscape();
    const std::vector<PdfPage> chart = PrintToPdf("chart.pdf", true, nullptr, nullptr);
    const std::vector<PdfPage> records = PrintToPdf("records.pdf", false, "2", "3");
    printerDialogs_ = 0;
    const std::vector<PdfPage> both = PrintToPdf("both.pdf", true, "2", "3");
    ASSERT_GT(chart.size(), 1u);
    EXPECT_EQ(Landscape(chart, 0, chart.size()), static_cast<int>(chart.size()));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Landscape(records, 0, records.size()), 0);
    // The chart's pages, then the records' pages, each in their own orientation.
    ASSERT_EQ(both.size(), chart.size() + records.size());
    EXPECT_EQ(Landscape(both, 0, chart.size()), static_cast<int>(chart.size()));
    EXPECT_EQ(Landscape(both, chart.size(), both.size()), 0);
    // Chart and records asked for the printer once.
    EXPECT_EQ(printerDialogs_, 1);
    EXPECT_EQ(GxPrinter::OfApplication().SetupData().orientation, PrintSetupData::kLandscape);
}

TEST_F(ChartWindowPdfTest, CopiesOfTheChartThenTheRecordsInOneFile)
{
    OpenLandscape();
    const std::size_t chartPages = PrintToPdf("chart.pdf", true, nullptr, nullptr).size();
    ASSERT_GT(chartPages, 1u);
    EXPECT_EQ(PrintToPdf("two.pdf", true, nullptr, nullptr, 2).size(), 2 * chartPages);
    // The copies are asked for the chart; the records after it print once.
    const std::vector<PdfPage> both = PrintToPdf("both.pdf", true, "1", "2", 3);
    ASSERT_EQ(both.size(), 3 * chartPages + 2);
    EXPECT_EQ(Landscape(both, 0, 3 * chartPages), static_cast<int>(3 * chartPages));
    EXPECT_EQ(Landscape(both, 3 * chartPages, both.size()), 0);
    // Records alone, several copies: each copy follows the one before.
    EXPECT_EQ(PrintToPdf("records.pdf", false, "1", "2", 2).size(), 4u);
}

TEST_F(ChartWindowPdfTest, WithoutADefaultPrinterTheChosenFileIsPrinted)
{
    OpenLandscape();
    const std::vector<PdfPage> pages = PrintToPdf("nodefault.pdf", true, "1", "1", 1, SystemPrinter{});
    // The printer's dialog came first (no printer to print on), then once more for the chart.
    EXPECT_EQ(printerDialogs_, 2);
    EXPECT_EQ(GxPrinter::OfApplication().SetupData().error, 0);
    ASSERT_GT(pages.size(), 2u);
    EXPECT_FALSE(pages.back().Landscape());

    // Print Preview and Page Setup go on to their own windows once a file is chosen.
    UsePrinter(SystemPrinter{}, folder_.File("preview.pdf"));
    bool previewShown = false;
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        previewShown = preview && preview->windowTitle() == "Print Preview";
        if (preview)
            preview->close();
    });
    window_->RunCommand(ChartCmd::PrintPreview);
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(printerDialogs_, 3);

    UsePrinter(SystemPrinter{}, folder_.File("pagesetup.pdf"));
    QString pageSetupTitle;
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            pageSetupTitle = dialog->windowTitle();
            dialog->close();
        }
    });
    window_->RunCommand(ChartCmd::PageSetup);
    EXPECT_EQ(pageSetupTitle, "Page Setup");
    EXPECT_EQ(printerDialogs_, 4);
}

} // namespace
