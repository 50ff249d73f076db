/*
 * Drives a shown grid's cell editor with keys, clicks and direct calls, then checks the editor's
 * text and the EditEnded signals. A typed key travels from the grid through CharacterTyped to the
 * fixture's EditBegin, and a changed text comes back in EditEnded as row, column and bytes. Some
 * of these steps are posted, so the tests call Settle after driving the grid and before counting
 * signals.
 */
#include "shownpalette.h"

#include "view/ui/grid/chartpalette.h"
#include "view/ui/grid/editcell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A grid with an owner that opens the editor where the user typed, as the chart view does.
class InPlaceEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        palette_ = ShowFilledPalette(10, 5, QSize(700, 400));
        // Column 3 gets two 70-pixel fields. In its cell text a tab separates fields and a newline
        // separates lines, so cell (1, 3) holds a 2 by 2 table.
        ColInfo& table = palette_->layout().Column(3);
        table.GetSubThing(0).SetSize(70);
        table.GetSubThing(1).SetSize(70);
        palette_->layout().GetThingInfo(1, 3).SetText("a\tb\nc\td");
        QObject::connect(palette_.get(), &ChartPalette::CharacterTyped, palette_.get(),
                         [this](int character, int row, int column) { palette_->EditBegin(character, row, column); });
        QApplication::processEvents();
    }
    GridLayout& grid() { return palette_->layout(); }
    // The placeholder lets a comparison fail with readable text instead of dereferencing a null
    // editor.
    QString EditorText() { return palette_->Editor() ? palette_->Editor()->toPlainText() : QString("<none>"); }
    // Lets the grid's posted steps run.
    void Settle() { SettlePostedSteps(); }

    std::unique_ptr<ChartPalette> palette_;
};

TEST_F(InPlaceEditingTest, TypingOpensTheEditorAndTabCommitsAndMovesOn)
{
    QSignalSpy ended(palette_.get(), &ChartPalette::EditEnded);
    palette_->GoToCell(1, 0);
    QTest::keyClick(palette_.get(), Qt::Key_X);
    Settle();
    ASSERT_TRUE(palette_->IsEditing());
    // The typed character goes in front of the stored text: "x" + "r1c0".
    EXPECT_EQ(EditorText(), "xr1c0");
    QTest::keyClick(palette_->Editor(), Qt::Key_Tab);
    Settle();
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][0].toInt(), 1);
    EXPECT_EQ(ended[0][1].toInt(), 0);
    EXPECT_EQ(ended[0][2].toByteArray(), QByteArray("xr1c0"));
    EXPECT_EQ(grid().CurrentColumn(), 1);
    ASSERT_TRUE(palette_->IsEditing()) << "the next cell opens as after Enter";
    EXPECT_EQ(EditorText(), "r1c1");
}

TEST_F(InPlaceEditingTest, EscapeAndUnchangedEditsSendNothing)
{
    QSignalSpy ended(palette_.get(), &ChartPalette::EditEnded);
    // The first edit has a changed text, "qr2c1", and Escape drops it. The second opens with -1,
    // which types nothing, and ends unchanged.
    palette_->EditBegin('q', 2, 1);
    QTest::keyClick(palette_->Editor(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(palette_->IsEditing());
    palette_->EditBegin(-1, 2, 1);
    palette_->EditEnd();
    Settle();
    EXPECT_EQ(ended.count(), 0);
}

TEST_F(InPlaceEditingTest, TextGoesToTheCellItWasEditedInAfterTheCurrentCellMoved)
{
    QSignalSpy ended(palette_.get(), &ChartPalette::EditEnded);
    palette_->EditBegin('!', 2, 1);
    // The current cell moves in the layout while the editor stays open on (2, 1), so a commit that
    // read the current cell would report (6, 4).
    grid().SetCurrentCell(6, 4);
    palette_->EditEnd();
    Settle();
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][0].toInt(), 2);
    EXPECT_EQ(ended[0][1].toInt(), 1);
    EXPECT_EQ(ended[0][2].toByteArray(), QByteArray("!r2c1"));
}

