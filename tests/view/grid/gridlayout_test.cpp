/*
 * Checks where a grid layout puts its cells and what keys, scrolling, hiding, deleting and
 * selecting do to it. Text measures 7 x 14 pixels per character, so the expected positions can be
 * worked out by hand. Two index spaces run through the tests: model indices count all rows and
 * columns, visible indices just the shown ones, and a rebuild renews the mapping between them.
 * After a change the tests call Layout() before they read rectangles.
 */
#include "fixedmeasurer.h"
#include "gridfixture.h"

#include <gtest/gtest.h>

namespace {

const FixedMeasurer measurer;
// Every cell holds one line: 14 + 2, but a row is at least 23 high (its header).
constexpr int kRow = 23;
constexpr int kHeader = 23;
constexpr int kCorner = 23;

struct Grid {
    explicit Grid(int rows, int columns, int width = 400, int height = 200) : layout(rows, columns, measurer)
    {
        FillGrid(layout, rows, columns);
        layout.SetClientSize(width, height);
        layout.Layout();
    }
    GridLayout layout;
};

TEST(GridLayout, PlacesCellsSharingBorders)
{
    Grid g(20, 10);
    const GridLayout& l = g.layout;
    EXPECT_EQ(l.GetCellRect(-1, -1), (GridRect{0, 0, kCorner, kHeader}));
    // Neighbours overlap by one pixel, so a column of 80 advances by 79 and a row of 23 by 22.
    // Column 0 starts at 22, column 1 at 101.
    EXPECT_EQ(l.GetCellRect(-1, 0), (GridRect{kCorner - 1, 0, kCorner - 1 + 80, kHeader}));
    EXPECT_EQ(l.GetCellRect(0, 1), (GridRect{kCorner - 1 + 79, kHeader - 1, kCorner - 1 + 79 + 80, kHeader - 1 + kRow}));
    EXPECT_EQ(l.GetCellRect(1, 0).top, kHeader - 1 + kRow - 1);
    // Only what fits is placed; the last placed row and column are cut by the edges.
    EXPECT_EQ(l.LastVisibleColumn(), 4);
    // Column 4 starts at 22 + 4 * 79 = 338, and column 5 would start at 417, beyond 400. Row 8
    // starts at 22 + 8 * 22 = 198, just inside the edge at 200.
    EXPECT_EQ(l.LastVisibleRow(), 8);
    EXPECT_EQ(l.GetCellRect(12, 0), GridRect{});
    EXPECT_EQ(l.GetCellRect(0, 8), GridRect{});
}

TEST(GridLayout, HitTestFindsHeadersCornerAndCells)
{
    Grid g(20, 10);
    // The point 110, 52 lies in column 1, which starts at 101, and row 1, which starts at 44. A
    // point outside the window gives the default hit.
    struct Case {
        int x, y;
        GridHit hit;
    } cases[] = {
        {5, 5, {HitKind::kCorner, -1, -1}},
        {30, 5, {HitKind::kColumnHeader, -1, 0}},
        {5, 30, {HitKind::kRowHeader, 0, -1}},
        {30 + 80, 30 + 22, {HitKind::kCell, 1, 1}},
        {399, 199, {HitKind::kCell, 8, 4}},
        {-1, 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.layout.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(GridLayout, NoRowsPlacesNothingAndHasNoCurrentRow)
{
    Grid g(0, 5);
    EXPECT_EQ(g.layout.VisibleRowCount(), 0);
    EXPECT_TRUE(g.layout.PlacedRows().empty());
    EXPECT_EQ(g.layout.CurrentRow(), -1);
    EXPECT_EQ(g.layout.Corner().GetNumber(), 0);
    // With no row to go to, the keys must leave the current row at -1 and the top row at 0.
    g.layout.KeyDown();
    g.layout.KeyEnd(true);
    g.layout.KeyPageDown(false);
    EXPECT_EQ(g.layout.CurrentRow(), -1);
    EXPECT_EQ(g.layout.TopRow(), 0);
}

TEST(GridLayout, NoColumnsKeepsFrozenCountAtZero)
{
    Grid g(5, 0);
    // One frozen column is asked for, but the count is held to the zero columns there are.
    g.layout.SetFrozenColumns(1);
    EXPECT_EQ(g.layout.FrozenColumns(), 0);
    EXPECT_EQ(g.layout.CurrentColumn(), -1);
    g.layout.KeyRight(false, true);
    g.layout.KeyEnd(false);
    EXPECT_EQ(g.layout.CurrentColumn(), -1);
    EXPECT_TRUE(g.layout.PlacedColumns().empty());
}

TEST(GridLayout, HiddenRowIsSkippedAndRowsRenumbered)
{
    Grid g(5, 3);
    // Hiding is followed by a rebuild, which makes the visible list 0, 2, 3, 4.
    g.layout.Row(1).SetShown(false);
    ASSERT_TRUE(g.layout.RebuildRows(5, RebuildMode::kKeep));
    EXPECT_EQ(g.layout.VisibleRowCount(), 4);
    EXPECT_EQ(g.layout.ModelRow(1), 2);
    // Row() takes a model index and the number counts shown rows from 1, so model row 2 is number
    // 2 and model row 4 number 4.
    EXPECT_EQ(g.layout.Row(2).GetNumber(), 2);
    EXPECT_EQ(g.layout.Row(4).GetNumber(), 4);
    EXPECT_EQ(g.layout.GetThingInfo(1, 0).GetText(), "r1c0");
}

TEST(GridLayout, HiddenColumnIsSkipped)
{
    Grid g(5, 4);
    g.layout.Column(2).SetShown(false);
    ASSERT_TRUE(g.layout.RebuildColumns(4, RebuildMode::kKeep));
    EXPECT_EQ(g.layout.VisibleColumnCount(), 3);
    EXPECT_EQ(g.layout.ModelColumn(2), 3);
}

TEST(GridLayout, RebuildRefusesMoreRowsThanItHolds)
{
    Grid g(5, 3);
    EXPECT_FALSE(g.layout.RebuildRows(6, RebuildMode::kKeep));
    EXPECT_EQ(g.layout.VisibleRowCount(), 5);
}

TEST(GridLayout, FrozenColumnStaysWhileScrollingRight)
{
    Grid g(5, 10);
    for (int i = 0; i < 7; ++i)
        g.layout.KeyRight(false, false);
    g.layout.Layout();
    EXPECT_EQ(g.layout.CurrentColumn(), 7);
    EXPECT_GT(g.layout.FirstScrolledColumn(), 1);
    ASSERT_FALSE(g.layout.PlacedColumns().empty());
    EXPECT_EQ(g.layout.PlacedColumns().front(), 0);
    EXPECT_EQ(g.layout.PlacedColumns()[1], g.layout.FirstScrolledColumn());
    EXPECT_TRUE(g.layout.IsOnScreen(0, 7));
    EXPECT_LE(g.layout.GetCellRect(0, 7).right, 400);
}

TEST(GridLayout, GoingToTheCutRowScrollsJustEnough)
{
    Grid g(20, 3);
    ASSERT_EQ(g.layout.LastVisibleRow(), 8);
    // Row 8 spans 198 to 221 and is cut at 200. With row 1 on top it spans 176 to 199, so
    // scrolling by one row is enough.
    EXPECT_TRUE(g.layout.GoToCell(8, 0));
    g.layout.Layout();
    EXPECT_EQ(g.layout.TopRow(), 1);
    EXPECT_LE(g.layout.GetCellRect(8, 0).bottom, 200);
    EXPECT_EQ(g.layout.CurrentRow(), 8);
    // Far below: that row becomes the top row.
    EXPECT_TRUE(g.layout.GoToCell(15, 0));
    EXPECT_EQ(g.layout.TopRow(), 15);
}

TEST(GridLayout, CtrlEndShowsTheLastRowWholeAtTheBottom)
{
    Grid g(100, 3);
    g.layout.KeyEnd(true);
    g.layout.Layout();
    EXPECT_EQ(g.layout.CurrentRow(), 99);
    EXPECT_EQ(g.layout.CurrentColumn(), 2);
    EXPECT_EQ(g.layout.LastVisibleRow(), 99);
    EXPECT_LE(g.layout.GetCellRect(99, 0).bottom, 200);
    g.layout.KeyHome(true);
    EXPECT_EQ(g.layout.TopRow(), 0);
    EXPECT_EQ(g.layout.CurrentRow(), 0);
    EXPECT_EQ(g.layout.CurrentColumn(), 0);
}

// A row is as high as its tallest cell in any shown column, on screen or scrolled away, so that
// its height does not change while the grid scrolls sideways; a longer text makes it taller.
TEST(GridLayout, RowHeightComesFromEveryShownColumn)
{
    Grid g(10, 12);
    ASSERT_LT(g.layout.LastVisibleColumn(), 11) << "the last column lies right of the window";
    g.layout.GetThingInfo(2, 11).SetText("one\ntwo\nthree");
    g.layout.Layout();
    const int tall = 3 * FixedMeasurer::kLineHeight + 2;
    EXPECT_EQ(g.layout.GetCellRect(2, 0).Height(), tall);
    EXPECT_EQ(g.layout.GetCellRect(3, 0).Height(), kRow);
    // Brings the tall cell on screen; row 2 must keep the 44 pixels it had while the cell was
    // scrolled away.
    g.layout.SetFirstScrolledColumn(9);
    g.layout.Layout();
    EXPECT_EQ(g.layout.GetCellRect(2, 11).Height(), tall);
    EXPECT_EQ(g.layout.GetCellRect(2, 0).Height(), tall);
    // An edit that makes a text longer makes its row taller at the next layout.
    g.layout.GetThingInfo(4, 10).SetText("one\ntwo\nthree\nfour");
    g.layout.Layout();
    EXPECT_EQ(g.layout.GetCellRect(4, 0).Height(), 4 * FixedMeasurer::kLineHeight + 2);
    // A hidden column counts no more.
    g.layout.Column(11).SetShown(false);
    g.layout.RebuildColumns(12, RebuildMode::kKeep);
    g.layout.Layout();
    EXPECT_EQ(g.layout.GetCellRect(2, 0).Height(), kRow);
}

// The last rows are tall only in the last column, off screen until Ctrl+End scrolls to it:
// Ctrl+End still shows the last row whole at the bottom.
TEST(GridLayout, CtrlEndShowsTheLastRowWholeWhenItsTallCellIsOffScreen)
{
    Grid g(100, 12);
    // Two lines make 2 * 14 + 2 = 30 pixels, so these rows are taller than the others.
    for (int r = 90; r < 100; ++r)
        g.layout.GetThingInfo(r, 11).SetText("one\ntwo");
    g.layout.Layout();
    ASSERT_LT(g.layout.LastVisibleColumn(), 11);
    g.layout.KeyEnd(true);
    g.layout.Layout();
    EXPECT_EQ(g.layout.CurrentRow(), 99);
    EXPECT_EQ(g.layout.LastVisibleRow(), 99);
    const GridRect last = g.layout.GetCellRect(99, 0);
    EXPECT_GT(last.Height(), kRow);
    EXPECT_LE(last.bottom, 200) << "the last row is shown whole";
    // With a height of 30 the bottom must lie in 171 to 200, leaving no room for another such row.
    EXPECT_GT(last.bottom, 200 - last.Height()) << "and at the bottom";
}

TEST(GridLayout, TabWrapsAtTheEndOfARowArrowsOnlyWhenAskedTo)
{
    Grid g(5, 3);
    g.layout.SetCurrentCell(1, 2);
    // The second argument asks for wrapping, as Tab does; without it the key stops at the last
    // column.
    g.layout.KeyRight(false, false);
    EXPECT_EQ(g.layout.CurrentRow(), 1);
    EXPECT_EQ(g.layout.CurrentColumn(), 2);
    g.layout.KeyRight(false, true);
    EXPECT_EQ(g.layout.CurrentRow(), 2);
    EXPECT_EQ(g.layout.CurrentColumn(), 0);
    g.layout.KeyLeft(false, true);
    EXPECT_EQ(g.layout.CurrentRow(), 1);
    EXPECT_EQ(g.layout.CurrentColumn(), 2);
    g.layout.SetWrappingArrows(true);
    g.layout.KeyRight(false, false);
    EXPECT_EQ(g.layout.CurrentRow(), 2);
}

TEST(GridLayout, PageDownMakesTheCutRowTheTopRow)
{
    Grid g(50, 3);
    g.layout.KeyPageDown(false);
    // Row 8 was cut at the bottom, so it comes first on the next page and no row is missed.
    EXPECT_EQ(g.layout.TopRow(), 8);
    EXPECT_EQ(g.layout.CurrentRow(), 8);
    g.layout.KeyPageUp(false);
    EXPECT_EQ(g.layout.TopRow(), 0);
}

TEST(GridLayout, SelectionsByHeaderAndBlock)
{
    Grid g(10, 5);
    GridLayout& l = g.layout;
    l.StartSelection({HitKind::kRowHeader, 2, -1});
    l.ExtendSelection(4, 3);
    // The fields are left, top, right, bottom. Dragging from a row header takes whole rows, so
    // column 3 in the call plays no part.
    EXPECT_EQ(l.Selection(), (GridSelection{0, 2, 4, 4, SelectionType::kRows}));
    EXPECT_TRUE(l.IsSelected(3, -1));
    EXPECT_TRUE(l.IsSelected(4, 0));
    EXPECT_FALSE(l.IsSelected(5, 0));

    l.SetCurrentCell(1, 1);
    l.StartSelection({HitKind::kCell, 1, 1});
    l.ExtendSelection(3, 2);
    EXPECT_EQ(l.Selection(), (GridSelection{1, 1, 2, 3, SelectionType::kBlock}));
    EXPECT_FALSE(l.IsSelected(1, 1)) << "the anchor keeps the focus frame";
    EXPECT_TRUE(l.IsSelected(3, 2));
    // Dragging back over the anchor leaves the cells behind unselected.
    l.ExtendSelection(1, 1);
    EXPECT_FALSE(l.IsSelected(3, 2));

    l.StartSelection({HitKind::kColumnHeader, -1, 3});
    l.ExtendSelection(0, 1);
    // Dragged leftwards from column 3 to 1, the range still comes out with left below right.
    EXPECT_EQ(l.Selection(), (GridSelection{1, 0, 3, 9, SelectionType::kColumns}));

    l.StartSelection({HitKind::kCorner, -1, -1});
    // GetSelection() answers in model indices, Selection() in visible ones; they agree here since
    // nothing is hidden.
    EXPECT_EQ(l.GetSelection(), (GridSelection{0, 0, 4, 9, SelectionType::kAll}));
    l.SetCurrentCell(0, 0);
    EXPECT_EQ(l.GetSelectionType(), SelectionType::kNone);
}

TEST(GridLayout, SelectionInModelIndicesSkipsHiddenRows)
{
    Grid g(10, 5);
    g.layout.Row(0).SetShown(false);
    g.layout.RebuildRows(10, RebuildMode::kToStart);
    g.layout.StartSelection({HitKind::kCell, 0, 1});
    g.layout.ExtendSelection(2, 2);
    // With row 0 hidden, visible rows 0 to 2 are model rows 1 to 3.
    EXPECT_EQ(g.layout.GetSelection(), (GridSelection{1, 1, 2, 3, SelectionType::kBlock}));
}

TEST(GridLayout, DeletingRowsNeverLeavesAStaleVisibleIndex)
{
    Grid g(3, 3);
    g.layout.SetCurrentCell(2, 1);
    g.layout.DeleteRow(2);
    EXPECT_EQ(g.layout.VisibleRowCount(), 2);
    // The current row was the last one and is gone, so the new last row, 1, takes its place.
    EXPECT_EQ(g.layout.CurrentRow(), 1);
    g.layout.DeleteRow(1);
    g.layout.DeleteRow(0);
    g.layout.Layout();
    EXPECT_GE(g.layout.VisibleRowCount(), 0);
    for (int v : g.layout.PlacedRows())
        EXPECT_GE(g.layout.ModelRow(v), 0);
    // Inserting at -1 works on the emptied grid; the count of 1 also shows that all three rows had
    // gone.
    g.layout.InsertRow(-1);
    EXPECT_EQ(g.layout.ModelRowCount(), 1);
    EXPECT_EQ(g.layout.VisibleRowCount(), 1);
}

TEST(GridLayout, TitleWideningIsReportedOnceNotPerLayout)
{
    GridLayout l(2, 1, measurer);
    l.Column(0).SetText("Wide title");
    // Ten characters at 7 pixels need 70, so a width of 20 forces the first layout to widen the
    // column.
    l.Column(0).GetSubThing(0).SetSize(20);
    l.Row(0);
    l.Row(1);
    l.RebuildColumns(1, RebuildMode::kToStart);
    l.RebuildRows(2, RebuildMode::kToStart);
    l.SetClientSize(300, 200);
    l.Layout();
    const auto growths = l.TakeGrowths();
    ASSERT_EQ(growths.size(), 1u);
    EXPECT_EQ(growths[0].column, 0);
    EXPECT_EQ(growths[0].subColumn, -1) << "the column grew; its sub-columns share it";
    l.Layout();
    // The growths were taken above and the column is wide enough now, so the second layout reports
    // nothing.
    EXPECT_TRUE(l.TakeGrowths().empty());
}

TEST(GridLayout, ColumnIndexesBeyond255AreKept)
{
    GridLayout l(1, 300, measurer);
    FillGrid(l, 1, 300, 30);
    l.SetClientSize(400, 100);
    l.KeyEnd(false);
    l.Layout();
    // An index cut to eight bits would come back as 299 - 256 = 43.
    EXPECT_EQ(l.ModelColumn(l.CurrentColumn()), 299);
    EXPECT_TRUE(l.IsOnScreen(0, 299));
}

} // namespace
