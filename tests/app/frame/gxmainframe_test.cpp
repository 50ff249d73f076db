/*
 * Exercises the main frame from its resources up to live command routing. The first tests parse
 * the menu and accelerator tables and follow the busy cursor without any window. The frame tests
 * then build a GxMainFrame over a command table and an ini path, and check that a command runs
 * only when something answers and enables it. With a child window active, its view is asked too,
 * and supplies menu texts and check marks until it is gone.
 */
#include "app/frame/gxmainframe.h"

#include "app/frame/acceleratortable.h"
#include "app/frame/busycursorstate.h"
#include "app/frame/commandtable.h"
#include "app/frame/menuresource.h"
#include "app/frame/commandids.h"
#include "platform/commandtarget.h"
#include "platform/headlessui.h"
#include "testfolder.h"

#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

TEST(MenuResource, TheMainMenuHasItsPopupsInOrder)
{
    const auto menu = LoadMainMenu();
    std::vector<std::string> popups;
    for (const auto& popup : menu)
        popups.push_back(popup.text);
    const std::vector<std::string> expected = {"&File", "&Edit", "&View", "&Text", "Too&ls",
                                               "&Options", "&Window", "&Help"};
    EXPECT_EQ(popups, expected);
    EXPECT_EQ(menu[0].items[7].text, "&Save\tCtrl+S");
    EXPECT_EQ(menu[0].items[7].command, 24333);
    EXPECT_EQ(menu[0].items[4].command, 0); // a separator
}

TEST(MenuResource, MalformedLinesAreDropped)
{
    // One item survives out of three: the first comes before any popup, so it has no menu to join,
    // and the second has a command that is not a number. The unknown last line is skipped, and the
    // carriage return after "ok" does not spoil its line.
    const auto menu = ParseMenuResource("ITEM\t5\tbefore\nPOPUP\tA\nITEM\tx\tbad\nITEM\t7\tok\r\nWHAT\n");
    ASSERT_EQ(menu.size(), 1u);
    ASSERT_EQ(menu[0].items.size(), 1u);
    EXPECT_EQ(menu[0].items[0].command, 7);
}

TEST(AcceleratorTable, EveryKeyIsUnderstood)
{
    const auto table = LoadAcceleratorTable();
    EXPECT_EQ(table.size(), 23u);
    // Qt gives an empty sequence for key text it cannot parse, so a misspelt key in the table
    // fails here with its text.
    for (const AcceleratorData& entry : table)
        EXPECT_FALSE(QKeySequence(QString::fromStdString(entry.key)).isEmpty()) << entry.key;
}

TEST(BusyCursorState, BeginsAndEndsAsTheProtocolSays)
{
    auto ui = std::make_unique<HeadlessUi>();
    // The reference is taken before the pointer is moved away; the object itself stays where it
    // is, so the cursor changes can still be read through it.
    HeadlessUi& seen = *ui;
    ScopedUiServices services(std::move(ui));
    {
        BusyCursorState busy;
        busy.Handle(BusyMessage::ProgressClosed); // an end without a begin changes nothing
        EXPECT_TRUE(seen.CursorChanges().empty());
        busy.Handle(BusyMessage::ProgressOpened);
        // The operation begins and ends inside the open progress, so its end must not bring back
        // the arrow; that comes only with the last end.
        busy.Handle(BusyMessage::OperationStarted);
        busy.Handle(BusyMessage::OperationEnded);
        busy.Handle(BusyMessage::ProgressClosed);
        EXPECT_FALSE(busy.IsBusy());
    }
    // Compared after busy is destroyed, so a further cursor change made by its destructor would
    // show as an extra entry.
    const std::vector<CursorShape> expected = {CursorShape::SystemWait, CursorShape::ProgramBusy,
                                               CursorShape::ProgramBusy, CursorShape::Arrow};
    EXPECT_EQ(seen.CursorChanges(), expected);
}

class FrameTest : public testing::Test {
protected:
    TestFolder folder_;
    CommandTable commands_;
};

