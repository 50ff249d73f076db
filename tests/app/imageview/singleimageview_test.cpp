/*
 * Exercises the window that shows the picture of one chart cell. Most tests open it as a user
 * would: RunAt puts the chart on a cell and runs View Image, and Views().Single() then gives the
 * window the chart holds. Two tests build the window directly, to reach states without going
 * through a cell. Pictures are checked by comparing the shown pixels with what the store renders
 * at the same zoom. Closing is followed by Settle before the chart's pointer or the windows
 * themselves are looked at.
 */
#include "imageviewfixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using Event = RecordingDocView::Event;

TEST_F(ImageViewTest, ViewImageIsEnabledOnlyOnAPictureCell)
{
    OpenChart();
    frame_->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Chart().parentWidget()));
    // The command depends on the single cell, not on the row: the same row 0 gives on in the
    // picture column and off in column 0.
    Chart().GoToGridCell(0, kDrawingColumn);
    EXPECT_TRUE(frame_->IsCommandEnabled(ChartCmd::ViewImage));
    Chart().GoToGridCell(0, 0);
    EXPECT_FALSE(frame_->IsCommandEnabled(ChartCmd::ViewImage));
    Chart().GoToGridCell(1, kDrawingColumn); // the row has no picture: a text cell
    EXPECT_FALSE(frame_->IsCommandEnabled(ChartCmd::ViewImage));
}

TEST_F(ImageViewTest, ViewImageOpensTheCellsPictureFittedInAnMdiChild)
{
    OpenChart();
    // Counted before the command, so that exactly one new child can be shown to have appeared.
    const int before = static_cast<int>(frame_->MdiArea()->subWindowList().size());
    RunAt(3, kDrawingColumn, ChartCmd::ViewImage);
    SingleImageView* view = Views().Single();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(static_cast<int>(frame_->MdiArea()->subWindowList().size()), before + 1);
    EXPECT_EQ(frame_->MdiArea()->activeSubWindow()->widget(), view);
    EXPECT_EQ(view->ImageNumber(), 2);
    // Cells count from 0 but the window numbers rows from 1, so displayed row 3 is row 4 in the
    // title.
    EXPECT_EQ(view->RowNumber(), 4);
    EXPECT_EQ(view->ColumnTitle(), std::optional<std::string>("Drawing"));
    // 600 x 300 is wider than the child: fitted, and shown exactly as the store renders it.
    const int zoom = view->Zoom().Zoom();
    EXPECT_TRUE(view->Zoom().IsFitting());
    EXPECT_LT(zoom, 100);
    // Whole-number division, the narrower side deciding: a view of 456 x 400 would give 75 and
    // 133, so 75 %. No cap at 100 is needed here because the line above has already shown the zoom
    // to be less.
    EXPECT_EQ(zoom, std::min(view->width() * 100 / 608, view->height() * 100 / 300));
    EXPECT_FALSE(view->ShowsPlaceholder());
    EXPECT_TRUE(SamePixels(Shown(*view), Stored(2, zoom)));
    EXPECT_EQ(view->parentWidget()->windowTitle().toStdString(),
              "Image View [Row 4: Drawing] (Zoom: " + std::to_string(zoom) + "%): Hinges and slides");
    EXPECT_EQ(view->CurrentZoomCursor(), ImageViewWindow::ZoomCursor::Arrow);
    SaveScreenshot("single_image_view");
}

TEST_F(ImageViewTest, ADoubleClickOnAPictureCellOpensItsPicture)
{
    OpenChart();
    ChartPalette& grid = Chart().Palette();
    grid.GoToCell(0, kDrawingColumn);
    // The signal is sent directly in place of a mouse event, with the grid already on the same
    // cell.
    emit grid.CellDoubleClicked(0, kDrawingColumn, QPoint());
    QApplication::processEvents();
    ASSERT_NE(Views().Single(), nullptr);
    EXPECT_EQ(Views().Single()->ImageNumber(), 1);
    EXPECT_EQ(Views().Single()->RowNumber(), 1);
}

TEST_F(ImageViewTest, ASecondViewImageRetargetsTheOpenWindow)
{
    OpenChart();
    RunAt(3, kDrawingColumn, ChartCmd::ViewImage);
    // Kept to prove by its address that the second command reuses this window instead of replacing
    // it.
    SingleImageView* first = Views().Single();
    ASSERT_NE(first, nullptr);
    const int children = static_cast<int>(frame_->MdiArea()->subWindowList().size());
    RunAt(0, kDrawingColumn, ChartCmd::ViewImage);
    EXPECT_EQ(Views().Single(), first);
    EXPECT_EQ(static_cast<int>(frame_->MdiArea()->subWindowList().size()), children);
    EXPECT_EQ(first->ImageNumber(), 1);
    EXPECT_EQ(first->RowNumber(), 1);
    EXPECT_EQ(frame_->MdiArea()->activeSubWindow()->widget(), first);
    // 120 x 80 fits at 100 % (not enlarged without [Preferences] ImageFitStretch).
    EXPECT_EQ(first->Zoom().Zoom(), 100);
    EXPECT_TRUE(SamePixels(Shown(*first), Stored(1, 100)));
    EXPECT_EQ(first->windowTitle().toStdString(), "Image View [Row 1: Drawing] (Zoom: 100%): Hinges and slides");
}

