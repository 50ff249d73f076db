/*
 * Drives a chart window through its grid, control bar, popup menus and commands, then reads the
 * outcome from the document, the clipboard or what ui_ recorded. Open() gives the window on
 * document_, and a cell edit goes EditBegin, keys into Editor(), EndGridEdit, after which the
 * document holds the text. Work that finds the window's gate busy waits for a later turn of the
 * event loop, so such tests process events before they check. Dialogs are modal and hold up
 * RunCommand, so a zero timer set beforehand answers them from inside.
 */
#include "chartwindowfixture.h"

#include "view/chartview/chartview.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/window/chartpopupmenus.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/window/gxcontrolbar.h"

#include "platform/gxapp.h"
#include "platform/profile.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QMenu>
#include <QTest>

namespace {

TEST_F(ChartWindowTest, ControlBarShowsTheChartTitleInBold)
{
    ChartViewWindow& window = Open();
    EXPECT_TRUE(window.ControlBar().font().bold());
    EXPECT_EQ(window.ControlBar().font().pointSize(), 10);
    EXPECT_FALSE(window.ControlBar().Text().isEmpty());
    // The bar above, the grid below it, both the window's width.
    EXPECT_EQ(window.ControlBar().geometry().top(), 0);
    // QRect's bottom() is the last pixel row inside the rectangle, so the adjoining widget starts
    // one further: a bar of height 20 at top 0 has bottom 19, and the grid starts at 20.
    EXPECT_EQ(window.Palette().geometry().top(), window.ControlBar().geometry().bottom() + 1);
    EXPECT_EQ(window.Palette().width(), window.width());
}

TEST_F(ChartWindowTest, TypedTextReachesTheChartAndItsWorkingCopy)
{
    ChartViewWindow& window = Open();
    ASSERT_TRUE(window.Palette().EditBegin('X', 1, 0));
    // Selecting everything first makes the typed keys replace whatever the editor opened with, so
    // the cell ends as exactly "typed".
    window.Palette().Editor()->selectAll();
    QTest::keyClicks(window.Palette().Editor(), "typed");
    window.EndGridEdit();
    EXPECT_EQ(CellText(*document_, 1, 0), "typed");
    EXPECT_TRUE(document_->IsDirty());
    // The working copy holds the edit at once: a save puts it into the chart file.
    EXPECT_TRUE(manager_.CmFileSave(*document_));
    // Window and document are both let go before the chart is opened again from its path, so the
    // text compared below comes from the file and not from memory.
    window_.reset();
    document_.reset();
    std::unique_ptr<ChartDoc> reopened = manager_.OpenChart(path_);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(CellText(*reopened, 1, 0), "typed");
}

TEST_F(ChartWindowTest, EditGoesToTheCellItWasEditedInWhenTheCurrentCellMoved)
{
    ChartViewWindow& window = Open();
    const std::string before = CellText(*document_, 2, 2);
    ASSERT_TRUE(window.Palette().EditBegin(-2, 0, 0));
    window.Palette().Editor()->selectAll();
    QTest::keyClicks(window.Palette().Editor(), "edited");
    // The current cell moves while the editor is still open on (0, 0). If the edit were stored by
    // the current cell, "edited" would land in (2, 2).
    window.GoToGridCell(2, 2);
    window.EndGridEdit();
    EXPECT_EQ(CellText(*document_, 0, 0), "edited");
    EXPECT_EQ(CellText(*document_, 2, 2), before);
}

TEST_F(ChartWindowTest, UndoTakesBackTheEditAndNamesItInItsMenuText)
{
    ChartViewWindow& window = Open();
    const std::string before = CellText(*document_, 1, 1);
    // A freshly opened chart has no step to take back, so the Undo found enabled further down can
    // only come from this edit.
    EXPECT_FALSE(window.IsCommandEnabled(ChartCmd::Undo));
    ASSERT_TRUE(window.Palette().EditBegin(-2, 1, 1));
    window.Palette().Editor()->selectAll();
    QTest::keyClicks(window.Palette().Editor(), "changed");
    window.EndGridEdit();
    ASSERT_EQ(CellText(*document_, 1, 1), "changed");
    ASSERT_TRUE(window.IsCommandEnabled(ChartCmd::Undo));
    const std::optional<std::string> text = window.CommandText(ChartCmd::Undo);
    ASSERT_TRUE(text);
    // rfind with start position 0 can match only at the beginning, so this checks a prefix and
    // leaves the rest of the menu text open.
    EXPECT_EQ(text->rfind("&Undo", 0), 0u);
    window.RunCommand(ChartCmd::Undo);
    EXPECT_EQ(CellText(*document_, 1, 1), before);
    EXPECT_TRUE(window.IsCommandEnabled(ChartCmd::Redo));
    window.RunCommand(ChartCmd::Redo);
    EXPECT_EQ(CellText(*document_, 1, 1), "changed");
}

TEST_F(ChartWindowTest, ResizingCommitsTheCellBeingEdited)
{
    ChartViewWindow& window = Open();
    ASSERT_TRUE(window.Palette().EditBegin(-2, 3, 0));
    window.Palette().Editor()->selectAll();
    QTest::keyClicks(window.Palette().Editor(), "sized");
    // No EndGridEdit follows: the commit has to come from the size change itself.
    window.resize(650, 380);
    QApplication::processEvents();
    EXPECT_FALSE(window.Palette().IsEditing());
    EXPECT_EQ(CellText(*document_, 3, 0), "sized");
}

TEST_F(ChartWindowTest, ACommandArrivingWhileAnotherRunsWaitsUntilItEnded)
{
    ChartViewWindow& window = Open();
    // The command toggles the setting, so both checks compare with this starting state and hold
    // whether highlights begin on or off.
    const bool highlights = document_->GetColorScheme()->IsHighlightOn();
    bool seenInside = true;
    window.Gate().Run([&] {
        window.RunCommand(ChartCmd::EnableHighlights);
        // The event loop turns while the gate is still held; the waiting command must not slip in
        // here.
        QApplication::processEvents();
        seenInside = document_->GetColorScheme()->IsHighlightOn();
    });
    EXPECT_EQ(seenInside, highlights);
    // The gate is free again, but the command it kept runs only on a later turn of the event loop.
    QApplication::processEvents();
    EXPECT_EQ(document_->GetColorScheme()->IsHighlightOn(), !highlights);
}

TEST_F(ChartWindowTest, OnlyWebAddressesOfARowGoToTheDesktop)
{
    ChartViewWindow& window = Open();
    window.GoToGridCell(0, 0);
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {{"https://example.org/rec/1", true}, {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false}, {"http://example.org/rec/2", true}};
    // Running total of opened addresses, 1, 1, 1, 2 over the four cases: a refused address shows
    // as a total that did not grow.
    std::size_t expected = 0;
    for (const Case& c : cases) {
        document_->GetRows().GetRow(0)->SetPublisherUrl(c.url);
        // An address may be refused by a disabled command or by a command that opens nothing; the
        // total accepts both.
        if (window.IsCommandEnabled(ChartCmd::PublisherWebsite))
            window.RunCommand(ChartCmd::PublisherWebsite);
        expected += c.opened ? 1 : 0;
        // Being an assertion, this also ends the test before back() could be called on an empty
        // list.
        ASSERT_EQ(ui_->OpenedWebAddresses().size(), expected) << c.url;
        if (c.opened) {
            EXPECT_EQ(ui_->OpenedWebAddresses().back(), c.url);
        }
    }
    // A refused address must not be handed to the desktop by the other way either.
    EXPECT_TRUE(ui_->OpenedWithDesktop().empty());
}

TEST_F(ChartWindowTest, RightClickOnTheControlBarShowsItsMenu)
{
    ChartViewWindow& window = Open();
    QTest::mouseClick(&window.ControlBar(), Qt::RightButton, {}, QPoint(10, 5));
    QApplication::processEvents();
    auto* menu = window.findChild<QMenu*>(QStringLiteral("popup1101"));
    ASSERT_NE(menu, nullptr);
    // Guards front(), which must not be called on an empty list.
    ASSERT_GE(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("&Edit Chart Title"));
    menu->close();
}

TEST_F(ChartWindowTest, GridContextMenuFollowsTheClickedKind)
{
    ChartViewWindow& window = Open();
    // Emitting the palette's signal takes the place of a right click at (40, 40). Kind 6 has to
    // bring up popup1106, whose entries carry their command number in the gxCommand property.
    emit window.Palette().ContextMenuRequested(6, QPoint(40, 40));
    QApplication::processEvents();
    auto* menu = window.findChild<QMenu*>(QStringLiteral("popup1106"));
    ASSERT_NE(menu, nullptr);
    bool viewImage = false;
    for (const QAction* action : menu->actions())
        viewImage = viewImage || action->property("gxCommand").toInt() == ChartCmd::ViewImage;
    EXPECT_TRUE(viewImage);
    menu->close();
}

TEST_F(ChartWindowTest, AddRowAddsARowAfterTheCurrentOneAndUndoTakesItBack)
{
    ChartViewWindow& window = Open();
    // Both checks are relative to this count: one more after the command, the same again after
    // Undo.
    const int rows = document_->GetRows().Count();
    window.GoToGridCell(1, 0);
    window.RunCommand(ChartCmd::AddRow);
    EXPECT_EQ(document_->GetRows().Count(), rows + 1);
    window.RunCommand(ChartCmd::Undo);
    EXPECT_EQ(document_->GetRows().Count(), rows);
}

TEST_F(ChartWindowTest, CopyAndPasteGoThroughTheSystemClipboardAndUndoTakesThePasteBack)
{
    ChartViewWindow& window = Open();
    const std::string copied = CellText(*document_, 2, 2);
    const std::string before = CellText(*document_, 3, 2);
    // If both cells held the same text, a paste that did nothing would pass unnoticed.
    ASSERT_NE(copied, before);
    window.GoToGridCell(2, 2);
    window.RunCommand(ChartCmd::Copy);
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    window.GoToGridCell(3, 2);
    window.RunCommand(ChartCmd::Paste);
    EXPECT_EQ(CellText(*document_, 3, 2), copied);
    window.RunCommand(ChartCmd::Undo);
    EXPECT_EQ(CellText(*document_, 3, 2), before);
}

TEST_F(ChartWindowTest, ExportOpensTheExportDialogOnTheChart)
{
    ChartViewWindow& window = Open();
    QString seen;
    // Has to be set before the command: it fires in the dialog's own event loop, notes the class
    // name and rejects the dialog, which lets RunCommand return.
    QTimer::singleShot(0, [&seen] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    window.RunCommand(ChartCmd::Export);
    EXPECT_EQ(seen, QStringLiteral("ExportDialog"));
}

TEST_F(ChartWindowTest, MenuCommandsTheChartDoesNotAnswerGoToTheApplication)
{
    ChartViewWindow& window = Open();
    std::vector<int> forwarded;
    // The first function accepts every command number and the second notes the ones it is given,
    // so the list shows what the window passed on.
    window.SetCommandFallback([](int) { return true; }, [&forwarded](int command) { forwarded.push_back(command); });
    QMenu* menu = window.ShowPopup(kControlBarMenu, QPoint(20, 20));
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
        if (action->property("gxCommand").toInt() == 24389)
            action->trigger();
    // Comparing the whole list also shows that the menu holds the entry and that one trigger
    // forwards it once.
    EXPECT_EQ(forwarded, std::vector<int>{24389});
    menu->close();
}

TEST_F(ChartWindowTest, CommandsAreEnabledWhereTheirOperationExists)
{
    ChartViewWindow& window = Open();
    for (int command : {ChartCmd::Records}) {
        EXPECT_TRUE(window.HandlesCommand(command)) << command;
        // Records is answered but disabled, as no side view opener has been set on this window;
        // once one is set, the command is enabled.
        EXPECT_FALSE(window.IsCommandEnabled(command)) << command;
    }
    // Paste also needs something on the clipboard that the chart can take.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (int command : {ChartCmd::Cut, ChartCmd::Copy, ChartCmd::Paste, ChartCmd::Sort, ChartCmd::Find,
                        ChartCmd::Replace, ChartCmd::GoToRow, ChartCmd::SortAlternate1,
                        ChartCmd::SortAlternate2, ChartCmd::SaveTemplate, ChartCmd::SelectColumnScript,
                        ChartCmd::CommonFamilies, ChartCmd::Statistics, ChartCmd::Print, ChartCmd::PrintSetup,
                        ChartCmd::PageSetup, ChartCmd::PrintPreview})
        EXPECT_TRUE(window.IsCommandEnabled(command)) << command;
    // Find Next and the replace step need a text to look for first.
    EXPECT_FALSE(window.IsCommandEnabled(ChartCmd::FindNext));
    EXPECT_FALSE(window.IsCommandEnabled(ChartCmd::ReplaceStep));
    EXPECT_TRUE(window.IsCommandEnabled(ChartCmd::Save));
    EXPECT_TRUE(window.IsCommandEnabled(ChartCmd::Title));
    EXPECT_TRUE(window.IsCommandEnabled(ChartCmd::Export));
    EXPECT_FALSE(window.HandlesCommand(24389)); // About belongs to the application
}

