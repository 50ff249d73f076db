/*
 * Copies, cuts and pastes chart cells through a MemoryClipboard that the tests can fill, trim to
 * one format or make fail. CopyCells puts the selection there in several formats, and Paste picks
 * one it can read and writes it at the target view's selection. Results are compared as the grid
 * of texts from TextsOf, where a picture cell reads as "#" and its number. ExpectUndoRedo then
 * takes the view and the texts from before the paste, so these must be captured before Paste runs.
 */
#include "view/clipboard/cellblock.h"
#include "view/clipboard/clipboardseam.h"
#include "view/clipboard/cliptext.h"
#include "view/clipboard/difformat.h"
#include "memoryclipboard.h"
#include "viewopstest.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Draws a dotted diagonal on a one-bit image, setting a pixel in every second row. The fill comes
// first because a new QImage has uninitialised pixels, and y % width keeps x inside the image if
// it is higher than wide.
QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    for (int y = 0; y < height; y += 2)
        image.setPixel(y % width, y, 1);
    return image;
}

class ChartViewClipboardTest : public ViewOpsTest {
protected:
    // The first rows hold a tab, a line break and quotes, the characters that text formats use as
    // separators or quoting. Tests that open more than one chart give each its own name.
    ChartDoc& Chart(const std::string& name = "chart.chp")
    {
        return OpenChart({{"TI", "Title"}, {"PA", "Assignee"}, {"AB", "Abstract"}},
                         {{"one", "tab\there", "two\nlines"},
                          {"say \"hi\"", "b", "c"},
                          {"r2", "r2b", "r2c"},
                          {"r3", "r3b", "r3c"}},
                         name);
    }
    // Shared by the views within a test, and empty at its start because the fixture is built anew
    // for each test.
    MemoryClipboard clipboard_;
};

TEST_F(ChartViewClipboardTest, BlockCopiedAndPastedWithinAChart)
{
    OpenView& open = Show(Chart());
    open.Select(0, 0, 1, 1);
    ASSERT_TRUE(open.view.CopyCells(clipboard_, false));
    // A single target cell is the top left corner: the two by two block fills rows 2 and 3 in
    // columns 1 and 2, and column 0 stays.
    open.SelectCell(2, 1);
    const Cells before = TextsOf(open.doc);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    const Cells after = TextsOf(open.doc);
    EXPECT_EQ(after[2], (std::vector<std::string>{"r2", "one", "tab\there"}));
    EXPECT_EQ(after[3], (std::vector<std::string>{"r3", "say \"hi\"", "b"}));
    EXPECT_EQ(open.view.UndoMenuText(false), "&Undo Paste\tAlt+BkSp");
    ExpectUndoRedo(open, before);
}

TEST_F(ChartViewClipboardTest, BlockBetweenTwoChartsAddsItsPictureOnce)
{
    OpenView& source = Show(Chart("source.chp"));
    OpenView& target = Show(Chart("target.chp"));
    // A picture in the source's first cell.
    source.SelectCell(0, 0);
    // A separate clipboard for the picture, so clipboard_ holds only what CopyCells puts there.
    MemoryClipboard pictures;
    pictures.data.picture = Picture(64, 32);
    ASSERT_TRUE(source.view.Paste(pictures));
    ASSERT_EQ(source.doc.GetImages().Count(), 1);
    source.Select(0, 0, 1, 0);
    ASSERT_TRUE(source.view.CopyCells(clipboard_, false));
    target.Select(0, 2, 3, 2); // twice the block: the picture is added once and shared
    const Cells before = TextsOf(target.doc);
    ASSERT_TRUE(target.view.Paste(clipboard_));
    EXPECT_EQ(target.doc.GetImages().Count(), 1);
    const Cells after = TextsOf(target.doc);
    // The two block rows repeat down the selection: rows 0 and 2 get the picture, rows 1 and 3 the
    // text. Both picture cells refer to number 1 in the target's own images.
    EXPECT_EQ(after[0][2], "#1");
    EXPECT_EQ(after[2][2], "#1");
    EXPECT_EQ(after[1][2], "say \"hi\"");
    EXPECT_EQ(after[3][2], "say \"hi\"");
    ExpectUndoRedo(target, before);
}

