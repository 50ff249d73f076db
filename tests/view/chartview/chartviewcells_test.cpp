/*
 * Runs cell edits, font and alignment commands and highlights through view_, then compares what
 * they leave in the document model, the grid's ThingInfo, the stored working copy and the undo
 * list. A test usually opens a chart, issues a command as kNewAction, and replays the record with
 * PerformUndo in either direction. Equal model and working copy fingerprints mean that the edit
 * was also stored. The commands return whether anything changed, and a false result must leave no
 * new undo record. Where setup itself records something, ClearUndo or a saved count separates it
 * from the step under test.
 */
#include "chartviewfixture.h"

#include "view/undo/ungroupsilent.h"

namespace {

// The text passed is the one the cell already holds, so the call must report no change.
TEST_F(ChartViewTest, SameTextRecordsAndWritesNothing)
{
    OpenChart();
    // Taken before the call: comparing the working copy with the model afterwards would also pass
    // if both had been changed.
    const auto stored = WorkingCopyFingerprint();
    EXPECT_FALSE(view_->SetCellText(1, 2, "r1 c2", ChartView::kNewAction));
    EXPECT_FALSE(view_->CanUndo(false));
    EXPECT_EQ(WorkingCopyFingerprint(), stored);
}

TEST_F(ChartViewTest, TextReachesModelGridAndWorkingCopyAndUndoes)
{
    OpenChart();
    // One fingerprint serves for both sides after undo, because model and working copy must each
    // come back to this state.
    const auto before = ModelFingerprint();
    ASSERT_TRUE(view_->SetCellText(2, 1, "new text", ChartView::kNewAction));
    EXPECT_STREQ(Text(2, 1), "new text");
    EXPECT_EQ(Grid().GetThingInfo(2, 1).GetText(), "new text");
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    // The label carries the record's name and, after a tab, the shortcut; the same record must
    // show under Redo once it is undone.
    EXPECT_EQ(UndoText(), "&Undo Edit\tAlt+BkSp");
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(ModelFingerprint(), before);
    EXPECT_EQ(WorkingCopyFingerprint(), before);
    EXPECT_EQ(Grid().GetThingInfo(2, 1).GetText(), "r2 c1");
    EXPECT_EQ(RedoText(), "&Redo Edit\tShift+Alt+BkSp");
    view_->PerformUndo(ChartView::kRedoing);
    EXPECT_STREQ(Text(2, 1), "new text");
}

// A cell with an empty entry list has no text at all, which Text reports as nullptr and the grid
// shows as an empty string. Null text leaves it so, while real text has to create the entry first.
TEST_F(ChartViewTest, ACellWithoutEntryGetsOneForATextAndNoneForNoText)
{
    OpenChart();
    // Clearing goes straight to the model and past the view, so it makes no undo record and the
    // CanUndo check below concerns SetCellText alone.
    Cell(1, 1)->GetEntryList()->Clear();
    EXPECT_FALSE(view_->SetCellText(1, 1, nullptr, ChartView::kNewAction));
    EXPECT_FALSE(view_->CanUndo(false));
    ASSERT_TRUE(view_->SetCellText(1, 1, "typed", ChartView::kNewAction));
    EXPECT_STREQ(Text(1, 1), "typed");
    // The created entry takes font number 1, the number the chart's other cells start with.
    EXPECT_EQ(Cell(1, 1)->GetEntry(0)->GetFont(), 1);
    EXPECT_EQ(Grid().GetThingInfo(1, 1).GetText(), "typed");
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    view_->PerformUndo(ChartView::kUndoing);
    // Undo has to remove the created entry again; an entry left behind with empty text would not
    // give nullptr.
    EXPECT_EQ(Text(1, 1), nullptr);
    EXPECT_EQ(Grid().GetThingInfo(1, 1).GetText(), "");
}

// The column keeps a count of its occurrences that must follow the cell contents: it drops by one
// when a filled cell becomes empty and rises again on undo. A text change that skipped the count
// would leave the column wrong without any visible sign in the cell.
TEST_F(ChartViewTest, EmptyingACellCountsOccurrencesDown)
{
    OpenChart();
    Column& column = *doc_->GetColumns().GetColumn(1);
    const int occurrences = column.GetOccurrences();
    ASSERT_TRUE(view_->SetCellText(0, 1, "", ChartView::kNewAction));
    EXPECT_EQ(column.GetOccurrences(), occurrences - 1);
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(column.GetOccurrences(), occurrences);
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
}

// Even an empty text counts as a change here, because the cell turns from an image cell into a
// text cell. Comparing texts alone would not be enough to decide that nothing happened.
TEST_F(ChartViewTest, TextIntoAnImageCellIsAlwaysAChangeAndUndoGivesTheImageBack)
{
    OpenChart();
    ASSERT_TRUE(view_->SetCellImage(1, 2, 1, ChartView::kNewAction));
    // Drops the record of placing the image, so the single undo below can only take back the text
    // edit.
    view_->ClearUndo();
    ASSERT_TRUE(view_->SetCellText(1, 2, "", ChartView::kNewAction));
    EXPECT_FALSE(Cell(1, 2)->IsImageCell());
    EXPECT_EQ(Grid().GetThingInfo(1, 2).GetKind(), ThingInfo::Kind::kCell);
    EXPECT_EQ(UndoText(), "&Undo Image\tAlt+BkSp") << "the image record is named";
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_TRUE(Cell(1, 2)->IsImageCell());
    EXPECT_EQ(Cell(1, 2)->GetImageNumber(), 1);
    EXPECT_EQ(Grid().GetThingInfo(1, 2).GetKind(), ThingInfo::Kind::kImageCell);
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
}

TEST_F(ChartViewTest, ImageIntoATextCellIsOneStepOfFontAndText)
{
    OpenChart();
    // Moves the cell from font 1 to font 0, so that placing the image has a font to change as well
    // as the content.
    ASSERT_TRUE(view_->SetCellFont(0, 1, 0, UndoNames::kFontChange, ChartView::kNewAction));
    view_->ClearUndo();
    const auto before = ModelFingerprint();
    ASSERT_TRUE(view_->SetCellImage(0, 1, 1, ChartView::kNewAction));
    // Three entries stand for one user step: the font record, the content record and the
    // unGroupSilent that holds them together.
    ASSERT_EQ(UndoCount(), 3);
    // The marker has to be at the head, where undo meets it first; its count of 2 tells how many
    // records below belong to the step.
    const auto* marker = dynamic_cast<const unGroupSilent*>(view_->GetUndoList()->Head());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetCount(), 2);
    EXPECT_EQ(UndoText(), "&Undo Paste Image\tAlt+BkSp");
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    const auto after = ModelFingerprint();
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(ModelFingerprint(), before);
    EXPECT_EQ(WorkingCopyFingerprint(), before);
    // A single undo emptied the list, so no half of the step is left for a second one.
    EXPECT_FALSE(view_->CanUndo(false));
    EXPECT_EQ(RedoText(), "&Redo Paste Image\tShift+Alt+BkSp");
    view_->PerformUndo(ChartView::kRedoing);
    EXPECT_EQ(ModelFingerprint(), after);
    EXPECT_EQ(UndoText(), "&Undo Paste Image\tAlt+BkSp");
}

