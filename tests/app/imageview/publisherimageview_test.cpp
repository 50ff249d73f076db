/*
 * Drives the picture browser that the chart's Publisher Images command opens, inside a main frame
 * with an MDI area. Each test first opens the fixture's chart, then usually reaches the browser
 * through OpenAt, which puts the chart on a displayed row and runs the command. The checks compare
 * what must stay in step: the entry selected in the bar, the picture shown, and the row the
 * chart's palette stands on. The fixture's recorder supplies the document events that carry a move
 * from browser to chart. The print test attaches a recorder of its own and replaces the chart's
 * printer.
 */
#include "imageviewfixture.h"
#include "view/scriptedprintseam.h"

#include "chart/document/printrequest.h"
#include "view/viewchartfile.h"
#include "view/ui/grid/zoomnavigationbar.h"

namespace {

using Event = RecordingDocView::Event;

// Reads the view's own entries, not the list box in the bar, so a test that cares about the box
// has to look at its items as well.
std::vector<std::string> ListTexts(const PublisherImageView& view)
{
    std::vector<std::string> texts;
    for (const PublisherListEntry& entry : view.Entries())
        texts.push_back(entry.text);
    return texts;
}

class PublisherTest : public ImageViewTest {
protected:
    // The row counts from 0 as displayed, including rows that have no entry in the browser. When a
    // browser is already open the same object comes back, moved to the new row.
    PublisherImageView& OpenAt(int displayRow)
    {
        RunAt(displayRow, 0, ChartCmd::PublisherImages);
        EXPECT_NE(Views().Publisher(), nullptr);
        return *Views().Publisher();
    }
    // Taken from the palette's layout, so it tells where the chart really went and not what the
    // browser asked for.
    int ChartRow() { return Chart().Palette().layout().CurrentRow(); }
    // Setting the index from code is not a user's choice to Qt, so command 103 is run by hand to
    // make the view act on the new selection.
    static void Choose(PublisherImageView& view, int entry)
    {
        view.Bar().Items().setCurrentIndex(entry);
        view.RunCommand(103);
    }
};

TEST_F(PublisherTest, PublisherImagesIsEnabledOnlyForAChartWithRowPictures)
{
    OpenChart();
    // The chart's child is made active first, so that the frame answers for this chart; the same
    // is done below for the plain one.
    frame_->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Chart().parentWidget()));
    EXPECT_TRUE(frame_->IsCommandEnabled(ChartCmd::PublisherImages));
    const std::string plain = folder_.File("plain.chp");
    // One text field and one record without a picture, which is the case where the command must be
    // off.
    ASSERT_TRUE(WriteViewChart(plain, {{"TI", "Title"}}, {{"Drawer slide"}}));
    ASSERT_TRUE(opener_->OpenChart(plain));
    QApplication::processEvents();
    frame_->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(opener_->Windows().back()->parentWidget()));
    EXPECT_FALSE(frame_->IsCommandEnabled(ChartCmd::PublisherImages));
}

TEST_F(PublisherTest, ItOpensAtTheChartsRowWithThatRowsPictureFitted)
{
    OpenChart();
    PublisherImageView& view = OpenAt(3);
    EXPECT_EQ(frame_->MdiArea()->activeSubWindow()->widget(), &view);
    // Entry numbers and displayed rows differ: the row the user added, displayed row 2, has no
    // entry. Displayed rows 0, 1, 3 and 4 are therefore entries 0, 1, 2 and 3.
    EXPECT_EQ(view.Bar().GetSelection(), 2);
    EXPECT_EQ(view.ImageNumber(), 2);
    EXPECT_EQ(view.Bar().GetZoomIndex(), 5); // "Fit"
    EXPECT_TRUE(view.Zoom().IsFitting());
    const int zoom = view.Zoom().Zoom();
    // The fit is the smallest of 100 and the two whole-number ratios. A picture area of 456 x 300
    // would give 456 * 100 / 608 = 75 and 300 * 100 / 300 = 100, so 75 %.
    EXPECT_EQ(zoom, std::min({100, view.Picture().width() * 100 / 608, view.Picture().height() * 100 / 300}));
    EXPECT_TRUE(SamePixels(Shown(view), Stored(2, zoom)));
    // The bar lies above the picture, the picture takes the rest.
    EXPECT_EQ(view.Picture().y(), view.Bar().height());
    EXPECT_EQ(view.Picture().height(), view.height() - view.Bar().height());
    EXPECT_EQ(view.parentWidget()->windowTitle().toStdString(),
              "Publisher Images (Zoom: " + std::to_string(zoom) + "%): Hinges and slides");
    SaveScreenshot("publisher_images");
}

