// The shell as the desktop has it: the Window menu's list of open windows, a chart named
// again while it is open, the command states without a menu being opened, the desktop's
// standard keys and Close All stopped by Cancel. The program runs with its real chart opener.

#include "app/application/gxapplication.h"

#include "app/files/chartdocumentopener.h"
#include "app/frame/commandids.h"
#include "app/frame/gxmainframe.h"
#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "chart/model/chartmodelhost.h"
#include "platform/headlessui.h"
#include "records/document/recordstreamables.h"
#include "testfolder.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/window/chartviewwindow.h"
#include "view/viewchartfile.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUndo = 24321;

// Runs the event loop as the program does, long enough for it to fall idle.
void RunEventLoopBriefly()
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

class ShellWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterRecordStreamables();
        RegisterChartModelStreamables();
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        services_ = std::make_unique<ScopedUiServices>(std::move(ui));
        for (const char* name : {"alpha.chp", "beta.chp", "gamma.chp"}) {
            const std::string path = folder_.File(name);
            ASSERT_TRUE(WriteViewChart(path, {{"TI", "Title"}, {"PA", "Assignee"}},
                                       {{std::string(name) + " first", "Nordpharm AG"}, {"second", "Vorlin"}}));
            paths_.push_back(path);
        }
        app_ = std::make_unique<GxApplication>(folder_.Path().string());
        app_->InitInstance({"grallix", "-I" + folder_.File("test.ini")});
        MarkMessages();
        frame_ = app_->MainFrame();
        QApplication::setActiveWindow(frame_);
    }
    void TearDown() override { app_.reset(); }

    // The messages shown since the last mark.
    void MarkMessages() { mark_ = ui_->Messages().size(); }
    std::size_t NewMessages() const { return ui_->Messages().size() - mark_; }

    ChartDocumentOpener& Opener() { return dynamic_cast<ChartDocumentOpener&>(app_->Opener()); }

    void OpenAll()
    {
        app_->OpenFileList(paths_);
        QApplication::processEvents();
        ASSERT_EQ(Opener().DocumentCount(), 3);
    }

    void TypeInto(ChartViewWindow& window, const char* text)
    {
        QApplication::processEvents();
        ASSERT_TRUE(window.Palette().EditBegin(-2, 0, 0));
        window.Palette().Editor()->selectAll();
        QTest::keyClicks(window.Palette().Editor(), text);
        window.EndGridEdit();
    }

    static std::string FirstCell(ChartDoc& doc)
    {
        const CellEntry* entry =
            doc.GetRows().GetRow(0)->GetCellEntry(doc.GetColumns().GetColumn(0)->GetColumnId(), 0);
        return entry && entry->GetText() ? entry->GetText() : std::string{};
    }

    // The Window popup's items after its own commands: the list of open windows.
    struct WindowItem {
        QString text;
        bool checked;
        QAction* action;
    };
    std::vector<WindowItem> WindowList()
    {
        std::vector<WindowItem> items;
        bool listed = false;
        for (QAction* action : frame_->WindowMenu()->actions()) {
            if (action->property("gxCommand").toInt() == Cmd::CloseAll)
                listed = true;
            else if (listed && !action->isSeparator())
                items.push_back({action->text(), action->isChecked(), action});
        }
        return items;
    }

    QAction* ToolbarButton(int command)
    {
        for (QAction* action : frame_->MainToolBar()->actions())
            if (action->property("gxCommand").toInt() == command)
                return action;
        return nullptr;
    }

    TestFolder folder_;
    HeadlessUi* ui_ = nullptr;
    std::unique_ptr<ScopedUiServices> services_;
    std::size_t mark_ = 0;
    std::vector<std::string> paths_;
    std::unique_ptr<GxApplication> app_;
    GxMainFrame* frame_ = nullptr;
};

TEST_F(ShellWindowsTest, TheWindowMenuListsTheOpenWindowsNumberedWithTheActiveOneChecked)
{
    ASSERT_NE(frame_->WindowMenu(), nullptr);
    EXPECT_TRUE(WindowList().empty());
    OpenAll();
    QMenu* menu = frame_->WindowMenu();
    menu->popup(frame_->mapToGlobal(QPoint(400, 30)));
    QApplication::processEvents();
    std::vector<WindowItem> items = WindowList();
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].text, QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromStdString(paths_[i])));
    EXPECT_FALSE(items[0].checked);
    EXPECT_FALSE(items[1].checked);
    EXPECT_TRUE(items[2].checked);
    if (const char* shots = std::getenv("GX_SCREENSHOT_DIR"))
        menu->grab().save(QString::fromLocal8Bit(shots) + "/window-menu.png");
    menu->hide();

    // Choosing an entry activates its window, and the check mark follows.
    items[0].action->trigger();
    QApplication::processEvents();
    ASSERT_NE(frame_->MdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(frame_->MdiArea()->activeSubWindow()->windowTitle().toStdString(), paths_[0]);
    items = WindowList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].checked);
    EXPECT_FALSE(items[2].checked);

    // A closed window leaves the list.
    frame_->MdiArea()->activeSubWindow()->close();
    QApplication::processEvents();
    frame_->RebuildWindowList();
    items = WindowList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, QStringLiteral("&1 %1").arg(QString::fromStdString(paths_[1])));
}