// Lets the grid's and the window's posted steps run; a loaded machine may need more turns.
void Settle()
{
    // Five turns of about 10 ms each, so that a posted step which posts another one still gets
    // both run.
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

TEST_F(ChartWindowTest, TypingQuicklyOnTheGridIsOneEditAndOneUndoStep)
{
    ChartViewWindow& window = Open();
    window.GoToGridCell(1, 0);
    ASSERT_EQ(CellText(*document_, 1, 0), "row 1 col 0");
    // Five keys on the grid before the event loop gets a turn.
    QTest::keyClicks(&window.Palette(), "hello");
    Settle();
    window.EndGridEdit();
    // Nothing was selected, so the five letters go in front of the cell's own text, in the order
    // typed and with none lost.
    EXPECT_EQ(CellText(*document_, 1, 0), "hellorow 1 col 0");
    ASSERT_TRUE(window.IsCommandEnabled(ChartCmd::Undo));
    // One Undo has to remove all five letters. With one step per key the cell would read "hellrow
    // 1 col 0" and Undo would stay enabled.
    window.RunCommand(ChartCmd::Undo);
    EXPECT_EQ(CellText(*document_, 1, 0), "row 1 col 0");
    EXPECT_FALSE(window.IsCommandEnabled(ChartCmd::Undo)) << "one burst of typing, one undo step";
}

TEST_F(ChartWindowTest, KeysTypedWhileACommandRunsWaitForTheEditor)
{
    ChartViewWindow& window = Open();
    window.GoToGridCell(2, 1);
    // A command holds the window (a dialog's or a progress window's own event loop runs):
    // the typed keys are kept until the editor opens after it.
    window.Gate().Run([&] {
        QTest::keyClicks(&window.Palette(), "abc");
        Settle();
        // Settle has turned the event loop several times, yet the editor stays closed for as long
        // as the gate is held.
        EXPECT_FALSE(window.Palette().IsEditing());
    });
    Settle();
    ASSERT_TRUE(window.Palette().IsEditing());
    window.EndGridEdit();
    // The kept keys arrive in order, in front of the cell's own two-line text.
    EXPECT_EQ(CellText(*document_, 2, 1), "abcfirst line\nsecond line 2");
}

TEST_F(ChartWindowTest, TypedCharactersTheChartCannotKeepAreToldOnce)
{
    ChartViewWindow& window = Open();
    ASSERT_TRUE(window.Palette().EditBegin(-1, 0, 0));
    window.Palette().Editor()->selectAll();
    window.Palette().Editor()->insertPlainText(QString::fromUtf8("\u6771\u4EAC K\u00F6ln \u0391\u03B8\u03AE\u03BD\u03B1"));
    window.EndGridEdit();
    // Each character that cannot be kept becomes one question mark: two for the first word and
    // five for the last, which makes the 7 told below. The umlaut is kept as the single byte F6.
    EXPECT_EQ(CellText(*document_, 0, 0), "?? K\xF6ln ?????");
    // Seven replaced characters still give a single message for the edit.
    ASSERT_EQ(ui_->Messages().size(), 1u);
    const HeadlessMessage& told = ui_->Messages()[0];
    EXPECT_EQ(told.caption, "Characters Replaced");
    EXPECT_EQ(told.text.rfind("7 characters of the typed text could not be kept", 0), 0u) << told.text;
    // The message counts rows from 1, so row index 0 is told as row 1.
    EXPECT_NE(told.text.find("Cell: row 1, column \"Title\"."), std::string::npos) << told.text;
}

TEST_F(ChartWindowTest, PasteIsEnabledOnlyForWhatTheChartCanTake)
{
    ChartViewWindow& window = Open();
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    EXPECT_FALSE(window.IsCommandEnabled(ChartCmd::Paste)) << "an empty clipboard";
    auto dif = std::make_unique<QMimeData>();
    dif->setData(QStringLiteral("application/x-dif"), QByteArray("TABLE\n0,1\n\"\"\n"));
    // The clipboard takes ownership of the data, hence release() and not get().
    clipboard->setMimeData(dif.release());
    EXPECT_FALSE(window.IsCommandEnabled(ChartCmd::Paste)) << "DIF alone";
    clipboard->setText(QStringLiteral("text"));
    EXPECT_TRUE(window.IsCommandEnabled(ChartCmd::Paste));
    QImage picture(4, 4, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before it is used.
    picture.fill(Qt::blue);
    clipboard->setImage(picture);
    EXPECT_TRUE(window.IsCommandEnabled(ChartCmd::Paste));
    // The clipboard outlives the test, so its content is cleared for whatever runs next.
    clipboard->clear();
}

TEST_F(ChartWindowTest, ProsePastedFromOutsideGoesWholeIntoTheCellOnTheLastRow)
{
    ChartViewWindow& window = Open();
    // The next cell in the same row. It has to keep its text, which shows that the prose did not
    // spill out of (3, 1).
    const std::string below = CellText(*document_, 3, 2);
    QApplication::clipboard()->setText(QStringLiteral("First paragraph of the note.\n\nSecond paragraph.\n"));
    window.GoToGridCell(3, 1);
    window.RunCommand(ChartCmd::Paste);
    // The blank line between the paragraphs stays; only the line break at the very end is dropped.
    EXPECT_EQ(CellText(*document_, 3, 1), "First paragraph of the note.\n\nSecond paragraph.");
    EXPECT_EQ(CellText(*document_, 3, 2), below);
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(ChartWindowTest, WrappingArrowsAreReadFromTheSettings)
{
    const std::string ini = folder_.File("grallix.ini");
    ASSERT_TRUE(WritePrivateProfileString("Debug", "WrappingArrows", "1", ini));
    // Nothing below uses app by name, but it ties the settings to this ini file, so it is made
    // before the first window opens.
    gxApp app(folder_.Path().string(), ini);
    ChartViewWindow& window = Open();
    window.GoToGridCell(1, 2); // the last column
    QTest::keyClick(&window.Palette(), Qt::Key_Right);
    // Right from the last column, (1, 2), wraps to the first cell of the next row, (2, 0).
    EXPECT_EQ(window.Palette().layout().CurrentRow(), 2);
    EXPECT_EQ(window.Palette().layout().CurrentColumn(), 0);
    // The changed setting is tried on a newly opened window, so nothing is expected of one that
    // was already open.
    window_.reset();
    ASSERT_TRUE(WritePrivateProfileString("Debug", "WrappingArrows", "0", ini));
    ChartViewWindow& plain = Open();
    plain.GoToGridCell(1, 2);
    QTest::keyClick(&plain.Palette(), Qt::Key_Right);
    EXPECT_EQ(plain.Palette().layout().CurrentRow(), 1) << "without the setting Right stops at the row's end";
}

TEST_F(ChartWindowTest, ColumnPropertiesFromAHeaderInsideASelectionActOnThatHeader)
{
    ChartViewWindow& window = Open();
    GridLayout& grid = window.Palette().layout();
    // The selection spans rows 0 to 3 of columns 1 and 2 while the current cell is in column 1.
    // Clicking the header of column 2 therefore tells the clicked column from the current one.
    grid.SetCurrentCell(0, 1);
    grid.StartSelection({HitKind::kCell, 0, 1});
    grid.ExtendSelection(3, 2);
    QApplication::processEvents();
    // Brings the rectangles up to date before the middle of the header is used as the point to
    // click.
    grid.Layout();
    const GridRect header = grid.Column(2).GetRect();
    QTest::mouseClick(window.Palette().viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint((header.left + header.right) / 2, (header.top + header.bottom) / 2));
    QApplication::processEvents();
    // The right click may have left its menu open; it is closed before the command brings up a
    // modal dialog.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QString title;
    QTimer::singleShot(0, [&title] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("titleEdit")))
                title = edit->text();
            dialog->reject();
        }
    });
    window.RunCommand(ChartCmd::ColumnProperties);
    EXPECT_EQ(title, QStringLiteral("Date")) << "the clicked header, not the current cell's column";
}

} // namespace
