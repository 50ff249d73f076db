/*
 * Drives a chart view with a headless host in place of a window and follows changes through the
 * document, the grid and the working copy of the chart file. Commands and grid messages go into
 * the view; the tests then compare what the model holds, what the grid shows and, by fingerprint,
 * what was written. Undo and redo run through the same view, so their lists are checked along with
 * the edits. The host counts redraws, grids made and ended edits, which shows calls that leave no
 * trace in the data.
 */
#include "chartviewfixture.h"

#include "chart/document/chartdocview.h"
#include "view/celllayout/imagecellinfo.h"

namespace {

TEST_F(ChartViewTest, SetupFillsTheGridFromTheChart)
{
    // Three rows and four columns; the last number is the column that has sub-columns, -1 for
    // none.
    OpenChart({3, 4, -1});
    EXPECT_EQ(Grid().FrozenColumns(), 1);
    EXPECT_EQ(Grid().VisibleRowCount(), 3);
    EXPECT_EQ(Grid().VisibleColumnCount(), 4);
    EXPECT_EQ(Grid().Column(2).GetText(), "Title 2");
    EXPECT_EQ(Grid().Column(2).GetSize(), 102);
    EXPECT_EQ(Grid().Column(2).GetBkColor(), 0xC0C0C0u);
    EXPECT_EQ(Grid().GetThingInfo(1, 3).GetText(), "r1 c3");
    EXPECT_EQ(Grid().GetThingInfo(1, 3).GetFont(), doc_->GetFonts()->GetFont(1)->Get());
    // The grid row carries the address of the document's row itself, which ties a displayed row to
    // its record.
    EXPECT_EQ(Grid().Row(2).GetData(), doc_->GetRows().GetRow(2));
    EXPECT_EQ(host_->Caption(), doc_->GetTitle());
    EXPECT_EQ(host_->BarText(), "Patent index: Chart title");
    EXPECT_TRUE(view_->CanUndo(false) == false && view_->CanUndo(true) == false);
    // Filling the grid must leave redraw on and the wait cursor given back, or the window would
    // stay frozen or busy.
    EXPECT_TRUE(host_->IsRedrawOn());
    EXPECT_EQ(host_->WaitDepth(), 0);
}

TEST_F(ChartViewTest, HiddenRowsAndColumnsAreLeftOutAndSubColumnsLoaded)
{
    // Put together by hand, since rows and columns have to be hidden before the view is made and
    // fills its grid. The host starts with a grid of 1 by 1, so the view has to ask for a second
    // one.
    ChartViewChartShape shape{4, 3, 2};
    const std::string path = WriteChartFile(shape);
    doc_ = std::make_unique<ChartDoc>();
    ASSERT_TRUE(doc_->Open(0, path.c_str()));
    doc_->GetRows().GetRow(1)->SetVisible(false);
    doc_->GetColumns().GetColumn(1)->SetVisible(false);
    host_ = std::make_unique<HeadlessChartViewHost>(measurer_, 1, 1);
    view_ = std::make_unique<ChartView>(*doc_, *host_);
    EXPECT_EQ(host_->GridsMade(), 2) << "the grid takes the chart's shape";
    view_->SetupWindow();
    EXPECT_EQ(Grid().VisibleRowCount(), 3);
    // Visible positions close up over hidden ones: with model row 1 hidden, visible row 1 is model
    // row 2. Column(2) below goes by the model's index, although only two columns are visible.
    EXPECT_EQ(Grid().ModelRow(1), 2);
    EXPECT_EQ(Grid().VisibleColumnCount(), 2);
    EXPECT_EQ(Grid().ModelColumn(1), 2);
    ASSERT_EQ(Grid().Column(2).SubColumnCount(), 2);
    EXPECT_EQ(Grid().Column(2).GetSubThing(1).GetText(), "B");
    EXPECT_EQ(Grid().Column(2).GetSubThing(1).GetSize(), 60);
}

TEST_F(ChartViewTest, ImageCellsBecomePictureDescriptors)
{
    OpenChart();
    ASSERT_TRUE(view_->SetCellImage(1, 1, 1, ChartView::kNewAction));
    view_->RebuildDisplay();
    // Fetched after the rebuild, which puts a picture cell where a text cell stood. The kind is
    // asserted first because the static_cast checks nothing. The descriptor points at the model's
    // picture and makes no copy.
    const ThingInfo& info = Grid().GetThingInfo(1, 1);
    ASSERT_EQ(info.GetKind(), ThingInfo::Kind::kImageCell);
    EXPECT_EQ(static_cast<const ImageCellInfo&>(info).GetImage(), &Cell(1, 1)->GetPicture());
}

TEST_F(ChartViewTest, TheCurrentImageCellGivesItsAttachedImage)
{
    OpenChart();
    ASSERT_TRUE(view_->SetCellImage(2, 1, 1, ChartView::kNewAction));
    // The number is accepted although nothing is attached under it; asking for the current cell's
    // image then gives 0, the same answer as for a text cell.
    ASSERT_TRUE(view_->SetCellImage(2, 2, 7, ChartView::kNewAction)); // no such image in the chart
    EXPECT_TRUE(view_->IsImageCellAt(2, 1));
    EXPECT_FALSE(view_->IsImageCellAt(2, 0));
    EXPECT_FALSE(view_->IsImageCellAt(-1, 0));
    EXPECT_FALSE(view_->IsImageCellAt(2, 9));
    Grid().SetCurrentCell(2, 1);
    EXPECT_EQ(view_->CurrentCellImageNumber(), 1);
    Grid().SetCurrentCell(2, 2);
    EXPECT_EQ(view_->CurrentCellImageNumber(), 0);
    Grid().SetCurrentCell(2, 0);
    EXPECT_EQ(view_->CurrentCellImageNumber(), 0);
}

TEST_F(ChartViewTest, ABatchRebuildsOnceAtItsEnd)
{
    OpenChart();
    view_->BeginBatch();
    EXPECT_FALSE(host_->IsRedrawOn());
    doc_->GetRows().GetRow(0)->SetVisible(false);
    // Neither a rebuild nor a nested update pair may reach the grid or switch redraw on while the
    // batch is open. EndBatch makes up for them with a rebuild that drops the hidden row, 4 to 3.
    view_->RebuildDisplay();
    view_->BeginUpdate();
    view_->EndUpdate();
    EXPECT_EQ(Grid().VisibleRowCount(), 4) << "no rebuild while the batch is open";
    EXPECT_FALSE(host_->IsRedrawOn());
    view_->EndBatch();
    EXPECT_EQ(Grid().VisibleRowCount(), 3);
    EXPECT_TRUE(host_->IsRedrawOn());
    EXPECT_EQ(host_->WaitDepth(), 0);
}

TEST_F(ChartViewTest, RebuildHintsKeepThePosition)
{
    OpenChart({6, 3, -1});
    Grid().SetCurrentCell(4, 2);
    view_->SetRowsKeep(true);
    view_->SetColumnsChanged(true);
    view_->RebuildDisplay();
    EXPECT_EQ(Grid().CurrentRow(), 4);
    // No hint is set for this rebuild, so the current row falls back to 0. A hint that stayed
    // would hold the old position in later, unrelated rebuilds.
    view_->RebuildDisplay();
    EXPECT_EQ(Grid().CurrentRow(), 0) << "the hints last for one rebuild";
    view_->SetRowsToEnd(true);
    view_->RebuildDisplay();
    EXPECT_EQ(Grid().CurrentRow(), 5);
}

TEST_F(ChartViewTest, RecreatePaletteMakesAFreshGrid)
{
    OpenChart();
    EXPECT_TRUE(view_->RecreatePalette());
    // OpenChart made the first grid. The new one starts without content, so the frozen column and
    // the texts have to be loaded again.
    EXPECT_EQ(host_->GridsMade(), 2);
    EXPECT_EQ(Grid().FrozenColumns(), 1);
    EXPECT_EQ(Grid().GetThingInfo(3, 2).GetText(), "r3 c2");
}

TEST_F(ChartViewTest, ChartWithoutRowsHasNoCurrentCell)
{
    OpenChart({0, 3, -1});
    EXPECT_EQ(view_->CurrentModelRow(), -1);
    const GridSelection selection = view_->GetSelection();
    EXPECT_EQ(selection.top, -1);
    EXPECT_EQ(selection.left, -1);
    EXPECT_FALSE(view_->CurrentRowHasURL());
    EXPECT_FALSE(view_->AlignSelection(11));
    EXPECT_FALSE(view_->HighlightSelection(false, ChartView::HighlightCommandValue()));
    EXPECT_FALSE(view_->ChangeFontStyle(2));
    // With no rows even row 0 is out of range, so both moves must leave the current row at -1.
    view_->DocumentNotify(kEventNextRow, 0);
    view_->DocumentNotify(kEventGoToRow, 0);
    EXPECT_EQ(Grid().CurrentRow(), -1);
}

TEST_F(ChartViewTest, ControlBarTextCutsTheTitle)
{
    OpenChart();
    const std::string longTitle(120, 'x');
    doc_->SetChartTitle(longTitle.c_str());
    // The limit of 80 characters applies to the title alone, not to the prefix. Setting the title
    // is enough to update the bar; no rebuild is asked for.
    EXPECT_EQ(host_->BarText(), "Patent index: " + std::string(80, 'x'));
}

// --- The grid's messages

struct WidthCase {
    int reported;
    int expected;
};

// One width the grid reports for column 1 and the width that must be kept. Anything below 10,
// negative values included, becomes 10.
class ChartViewWidthTest : public ChartViewTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(ChartViewWidthTest, ReportedWidthReachesModelGridAndWorkingCopy)
{
    OpenChart();
    // Cleared so that the dirty flag seen later comes from the width change. OnColumnWidth answers
    // false even though it takes the width over.
    doc_->SetDirty(false);
    EXPECT_FALSE(view_->OnColumnWidth(GetParam().reported, 1, -1, false));
    EXPECT_EQ(doc_->GetColumns().GetColumn(1)->GetWidth(), GetParam().expected);
    EXPECT_EQ(Grid().Column(1).GetSize(), GetParam().expected);
    EXPECT_TRUE(doc_->IsDirty());
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    EXPECT_EQ(UndoText(), "&Undo Column Width\tAlt+BkSp");
    view_->PerformUndo(ChartView::kUndoing);
    // 101 is the width column 1 had in the chart file; undoing sets it in both the document and
    // the grid.
    EXPECT_EQ(doc_->GetColumns().GetColumn(1)->GetWidth(), 101);
    EXPECT_EQ(Grid().Column(1).GetSize(), 101);
}

INSTANTIATE_TEST_SUITE_P(Widths, ChartViewWidthTest,
                         testing::Values(WidthCase{150, 150}, WidthCase{9, 10}, WidthCase{0, 10}, WidthCase{-5, 10},
                                         WidthCase{10, 10}));

TEST_F(ChartViewTest, WidthBelowTenOfASubColumnBecomesTen)
{
    OpenChart({3, 3, 2});
    // The third argument picks the sub-column, where -1 means the column itself. Its undo entry
    // has a name of its own.
    view_->OnColumnWidth(3, 2, 1, false);
    EXPECT_EQ(doc_->GetColumns().GetColumn(2)->GetSubColumns()->GetColumn(1)->GetWidth(), 10);
    EXPECT_EQ(Grid().Column(2).GetSubThing(1).GetSize(), 10);
    EXPECT_EQ(UndoText(), "&Undo SubColumn Width\tAlt+BkSp");
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(doc_->GetColumns().GetColumn(2)->GetSubColumns()->GetColumn(1)->GetWidth(), 60);
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
}

TEST_F(ChartViewTest, WidthTheGridGrewByItselfIsWrittenButNeitherRecordedNorClearingRedo)
{
    OpenChart();
    // An edit taken back leaves one entry to redo and none to undo, so either a recorded width or
    // a cleared redo list would show below.
    view_->SetCellText(0, 0, "edited", ChartView::kNewAction);
    view_->PerformUndo(ChartView::kUndoing);
    ASSERT_TRUE(view_->CanUndo(true));
    view_->OnColumnWidth(180, 2, -1, true);
    EXPECT_EQ(doc_->GetColumns().GetColumn(2)->GetWidth(), 180);
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    EXPECT_FALSE(view_->CanUndo(false));
    ASSERT_TRUE(view_->CanUndo(true)) << "the redo of the edit survives";
    view_->PerformUndo(ChartView::kRedoing);
    EXPECT_STREQ(Text(0, 0), "edited");
}

TEST_F(ChartViewTest, EditedTextGoesToTheCellItWasEditedIn)
{
    OpenChart();
    Grid().SetCurrentCell(3, 2); // the current cell moved while the editor was open
    doc_->SetDirty(false);
    EXPECT_TRUE(view_->OnEditedText(1, 1, "typed"));
    EXPECT_STREQ(Text(1, 1), "typed");
    EXPECT_STREQ(Text(3, 2), "r3 c2");
    EXPECT_TRUE(doc_->IsDirty());
    EXPECT_FALSE(view_->OnEditedText(1, 1, "typed")) << "the same text again is no change";
}

TEST_F(ChartViewTest, FocusOpensAndClosesTheChartStreams)
{
    OpenChart();
    // Losing the focus closes the chart file's streams. A change made after that must still reach
    // the working copy, which the fingerprints at the end compare.
    view_->OnGridUnfocused();
    EXPECT_FALSE(doc_->GetChartFile()->StreamsOpen());
    view_->OnGridFocused();
    EXPECT_TRUE(doc_->GetChartFile()->StreamsOpen());
    view_->OnGridUnfocused();
    EXPECT_TRUE(view_->SetCellText(0, 1, "after the focus left", ChartView::kNewAction));
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
}

// --- Document notifications

TEST_F(ChartViewTest, CommitEndsTheEditAndEmptiesBothLists)
{
    OpenChart();
    // Two edits and one undo leave an entry in each list, so that emptying either of them can be
    // seen.
    view_->SetCellText(0, 0, "a", ChartView::kNewAction);
    view_->SetCellText(0, 1, "b", ChartView::kNewAction);
    view_->PerformUndo(ChartView::kUndoing);
    const int ends = host_->EditEnds();
    view_->DocumentNotify(kEventCommit, 0);
    EXPECT_EQ(host_->EditEnds(), ends + 1);
    EXPECT_FALSE(view_->CanUndo(false));
    EXPECT_FALSE(view_->CanUndo(true));
    EXPECT_EQ(UndoText(), "&Undo \tAlt+BkSp");
}

TEST_F(ChartViewTest, NotificationsReachTheWindow)
{
    OpenChart();
    // Setting the title needs no DocumentNotify from the test; the document tells the view by
    // itself.
    doc_->SetTitle("/charts/other.chp");
    EXPECT_EQ(host_->Caption(), "/charts/other.chp");
    view_->DocumentNotify(6, 0);
    EXPECT_EQ(host_->Invalidations(), 1);
    view_->DocumentNotify(kEventCanClose, 0);
    EXPECT_EQ(host_->Activations(), 1);
    // Rows run from 0 to 3. From row 2 the next one is 3, where a further step stays put, and one
    // step back gives 2. Row 99 does not exist, so the request leaves the position alone instead
    // of going to the last row.
    view_->DocumentNotify(kEventGoToRow, 2);
    EXPECT_EQ(Grid().CurrentRow(), 2);
    view_->DocumentNotify(kEventNextRow, 0);
    EXPECT_EQ(Grid().CurrentRow(), 3);
    view_->DocumentNotify(kEventNextRow, 0);
    EXPECT_EQ(Grid().CurrentRow(), 3) << "no row after the last";
    view_->DocumentNotify(kEventPreviousRow, 0);
    EXPECT_EQ(Grid().CurrentRow(), 2);
    view_->DocumentNotify(kEventGoToRow, 99);
    EXPECT_EQ(Grid().CurrentRow(), 2);
    doc_->GetRows().GetRow(0)->SetVisible(false);
    view_->DocumentNotify(kEventRowsColumns, 0);
    EXPECT_EQ(Grid().VisibleRowCount(), 3);
    view_->DocumentNotify(kEventClose, 0);
    EXPECT_TRUE(host_->IsClosed());
}

TEST_F(ChartViewTest, ClosingEntersChartsWithAFileInTheRecentList)
{
    OpenChart();
    view_->CleanupWindow();
    ASSERT_EQ(host_->RecentFiles().size(), 1u);
    EXPECT_EQ(host_->RecentFiles()[0], doc_->GetTitle());
    // Without a path the title starts with "Unsaved", which names no file that could be opened
    // again. The second cleanup must therefore add nothing to the list.
    doc_->SetDocPath(nullptr);
    ASSERT_EQ(doc_->GetTitle().compare(0, 7, "Unsaved"), 0);
    view_->CleanupWindow();
    EXPECT_EQ(host_->RecentFiles().size(), 1u);
}

TEST_F(ChartViewTest, AViewOutlivingItsDocumentLetsItGo)
{
    OpenChart();
    // The document goes first, the reverse of the usual order. From here on neither the cleanup
    // nor the view's destructor may touch it, and as its title is gone no recent file is entered.
    doc_.reset();
    EXPECT_TRUE(host_->IsClosed());
    view_->CleanupWindow(); // the window closes after the document went away
    view_.reset();
    EXPECT_TRUE(host_->RecentFiles().empty());
}

TEST_F(ChartViewTest, CanCloseEndsThePendingEdit)
{
    OpenChart();
    doc_->SetDirty(false);
    // Kept as a starting count, since opening the chart may already have ended edits.
    const int ends = host_->EditEnds();
    EXPECT_TRUE(view_->CanClose());
    EXPECT_EQ(host_->EditEnds(), ends + 1);
}

} // namespace