TEST_F(ShellWindowsTest, ArrangeIconsLinesUpTheMinimisedWindowsAndLeavesTheOthers)
{
    OpenAll();
    const QList<QMdiSubWindow*> children = frame_->MdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(children.size(), 3);
    children[1]->move(200, 150);
    children[0]->showMinimized();
    children[2]->showMinimized();
    QApplication::processEvents();
    children[0]->move(300, 40);
    children[2]->move(10, 90);
    const QPoint normal = children[1]->pos();
    frame_->MdiArea()->setActiveSubWindow(children[1]);
    ASSERT_TRUE(frame_->Dispatch(Cmd::ArrangeIcons));
    const int bottom = frame_->MdiArea()->viewport()->rect().bottom() + 1;
    EXPECT_EQ(children[0]->pos(), QPoint(0, bottom - children[0]->height()));
    EXPECT_EQ(children[2]->pos(), QPoint(children[0]->width(), bottom - children[2]->height()));
    EXPECT_EQ(children[1]->pos(), normal);
    EXPECT_FALSE(children[1]->isMinimized());
}

TEST_F(ShellWindowsTest, AChartOpenedAgainActivatesItsWindowInsteadOfASecondCopy)
{
    OpenAll();
    const auto activeTitle = [this] {
        QMdiSubWindow* active = frame_->MdiArea()->activeSubWindow();
        return active ? active->windowTitle().toStdString() : std::string("(none)");
    };
    ASSERT_EQ(activeTitle(), paths_[2]);
    // File Open, the recent files and drops all go through the file list.
    app_->OpenFileList({paths_[0]});
    QApplication::processEvents();
    EXPECT_EQ(Opener().DocumentCount(), 3);
    EXPECT_EQ(frame_->MdiArea()->subWindowList().size(), 3);
    EXPECT_EQ(activeTitle(), paths_[0]);
    // A second start hands the file over; another spelling of the same file is the same chart.
    app_->OpenHandedOverFiles({(folder_.Path() / "." / "beta.chp").string()});
    QApplication::processEvents();
    EXPECT_EQ(Opener().DocumentCount(), 3);
    EXPECT_EQ(activeTitle(), paths_[1]);
    std::filesystem::create_symlink(paths_[2], folder_.Path() / "link.chp");
    app_->OpenFileList({folder_.File("link.chp")});
    QApplication::processEvents();
    EXPECT_EQ(Opener().DocumentCount(), 3);
    EXPECT_EQ(activeTitle(), paths_[2]);
    EXPECT_EQ(NewMessages(), 0u);
}

TEST_F(ShellWindowsTest, TheToolbarsUndoFollowsAnEditWithoutAMenuBeingOpened)
{
    OpenAll();
    RunEventLoopBriefly();
    QAction* undo = ToolbarButton(kUndo);
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    ChartViewWindow& window = *Opener().Windows().back();
    TypeInto(window, "typed");
    RunEventLoopBriefly();
    EXPECT_TRUE(undo->isEnabled());
    // Undone through the toolbar, nothing is left to undo and the button goes grey again.
    undo->trigger();
    RunEventLoopBriefly();
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(ShellWindowsTest, TheDesktopsStandardKeysWorkOnTheGrid)
{
    OpenAll();
    ChartViewWindow& window = *Opener().Windows().back();
    const std::string before = FirstCell(window.Document());
    TypeInto(window, "typed");
    ASSERT_EQ(FirstCell(window.Document()), "typed");
    frame_->activateWindow();
    window.Palette().setFocus();
    RunEventLoopBriefly();
    QTest::keyClick(&window.Palette(), Qt::Key_Z, Qt::ControlModifier);
    RunEventLoopBriefly();
    EXPECT_EQ(FirstCell(window.Document()), before);
    QTest::keyClick(&window.Palette(), Qt::Key_Y, Qt::ControlModifier);
    RunEventLoopBriefly();
    EXPECT_EQ(FirstCell(window.Document()), "typed");
    QTest::keyClick(&window.Palette(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window.Palette(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    RunEventLoopBriefly();
    EXPECT_EQ(FirstCell(window.Document()), "typed");
    // The menu data's own key still undoes.
    QTest::keyClick(&window.Palette(), Qt::Key_Backspace, Qt::AltModifier);
    RunEventLoopBriefly();
    EXPECT_EQ(FirstCell(window.Document()), before);
    // F1 is the help's Contents: without an installed help file, the user is told so.
    MarkMessages();
    QTest::keyClick(&window.Palette(), Qt::Key_F1);
    RunEventLoopBriefly();
    EXPECT_EQ(NewMessages(), 1u);
}

TEST_F(ShellWindowsTest, CancelOnOneChartsSaveQuestionStopsCloseAll)
{
    OpenAll();
    const std::vector<ChartViewWindow*> windows = Opener().Windows();
    TypeInto(*windows[1], "changed second");
    TypeInto(*windows[2], "changed third");
    MarkMessages();
    ui_->AnswerNextMessage(MessageAnswer::Cancel);
    frame_->Dispatch(Cmd::CloseAll);
    QApplication::processEvents();
    // The unchanged first chart closed without a question; the second asked and stayed; the
    // third was never asked.
    EXPECT_EQ(NewMessages(), 1u);
    EXPECT_EQ(Opener().DocumentCount(), 2);
    EXPECT_EQ(frame_->MdiArea()->subWindowList().size(), 2);
    // Close All again, answered No twice, closes the rest without saving.
    ui_->AnswerNextMessage(MessageAnswer::No);
    ui_->AnswerNextMessage(MessageAnswer::No);
    frame_->Dispatch(Cmd::CloseAll);
    QApplication::processEvents();
    EXPECT_EQ(Opener().DocumentCount(), 0);
    EXPECT_EQ(NewMessages(), 3u);
}

} // namespace
