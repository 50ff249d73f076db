/*
 * Builds the main window from menu, accelerator and toolbar data and sends their commands along
 * one route. Items, buttons and shortcuts are QActions that carry a command id as a property;
 * triggering one calls Dispatch, which asks the active child's CommandTarget first and falls back
 * to the CommandTable. UpdateCommandStates takes the same route to set what each action shows.
 * Input and clipboard changes merely set statesOutOfDate_, and the refresh waits until the event
 * dispatcher is about to block.
 */
#include "app/frame/gxmainframe.h"

#include "app/frame/acceleratortable.h"
#include "app/frame/commandids.h"
#include "app/frame/commandtable.h"
#include "platform/commandtarget.h"
#include "app/frame/gxmdichild.h"
#include "app/frame/gxstatusbar.h"
#include "app/frame/menuresource.h"
#include "app/frame/standardshortcuts.h"
#include "app/frame/toolbarresource.h"
#include "platform/stringtable.h"
#include "platform/text.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <exception>

namespace {

constexpr const char* kCommandProperty = "gxCommand";
// Keeps a menu item's own text, so that it can come back when the active view stops supplying
// another; its presence also marks an action as a menu item.
constexpr const char* kMenuTextProperty = "gxMenuText";
// The items of the Window popup's list of open windows.
constexpr const char* kWindowItemProperty = "gxWindowItem";

// A null action or one without the property gives 0, which callers read as no command; this keeps
// separators and the window list out of the state updates.
int CommandOf(const QAction* action)
{
    return action ? action->property(kCommandProperty).toInt() : 0;
}

} // namespace

// The frame as core code sees it: progress windows opening and closing on it switch the
// cursor through the busy protocol.
class GxMainFrame::FrameWindow : public QtWidgetWindow {
public:
    explicit FrameWindow(GxMainFrame* frame) : QtWidgetWindow(frame), frame_(frame) {}
    void ProgressOpened() override { frame_->EvBusyMessage(BusyMessage::ProgressOpened); }
    void ProgressClosed() override { frame_->EvBusyMessage(BusyMessage::ProgressClosed); }

private:
    // Not owned: the frame owns this object through window_.
    GxMainFrame* frame_;
};

GxMainFrame::GxMainFrame(const QString& caption, const CommandTable& commands,
                         const std::string& iniPath)
    : commands_(commands), window_(std::make_unique<FrameWindow>(this))
{
    setObjectName("GXMainFrame");
    setWindowTitle(caption);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("mdiClient");
    setCentralWidget(mdiArea_);
    statusBar_ = new GxStatusBar(this);
    setStatusBar(statusBar_);
    BuildMenus();
    BuildAccelerators();
    BuildToolBar(iniPath);
    // Qt also sends this signal with a null window when no child is active any more, so states and
    // list follow that case too.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] {
        UpdateCommandStates();
        RebuildWindowList();
    });
    WatchForStateChanges();
    resize(1000, 700);
    // Comes after the three Build calls, because it can only reach actions that already exist.
    UpdateCommandStates();
}

void GxMainFrame::WatchForStateChanges()
{
    // The program's idle moment: every event that was waiting has been handled, so the
    // states seen then are those the user's input left.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // A burst of input costs one update, since UpdateCommandStates clears the flag.
            if (statesOutOfDate_)
                UpdateCommandStates();
        });
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] { ScheduleCommandStateUpdate(); });
    // A filter on the application object sees events for the views and dialogs as well, where one
    // on the frame would see only the frame's own.
    qApp->installEventFilter(this);
}

bool GxMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::WindowActivate:
        // Only the flag is set, because the filter runs before the receiver gets the event: states
        // read now would be those from before the input took effect.
        statesOutOfDate_ = true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

