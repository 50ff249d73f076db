#pragma once
// The main frame: the program's one main window, an MDI area holding every chart, record and
// image view, the menu bar, toolbar and accelerators made from the data under
// resources/menus/, the status bar with the menu hints, the busy cursors while long work
// runs, and the files dropped on it.
//
// Commands go first to the active MDI child's view when it is a CommandTarget, then to the
// application's CommandTable; the enabled state of every item and button follows the same
// route. An exception that escapes a command is reported, never swallowed. The states follow
// what they depend on without a menu being opened: after every command, when another child
// becomes active, when the clipboard changes, and when the program falls idle after the
// user's input (a key, a click, a drop).
//
// The Window popup lists the open windows (charts and their side windows) after its own
// items, numbered, the active one checked; choosing one activates it.

#include "app/frame/busycursorstate.h"
#include "platform/ui/qtuiservices.h"
#include "view/find/findreplacedata.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CommandTable;
class CommandTarget;
class GxStatusBar;
class QMdiArea;
class QMenu;
class QMimeData;
class QToolBar;

class GxMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // commands is not owned and must outlive the frame; iniPath decides the toolbar's
    // optional buttons.
    GxMainFrame(const QString& caption, const CommandTable& commands, const std::string& iniPath);
    ~GxMainFrame() override;

    QMdiArea* MdiArea() const { return mdiArea_; }
    GxStatusBar* StatusBar() const { return statusBar_; }
    QToolBar* MainToolBar() const { return toolBar_; }
    // The frame as the owner of message boxes and the parent of progress windows.
    UiWindow* Window();

    // Runs command through the active view or the application; false when nobody answered
    // or it is disabled.
    bool Dispatch(int command);
    bool IsCommandEnabled(int command) const;
    // Enables and disables every menu item and toolbar button by its command's enabler.
    void UpdateCommandStates();
    // Asks for UpdateCommandStates the next time the program falls idle.
    void ScheduleCommandStateUpdate() { statesOutOfDate_ = true; }

    // The popup that holds the Window commands, with the list of open windows at its end.
    QMenu* WindowMenu() const { return windowMenu_; }
    // Rewrites that list from the MDI area's windows, in the order they were opened.
    void RebuildWindowList();
    // Lines the minimised MDI children up along the bottom of the MDI area, in the order they
    // were opened, leaving the other children where they are.
    void ArrangeIcons();
    // Closes every MDI child in turn; stops, false, at the first that stays open (the user
    // cancelled its save question), leaving it and the ones after it open.
    bool CloseAllChildren();

    // The first popup of the menu bar that has an item of command among its own items.
    QMenu* FindSubMenu(int command) const;
    // Appends an item of command to popup; the item runs through Dispatch.
    QAction* AppendMenuItem(QMenu* popup, int command, const QString& text);

    // Makes an MDI child around view (the frame's MDI area owns it from then on).
    QWidget* CreateViewFrame(const QString& title, QWidget* view);

    // Accepts local files dropped on the window from now on; each drop hands its paths, in
    // drop order, to handler.
    void EnableFileDrops(std::function<void(const std::vector<std::string>&)> handler);
    // Asked when the user closes the window; closing goes on only when it answers true.
    void SetCloseQuery(std::function<bool()> query);
    // The busy messages of progress windows and long operations.
    void EvBusyMessage(BusyMessage message);
    const BusyCursorState& Busy() const { return busy_; }
    // The find and replace data the records windows share: what was looked for last.
    FindReplaceData& FindData() { return findData_; }

protected:
    // Drops are taken before the main window's own handling, which looks for toolbars.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Notes the user's input anywhere in the program, after which the states are updated.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class FrameWindow;

    void BuildMenus();
    void BuildAccelerators();
    void BuildToolBar(const std::string& iniPath);
    void WatchForStateChanges();
    QAction* MakeCommandAction(int command, const QString& text);
    // A menu item: its text follows the active view's text for the command (Undo, Redo).
    QAction* MakeMenuAction(int command, const QString& text);
    CommandTarget* ActiveTarget() const;
    void ReportCommandFailure(const std::string& what);

    const CommandTable& commands_;
    QMdiArea* mdiArea_ = nullptr;
    GxStatusBar* statusBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    bool statesOutOfDate_ = false;
    std::unique_ptr<FrameWindow> window_;
    BusyCursorState busy_;
    std::function<void(const std::vector<std::string>&)> dropHandler_;
    std::function<bool()> closeQuery_;
    FindReplaceData findData_;
};

// The local files named by a drop's text/uri-list, in order; other URLs are left out.
std::vector<std::string> DroppedLocalFiles(const QMimeData& data);