TEST_F(FrameTest, CommandsRunAndFollowTheirEnablers)
{
    int runs = 0;
    bool enabled = false;
    // Both lambdas hold references to the locals, so flipping enabled later changes the answer
    // without registering the command again.
    commands_.Set(Cmd::About, [&runs] { ++runs; }, [&enabled] { return enabled; });
    GxMainFrame frame("Title", commands_, folder_.File("x.ini"));
    EXPECT_FALSE(frame.Dispatch(Cmd::About));
    enabled = true;
    EXPECT_TRUE(frame.Dispatch(Cmd::About));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(frame.IsCommandEnabled(24333)); // Save: nobody answers it here
    EXPECT_FALSE(frame.Dispatch(24333));
}

TEST_F(FrameTest, TheRedoButtonNeedsItsSetting)
{
    const auto hasRedo = [](GxMainFrame& frame) {
        for (QAction* action : frame.MainToolBar()->actions())
            if (action->text() == "Redo")
                return true;
        return false;
    };
    GxMainFrame plain("T", commands_, folder_.File("x.ini"));
    EXPECT_FALSE(hasRedo(plain));
    const std::string ini = folder_.Write("redo.ini", "[Debug]\nRedoTool=1\n");
    GxMainFrame withRedo("T", commands_, ini);
    EXPECT_TRUE(hasRedo(withRedo));
}

TEST_F(FrameTest, ANewChildOpensMaximisedWhenTheActiveOneIs)
{
    GxMainFrame frame("T", commands_, folder_.File("x.ini"));
    frame.show();
    QWidget* first = frame.CreateViewFrame("one", new QLabel("1"));
    static_cast<QMdiSubWindow*>(first)->showMaximized();
    // The new child takes its state from the active window, so the first one is made active
    // explicitly rather than left to the window system.
    frame.MdiArea()->setActiveSubWindow(static_cast<QMdiSubWindow*>(first));
    QWidget* second = frame.CreateViewFrame("two", new QLabel("2"));
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(second->windowTitle(), "two");
}

// A view that answers Undo with a text of its own and a switch with a check mark.
class SwitchingView : public QLabel, public CommandTarget {
public:
    bool HandlesCommand(int command) const override { return command == 24321 || command == 5097; }
    bool IsCommandEnabled(int) const override { return true; }
    void RunCommand(int command) override
    {
        if (command == 5097)
            on = !on;
    }
    // An empty optional means the command has no check mark at all, which differs from false, a
    // mark that is switched off.
    std::optional<bool> IsCommandChecked(int command) const override
    {
        return command == 5097 ? std::optional<bool>(on) : std::nullopt;
    }
    std::optional<std::string> CommandText(int command) const override
    {
        return command == 24321 ? std::optional<std::string>("&Undo Typing\tAlt+BkSp") : std::nullopt;
    }
    bool on = false;
};

// Finds the action by the command number stored in its gxCommand property, since texts change
// while the program runs. The command must be in some menu: the result of FindSubMenu is used
// without a check.
QAction* MenuItem(GxMainFrame& frame, int command)
{
    for (QAction* action : frame.FindSubMenu(command)->actions())
        if (action->property("gxCommand").toInt() == command)
            return action;
    return nullptr;
}

TEST_F(FrameTest, MenuItemsTakeTheActiveViewsTextsAndCheckMarks)
{
    GxMainFrame frame("T", commands_, folder_.File("x.ini"));
    frame.show();
    QAction* undo = MenuItem(frame, 24321);
    QAction* highlights = MenuItem(frame, 5097);
    ASSERT_TRUE(undo && highlights);
    const QString plainUndo = undo->text();
    auto* view = new SwitchingView;
    auto* child = static_cast<QMdiSubWindow*>(frame.CreateViewFrame("view", view));
    frame.MdiArea()->setActiveSubWindow(child);
    frame.UpdateCommandStates();
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Typing\tAlt+BkSp"));
    EXPECT_TRUE(highlights->isCheckable());
    EXPECT_FALSE(highlights->isChecked());
    // No UpdateCommandStates call follows, so the dispatch itself has to refresh the check mark.
    EXPECT_TRUE(frame.Dispatch(5097));
    EXPECT_TRUE(highlights->isChecked());
    // Without the view the menu's own text comes back.
    child->close();
    // Closing alone may leave the object alive until events are processed; deleting it makes sure
    // the view no longer answers when the states are updated.
    delete child;
    frame.UpdateCommandStates();
    EXPECT_EQ(undo->text(), plainUndo);
    EXPECT_FALSE(highlights->isCheckable());
}

} // namespace