// The picture already belongs to this chart, so the pasted cell refers to the existing image and
// the count stays at 1.
TEST_F(ChartViewClipboardTest, PastingWithinTheSameChartSharesThePicture)
{
    OpenView& open = Show(Chart());
    open.SelectCell(0, 0);
    MemoryClipboard pictures;
    pictures.data.picture = Picture(32, 32);
    ASSERT_TRUE(open.view.Paste(pictures));
    ASSERT_TRUE(open.view.CopyCells(clipboard_, false));
    EXPECT_TRUE(clipboard_.data.picture); // a single picture cell puts its picture too
    open.SelectCell(3, 2);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    EXPECT_EQ(open.doc.GetImages().Count(), 1);
    EXPECT_EQ(TextsOf(open.doc)[3][2], "#1");
}

// A cut may clear cells only after the clipboard has taken them. With the clipboard failing, the
// texts stay and no undo record appears; otherwise the user would lose the contents in both
// places.
TEST_F(ChartViewClipboardTest, CutClearsOnlyOnceTheClipboardHoldsTheCells)
{
    OpenView& open = Show(Chart());
    const Cells before = TextsOf(open.doc);
    open.Select(0, 0, 0, 2);
    clipboard_.failing = true;
    EXPECT_FALSE(open.view.CopyCells(clipboard_, true));
    EXPECT_EQ(TextsOf(open.doc), before);
    EXPECT_FALSE(open.view.CanUndo(false));
    clipboard_.failing = false;
    ASSERT_TRUE(open.view.CopyCells(clipboard_, true));
    EXPECT_EQ(TextsOf(open.doc)[0], (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(open.view.UndoMenuText(false), "&Undo Cut\tAlt+BkSp");
    // The tab and the line break come back inside their cells instead of splitting the row.
    EXPECT_EQ(ReadClipText(*clipboard_.Get(ClipFormat::kText)), (TextGrid{{"one", "tab\there", "two\nlines"}}));
    ExpectUndoRedo(open, before);
}

TEST_F(ChartViewClipboardTest, OutToTextAndDifAndBack)
{
    for (const char* format : {ClipFormat::kText, ClipFormat::kDif}) {
        // The format comparison is on pointers, which is enough because the loop runs over the
        // constants themselves.
        OpenView& open = Show(Chart(std::string("chart") + (format == ClipFormat::kText ? "t" : "d") + ".chp"));
        open.Select(0, 0, 1, 2);
        ASSERT_TRUE(open.view.CopyCells(clipboard_, false));
        // Removes the other formats, so Paste has to read this one and cannot use a richer block
        // from the same copy.
        clipboard_.KeepOnly(format);
        open.SelectCell(2, 0);
        const Cells before = TextsOf(open.doc);
        ASSERT_TRUE(open.view.Paste(clipboard_)) << format;
        const Cells after = TextsOf(open.doc);
        EXPECT_EQ(after[2], before[0]) << format;
        EXPECT_EQ(after[3], before[1]) << format;
        ExpectUndoRedo(open, before);
    }
}

TEST_F(ChartViewClipboardTest, SpreadsheetTextLandsCellByCell)
{
    OpenView& open = Show(Chart());
    // Inside quotes, separators are content: the CRLF becomes a plain line break, a doubled quote
    // becomes one quote, and the tab in "a\tb" stays in the cell.
    clipboard_.data.formats[ClipFormat::kText] = "x1\t\"multi\r\nline \"\"q\"\"\"\r\n\"a\tb\"\ty2\r\n";
    open.SelectCell(1, 1);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    const Cells after = TextsOf(open.doc);
    EXPECT_EQ(after[1], (std::vector<std::string>{"say \"hi\"", "x1", "multi\nline \"q\""}));
    EXPECT_EQ(after[2], (std::vector<std::string>{"r2", "a\tb", "y2"}));
}

TEST_F(ChartViewClipboardTest, OneValueOfTextGoesIntoTheFirstCell)
{
    OpenView& open = Show(Chart());
    clipboard_.data.formats[ClipFormat::kText] = "just one";
    // Four cells are selected, yet a single text value goes only to the first; a picture, by
    // contrast, fills the selection.
    open.Select(1, 0, 2, 1);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    EXPECT_EQ(TextsOf(open.doc)[1][0], "just one");
    EXPECT_EQ(TextsOf(open.doc)[2][1], "r2b");
}

// Two limits are tested with a block of three rows: the room down to the chart's edge, and the
// size of a selection of several cells. Either refusal leaves the chart whole instead of pasting
// the part that fits.
TEST_F(ChartViewClipboardTest, BlockThatDoesNotFitIsRefusedWithAMessage)
{
    OpenView& open = Show(Chart());
    open.Select(0, 0, 2, 0);
    ASSERT_TRUE(open.view.CopyCells(clipboard_, false));
    const Cells before = TextsOf(open.doc);
    open.SelectCell(2, 1); // two rows left
    EXPECT_FALSE(open.view.Paste(clipboard_));
    open.Select(0, 1, 1, 1); // two rows for a block of three
    EXPECT_FALSE(open.view.Paste(clipboard_));
    EXPECT_EQ(TextsOf(open.doc), before);
    // One message for each refusal, in the order of the attempts.
    ASSERT_EQ(ui_->Messages().size(), 2u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Pasting Error");
    EXPECT_NE(ui_->Messages()[0].text.find("between the target cell and the edge"), std::string::npos);
    EXPECT_NE(ui_->Messages()[1].text.find("does not match the dimensions"), std::string::npos);
}

TEST_F(ChartViewClipboardTest, DifWithZeroCountsAndLfLineEnds)
{
    OpenView& open = Show(Chart());
    // The header gives 0 for both dimensions, so the size has to come from the data: one BOT row
    // with the string d1 and the number 7. They fill columns 0 and 1 of row 3.
    clipboard_.data.formats[ClipFormat::kDif] =
        "TABLE\n0,1\n\"\"\nVECTORS\n0,0\n\"\"\nTUPLES\n0,0\n\"\"\nDATA\n0,0\n\"\"\n-1,0\nBOT\n1,0\n\"d1\"\n0,7\nV\n-1,0\nEOD\n";
    open.SelectCell(3, 0);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    EXPECT_EQ(TextsOf(open.doc)[3], (std::vector<std::string>{"d1", "7", "r3c"}));
}

// A format that is present but unreadable must not end the paste; the next usable one is taken.
TEST_F(ChartViewClipboardTest, DamagedPrivateBlockFallsBackToText)
{
    OpenView& open = Show(Chart());
    clipboard_.data.formats[ClipFormat::kNative] = "GXN3\x01";
    clipboard_.data.formats[ClipFormat::kText] = "from text";
    open.SelectCell(0, 0);
    ASSERT_TRUE(open.view.Paste(clipboard_));
    EXPECT_EQ(TextsOf(open.doc)[0][0], "from text");
}

TEST_F(ChartViewClipboardTest, PictureOnASelectionOfThreeCellsIsAddedOnce)
{
    OpenView& open = Show(Chart());
    MemoryClipboard pictures;
    pictures.data.picture = Picture(40, 20);
    open.Select(1, 2, 3, 2);
    const Cells before = TextsOf(open.doc);
    ASSERT_TRUE(open.view.Paste(pictures));
    EXPECT_EQ(open.doc.GetImages().Count(), 1);
    const Cells after = TextsOf(open.doc);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(after[static_cast<std::size_t>(r)][2], "#1") << r;
    // A picture paste has its own undo name, and the three cells are taken back as one step.
    EXPECT_EQ(open.view.UndoMenuText(false), "&Undo Paste Image\tAlt+BkSp");
    ExpectUndoRedo(open, before);
}

// Columns are matched by tag instead of position. The source order is TI, PA, AB and the target
// order AB, TI, PA, so the third source text lands first.
TEST_F(ChartViewClipboardTest, RowsOfTheSameDatabaseLandByTag)
{
    OpenView& source = Show(Chart("source.chp"));
    ChartDoc& reordered = OpenChart({{"AB", "Abstract"}, {"TI", "Title"}, {"PA", "Assignee"}},
                                    {{"x", "y", "z"}, {"x", "y", "z"}}, "reordered.chp");
    OpenView& target = Show(reordered);
    source.Select(0, 0, 0, 2);
    ASSERT_TRUE(source.view.CopyCells(clipboard_, false));
    clipboard_.KeepOnly(ClipFormat::kCells);
    // Whole rows selected in the target.
    GridLayout& grid = target.host.Grid();
    // A hit on a row header has no column, hence -1, and selects row 1 as a whole.
    grid.StartSelection(GridHit{HitKind::kRowHeader, 1, -1});
    ASSERT_TRUE(target.view.Paste(clipboard_));
    EXPECT_EQ(TextsOf(reordered)[1], (std::vector<std::string>{"two\nlines", "one", "tab\there"}));
}

} // namespace
