/*
 * Tests the grid widget with synthesized key and mouse events, then looks at the layout's state,
 * the signals sent to the owner and the painted pixels. Keys go to the palette itself and mouse
 * events to its viewport, with Middle() turning a cell into a viewport point. Signals to the owner
 * are posted, so the event loop must run before a spy is read. Painting is checked by counting
 * dark pixels or sampling single ones inside cell rectangles, which are valid for the latest
 * layout.
 */
#include "shownpalette.h"

#include "view/ui/grid/chartpalette.h"
#include "view/ui/grid/gridpainter.h"

#include "chart/cells/cellentry.h"
#include "platform/imagingpictures.h"
#include "records/images/imagereference.h"
#include "view/celllayout/imagecellinfo.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class ChartPaletteTest : public ::testing::Test {
protected:
    void Make(int rows, int columns, QSize size = {600, 300})
    {
        palette_ = ShowFilledPalette(rows, columns, size);
    }
    GridLayout& grid() { return palette_->layout(); }
    QWidget* view() { return palette_->viewport(); }
    // The middle of a cell in the viewport (model indices; -1 for a header).
    QPoint Middle(int row, int column)
    {
        // Sizes and scrolling may have changed since the last layout, and the rectangle would then
        // be out of date. The cell must be in view, because one that has scrolled away has an
        // empty rectangle.
        grid().Layout();
        const GridRect r = grid().GetCellRect(row, column);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    std::unique_ptr<ChartPalette> palette_;
};

TEST_F(ChartPaletteTest, ArrowsTabAndCtrlEndMoveTheCurrentCell)
{
    Make(50, 12);
    // The steps build on each other, each starting from the cell the last one reached, beginning
    // at 0, 0. With 12 columns, Tab at column 11 of row 1 goes on to row 2, column 0, and Backtab
    // returns from there.
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row, column;
    } steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 1, 0},
        {Qt::Key_Right, Qt::NoModifier, 1, 1},
        {Qt::Key_Tab, Qt::NoModifier, 1, 2},
        {Qt::Key_End, Qt::NoModifier, 1, 11},
        {Qt::Key_Tab, Qt::NoModifier, 2, 0},
        {Qt::Key_Backtab, Qt::ShiftModifier, 1, 11},
        {Qt::Key_End, Qt::ControlModifier, 49, 11},
        {Qt::Key_Up, Qt::NoModifier, 48, 11},
        {Qt::Key_Home, Qt::ControlModifier, 0, 0},
    };
    for (const Step& s : steps) {
        QTest::keyClick(palette_.get(), s.key, s.modifiers);
        EXPECT_EQ(grid().CurrentRow(), s.row) << s.key;
        EXPECT_EQ(grid().CurrentColumn(), s.column) << s.key;
    }
}

TEST_F(ChartPaletteTest, CtrlEndScrollsAndTheScrollBarFollows)
{
    Make(200, 5);
    QTest::keyClick(palette_.get(), Qt::Key_End, Qt::ControlModifier);
    // Row 199 has to come into view, and far fewer than 50 rows fit in 300 pixels, so the top row
    // must be beyond 150.
    EXPECT_GT(grid().TopRow(), 150);
    // The scroll bar counts rows, not pixels, and works in both directions: setting it to 10 makes
    // row 10 the top one.
    EXPECT_EQ(palette_->verticalScrollBar()->value(), grid().TopRow());
    palette_->verticalScrollBar()->setValue(10);
    EXPECT_EQ(grid().TopRow(), 10);
}

