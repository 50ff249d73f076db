/*
 * Runs a preview window over small charts and checks its paging, print command, ways of closing,
 * geometry, zoom and painting. The fixture supplies a parent widget and a printer whose target
 * records a page of 850 by 1100 pixels, so the expected proportions are known. Tests act through
 * button clicks, key events and timers, then read the window's accessors. Each window is a local
 * of its test and so is gone before TearDown destroys the printer and parent it was given.
 */
#include "export/ui/previewwindow.h"

#include "chart/page/pgdata.h"
#include "export/print/chartprintout.h"
#include "export/print/recordingtarget.h"
#include "export/ui/gxpreviewpage.h"
#include "printuitest.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

class PreviewWindowTest : public PrintUiTest {
protected:
    void SetUp() override
    {
        PrintUiTest::SetUp();
        parent_ = std::make_unique<QWidget>();
        // The size matters to two tests: the window must come out at 1002 by 702, and its client
        // must be wider in proportion than a letter page.
        parent_->resize(1000, 700);
        printer_ = std::make_unique<GxPrinter>(SomePrinter());
        // The printer's page: letter at 100 dpi, as a recording device reports it.
        printer_->SetTargetFactory([](const PrintSetupData&) {
            return std::unique_ptr<PrintTarget>(std::make_unique<RecordingTarget>(QSize(850, 1100), 100));
        });
    }
    void TearDown() override
    {
        printer_.reset();
        parent_.reset();
        PrintUiTest::TearDown();
    }

    std::unique_ptr<PreviewWindow> Preview(ChartDoc& doc)
    {
        // The setup belongs to the document and is changed before the window is built, so both
        // values are in force for the first layout.
        PgData& page = *doc.GetPageSetup();
        page.printFirstColumn = 0;
        page.pageBreakOnSort = 0;
        // The callback holds the fixture's pointer, so the window must not outlive the test that
        // asked for it.
        auto window = std::make_unique<PreviewWindow>(parent_.get(), doc, *printer_,
                                                      [this] { ++printCommands_; }, "Print Preview - chart");
        window->show();
        // Runs the pending show and layout events, so that sizes read by the tests are settled.
        QApplication::processEvents();
        return window;
    }
    static void Press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Qt offers a key as ShortcutOverride before KeyPress, and this pair does the same.
        // sendEvent delivers at once and takes no ownership, which is why both events can live on
        // the stack.
        QKeyEvent press(QEvent::ShortcutOverride, key, modifiers);
        QApplication::sendEvent(&window, &press);
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&window, &down);
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> parent_;
    std::unique_ptr<GxPrinter> printer_;
    int printCommands_ = 0;
};

TEST_F(PreviewWindowTest, AOnePageChartHasBothPageButtonsDisabled)
{
    ChartDoc& doc = OpenChart(EvenChart(3, 100, 5));
    auto window = Preview(doc);
    EXPECT_FALSE(window->PreviousButton()->isEnabled());
    EXPECT_FALSE(window->NextButton()->isEnabled());
    EXPECT_TRUE(window->PrintButton()->isEnabled());
    // A single page is named without a total, unlike the "Page 2 of n" expected when there are
    // more.
    EXPECT_EQ(window->StatusText(), "Page 1");
    EXPECT_EQ(window->MaxPage(), 1);
    window->grab().save("/tmp/printcore_preview_onepage.png");
}

TEST_F(PreviewWindowTest, PagingMovesThroughThePagesAndStopsAtTheEnds)
{
    ChartDoc& doc = OpenChart(EvenChart(3, 100, 100));
    auto window = Preview(doc);
    const int pages = window->MaxPage();
    // With one page the Next button would be disabled and its click ignored, so the rest would
    // mean nothing.
    ASSERT_GT(pages, 1);
    EXPECT_TRUE(window->NextButton()->isEnabled());
    window->NextButton()->click();
    EXPECT_EQ(window->FirstShownPage(), 2);
    EXPECT_EQ(window->Page()->PageNumber(), 2);
    EXPECT_EQ(window->StatusText(), QString("Page 2 of %1").arg(pages));
    EXPECT_TRUE(window->PreviousButton()->isEnabled());
    // Page 2 is already shown, so there are more presses than pages left. With 4 pages, 2 of the 7
    // presses reach the end and the other 5 must be ignored.
    for (int i = 0; i < pages + 3; ++i)
        Press(*window, Qt::Key_PageDown);
    EXPECT_EQ(window->FirstShownPage(), pages);
    EXPECT_FALSE(window->NextButton()->isEnabled());
    Press(*window, Qt::Key_PageDown); // on the last page: nothing changes
    EXPECT_EQ(window->FirstShownPage(), pages);
    Press(*window, Qt::Key_PageUp);
    EXPECT_EQ(window->FirstShownPage(), pages - 1);
    window->grab().save("/tmp/printcore_preview_paged.png");
}