TEST_F(ImageViewTest, RetargetingToTheSamePictureStillNamesTheNewCell)
{
    OpenChart();
    // Built directly with picture 1 for row 1, so that the call below can change the row and leave
    // the picture as it is.
    SingleImageView view(Document(), nullptr, 1, 1, std::string("Drawing"));
    view.resize(400, 300);
    view.show();
    // The picture number stays 1, so a shortcut that returned early for an unchanged picture would
    // leave the old row in the title.
    view.SetImage(1, 7, std::nullopt);
    EXPECT_EQ(view.RowNumber(), 7);
    EXPECT_EQ(view.ColumnTitle(), std::optional<std::string>("Drawing")); // no title given: kept
    EXPECT_EQ(view.windowTitle().toStdString(), "Image View [Row 7: Drawing] (Zoom: 100%): Hinges and slides");
}

TEST_F(ImageViewTest, ClosingTheWindowTellsTheChartWhichForgetsIt)
{
    OpenChart();
    RunAt(0, kDrawingColumn, ChartCmd::ViewImage);
    ASSERT_NE(Views().Single(), nullptr);
    // The MDI child around the view is closed, as its close button would do, not the view itself.
    Views().Single()->parentWidget()->close();
    Settle();
    EXPECT_EQ(EventsSeen(kEventImageViewClosed), (std::vector<Event>{{kEventImageViewClosed, 0}}));
    EXPECT_EQ(Views().Single(), nullptr);
    // The next View Image opens a new window.
    RunAt(3, kDrawingColumn, ChartCmd::ViewImage);
    ASSERT_NE(Views().Single(), nullptr);
    EXPECT_EQ(Views().Single()->ImageNumber(), 2);
}

TEST_F(ImageViewTest, ZoomCommandsStepAndClicksWalkTheSteps)
{
    OpenChart();
    RunAt(3, kDrawingColumn, ChartCmd::ViewImage);
    SingleImageView& view = *Views().Single();
    ASSERT_TRUE(frame_->Dispatch(5080)); // "&300%" through the main frame, the view being active
    EXPECT_EQ(view.Zoom().Zoom(), 300);
    EXPECT_EQ(Shown(view).width(), 608 * 3);
    EXPECT_EQ(view.CurrentZoomCursor(), ImageViewWindow::ZoomCursor::ZoomIn);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        emit view.Picture().Clicked();
        seen.push_back(view.Zoom().Zoom());
    }
    // A click goes on in the present direction and turns at either end: from 300 up to 400, then
    // down through 300, 200 and 100 to 66, then up again to 100. The direction is therefore kept
    // between clicks.
    EXPECT_EQ(seen, (std::vector<int>{400, 300, 200, 100, 66, 100}));
    // The keys: '-' and '_' step down, '+' and '=' up, a space fits again; clicks do nothing
    // while fitting.
    const std::pair<char, int> keys[] = {{'-', 66}, {'=', 100}, {'+', 200}, {'_', 100}};
    for (const auto& [key, zoom] : keys) {
        QTest::keyClick(&view, key);
        EXPECT_EQ(view.Zoom().Zoom(), zoom) << key;
    }
    QTest::keyClick(&view, ' ');
    EXPECT_TRUE(view.Zoom().IsFitting());
    const int fitted = view.Zoom().Zoom();
    emit view.Picture().Clicked();
    EXPECT_EQ(view.Zoom().Zoom(), fitted);
    // The wheel: two notches forward from 100, then one back.
    view.RunCommand(5078);
    // Qt reports 120 for one notch of a common wheel, so 240 is two steps, 100 to 200 to 300.
    emit view.Picture().WheelTurned(240);
    EXPECT_EQ(view.Zoom().Zoom(), 300);
    emit view.Picture().WheelTurned(-120);
    EXPECT_EQ(view.Zoom().Zoom(), 200);
}

TEST_F(ImageViewTest, ResizingAFittedWindowRefitsAndAStepIsKept)
{
    OpenChart();
    RunAt(3, kDrawingColumn, ChartCmd::ViewImage);
    SingleImageView& view = *Views().Single();
    QWidget& child = *view.parentWidget();
    // The child is resized, not the view, so the new size reaches the view through the MDI layout;
    // events must run before the zoom is read.
    child.resize(420, 260);
    QApplication::processEvents();
    const int small = view.Zoom().Zoom();
    child.resize(820, 520);
    QApplication::processEvents();
    EXPECT_GT(view.Zoom().Zoom(), small);
    // The cap matters at this size: a view of 800 x 480 would give 131 and 160, and the result is
    // 100.
    EXPECT_EQ(view.Zoom().Zoom(), std::min({100, view.width() * 100 / 608, view.height() * 100 / 300}));
    // Choosing the 66 % step ends the fitting, so the smaller child below must leave the zoom
    // alone.
    view.RunCommand(5077);
    child.resize(500, 300);
    QApplication::processEvents();
    EXPECT_EQ(view.Zoom().Zoom(), 66);
}