TEST_F(ChartPaletteTest, ClicksMakeCurrentAndShiftClickExtends)
{
    Make(20, 6);
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, Middle(2, 1));
    EXPECT_EQ(grid().CurrentRow(), 2);
    EXPECT_EQ(grid().CurrentColumn(), 1);
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ShiftModifier, Middle(4, 3));
    // The selection is written left, top, right, bottom, with columns before rows. Clicks on row
    // 2, column 1 and row 4, column 3 therefore give 1, 2, 3, 4.
    EXPECT_EQ(grid().GetSelection(), (GridSelection{1, 2, 3, 4, SelectionType::kBlock}));
    // A row header click selects whole rows, and Shift+click on a cell extends by rows only.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, Middle(1, -1));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ShiftModifier, Middle(3, 4));
    // The second click was in column 4, yet the selection spans columns 0 to 5, since a row
    // selection takes in the whole width.
    EXPECT_EQ(grid().GetSelection(), (GridSelection{0, 1, 5, 3, SelectionType::kRows}));
    // A key other than a move clears the selection.
    QTest::keyClick(palette_.get(), Qt::Key_F5);
    EXPECT_EQ(grid().GetSelectionType(), SelectionType::kNone);
}

TEST_F(ChartPaletteTest, DraggingSelectsABlock)
{
    Make(20, 6);
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, Middle(1, 1));
    // Built by hand so that the move reports the left button as held down. The event's own button
    // is NoButton, as Qt has it for moves.
    QMouseEvent move(QEvent::MouseMove, Middle(3, 2), view()->mapToGlobal(Middle(3, 2)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view(), &move);
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, Middle(3, 2));
    // Columns 1 to 2 and rows 1 to 3, from the pressed cell to the one under the pointer.
    EXPECT_EQ(grid().GetSelection(), (GridSelection{1, 1, 2, 3, SelectionType::kBlock}));
}

TEST_F(ChartPaletteTest, SignalsReachTheOwnerAfterTheEvent)
{
    Make(20, 6);
    QSignalSpy typed(palette_.get(), &ChartPalette::CharacterTyped);
    QSignalSpy cell(palette_.get(), &ChartPalette::CellDoubleClicked);
    QSignalSpy column(palette_.get(), &ChartPalette::ColumnHeaderDoubleClicked);
    QSignalSpy row(palette_.get(), &ChartPalette::RowHeaderDoubleClicked);
    QSignalSpy corner(palette_.get(), &ChartPalette::CornerDoubleClicked);

    // Moves the current cell to row 1, column 0, the position that the typed signal must then
    // carry.
    QTest::keyClick(palette_.get(), Qt::Key_Down);
    QTest::keyClick(palette_.get(), Qt::Key_A);
    EXPECT_EQ(typed.count(), 0) << "posted, not sent inside the key handler";
    QTest::keyClick(palette_.get(), Qt::Key_Return);
    QTest::keyClick(palette_.get(), Qt::Key_Escape);
    // Return waited for the editor 'a' asked for; no editor opened, so it reaches the grid
    // again from the event loop and asks in its turn.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(typed.count(), 2);
    EXPECT_EQ(typed[0][0].toInt(), 'a');
    EXPECT_EQ(typed[0][1].toInt(), 1);
    EXPECT_EQ(typed[0][2].toInt(), 0);
    // Return sends -1 in place of a character, and Escape adds no signal of its own.
    EXPECT_EQ(typed[1][0].toInt(), -1);

    // An index of -1 stands for a header, so these hit a cell, a column header, a row header and
    // the corner. Each signal must count exactly one, which shows that no double click is reported
    // twice or as another kind.
    QTest::mouseDClick(view(), Qt::LeftButton, Qt::NoModifier, Middle(3, 2));
    QTest::mouseDClick(view(), Qt::LeftButton, Qt::NoModifier, Middle(-1, 4));
    QTest::mouseDClick(view(), Qt::LeftButton, Qt::NoModifier, Middle(5, -1));
    QTest::mouseDClick(view(), Qt::LeftButton, Qt::NoModifier, Middle(-1, -1));
    QApplication::processEvents();
    ASSERT_EQ(cell.count(), 1);
    EXPECT_EQ(cell[0][0].toInt(), 3);
    EXPECT_EQ(cell[0][1].toInt(), 2);
    ASSERT_EQ(column.count(), 1);
    EXPECT_EQ(column[0][0].toInt(), 4);
    ASSERT_EQ(row.count(), 1);
    EXPECT_EQ(row[0][0].toInt(), 5);
    EXPECT_EQ(corner.count(), 1);
}