// Number 3 is skipped in the expected texts because the added row has that number on display but
// no entry. With two databases, each text also names the record's database in brackets.
TEST_F(PublisherTest, TheListHoldsTheShownRowsWithRecordsNumberedAsShown)
{
    struct { bool twoDatabases; std::vector<std::string> texts; } cases[] = {
        {false, {"   1: Door hinge with damper", "   2: Drawer slide", "   4: Lid stay", "   5: Cabinet catch"}},
        {true,
         {"   1: (PB) Door hinge with damper", "   2: (WPI) Drawer slide", "   4: (PB) Lid stay",
          "   5: (WPI) Cabinet catch"}},
    };
    for (const auto& c : cases) {
        ImageChartShape shape;
        shape.twoDatabases = c.twoDatabases;
        OpenChart(shape);
        PublisherImageView& view = OpenAt(0);
        EXPECT_EQ(ListTexts(view), c.texts);
        EXPECT_EQ(view.Bar().Items().count(), 4);
        // The bar's box is checked too, since ListTexts does not look at it.
        EXPECT_EQ(view.Bar().Items().itemText(2).toStdString(), c.texts[2]);
        // The recorder is taken off while Document() still means this chart; after CloseAll the
        // next pass opens a chart of its own.
        Document().DetachView(recorder_.get());
        opener_->CloseAll();
        QApplication::processEvents();
    }
}

// The event depends on whether the two entries are neighbours on display. Entries 0 to 1 are rows
// 0 to 1, a plain next-row event; entries 1 to 2 are rows 1 to 3, so a go-to-row event names the
// row. Going back works the same way.
TEST_F(PublisherTest, NextAndPreviousMoveTheChartToTheSameRow)
{
    OpenChart();
    PublisherImageView& view = OpenAt(0);
    EXPECT_FALSE(view.IsCommandEnabled(5062));
    ASSERT_TRUE(frame_->Dispatch(5061)); // Next, to the neighbour row
    EXPECT_EQ(view.Bar().GetSelection(), 1);
    // Drawer slide has an entry but no picture, so the selection moves on while the placeholder is
    // shown.
    EXPECT_EQ(view.ImageNumber(), -1);
    EXPECT_TRUE(view.ShowsPlaceholder());
    EXPECT_EQ(recorder_->events.back(), (Event{kEventNextRow, 1}));
    EXPECT_EQ(ChartRow(), 1);
    // Across the row the user added (displayed row 2), the chart is sent to the row itself.
    ASSERT_TRUE(frame_->Dispatch(5061));
    EXPECT_EQ(view.Bar().GetSelection(), 2);
    EXPECT_EQ(view.ImageNumber(), 2);
    EXPECT_EQ(recorder_->events.back(), (Event{kEventGoToRow, 3}));
    EXPECT_EQ(ChartRow(), 3);
    ASSERT_TRUE(frame_->Dispatch(5061));
    EXPECT_FALSE(view.IsCommandEnabled(5061)); // the last entry
    ASSERT_TRUE(frame_->Dispatch(5062)); // back to the neighbour row
    // The value here is the entry, 2, while the chart stands on displayed row 3. In a go-to-row
    // event the value is the displayed row.
    EXPECT_EQ(recorder_->events.back(), (Event{kEventPreviousRow, 2}));
    EXPECT_EQ(ChartRow(), 3);
    ASSERT_TRUE(frame_->Dispatch(5062));
    EXPECT_EQ(recorder_->events.back(), (Event{kEventGoToRow, 1}));
    EXPECT_EQ(ChartRow(), 1);
}