// Setting image 1 twice must record once. The count is compared instead of CanUndo because the
// first call has already left records.
TEST_F(ChartViewTest, SameImageNumberIsNoChange)
{
    OpenChart();
    ASSERT_TRUE(view_->SetCellImage(0, 0, 1, ChartView::kNewAction));
    const int records = UndoCount();
    EXPECT_FALSE(view_->SetCellImage(0, 0, 1, ChartView::kNewAction));
    EXPECT_EQ(UndoCount(), records);
}

// The chart has rows 0 to 3 and columns 0 to 2, so 9 lies past the end and -1 before the start.
// One CanUndo check at the end covers all these calls, since a record from any of them would
// remain in the list.
TEST_F(ChartViewTest, OperationsOnMissingCellsChangeNothing)
{
    OpenChart();
    EXPECT_FALSE(view_->SetCellText(9, 0, "x", ChartView::kNewAction));
    EXPECT_FALSE(view_->SetCellText(0, 9, "x", ChartView::kNewAction));
    EXPECT_FALSE(view_->SetCellText(-1, 0, "x", ChartView::kNewAction));
    EXPECT_FALSE(view_->SetCellImage(0, -1, 1, ChartView::kNewAction));
    EXPECT_FALSE(view_->SetCellFont(9, 0, 0, UndoNames::kFontBold, ChartView::kNewAction));
    EXPECT_FALSE(view_->SetCellJustify(0, 9, 1, UndoNames::kAlignCenter, ChartView::kNewAction));
    EXPECT_FALSE(view_->SetColumnWidth(9, 50, ChartView::kNewAction));
    EXPECT_FALSE(view_->SetSubColumnWidth(0, 0, 50, ChartView::kNewAction)) << "a column without sub-columns";
    EXPECT_FALSE(view_->CanUndo(false));
}