GxMainFrame::~GxMainFrame()
{
    // The MDI area announces its children's going while the base class destroys it, when
    // this frame is no longer a GxMainFrame.
    disconnect(mdiArea_, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
}

UiWindow* GxMainFrame::Window()
{
    return window_.get();
}

// The frame is the action's parent, which is how findChildren in UpdateCommandStates finds it
// wherever it is shown.
QAction* GxMainFrame::MakeCommandAction(int command, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setProperty(kCommandProperty, command);
    // The hint of a command is the string whose id is the command id.
    action->setStatusTip(Cp1252ToQString(ResourceString(command)));
    connect(action, &QAction::triggered, this, [this, command] { Dispatch(command); });
    return action;
}

QAction* GxMainFrame::MakeMenuAction(int command, const QString& text)
{
    QAction* action = MakeCommandAction(command, text);
    action->setProperty(kMenuTextProperty, text);
    return action;
}

void GxMainFrame::BuildMenus()
{
    for (const MenuPopupData& popupData : LoadMainMenu()) {
        QMenu* popup = menuBar()->addMenu(Cp1252ToQString(popupData.text));
        connect(popup, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
        for (const MenuItemData& item : popupData.items) {
            if (item.command == 0)
                popup->addSeparator();
            else
                popup->addAction(MakeMenuAction(item.command, Cp1252ToQString(item.text)));
            // The Window popup is recognised by its Close All item, not by its title or position,
            // so the menu data may move or rename it.
            if (item.command == Cmd::CloseAll)
                windowMenu_ = popup;
        }
    }
    if (windowMenu_)
        connect(windowMenu_, &QMenu::aboutToShow, this, [this] { RebuildWindowList(); });
}

void GxMainFrame::RebuildWindowList()
{
    if (!windowMenu_)
        return;
    // An item may be the one whose choice activated the window that asked for the new list:
    // it leaves the menu now and goes once its signal is over.
    for (QAction* action : windowMenu_->actions())
        if (action->property(kWindowItemProperty).isValid()) {
            // actions() returned a copy of the list, so removing an action does not disturb the
            // loop.
            windowMenu_->removeAction(action);
            action->deleteLater();
        }
    const QList<QMdiSubWindow*> children = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty())
        return;
    QAction* separator = windowMenu_->addSeparator();
    // The separator is marked like the items, so the next rebuild removes it too and separators do
    // not pile up.
    separator->setProperty(kWindowItemProperty, true);
    const QMdiSubWindow* active = mdiArea_->activeSubWindow();
    int number = 0;
    for (QMdiSubWindow* child : children) {
        ++number;
        QString title = child->windowTitle();
        // A single ampersand in a menu text marks the mnemonic letter; doubled, it is shown as
        // itself.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine windows get their digit as mnemonic, so the third reads "&3 title" and
        // the tenth "10 title". The title is filled in last, so a "%1" inside it is not taken for
        // a placeholder.
        const QString text = number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                         : QStringLiteral("%1 %2").arg(number).arg(title);
        QAction* item = windowMenu_->addAction(text);
        item->setProperty(kWindowItemProperty, true);
        item->setCheckable(true);
        item->setChecked(child == active);
        // The child may be destroyed while its item still exists; the guarded pointer then turns
        // null and the choice does nothing.
        QPointer<QMdiSubWindow> target = child;
        connect(item, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            mdiArea_->setActiveSubWindow(target);
        });
    }
}

// Fills rows from the left, starting at the bottom edge and moving up. In a viewport 500 wide and
// 400 high, three children of 200 by 30 land at (0, 370), (200, 370) and, as 400 + 200 exceeds
// 500, at (0, 340).
void GxMainFrame::ArrangeIcons()
{
    const QRect area = mdiArea_->viewport()->rect();
    int x = 0;
    // QRect::bottom() is the last row inside the rectangle, so one more gives the edge itself.
    int y = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* child : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!child->isMinimized())
            continue;
        const QSize size = child->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        // A row is as high as its tallest child, so the row above clears all of them.
        rowHeight = std::max(rowHeight, size.height());
        child->move(x, y - size.height());
        x += size.width();
    }
}

