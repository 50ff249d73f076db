#pragma once
// The Qt Widgets implementation of the user-interface services: the progress dialog of
// resources/forms/statusdialog.ui, QMessageBox, the application's override cursor and
// QCoreApplication::processEvents. The application registers it at start-up, after making its
// QApplication, and keeps the returned guard until before the QApplication goes.
//
// Long work pumps and updates its progress window after every record, which on a real display
// costs far more than the record itself (a paint and a round trip to the X server each time).
// So while a progress window is open, the events are handled at most once per
// kProgressInterval, and a window that is being pumped that fast shows what it was given at
// each of those pumps (QtProgressWindow) instead of at every call. A pump call between those
// is a clock check and nothing else; Stop and a close request wait at most that long.

#include "platform/cursorstack.h"
#include "platform/uiservices.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <utility>
#include <vector>

class QtProgressWindow;

// What a UiWindow of this implementation is in Qt terms.
class QtWindowHandle {
public:
    virtual ~QtWindowHandle();
    virtual QWidget* Widget() const = 0; // null once the widget is gone
};

// A widget the application owns (its main window) as a UiWindow: the owner of message boxes
// and the parent of progress windows. Subclasses may react to the progress notifications.
class QtWidgetWindow : public UiWindow, public QtWindowHandle {
public:
    explicit QtWidgetWindow(QWidget* widget);
    QWidget* Widget() const override;

private:
    QPointer<QWidget> widget_;
};

class QtUiServices : public UiServices {
public:
    QtUiServices() = default;
    ~QtUiServices() override;
    QtUiServices(const QtUiServices&) = delete;
    QtUiServices& operator=(const QtUiServices&) = delete;

    // The registered services when they are these, otherwise null.
    static QtUiServices* Registered();

    // The owner of application-wide message boxes (not owned; null for none).
    void SetMainWindow(UiWindow* window);

    std::unique_ptr<ProgressWindow> CreateProgressWindow(UiWindow* parent,
                                                         std::function<void()> onStop) override;
    MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override;
    void Beep(MessageIcon sound) override;
    CursorToken PushCursor(CursorShape shape) override;
    void PopCursor(CursorToken token) override;
    void PumpWaitingMessages() override;
    UiWindow* MainWindow() override { return mainWindow_; }
    FileDialogAnswer AskForFile(const FileDialogRequest& request) override;
    bool OpenWithDesktop(const std::string& path) override;
    bool OpenWebAddress(const std::string& url) override;

    // The shortest time between two pumps that handle events while a progress window is open,
    // and between two paints of a progress window during long work.
    static constexpr std::chrono::milliseconds kProgressInterval{40};

    // Whether long work is pumping: a pump was asked for within the last interval. A progress
    // window then keeps what it is given until the next pump that handles events.
    bool Pacing() const;

    // Held while a widget paints. A message box asked for meanwhile (a picture found damaged
    // as the grid draws it) is shown once the events are handled again, without an owner and
    // with OK only, and the asker gets the safe answer at once: a modal loop inside a paint
    // event would paint the widget again inside its own paint.
    class PaintScope {
    public:
        PaintScope();
        ~PaintScope();
        PaintScope(const PaintScope&) = delete;
        PaintScope& operator=(const PaintScope&) = delete;

    private:
        QtUiServices* services_;
    };

    // Called by the progress windows of these services as they are made, shown and destroyed.
    void ProgressWindowMade(QtProgressWindow* window);
    void ProgressWindowShown();
    void ProgressWindowGone(QtProgressWindow* window);

private:
    using Clock = std::chrono::steady_clock;

    // Shows the newest pushed cursor as the application's one override cursor, or none.
    void ApplyCursor();

    CursorStack cursors_;
    bool overrideSet_ = false;
    UiWindow* mainWindow_ = nullptr;
    int painting_ = 0; // open PaintScopes
    std::vector<QtProgressWindow*> progressWindows_; // the open ones; not owned
    Clock::time_point lastPumpAsked_{};              // the last call of PumpWaitingMessages
    Clock::time_point lastPumpHandled_{};            // the end of the last pump that handled events
};

// The widget behind a window of this implementation, or null.
QWidget* WidgetOf(UiWindow* window);

// Registers a new QtUiServices for the process (main window: the owner of application-wide
// message boxes, may be null) for as long as the guard lives.
[[nodiscard]] ScopedUiServices RegisterQtUiServices(UiWindow* mainWindow = nullptr);
