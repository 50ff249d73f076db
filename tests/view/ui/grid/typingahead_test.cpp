// Keys typed on the grid faster than the event loop settles: every key reaches the editor in
// order, and one burst of typing is one edit. Also where the editor opens: at the caret, over
// a cell brought into view first, in the colours [Debug] asks for.
#include "testfolder.h"
#include "shownpalette.h"

#include "platform/gxapp.h"
#include "platform/profile.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/grid/editcell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TypingAheadTest : public ::testing::Test {
protected:
    void SetUp() override { Make(60, 12); }
    // A grid whose owner opens the editor where the user typed, as the chart window does.
    void Make(int rows, int columns, QSize size = {600, 300})
    {
        palette_ = ShowFilledPalette(rows, columns, size);
        opener_ = QObject::connect(palette_.get(), &ChartPalette::CharacterTyped, palette_.get(),
                                   [this](int character, int row, int column) { palette_->EditBegin(character, row, column); });
        QApplication::processEvents();
    }
    GridLayout& grid() { return palette_->layout(); }
    QString EditorText() { return palette_->Editor() ? palette_->Editor()->toPlainText() : QString("<none>"); }
    void Settle() { SettlePostedSteps(); }
    QPoint Middle(int row, int column)
    {
        grid().Layout();
        const GridRect r = grid().GetCellRect(row, column);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    std::unique_ptr<ChartPalette> palette_;
    QMetaObject::Connection opener_;
};

TEST_F(TypingAheadTest, ABurstOfKeysReachesTheEditorInOrderAsOneEdit)
{
    QSignalSpy ended(palette_.get(), &ChartPalette::EditEnded);
    QSignalSpy typed(palette_.get(), &ChartPalette::CharacterTyped);
    palette_->GoToCell(1, 0);
    // Every key goes to the grid at once, without a turn of the event loop between them.
    QTest::keyClicks(palette_.get(), "hello");
    Settle();
    ASSERT_TRUE(palette_->IsEditing());
    EXPECT_EQ(typed.count(), 1) << "the first key asked for the editor, the others waited for it";
    // Typed at the caret, which stands at the start of the text when the editor opens.
    EXPECT_EQ(EditorText(), "hellor1c0");
    palette_->EditEnd();
    Settle();
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][2].toByteArray(), QByteArray("hellor1c0"));
    EXPECT_EQ(ended[0][3].toInt(), 0);
}

TEST_F(TypingAheadTest, EditingKeysAndTabInABurstActInOrder)
{
    QSignalSpy ended(palette_.get(), &ChartPalette::EditEnded);
    palette_->GoToCell(1, 0);
    QTest::keyClicks(palette_.get(), "ab");
    QTest::keyClick(palette_.get(), Qt::Key_Backspace);
    QTest::keyClicks(palette_.get(), "c");
    QTest::keyClick(palette_.get(), Qt::Key_Tab); // ends the edit and moves on
    QTest::keyClicks(palette_.get(), "de");
    Settle();
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][0].toInt(), 1);
    EXPECT_EQ(ended[0][1].toInt(), 0);
    EXPECT_EQ(ended[0][2].toByteArray(), QByteArray("acr1c0"));
    ASSERT_TRUE(palette_->IsEditing());
    EXPECT_EQ(grid().CurrentColumn(), 1);
    EXPECT_EQ(EditorText(), "der1c1");
}

TEST_F(TypingAheadTest, KeysReachingTheGridWhileItsEditorIsOpenGoToTheEditor)
{
    palette_->GoToCell(2, 1);
    QTest::keyClick(palette_.get(), Qt::Key_X);
    Settle();
    ASSERT_TRUE(palette_->IsEditing());
    QTest::keyClicks(palette_.get(), "yz"); // sent to the grid, not to the editor
    EXPECT_EQ(EditorText(), "xyzr2c1");
    EXPECT_EQ(grid().CurrentRow(), 2);
}

TEST_F(TypingAheadTest, WithoutAnEditorTheKeptKeysGoBackToTheGrid)
{
    QObject::disconnect(opener_); // an owner that opens no editor here (a picture cell)
    QSignalSpy typed(palette_.get(), &ChartPalette::CharacterTyped);
    palette_->GoToCell(1, 0);
    QTest::keyClick(palette_.get(), Qt::Key_Q);
    QTest::keyClick(palette_.get(), Qt::Key_Down);
    QTest::keyClick(palette_.get(), Qt::Key_Down);
    Settle();
    EXPECT_FALSE(palette_->IsEditing());
    EXPECT_EQ(typed.count(), 1);
    EXPECT_EQ(grid().CurrentRow(), 3) << "the arrows typed after the character still move";
    QTest::keyClick(palette_.get(), Qt::Key_Down);
    EXPECT_EQ(grid().CurrentRow(), 4);
}