TEST_F(InPlaceEditingTest, EnterStepsThroughSubTableFieldsThenMovesRight)
{
    QSignalSpy ended(palette_.get(), &ChartPalette::EditEnded);
    palette_->GoToCell(1, 3);
    const char* fields[] = {"a", "b", "c", "d"};
    for (const char* field : fields) {
        // The first pass has no editor yet, so Return goes to the grid and opens "a". Later passes
        // send Tab to the editor, stepping to "b", "c" and "d".
        QTest::keyClick(palette_->IsEditing() ? static_cast<QWidget*>(palette_->Editor()) : palette_.get(),
                        palette_->IsEditing() ? Qt::Key_Tab : Qt::Key_Return);
        Settle();
        ASSERT_TRUE(palette_->IsEditing()) << field;
        EXPECT_EQ(EditorText(), field);
    }
    QTest::keyClick(palette_->Editor(), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(grid().CurrentColumn(), 4);
    EXPECT_EQ(EditorText(), "r1c4");
    EXPECT_EQ(ended.count(), 0);
}

TEST_F(InPlaceEditingTest, ATabTypedIntoAFieldIsStoredAsASpace)
{
    QSignalSpy ended(palette_.get(), &ChartPalette::EditEnded);
    // x = 75 lies past the first field's 70 pixels, and y = 5 is in the first line.
    palette_->EditBegin(-2, 1, 3, false, QPoint(75, 5)); // the second field
    ASSERT_EQ(EditorText(), "b");
    palette_->Editor()->selectAll();
    palette_->Editor()->insertPlainText("x\ty");
    palette_->EditEnd();
    Settle();
    ASSERT_EQ(ended.count(), 1);
    // The signal carries the whole cell, not just the edited field. A tab kept inside the field
    // would read as one more field separator.
    EXPECT_EQ(ended[0][2].toByteArray(), QByteArray("a\tx y\nc\td"));
}

TEST_F(InPlaceEditingTest, AClickOnTheTopEdgeChoosesAFieldAndTypesNothing)
{
    palette_->EditBegin(-2, 1, 3, false, QPoint(75, 0));
    ASSERT_TRUE(palette_->IsEditing());
    EXPECT_EQ(EditorText(), "b");
    palette_->EditBegin(-2, 1, 3, false, QPoint(5, 200));
    EXPECT_EQ(EditorText(), "c") << "below the last line: the last line";
}

TEST_F(InPlaceEditingTest, SelectionBeginSelectsTheMatch)
{
    grid().GetThingInfo(4, 2).SetText("find the needle here");
    // Offset 9 skips "find the ", and 6 is the length of "needle".
    palette_->SelectionBegin(4, 2, 9, 6);
    ASSERT_TRUE(palette_->IsEditing());
    EXPECT_EQ(palette_->Editor()->textCursor().selectedText(), "needle");
    // Offsets count the whole cell text, separators included: in "a\tb\nc\td" the "d" is at 6,
    // though the editor holds that field alone.
    palette_->SelectionBegin(1, 3, 6, 1);
    ASSERT_TRUE(palette_->IsEditing());
    EXPECT_EQ(EditorText(), "d");
    EXPECT_EQ(palette_->Editor()->textCursor().selectedText(), "d");
}

TEST_F(InPlaceEditingTest, ClickingTheGridEndsTheEdit)
{
    QSignalSpy ended(palette_.get(), &ChartPalette::EditEnded);
    palette_->EditBegin('z', 0, 0);
    // The click lands on the viewport away from cell (0, 0), and it commits the text rather than
    // discarding it.
    QTest::mouseClick(palette_->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    Settle();
    EXPECT_FALSE(palette_->IsEditing());
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][2].toByteArray(), QByteArray("zr0c0"));
}

} // namespace