TEST_F(ChartPaletteTest, FocusSignals)
{
    Make(3, 3);
    // The spies are created after Make(), so focus gained while the window was being shown is not
    // counted.
    QSignalSpy focused(palette_.get(), &ChartPalette::GridFocused);
    QSignalSpy unfocused(palette_.get(), &ChartPalette::GridUnfocused);
    palette_->clearFocus();
    QApplication::processEvents();
    palette_->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(unfocused.count(), 1);
    EXPECT_EQ(focused.count(), 1);
}

TEST_F(ChartPaletteTest, DraggingAColumnBorderReportsTheNewWidth)
{
    Make(5, 4);
    QSignalSpy widths(palette_.get(), &ChartPalette::ColumnWidthChanged);
    grid().Layout();
    const GridRect header = grid().GetCellRect(-1, 1);
    // One pixel inside the column's right edge, at a height within the header row, where the
    // border can be grabbed.
    const QPoint border(header.right - 1, 10);
    QMouseEvent hover(QEvent::MouseMove, border, view()->mapToGlobal(border), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view(), &hover);
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, border);
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, border + QPoint(30, 0));
    QApplication::processEvents();
    ASSERT_EQ(widths.count(), 1);
    // The column was 80 wide and the release is 30 pixels to the right of the press. The arguments
    // are the new width, the column, the sub-column or -1 for the column itself, and whether the
    // grid grew it by itself.
    EXPECT_EQ(widths[0][0].toInt(), 110);
    EXPECT_EQ(widths[0][1].toInt(), 1);
    EXPECT_EQ(widths[0][2].toInt(), -1);
    EXPECT_FALSE(widths[0][3].toBool());
    EXPECT_EQ(grid().Column(1).GetSize(), 110);
}

// Dragging the outer border of a column with sub-columns widens the column itself, and every
// sub-column takes its part of it; an inner border widens that sub-column alone.
TEST_F(ChartPaletteTest, AWidenedColumnIsSharedByItsSubColumns)
{
    Make(5, 4);
    ColInfo& table = grid().Column(1);
    table.GetSubThing(0).SetText("Number");
    table.GetSubThing(0).SetSize(90);
    table.GetSubThing(1).SetText("Date");
    table.GetSubThing(1).SetSize(60);
    QSignalSpy widths(palette_.get(), &ChartPalette::ColumnWidthChanged);
    const auto drag = [this](QPoint from, int by) {
        QMouseEvent hover(QEvent::MouseMove, from, view()->mapToGlobal(from), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &hover);
        QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, from + QPoint(by, 0));
        QApplication::processEvents();
    };
    grid().Layout();
    // Neighbouring parts have one pixel in common, so the column is 90 + 60 - 1 = 149 wide.
    ASSERT_EQ(table.GetSize(), 149);
    drag(QPoint(grid().GetCellRect(-1, 1).right - 1, 10), 150);
    ASSERT_EQ(widths.count(), 1);
    EXPECT_EQ(widths[0][0].toInt(), 299);
    EXPECT_EQ(widths[0][1].toInt(), 1);
    EXPECT_EQ(widths[0][2].toInt(), -1) << "the column itself";
    // The parts grow in proportion. A width of 299 gives 300 pixels to share, and 90 : 60 of that
    // is 180 and 120.
    EXPECT_EQ(table.GetSubThing(0).GetSize(), 180);
    EXPECT_EQ(table.GetSubThing(1).GetSize(), 120);
    // The drag changed the sizes, so the grid is laid out again before the sub-column's rectangle
    // is read.
    grid().Layout();
    EXPECT_EQ(grid().GetCellRect(-1, 1).Width(), 299);
    const GridRect inner = table.GetSubThing(0).GetRect();
    // The point comes from the sub-column's own rectangle, since its header does not start at the
    // top of the column header. Moving the border 80 to the left takes it from 180 to 100 and
    // leaves the other at 120.
    drag(QPoint(inner.right - 1, inner.top + 3), -80);
    ASSERT_EQ(widths.count(), 2);
    EXPECT_EQ(widths[1][0].toInt(), 100);
    EXPECT_EQ(widths[1][2].toInt(), 0) << "the sub-column";
    EXPECT_EQ(table.GetSubThing(1).GetSize(), 120);
}