TEST_F(PreviewWindowTest, PrintSendsTheCommandAndThePreviewStaysOpen)
{
    ChartDoc& doc = OpenChart(EvenChart(3, 100, 5));
    auto window = Preview(doc);
    window->PrintButton()->click();
    EXPECT_EQ(printCommands_, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PreviewWindowTest, EscapeAltCAndCloseEndTheModalRun)
{
    ChartDoc& doc = OpenChart(EvenChart(3, 100, 5));
    for (int way = 0; way < 3; ++way) {
        auto window = Preview(doc);
        // Queued before Run() and fired once its event loop turns. The window is the timer's
        // context object, so destroying it also cancels the timer.
        QTimer::singleShot(0, window.get(), [&, way] {
            if (way == 0)
                Press(*window, Qt::Key_Escape);
            else if (way == 1)
                Press(*window, Qt::Key_C, Qt::AltModifier);
            else
                window->CloseButton()->click();
        });
        // If the way under test fails to close the window, Run() returns 99 after two seconds and
        // the check fails instead of hanging. A window closed in time takes this timer with it.
        QTimer::singleShot(2000, window.get(), [&] { window->done(99); }); // a guard
        EXPECT_EQ(window->Run(), QDialog::Rejected) << way;
    }
}

TEST_F(PreviewWindowTest, TheWindowCoversTheParentAndCanBeNeitherMovedNorResized)
{
    ChartDoc& doc = OpenChart(EvenChart(3, 100, 5));
    auto window = Preview(doc);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), parent_->size() + QSize(2, 2));
}

TEST_F(PreviewWindowTest, ThePageKeepsThePrintersProportionsWithFifteenFree)
{
    ChartDoc& doc = OpenChart(EvenChart(3, 100, 5));
    auto window = Preview(doc);
    const QRect page = window->PageGeometry();
    const QSize client = window->ClientSize();
    // The client is wider than a letter page: the height limits.
    EXPECT_EQ(page.top(), 15);
    // QRect::bottom() is top + height - 1, hence the extra 1. In a client 600 high the page is 570
    // high, its bottom is 584, and 600 - 584 - 1 gives 15.
    EXPECT_EQ(client.height() - page.bottom() - 1, 15);
    // Whole pixels make the ratio inexact: a page 570 high is about 440 wide, 0.772 against 0.773.
    EXPECT_NEAR(double(page.width()) / page.height(), 850.0 / 1100.0, 0.01);
    EXPECT_LE(std::abs(page.center().x() - client.width() / 2), 1);
}

TEST_F(PreviewWindowTest, ZoomLaysThePageOutLargerAndScrolls)
{
    ChartDoc& doc = OpenChart(EvenChart(3, 100, 100));
    auto window = Preview(doc);
    // Kept to show that the second click on the zoom button restores exactly this size.
    const QSize normal = window->PageGeometry().size();
    window->ZoomButton()->click();
    EXPECT_TRUE(window->ZoomedIn());
    EXPECT_GT(window->PageGeometry().width(), normal.width());
    EXPECT_GT(window->PageGeometry().height(), window->ClientSize().height());
    auto* client = window->findChild<QScrollArea*>();
    ASSERT_NE(client, nullptr);
    // A scroll bar's maximum is above zero only when the content is taller than the viewport.
    EXPECT_GT(client->verticalScrollBar()->maximum(), 0);
    client->verticalScrollBar()->setValue(client->verticalScrollBar()->maximum());
    EXPECT_GT(client->verticalScrollBar()->value(), 0);
    EXPECT_EQ(window->StatusText(), QString("Page 1 of %1").arg(window->MaxPage()));
    window->grab().save("/tmp/printcore_preview_zoomed.png");
    window->ZoomButton()->click();
    EXPECT_EQ(window->PageGeometry().size(), normal);
}

TEST_F(PreviewWindowTest, ThePageIsPaintedForThePrintersPage)
{
    ChartDoc& doc = OpenChart(EvenChart(3, 100, 5));
    auto window = Preview(doc);
    // A QImage made from a size starts with undefined pixels, so the checks below rely on
    // RenderPage painting the whole page, background included.
    QImage image(window->Page()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    window->Page()->RenderPage(painter, image.size());
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++ink;
    EXPECT_GT(ink, 50);
    // Nothing on the page's right edge beyond the right margin (0.25 inch of 8.5).
    for (int y = 0; y < image.height(); ++y)
        EXPECT_GT(qGray(image.pixel(image.width() - 2, y)), 200) << y;
}

} // namespace