// --- Font and alignment commands

struct StyleCase {
    // Passed to ChangeFontStyle; the labels in the cases below show 1 as italic, 2 as bold, 4 as
    // larger and 5 as smaller.
    int style;
    const char* undoText;
};

class ChartViewStyleTest : public ChartViewTest, public testing::WithParamInterface<StyleCase> {};

// A group has to show the name of the records it holds, so the menu reads the same for one cell
// and for a block.
TEST_P(ChartViewStyleTest, OneCellMakesOneNamedRecordSeveralAGroupShowingTheSameName)
{
    OpenChart();
    Grid().SetCurrentCell(1, 1);
    ASSERT_TRUE(view_->ChangeFontStyle(GetParam().style));
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(UndoText(), GetParam().undoText);
    // Puts the fonts back before the block is tried. The count of 5 further down shows that this
    // undone record no longer counts after the next command.
    view_->PerformUndo(ChartView::kUndoing);

    const auto before = ModelFingerprint();
    // The arguments are top row, left column, bottom row and right column, here two rows by two
    // columns.
    SelectBlock(0, 1, 1, 2);
    ASSERT_TRUE(view_->ChangeFontStyle(GetParam().style));
    EXPECT_EQ(UndoCount(), 5) << "four records and their group";
    EXPECT_EQ(UndoText(), GetParam().undoText);
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    const auto after = ModelFingerprint();
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(ModelFingerprint(), before);
    EXPECT_EQ(WorkingCopyFingerprint(), before);
    view_->PerformUndo(ChartView::kRedoing);
    EXPECT_EQ(ModelFingerprint(), after);
    EXPECT_EQ(WorkingCopyFingerprint(), after);
}

INSTANTIATE_TEST_SUITE_P(Styles, ChartViewStyleTest,
                         testing::Values(StyleCase{1, "&Undo Font Italic\tAlt+BkSp"},
                                         StyleCase{2, "&Undo Font Bold\tAlt+BkSp"},
                                         StyleCase{4, "&Undo Font Larger\tAlt+BkSp"},
                                         StyleCase{5, "&Undo Font Smaller\tAlt+BkSp"}));

// Weight 700 is bold and 400 is normal in a LOGFONT. Styles 2 and 3 move the cell between them by
// giving it another font number, so the number is read again after each command.
TEST_F(ChartViewTest, BoldCellsChangeTheirFontInTheGridAndTheFontsAreWritten)
{
    OpenChart();
    SelectBlock(0, 0, 0, 1);
    ASSERT_TRUE(view_->ChangeFontStyle(2));
    const int bold = doc_->GetRows().GetCellEntry(0, 0, 0)->GetFont();
    EXPECT_EQ(doc_->GetFonts()->GetFont(bold)->Get()->lfWeight, 700);
    // Both sides are the font's address: the grid must refer to the entry in the document's font
    // table, not to an equal copy.
    EXPECT_EQ(Grid().GetThingInfo(0, 0).GetFont(), doc_->GetFonts()->GetFont(bold)->Get());
    EXPECT_FALSE(doc_->GetFonts()->IsModified()) << "the new font went to the working copy";
    EXPECT_TRUE(doc_->IsDirty());
    ASSERT_TRUE(view_->ChangeFontStyle(3));
    EXPECT_EQ(doc_->GetFonts()->GetFont(doc_->GetRows().GetCellEntry(0, 0, 0)->GetFont())->Get()->lfWeight, 400);
}