TEST_F(ChartPaletteTest, TitleWideningIsReportedAsGrownNotAsAnEdit)
{
    Make(3, 2);
    QSignalSpy widths(palette_.get(), &ChartPalette::ColumnWidthChanged);
    grid().Column(1).SetText("A title far wider than its sub-columns");
    grid().Column(1).GetSubThing(0).SetSize(20);
    palette_->Refresh();
    // Runs the event loop for a while so that the refresh can widen the column and the posted
    // signal can arrive. More than one report is accepted, and the first is examined.
    QTest::qWait(50);
    ASSERT_GE(widths.count(), 1);
    EXPECT_EQ(widths[0][1].toInt(), 1);
    EXPECT_EQ(widths[0][2].toInt(), -1) << "the column itself grew; its sub-columns share it";
    // True marks a width the grid chose by itself; the border drags report false here.
    EXPECT_TRUE(widths[0][3].toBool());
}

// Paints the grid into an image, as the window shows it.
QImage Render(ChartPalette& palette, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // Neither the white background nor the gray strip is magenta, so an area left unpainted cannot
    // pass for either of them.
    image.fill(Qt::magenta);
    // Fits the layout to the image instead of the window. Cell rectangles read after this call
    // belong to the returned picture.
    palette.layout().SetClientSize(size.width(), size.height());
    QPainter painter(&image);
    palette.Paint(painter, QRect(QPoint(0, 0), size));
    return image;
}