bool GxMainFrame::CloseAllChildren()
{
    // The list is taken before anything closes, as guarded pointers, because closing a child
    // changes the area's own list and can destroy other children.
    std::vector<QPointer<QMdiSubWindow>> children;
    for (QMdiSubWindow* child : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        children.emplace_back(child);
    for (const QPointer<QMdiSubWindow>& child : children) {
        // A chart's side windows may have gone with their chart.
        if (child && !child->close())
            return false;
    }
    return true;
}

// A key shown after the tab in a menu text is only display; the working shortcuts belong to these
// textless actions, which addAction attaches to the window.
void GxMainFrame::BuildAccelerators()
{
    for (const AcceleratorData& accelerator : LoadAcceleratorTable()) {
        QAction* action = MakeCommandAction(accelerator.command, {});
        // These actions have no visible item to hover over, so the hint set by MakeCommandAction
        // is taken off again.
        action->setStatusTip({});
        action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.key.c_str())));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    for (const StandardShortcut& shortcut : StandardShortcuts(LoadAcceleratorTable())) {
        QAction* action = MakeCommandAction(shortcut.command, {});
        action->setStatusTip({});
        action->setShortcut(shortcut.key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

void GxMainFrame::BuildToolBar(const std::string& iniPath)
{
    toolBar_ = addToolBar(QStringLiteral("Main"));
    toolBar_->setObjectName("mainToolBar");
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont font = toolBar_->font();
    font.setPointSize(10);
    toolBar_->setFont(font);
    for (const ToolbarButtonData& button : LoadMainToolbar(iniPath)) {
        if (button.command == 0) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* action = MakeCommandAction(button.command, Cp1252ToQString(button.text));
        // Without this, Qt would make the tool tip from the button's text, which is already
        // visible.
        action->setToolTip(action->statusTip());
        toolBar_->addAction(action);
    }
}

// Gives null when no child is active, or when its view is not a CommandTarget; callers then use
// the application's table.
CommandTarget* GxMainFrame::ActiveTarget() const
{
    QMdiSubWindow* child = mdiArea_->activeSubWindow();
    return child ? dynamic_cast<CommandTarget*>(child->widget()) : nullptr;
}

bool GxMainFrame::IsCommandEnabled(int command) const
{
    // A view that handles the command decides alone: when it answers disabled, the table is not
    // asked, even if it has the same id.
    if (CommandTarget* target = ActiveTarget(); target && target->HandlesCommand(command))
        return target->IsCommandEnabled(command);
    return commands_.IsEnabled(command);
}

bool GxMainFrame::Dispatch(int command)
{
    bool ran = false;
    // Exceptions must not unwind through Qt's signal delivery, so they end here as a message box,
    // and ran stays false.
    try {
        if (CommandTarget* target = ActiveTarget(); target && target->HandlesCommand(command)) {
            // Asked again at the moment of running, because the state shown on the action may be
            // older than the last change.
            if (target->IsCommandEnabled(command)) {
                target->RunCommand(command);
                ran = true;
            }
        } else {
            ran = commands_.Run(command);
        }
    } catch (const std::exception& error) {
        ReportCommandFailure(error.what());
    } catch (...) {
        ReportCommandFailure("unknown error");
    }
    // Also runs after a failure, since a command that threw may have changed something first. The
    // target is looked up afresh there, as the command may have closed or switched the active
    // child.
    UpdateCommandStates();
    return ran;
}

void GxMainFrame::ReportCommandFailure(const std::string& what)
{
    MessageBoxRequest request;
    request.owner = window_.get();
    request.caption = QStringToCp1252(windowTitle());
    request.text = "The command could not be completed:\n" + what;
    request.icon = MessageIcon::Stop;
    UserInterface().ShowMessageBox(request);
}

void GxMainFrame::UpdateCommandStates()
{
    // Cleared before the walk, so a change noted while the states are being read leads to another
    // update at the next idle moment.
    statesOutOfDate_ = false;
    CommandTarget* target = ActiveTarget();
    for (QAction* action : findChildren<QAction*>()) {
        const int command = CommandOf(action);
        if (command == 0)
            continue;
        action->setEnabled(IsCommandEnabled(command));
        const bool answered = target && target->HandlesCommand(command);
        // No value means the command has no check state, which is different from being unchecked:
        // the action then stops being checkable.
        const std::optional<bool> checked = answered ? target->IsCommandChecked(command) : std::nullopt;
        // Qt flips a checkable action by itself when it is triggered; the update after Dispatch
        // sets it back to what the view reports.
        action->setCheckable(checked.has_value());
        if (checked)
            action->setChecked(*checked);
        // Only menu items change their text (the toolbar's buttons keep theirs).
        if (!action->property(kMenuTextProperty).isValid())
            continue;
        const std::optional<std::string> text = answered ? target->CommandText(command) : std::nullopt;
        // Without a text from the view, the stored text returns, so a label from one chart does
        // not linger when another window becomes active.
        action->setText(text ? Cp1252ToQString(*text) : action->property(kMenuTextProperty).toString());
    }
}

QMenu* GxMainFrame::FindSubMenu(int command) const
{
    for (QAction* top : menuBar()->actions()) {
        QMenu* popup = top->menu();
        if (!popup)
            continue;
        for (const QAction* item : popup->actions())
            if (CommandOf(item) == command)
                return popup;
    }
    return nullptr;
}

QAction* GxMainFrame::AppendMenuItem(QMenu* popup, int command, const QString& text)
{
    QAction* action = MakeMenuAction(command, text);
    popup->addAction(action);
    // The item was not there for the last full update, so its enabled state is set now; check mark
    // and view text follow with the next one.
    action->setEnabled(IsCommandEnabled(command));
    return action;
}

QWidget* GxMainFrame::CreateViewFrame(const QString& title, QWidget* view)
{
    return GXMDIChild::Create(*mdiArea_, view, title, style()->standardIcon(QStyle::SP_FileIcon));
}

void GxMainFrame::EnableFileDrops(std::function<void(const std::vector<std::string>&)> handler)
{
    // While this is empty, event() leaves all drags to the base class.
    dropHandler_ = std::move(handler);
    setAcceptDrops(true);
}

void GxMainFrame::SetCloseQuery(std::function<bool()> query)
{
    closeQuery_ = std::move(query);
}

void GxMainFrame::EvBusyMessage(BusyMessage message)
{
    busy_.Handle(message);
}

void GxMainFrame::closeEvent(QCloseEvent* event)
{
    // Without a query the window closes unasked.
    if (closeQuery_ && !closeQuery_()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool GxMainFrame::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!dropHandler_ || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QMainWindow::event(event);
    // The drag-enter and drag-move events derive from QDropEvent, so the cast holds for all three
    // types let through above.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::vector<std::string> files = DroppedLocalFiles(*drop->mimeData());
    if (files.empty())
        return QMainWindow::event(event);
    // The enter and move events must be accepted too, or Qt would not deliver the drop; only the
    // drop itself reaches the handler.
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        dropHandler_(files);
    return true;
}

std::vector<std::string> DroppedLocalFiles(const QMimeData& data)
{
    std::vector<std::string> files;
    // A drop of one web address and two files gives the two paths, in the local 8-bit encoding.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files.push_back(url.toLocalFile().toLocal8Bit().toStdString());
    return files;
}