struct SizeCase {
    int points;
    int style;
    int expected; // the size after the command; equal to points when nothing changes
};

class ChartViewSizeTest : public ChartViewTest, public testing::WithParamInterface<SizeCase> {};

// Each case gives one cell a font of the starting size and applies one size command. At the end of
// the size table the command must return false and record nothing.
TEST_P(ChartViewSizeTest, SizesStepAlongTheTableAndStopAtItsEnds)
{
    OpenChart();
    LOGFONT font = *doc_->GetFonts()->GetFont(1)->Get();
    font.lfHeight = HeightFromPoints(GetParam().points);
    // Yields the number of a font equal to this one, and puts it into the table if it is not there
    // yet.
    const int index = doc_->GetFonts()->FindOrAdd(&font, true);
    view_->SetCellFont(2, 1, index, UndoNames::kFontChange, ChartView::kNewAction);
    // The result of SetCellFont is not looked at; this check is what proves that the cell starts
    // at the wanted size.
    ASSERT_EQ(doc_->GetRows().GetCellEntry(2, 1, 0)->GetFont(), index);
    // Without this the setup's own record would make CanUndo true even when the size command
    // changes nothing.
    view_->ClearUndo();
    Grid().SetCurrentCell(2, 1);
    const bool changed = view_->ChangeFontStyle(GetParam().style);
    EXPECT_EQ(changed, GetParam().expected != GetParam().points);
    EXPECT_EQ(view_->CanUndo(false), changed);
    const int now = doc_->GetRows().GetCellEntry(2, 1, 0)->GetFont();
    EXPECT_EQ(doc_->GetFonts()->GetFont(now)->Get()->lfHeight, HeightFromPoints(GetParam().expected));
}

// The ends are 8 and 72. A size between two steps goes to the nearest step in the direction asked,
// so 13 becomes 14 or 12. A size above the table stays when enlarged and drops to the top step
// when reduced, so 100 stays 100 or becomes 72.
INSTANTIATE_TEST_SUITE_P(Sizes, ChartViewSizeTest,
                         testing::Values(SizeCase{72, 4, 72}, SizeCase{8, 5, 8}, SizeCase{9, 4, 10},
                                         SizeCase{28, 4, 36}, SizeCase{36, 5, 28}, SizeCase{13, 4, 14},
                                         SizeCase{13, 5, 12}, SizeCase{100, 4, 100}, SizeCase{100, 5, 72}));

TEST_F(ChartViewTest, FontDialogSetsTheChosenFontOnEveryVisibleCell)
{
    OpenChart();
    // From here grid column 1 shows model column 2, while the GetCellEntry calls below still count
    // model columns.
    HideColumn(1);
    SelectBlock(0, 0, 2, 1); // visible columns 0 and 2
    const LOGFONT first = *doc_->GetFonts()->GetFont(doc_->GetRows().GetCellEntry(0, 0, 0)->GetFont())->Get();
    LOGFONT seen{};
    // The callable stands in for the dialog: it receives the starting font and returns the chosen
    // one, or an empty optional for a cancel.
    const bool changed = view_->EditFont([&](const LOGFONT& start) {
        seen = start;
        LOGFONT chosen = start;
        SetFaceName(chosen, "Courier New");
        return std::optional<LOGFONT>(chosen);
    });
    ASSERT_TRUE(changed);
    EXPECT_TRUE(SameFont(seen, first)) << "the dialog starts at the first cell's font";
    const int chosen = doc_->GetRows().GetCellEntry(0, 0, 0)->GetFont();
    EXPECT_EQ(FaceName(*doc_->GetFonts()->GetFont(chosen)->Get()), "Courier New");
    EXPECT_EQ(doc_->GetRows().GetCellEntry(2, 2, 0)->GetFont(), chosen);
    EXPECT_NE(doc_->GetRows().GetCellEntry(0, 1, 0)->GetFont(), chosen) << "hidden column untouched";
    EXPECT_EQ(UndoText(), "&Undo Font Change\tAlt+BkSp");
    // Three rows by two visible columns give six font records, and the group makes seven.
    EXPECT_EQ(UndoCount(), 7);
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_FALSE(view_->CanUndo(false));
    EXPECT_EQ(doc_->GetRows().GetCellEntry(2, 2, 0)->GetFont(), 1);
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
}