// Counts the text pixels of a cell. The margins, 4 on the left and 2 on the other sides, keep the
// cell's frame lines out, and the limit of 100 leaves out the gray of 160, so an empty cell gives
// 0.
int DarkPixels(const QImage& image, const GridRect& r)
{
    int dark = 0;
    for (int y = r.top + 2; y < r.bottom - 2; ++y)
        for (int x = r.left + 4; x < r.right - 2; ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

TEST_F(ChartPaletteTest, RenderedCellsShowTextHighlightAndFrozenColumn)
{
    Make(30, 12);
    // Red is in the lowest byte: 0x00FFFF has red and green at 255 and blue at 0, which is
    // QColor(255, 255, 0).
    grid().GetThingInfo(2, 3).SetBkColor(0x00FFFF); // yellow as the chart stores it
    grid().GetThingInfo(4, 4).SetText("");
    // Keeps the marking of the current cell away from the cells sampled in rows 1, 2 and 4.
    grid().SetCurrentCell(10, 0);
    const QSize size(600, 300);
    QImage image = Render(*palette_, size);
    const GridRect text = grid().GetCellRect(1, 2);
    EXPECT_GT(DarkPixels(image, text), 10) << "the cell's text is drawn";
    EXPECT_EQ(DarkPixels(image, grid().GetCellRect(4, 4)), 0) << "an empty cell draws nothing";
    const GridRect yellow = grid().GetCellRect(2, 3);
    // Three pixels in from the bottom right corner is inside the frame and clear of the text, so
    // the sample is pure background.
    EXPECT_EQ(QColor(image.pixel(yellow.right - 3, yellow.bottom - 3)), QColor(255, 255, 0));
    // Right of the last column the strip is gray, not white, once the end is in view.
    grid().KeyEnd(false);
    image = Render(*palette_, size);
    const GridRect last = grid().GetCellRect(-1, 11);
    // Makes sure a strip is left beside the last column, or the sample at the image's right edge
    // would fall on a cell.
    ASSERT_LT(last.right, size.width() - 5);
    EXPECT_EQ(QColor(image.pixel(size.width() - 2, 100)), QColor(160, 160, 160));
    // The frozen first column is still there, with its text, after scrolling right.
    EXPECT_GT(grid().FirstScrolledColumn(), 1);
    const GridRect frozen = grid().GetCellRect(1, 0);
    // The first column overlaps the row header by one pixel, their common border.
    EXPECT_EQ(frozen.left, grid().HeaderWidth() - 1);
    EXPECT_GT(DarkPixels(image, frozen), 10);
    EXPECT_EQ(grid().GetCellRect(1, 1), GridRect{}) << "column 1 has scrolled away";
}

TEST_F(ChartPaletteTest, AChartWithoutRowsPaintsHeadersOnly)
{
    Make(0, 3);
    const QImage image = Render(*palette_, {500, 300});
    const GridRect header = grid().GetCellRect(-1, 2);
    ASSERT_GT(header.right, 0);
    EXPECT_EQ(QColor(image.pixel(100, 200)), QColor(Qt::white)) << "below the header row: the window's background";
    EXPECT_EQ(QColor(image.pixel(header.right + 20, 200)), QColor(160, 160, 160)) << "right of the last column: gray";
    EXPECT_EQ(grid().CurrentRow(), -1);
    // With no rows there is no cell to go to, so neither keys nor a click in the empty area may
    // move the current row from -1.
    QTest::keyClick(palette_.get(), Qt::Key_Down);
    QTest::keyClick(palette_.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
    EXPECT_EQ(grid().CurrentRow(), -1);
}

TEST_F(ChartPaletteTest, RightClickReportsTheContextKindAndKeepsAMultiCellSelection)
{
    Make(10, 5);
    QSignalSpy menus(palette_.get(), &ChartPalette::ContextMenuRequested);
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, Middle(1, 1));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::ShiftModifier, Middle(3, 3));
    QTest::mouseClick(view(), Qt::RightButton, Qt::NoModifier, Middle(2, 2));
    QApplication::processEvents();
    ASSERT_EQ(menus.count(), 1);
    // The first argument depends on where the click lands and on the selection: 5 + 256 inside a
    // block of several cells, 4 on a row header.
    EXPECT_EQ(menus[0][0].toInt(), 5 + 256);
    EXPECT_EQ(grid().GetSelectionType(), SelectionType::kBlock);
    // Row 6 lies outside the block of rows 1 to 3, so this click drops the selection and makes row
    // 6 current, while the click inside the block kept it.
    QTest::mouseClick(view(), Qt::RightButton, Qt::NoModifier, Middle(6, -1));
    QApplication::processEvents();
    ASSERT_EQ(menus.count(), 2);
    EXPECT_EQ(menus[1][0].toInt(), 4);
    EXPECT_EQ(grid().GetSelectionType(), SelectionType::kNone);
    EXPECT_EQ(grid().CurrentRow(), 6);
}

TEST_F(ChartPaletteTest, SelectedCellsAreShownInverted)
{
    Make(10, 5);
    // Selects row 2 directly in the layout, without a mouse event. Its white background must turn
    // black while row 3 stays white.
    grid().StartSelection({HitKind::kRowHeader, 2, -1});
    const QImage image = Render(*palette_, {500, 300});
    const GridRect r = grid().GetCellRect(2, 1);
    EXPECT_EQ(QColor(image.pixel(r.right - 3, r.bottom - 3)), QColor(0, 0, 0));
    const GridRect other = grid().GetCellRect(3, 1);
    EXPECT_EQ(QColor(image.pixel(other.right - 3, other.bottom - 3)), QColor(255, 255, 255));
}

TEST_F(ChartPaletteTest, PaintingOffDrawsNothingAndTurningItOnRepaints)
{
    Make(5, 5);
    const auto darkInWindow = [this] {
        QImage image(view()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        // Takes the widget's own paint path, where SetRedraw() has its effect, whereas Render()
        // calls Paint() directly. The image starts white, so a count of 0 means that nothing dark
        // was drawn.
        view()->render(&image);
        return DarkPixels(image, {0, 0, image.width(), image.height()});
    };
    palette_->SetRedraw(false);
    EXPECT_EQ(darkInWindow(), 0);
    palette_->SetRedraw(true);
    EXPECT_GT(darkInWindow(), 0);
}

// The grid as the user sees it, with a sub-table, a wrapped text, a highlight, a selection and
// then an open editor: pictures saved in the test's temporary folder, each showing the texts.
TEST_F(ChartPaletteTest, GridPicture)
{
    Make(40, 8, {800, 500});
    ColInfo& table = grid().Column(3);
    table.SetText("Priority");
    table.GetSubThing(0).SetText("Number");
    table.GetSubThing(0).SetSize(90);
    table.GetSubThing(1).SetText("Date");
    table.GetSubThing(1).SetSize(70);
    // A tab separates the fields of a row and a line break separates the rows, so this fills two
    // rows of the two sub-columns.
    grid().GetThingInfo(1, 3).SetText("US 5,000,000\t1999-01-02\nEP 123456\t2000-03-04");
    grid().GetThingInfo(0, 2).SetText("A long abstract text that wraps over several lines of its cell in the grid");
    grid().GetThingInfo(2, 1).SetBkColor(0x00FFFF);
    grid().SetCurrentCell(3, 2);
    grid().StartSelection({HitKind::kCell, 3, 2});
    // Extends the selection from row 3, column 2 to row 5, column 4, giving the picture a block of
    // three by three cells.
    grid().ExtendSelection(5, 4);
    palette_->Refresh();
    QApplication::processEvents();
    const auto save = [this](const char* name) {
        // Grabs the whole palette and not just the viewport, so positions in the picture differ
        // from those in the layout.
        const QImage picture = palette_->grab().toImage();
        const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
        EXPECT_TRUE(picture.save(QString::fromStdString(path.string()))) << path;
        return picture;
    };
    const QImage picture = save("chartpalette.png");
    // Offset of the viewport within the palette, which darkIn adds to a cell's rectangle before
    // counting in a grabbed picture.
    const QPoint origin = view()->mapTo(palette_.get(), QPoint(0, 0));
    const auto darkIn = [&](const QImage& image, GridRect r) {
        r.left += origin.x();
        r.right += origin.x();
        r.top += origin.y();
        r.bottom += origin.y();
        return DarkPixels(image, r);
    };
    const GridRect wrapped = grid().GetCellRect(0, 2);
    EXPECT_GT(wrapped.Height(), 3 * 13) << "the long text wraps over several lines";
    EXPECT_GT(darkIn(picture, wrapped), 50);
    EXPECT_GT(darkIn(picture, grid().GetCellRect(1, 3)), 50) << "the sub-table's fields are drawn";
    EXPECT_GT(darkIn(picture, grid().GetCellRect(-1, 3)), 30) << "the title and sub-column headers are drawn";
    palette_->EditBegin('!', 2, 1);
    QApplication::processEvents();
    // Without an open editor the second picture would prove nothing, so the test stops here if
    // editing has not begun.
    ASSERT_TRUE(palette_->IsEditing());
    const QImage editing = save("chartpalette-editing.png");
    EXPECT_NE(editing, picture) << "the open editor shows";
}

// A picture cell in a column 110 pixels wide: the picture (192 x 96, its left half black) is
// drawn inside the frame inset by 6, scaled to 96 pixels wide, and the row is the picture's
// scaled height plus 14 high. The picture's white lets the cell's colour through.
TEST_F(ChartPaletteTest, PictureCellsShowTheirPictureAndTakeItsHeight)
{
    Make(6, 4);
    QImage source(192, 96, QImage::Format_RGB32);
    source.fill(Qt::white);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            source.setPixel(x, y, qRgb(0, 0, 0));
    // stored and picture are locals handed on by pointer, and the cell uses them whenever it
    // paints. palette_ belongs to the fixture and would outlive them, which is why the test
    // destroys it by hand at the end.
    ImageReference stored;
    // PNG is lossless, so the black and white halves arrive with their exact colours.
    ASSERT_TRUE(stored.LoadFromMemory(testpictures::FileBytes(source, "PNG"), "PNG")) << stored.LastError();
    CellImage picture;
    picture.SetImage(&stored);
    grid().Column(2).SetSize(110);
    // SetCellKind() with true turns the cell into a picture cell and returns it, which is what
    // makes the cast to ImageCellInfo valid.
    auto& cell = static_cast<ImageCellInfo&>(grid().SetCellKind(true, 1, 2));
    cell.SetImage(&picture);
    cell.SetBkColor(0x00FFFF); // yellow
    grid().SetCellKind(true, 3, 2); // a picture cell without a picture
    const QImage image = Render(*palette_, {600, 400});

    const GridRect r = grid().GetCellRect(1, 2);
    // The 110 pixel column leaves 96 for the picture, half its own width, so the height is 96 * 96
    // / 192 = 48, and with 14 added the row is 62.
    EXPECT_EQ(r.Height(), 96 * 96 / 192 + 14) << "the scaled picture's height plus 14";
    EXPECT_EQ(grid().GetCellRect(1, 0).Height(), r.Height()) << "the whole row takes the picture's height";
    EXPECT_EQ(grid().GetCellRect(3, 2).Height(), 23) << "no picture: the row keeps its text height";
    // The picture starts 7 pixels in from the cell's corner, one for the frame and 6 for the
    // inset.
    const QRect inside(r.left + 7, r.top + 7, 96, 48);
    int dark = 0, yellow = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c(image.pixel(x, y));
            // The halves meet at 48. The columns from 46 to 50 are skipped, since scaling can
            // blend black and white there.
            if (x < inside.left() + 46)
                dark += qGray(c.rgb()) < 60;
            else if (x > inside.left() + 50)
                yellow += c == QColor(255, 255, 0);
        }
    // Nine tenths is enough: 46 * 48 * 9 / 10 is 1987 of the 2208 pixels examined, which leaves
    // room for small differences in scaling.
    EXPECT_GT(dark, 46 * 48 * 9 / 10) << "the picture's black half is drawn";
    EXPECT_GT(yellow, 44 * 48 * 9 / 10) << "its white half shows the cell's colour";
    EXPECT_EQ(QColor(image.pixel(r.left + 3, r.top + 3)), QColor(255, 255, 0)) << "the inset stays the cell's colour";
    // Four above the cell's bottom is row 58 of its 62, just past the picture, which fills rows 7
    // to 54.
    EXPECT_EQ(QColor(image.pixel(r.left + 7, r.bottom - 4)), QColor(255, 255, 0)) << "nothing below the picture";

    // Selected, the cell is shown inverted, picture and all.
    grid().StartSelection({HitKind::kRowHeader, 1, -1});
    const QImage selected = Render(*palette_, {600, 400});
    // The point at 60 lies in the yellow half and the one at 20 in the black half. Yellow inverted
    // is blue, which qGray() rates at only 39, and black inverted is white at 255.
    EXPECT_LT(qGray(selected.pixel(inside.left() + 60, inside.top() + 20)), 60) << "the yellow turns dark";
    EXPECT_GT(qGray(selected.pixel(inside.left() + 20, inside.top() + 20)), 200) << "the black turns light";
    palette_.reset(); // before the picture goes
}

} // namespace