TEST_F(PublisherTest, AnEntryChosenInTheListMovesTheChartAndKeepsTheZoom)
{
    OpenChart();
    PublisherImageView& view = OpenAt(0);
    // A fixed step, not "Fit", so that the change of entry has a zoom to keep.
    view.RunCommand(5079); // 200 %
    Choose(view, 2);
    EXPECT_EQ(view.ImageNumber(), 2);
    EXPECT_EQ(view.Zoom().Zoom(), 200);
    EXPECT_EQ(view.Bar().GetZoomIndex(), 2);
    EXPECT_TRUE(SamePixels(Shown(view), Stored(2, 200)));
    EXPECT_EQ(recorder_->events.back(), (Event{kEventGoToRow, 3}));
    EXPECT_EQ(ChartRow(), 3);
}

TEST_F(PublisherTest, ASecondPublisherImagesMovesTheOpenBrowserToTheChartsRow)
{
    OpenChart();
    PublisherImageView& view = OpenAt(0);
    EXPECT_EQ(view.ImageNumber(), 1);
    // The count of children is compared after the second command, and the addresses as well, so a
    // replaced window would fail just as an added one would.
    const int children = static_cast<int>(frame_->MdiArea()->subWindowList().size());
    EXPECT_EQ(&OpenAt(3), &view);
    EXPECT_EQ(static_cast<int>(frame_->MdiArea()->subWindowList().size()), children);
    EXPECT_EQ(view.Bar().GetSelection(), 2);
    EXPECT_EQ(view.ImageNumber(), 2);
    // The row the user added has no entry: no row and no picture.
    OpenAt(2);
    EXPECT_EQ(view.Bar().GetSelection(), -1);
    EXPECT_EQ(view.CurrentRow(), nullptr);
    EXPECT_TRUE(view.ShowsPlaceholder());
    // Copy needs a picture, so it is off when no entry is selected.
    EXPECT_FALSE(view.IsCommandEnabled(24323));
}

TEST_F(PublisherTest, HidingTheShownRowShowsTheEntryThatTakesItsPlace)
{
    OpenChart();
    PublisherImageView& view = OpenAt(1);
    ASSERT_TRUE(view.IsCommandEnabled(5065));
    view.RunCommand(5065);

    QApplication::processEvents();
    EXPECT_FALSE(Document().GetRows().GetRow(1)->IsVisible()); // the row shown, not another
    // The numbers close up after the hiding: Lid stay goes from 4 to 3 and Cabinet catch from 5 to
    // 4. The added row now has number 2 and is still left out. Entry 1 is now Lid stay, hence
    // picture 2 below.
    EXPECT_EQ(ListTexts(view), (std::vector<std::string>{"   1: Door hinge with damper", "   3: Lid stay",
                                                         "   4: Cabinet catch"}));
    EXPECT_EQ(view.Bar().GetSelection(), 1);
    EXPECT_EQ(view.ImageNumber(), 2);
    // Hiding the last entry moves to the new last one.
    Choose(view, 2);
    view.RunCommand(5065);
    QApplication::processEvents();
    // The document's index is not the displayed one: before any hiding, Cabinet catch is displayed
    // row 4 but row 5 of the document.
    EXPECT_FALSE(Document().GetRows().GetRow(5)->IsVisible());
    EXPECT_EQ(view.Bar().GetSelection(), 1);
    EXPECT_EQ(view.ImageNumber(), 2);
}

TEST_F(PublisherTest, TheZoomListStepsAndFits)
{
    OpenChart();
    PublisherImageView& view = OpenAt(3);
    const int fitted = view.Zoom().Zoom();
    emit view.Picture().Clicked(); // the list on "Fit": a click leaves the zoom alone
    EXPECT_EQ(view.Zoom().Zoom(), fitted);
    // As in Choose, setting the index changes nothing by itself until command 104 applies it.
    // Index 3 is 300 %, 4 is 400 % and 5 is "Fit".
    view.Bar().SetZoomIndex(3);
    view.RunCommand(104);
    EXPECT_EQ(view.Zoom().Zoom(), 300);
    EXPECT_EQ(Shown(view).height(), 900);
    emit view.Picture().Clicked();
    EXPECT_EQ(view.Zoom().Zoom(), 400);
    EXPECT_EQ(view.Bar().GetZoomIndex(), 4);
    view.Bar().SetZoomIndex(5);
    view.RunCommand(104);
    EXPECT_EQ(view.Zoom().Zoom(), fitted);
    // Back on "Fit" the cursor is an arrow, as a click would not zoom.
    EXPECT_EQ(view.CurrentZoomCursor(), ImageViewWindow::ZoomCursor::Arrow);
}