TEST_F(ChartViewTest, CancelledFontDialogChangesNothing)
{
    OpenChart();
    // Resetting the flag lets the last check show that a cancelled dialog does not mark the
    // document as changed.
    doc_->SetDirty(false);
    EXPECT_FALSE(view_->EditFont([](const LOGFONT&) { return std::optional<LOGFONT>(); }));
    EXPECT_FALSE(view_->CanUndo(false));
    EXPECT_FALSE(doc_->IsDirty());
}

// Commands 11, 12 and 13 align right, left and centre. The model stores 0 for left and 2 for
// right, and the grid has to follow on undo too.
TEST_F(ChartViewTest, AlignmentReachesGridAndUndoes)
{
    OpenChart();
    SelectBlock(1, 0, 2, 0);
    ASSERT_TRUE(view_->AlignSelection(11));
    EXPECT_EQ(doc_->GetRows().GetCellEntry(1, 0, 0)->GetJustify(), 2);
    EXPECT_EQ(Grid().GetThingInfo(2, 0).GetAlignment(), CellAlignment::kRight);
    EXPECT_EQ(UndoText(), "&Undo Align Right\tAlt+BkSp");
    ASSERT_TRUE(view_->AlignSelection(13));
    EXPECT_EQ(UndoText(), "&Undo Align Center\tAlt+BkSp");
    EXPECT_FALSE(view_->AlignSelection(13)) << "already centred";
    // The refused repeat added no record, so this undo goes from centre to right and the next from
    // right to left.
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(Grid().GetThingInfo(2, 0).GetAlignment(), CellAlignment::kRight);
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(doc_->GetRows().GetCellEntry(1, 0, 0)->GetJustify(), 0);
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    ASSERT_TRUE(view_->AlignSelection(12) == false) << "left is where they are";
}

// --- Highlights

TEST_F(ChartViewTest, HighlightCellTogglesAndSkipsHiddenColumns)
{
    OpenChart({4, 4, -1});
    HideColumn(1);
    const int value = ChartView::HighlightCommandValue();
    EXPECT_EQ(value, 0x2000001);
    SelectBlock(0, 0, 1, 1); // model columns 0 and 2
    // False highlights the selected cells only; true, used in the next test, takes the whole row.
    ASSERT_TRUE(view_->HighlightSelection(false, value));
    EXPECT_EQ(Cell(0, 0)->GetHighlight(), value);
    EXPECT_EQ(Cell(1, 2)->GetHighlight(), value);
    EXPECT_EQ(Cell(0, 1)->GetHighlight(), 0) << "hidden column";
    EXPECT_EQ(UndoText(), "&Undo Highlight\tAlt+BkSp");
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    // The same value switches off only when all the selected cells have it. Hidden cell (0, 1)
    // still holds 0, so counting hidden columns here would have set the value again instead of
    // clearing it.
    ASSERT_TRUE(view_->HighlightSelection(false, value));
    EXPECT_EQ(Cell(0, 0)->GetHighlight(), 0) << "all had it: switched off";
    EXPECT_EQ(Cell(1, 2)->GetHighlight(), 0);
}

TEST_F(ChartViewTest, HighlightRowIncludesHiddenColumns)
{
    OpenChart({4, 4, -1});
    HideColumn(1);
    // A current cell is enough for the row form; no block is selected.
    Grid().SetCurrentCell(2, 0);
    ASSERT_TRUE(view_->HighlightSelection(true, 0x2000003));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Cell(2, c)->GetHighlight(), 0x2000003) << c;
    EXPECT_EQ(Cell(1, 0)->GetHighlight(), 0);
}