TEST_F(ImageViewTest, ContextMenuChecksThePresentZoom)
{
    OpenChart();
    RunAt(0, kDrawingColumn, ChartCmd::ViewImage);
    SingleImageView& view = *Views().Single();
    // Searches the menu and everything below it, submenus included, and returns the command number
    // of each checked action. Comparing the whole list also shows that no second zoom is checked.
    auto checkedOf = [](QMenu* menu) {
        std::vector<int> checked;
        for (QAction* action : menu->findChildren<QAction*>())
            if (action->isChecked())
                checked.push_back(action->property("gxCommand").toInt());
        return checked;
    };
    QMenu* fitted = view.ShowContextMenu(view.mapToGlobal(QPoint(10, 10)));
    // While fitting, the check is on the fit command and not on the percentage that happens to
    // result.
    EXPECT_EQ(checkedOf(fitted), std::vector<int>{5087});
    fitted->close();
    view.RunCommand(5079);
    // A new menu is asked for after the zoom has changed, so the check must follow the view's
    // present state.
    QMenu* stepped = view.ShowContextMenu(view.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(checkedOf(stepped), std::vector<int>{5079});
    // Its Zoom In runs on the view.
    for (QAction* action : stepped->findChildren<QAction*>())
        if (action->property("gxCommand").toInt() == 5088)
            action->trigger();
    EXPECT_EQ(view.Zoom().Zoom(), 300);
    stepped->close();
}

TEST_F(ImageViewTest, CopyPutsTheStoredPictureOnTheClipboard)
{
    OpenChart();
    RunAt(0, kDrawingColumn, ChartCmd::ViewImage);
    // Emptied first, so that an image found later can only come from this copy.
    QGuiApplication::clipboard()->clear();
    // The chart window shows its picture cells, the damaged picture 3 among them, which says
    // so once; the copy itself says nothing.
    for (const HeadlessMessage& m : ui_->Messages())
        EXPECT_NE(m.text.find("Picture 3 "), std::string::npos) << m.text;
    // The count is taken after the chart has had its say, so that only a message from the copy
    // would change it.
    const std::size_t before = ui_->Messages().size();
    ASSERT_TRUE(frame_->IsCommandEnabled(24323));
    ASSERT_TRUE(frame_->Dispatch(24323));
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_TRUE(SamePixels(copied, Stored(1, 100)));
    EXPECT_EQ(ui_->Messages().size(), before);
}

TEST_F(ImageViewTest, APictureThatCannotBeReadShowsThePlaceholder)
{
    OpenChart();
    RunAt(4, kDrawingColumn, ChartCmd::ViewImage); // displayed row 4: "Cabinet catch"
    SingleImageView* view = Views().Single();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ImageNumber(), 3);
    EXPECT_TRUE(view->ShowsPlaceholder());
    // The placeholder is a drawn image of its own, not an empty one.
    EXPECT_FALSE(Shown(*view).isNull());
    // The store said why, once.
    ASSERT_EQ(ui_->Messages().size(), 1u);
    // Zooming it again shows the placeholder again, without another message.
    view->RunCommand(5079);
    EXPECT_TRUE(view->ShowsPlaceholder());
    EXPECT_EQ(ui_->Messages().size(), 1u);
    SaveScreenshot("single_image_damaged");
}

TEST_F(ImageViewTest, AWindowWithoutPictureShowsThePlaceholderAtOneHundred)
{
    OpenChart();
    // Picture 0, row -1 and no title stand for no cell at all, so the title below has no part in
    // square brackets.
    SingleImageView view(Document(), nullptr, 0, -1, std::nullopt);
    view.resize(300, 200);
    view.show();
    QApplication::processEvents();
    EXPECT_TRUE(view.ShowsPlaceholder());
    EXPECT_EQ(view.Zoom().Zoom(), 100);
    EXPECT_FALSE(view.IsCommandEnabled(24323));
    EXPECT_EQ(view.windowTitle().toStdString(), "Image View (Zoom: 100%): Hinges and slides");
    // A number the chart does not have is no picture either.
    view.SetImage(99, -1, std::nullopt);
    EXPECT_TRUE(view.ShowsPlaceholder());
}

TEST_F(ImageViewTest, ClosingTheChartClosesItsPictureWindows)
{
    OpenChart();
    RunAt(0, kDrawingColumn, ChartCmd::ViewImage);
    RunAt(0, 0, ChartCmd::PublisherImages);
    // A QPointer turns null when its object is destroyed, so the checks at the end prove that the
    // windows are gone and not merely hidden.
    QPointer<SingleImageView> single = Views().Single();
    QPointer<PublisherImageView> publisher = Views().Publisher();
    ASSERT_TRUE(single && publisher);
    // The recorder leaves the document and is destroyed before the charts close, while Document()
    // can still be used.
    Document().DetachView(recorder_.get());
    recorder_.reset();
    opener_->CloseAll();
    Settle();
    EXPECT_FALSE(single);
    EXPECT_FALSE(publisher);
}

} // namespace