TEST_F(TypingAheadTest, AnOwnerThatAnswersLaterGetsTheKeysWhenItOpensTheEditor)
{
    QObject::disconnect(opener_);
    unsigned token = 0;
    int row = -1, column = -1, character = 0;
    QObject::connect(palette_.get(), &ChartPalette::CharacterTyped, palette_.get(), [&](int ch, int r, int c) {
        token = palette_->AwaitEditor();
        character = ch, row = r, column = c;
    });
    palette_->GoToCell(3, 2);
    QTest::keyClicks(palette_.get(), "later");
    Settle();
    EXPECT_FALSE(palette_->IsEditing());
    QTest::keyClicks(palette_.get(), "!"); // still waiting
    ASSERT_EQ(row, 3);
    ASSERT_TRUE(palette_->EditBegin(character, row, column));
    EXPECT_EQ(EditorText(), "later!r3c2");
    palette_->EditAnswered(token); // answered with an editor: nothing more to do
    EXPECT_EQ(EditorText(), "later!r3c2");
    palette_->EditEnd();
    Settle();

    // Answered without one: the kept keys are the grid's again.
    QTest::keyClick(palette_.get(), Qt::Key_Z);
    QTest::keyClick(palette_.get(), Qt::Key_Down);
    Settle();
    const int before = grid().CurrentRow();
    palette_->EditAnswered(token);
    EXPECT_EQ(grid().CurrentRow(), before + 1);
}

TEST_F(TypingAheadTest, AKeyTypedOnACellScrolledOffScreenScrollsToIt)
{
    palette_->GoToCell(40, 3);
    palette_->verticalScrollBar()->setValue(0);
    palette_->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    grid().Layout();
    ASSERT_FALSE(grid().IsOnScreen(40, 3));
    QTest::keyClick(palette_.get(), Qt::Key_K);
    Settle();
    ASSERT_TRUE(palette_->IsEditing()) << "the key is not dropped";
    EXPECT_EQ(EditorText(), "kr40c3");
    EXPECT_TRUE(grid().IsOnScreen(40, 3));
}

TEST_F(TypingAheadTest, ADoubleClickOnACutCellScrollsItIntoViewFirst)
{
    grid().Layout();
    const int cutColumn = grid().LastVisibleColumn();
    const int cutRow = grid().LastVisibleRow();
    const int model = grid().ModelColumn(cutColumn);
    ASSERT_GT(grid().Column(model).GetRect().right, grid().ClientWidth()) << "the last column is cut by the edge";
    QObject::connect(palette_.get(), &ChartPalette::CellDoubleClicked, palette_.get(),
                     [this](int row, int column, QPoint) { palette_->EditBegin(-1, row, column); });
    const QPoint point = Middle(grid().ModelRow(cutRow), model);
    QTest::mouseDClick(palette_->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(std::min(point.x(), grid().ClientWidth() - 2), point.y()));
    Settle();
    ASSERT_TRUE(palette_->IsEditing());
    grid().Layout();
    const GridRect cell = grid().Find(grid().ModelRow(cutRow), model)->GetRect();
    EXPECT_LE(cell.right, grid().ClientWidth());
    EXPECT_LE(cell.bottom, grid().ClientHeight());
    EXPECT_TRUE(palette_->viewport()->rect().contains(palette_->Editor()->geometry()));
}

TEST_F(TypingAheadTest, TheEditorsTextColourComesFromTheSettings)
{
    TestFolder folder;
    const std::string ini = folder.File("grallix.ini");
    gxApp app(folder.Path().string(), ini);
    palette_->EditBegin(-1, 0, 1);
    const QColor standard = palette_->Editor()->palette().color(QPalette::Text);
    palette_->EditEnd();
    ASSERT_TRUE(WritePrivateProfileString("Debug", "EditTextColor", "1", ini));
    palette_->EditBegin(-1, 0, 1);
    EXPECT_EQ(palette_->Editor()->palette().color(QPalette::Text), QColor(0, 0, 255)) << "blue unless set";
    palette_->EditEnd();
    ASSERT_TRUE(WritePrivateProfileString("Debug", "etcR", "300", ini)); // taken modulo 256
    ASSERT_TRUE(WritePrivateProfileString("Debug", "etcG", "128", ini));
    ASSERT_TRUE(WritePrivateProfileString("Debug", "etcB", "0", ini));
    palette_->EditBegin(-1, 0, 1);
    EXPECT_EQ(palette_->Editor()->palette().color(QPalette::Text), QColor(44, 128, 0));
    palette_->EditEnd();
    ASSERT_TRUE(WritePrivateProfileString("Debug", "EditTextColor", "0", ini));
    palette_->EditBegin(-1, 0, 1);
    EXPECT_EQ(palette_->Editor()->palette().color(QPalette::Text), standard);
}

TEST_F(TypingAheadTest, ARightClickInsideASelectionNamesTheClickedHeader)
{
    // A header counts as the first row (column) of the selection it is in.
    grid().SetCurrentCell(0, 1);
    grid().StartSelection({HitKind::kCell, 0, 1});
    grid().ExtendSelection(4, 4);
    palette_->viewport()->update();
    QApplication::processEvents();
    const QPoint header = Middle(-1, 3);
    QTest::mouseClick(palette_->viewport(), Qt::RightButton, Qt::NoModifier, header);
    Settle();
    EXPECT_EQ(grid().GetSelectionType(), SelectionType::kBlock) << "the selection stays";
    EXPECT_EQ(palette_->ContextColumn(), 3);
    EXPECT_EQ(palette_->ContextRow(), -1) << "a column header is on no row";
    const QPoint rowHeader = Middle(2, -1);
    QTest::mouseClick(palette_->viewport(), Qt::RightButton, Qt::NoModifier, rowHeader);
    Settle();
    EXPECT_EQ(palette_->ContextRow(), 2);
    // The next click forgets it: the current cell's are taken again.
    QTest::mouseClick(palette_->viewport(), Qt::LeftButton, Qt::NoModifier, Middle(5, 2));
    EXPECT_EQ(palette_->ContextRow(), 5);
    EXPECT_EQ(palette_->ContextColumn(), 2);
}

} // namespace