TEST_F(ChartViewTest, HighlightUndoRestoresEachCellsOwnValueAndRedoSetsThemAgain)
{
    OpenChart({4, 3, -1});
    Grid().SetCurrentCell(1, 1);
    ASSERT_TRUE(view_->HighlightSelection(false, 0x2000002));
    // The block mixes one cell at 0x2000002 with eight at 0, so undo needs an old value for each
    // cell. One common value would lose the difference.
    SelectBlock(0, 0, 2, 2);
    const auto before = ModelFingerprint();
    ASSERT_TRUE(view_->HighlightSelection(false, 0x2000005));
    const auto after = ModelFingerprint();
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(Cell(1, 1)->GetHighlight(), 0x2000002);
    EXPECT_EQ(Cell(0, 0)->GetHighlight(), 0);
    EXPECT_EQ(ModelFingerprint(), before);
    EXPECT_EQ(WorkingCopyFingerprint(), before);
    view_->PerformUndo(ChartView::kRedoing);
    EXPECT_EQ(ModelFingerprint(), after);
    EXPECT_EQ(WorkingCopyFingerprint(), after);
    EXPECT_EQ(Cell(1, 1)->GetHighlight(), 0x2000005);
}

TEST_F(ChartViewTest, HighlightGivesTheGridTheHighlightColour)
{
    OpenChart();
    Grid().SetCurrentCell(0, 0);
    const std::uint32_t plain = Grid().GetThingInfo(0, 0).GetBkColor();
    // Here the value carries a colour of its own, combined with the kHighlightColor flag.
    ASSERT_TRUE(view_->HighlightSelection(false, static_cast<int>(ChartCell::kHighlightColor | 0x0000FF)));
    // The expected colour is asked from the colour scheme. It must differ from the plain one, or
    // the grid check would pass without any repainting.
    const std::uint32_t lit = *doc_->GetColorScheme()->GetCellColor(1, doc_->GetRows().GetRow(0), Cell(0, 0));
    EXPECT_NE(lit, plain);
    EXPECT_EQ(Grid().GetThingInfo(0, 0).GetBkColor(), lit);
    view_->PerformUndo(ChartView::kUndoing);
    EXPECT_EQ(Grid().GetThingInfo(0, 0).GetBkColor(), plain);
}

TEST_F(ChartViewTest, HighlightSwitchesHighlightingOnAndRebuilds)
{
    OpenChart();
    // With highlighting off a new highlight would not show, so the command has to turn it on.
    doc_->GetColorScheme()->SetHighlightOn(false);
    Grid().SetCurrentCell(2, 1);
    ASSERT_TRUE(view_->HighlightSelection(false, 0x2000001));
    EXPECT_TRUE(doc_->GetColorScheme()->IsHighlightOn());
    EXPECT_EQ(Grid().CurrentRow(), 2) << "the rebuild keeps the current cell";
}

TEST_F(ChartViewTest, ClearAllHighlightsCoversHiddenRowsIsWrittenAndNotRecorded)
{
    OpenChart();
    // Four rows by three columns, which is the whole chart.
    SelectBlock(0, 0, 3, 2);
    ASSERT_TRUE(view_->HighlightSelection(false, 0x2000001));
    // Hidden after it was highlighted, so row 3 holds values that a selection in the grid can no
    // longer reach.
    HideRow(3);
    // Counted after the row is hidden, so whatever that step recorded is already included.
    const int records = UndoCount();
    doc_->SetDirty(false);
    ASSERT_TRUE(view_->ClearAllHighlights());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Cell(r, c)->GetHighlight(), 0);
    EXPECT_EQ(UndoCount(), records);
    EXPECT_TRUE(doc_->IsDirty());
    EXPECT_EQ(WorkingCopyFingerprint(), ModelFingerprint());
    // Nothing is highlighted any more, so a second call reports no change.
    EXPECT_FALSE(view_->ClearAllHighlights());
}

} // namespace