TEST_F(PublisherTest, ClosingTheBrowserTellsTheChartWhichForgetsIt)
{
    OpenChart();
    OpenAt(0);
    Views().Publisher()->parentWidget()->close();
    Settle();
    // The whole list is compared, so a second closing event would fail the test too.
    EXPECT_EQ(EventsSeen(kEventPublisherViewClosed), (std::vector<Event>{{kEventPublisherViewClosed, 0}}));
    EXPECT_EQ(Views().Publisher(), nullptr);
    EXPECT_NE(&OpenAt(1), nullptr);
}

TEST_F(PublisherTest, TheChartCommandBringsTheChartBack)
{
    OpenChart();
    PublisherImageView& view = OpenAt(0);
    QWidget* chartChild = Chart().parentWidget();
    // The chart is minimized and the browser made active, so command 5056 has two things to do:
    // restore the chart and activate it.
    chartChild->showMinimized();
    frame_->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(view.parentWidget()));
    ASSERT_EQ(frame_->MdiArea()->activeSubWindow()->widget(), &view);
    ASSERT_TRUE(frame_->Dispatch(5056));
    EXPECT_EQ(frame_->MdiArea()->activeSubWindow()->widget(), &Chart());
    EXPECT_FALSE(chartChild->isMinimized());
}

} // namespace

namespace {

// What a print request the chart's document passed on asked for, taken while it was told.
class PrintRequestRecorder : public ChartDocView {
public:
    // Print events without a request behind their value are passed over. The vector holds copies,
    // so they can be read after the dispatch has returned.
    void DocumentNotify(int event, long value) override
    {
        if (event == kEventPrint && PrintRequestOf(value))
            requests.push_back(*PrintRequestOf(value));
    }
    std::vector<PrintRequest> requests;
};

TEST_F(PublisherTest, PrintAsksTheChartToPrintTheShownRowsPicture)
{
    OpenChart();
    PublisherImageView& view = OpenAt(3);
    PrintRequestRecorder printing;
    Document().AttachView(&printing);
    // The chart prints through a printer of the test's own; its user cancels the Print dialog.
    auto seam = std::make_unique<ScriptedPrintSeam>();
    // The chart takes ownership of the seam below, so a plain pointer is kept to read what the
    // dialog was offered.
    ScriptedPrintSeam* printer = seam.get();
    printer->dialog = [](PrintOptions&, int&) { return false; };
    Chart().SetPrintSeam(std::move(seam));
    ASSERT_TRUE(frame_->IsCommandEnabled(24337));
    ASSERT_TRUE(frame_->Dispatch(24337));
    // Detached before the first assertion that can leave the test early, because the recorder
    // lives on the stack and the document must not keep a pointer to it.
    Document().DetachView(&printing);
    ASSERT_EQ(printing.requests.size(), 1u);
    EXPECT_EQ(printing.requests[0].row, Document().GetRows().GetRow(3));
    EXPECT_EQ(printing.requests[0].kind, 2);
    // The chart offered the shown row's record alone.
    EXPECT_EQ(printer->printDialogs, 1);
    EXPECT_FALSE(printer->shownOptions.chart);
    EXPECT_EQ(printer->shownOptions.recordMode, PrintOptions::kCurrentRecord);
    // Without a row there is nothing to print; without the application object there is no
    // printer to set up.
    OpenAt(2);
    EXPECT_FALSE(view.IsCommandEnabled(24337));
    // Handling a command and having it enabled are separate answers: the view claims 24338
    // although it cannot run it here.
    EXPECT_TRUE(view.HandlesCommand(24338));
    EXPECT_FALSE(view.IsCommandEnabled(24338));
}

} // namespace
