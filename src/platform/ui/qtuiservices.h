#pragma once
// The Qt Widgets implementation of the user-interface services: the progress dialog of
// resources/forms/statusdialog.ui, QMessageBox, the application's override cursor and
// QCoreApplication::processEvents. The application registers it at start-up, after making its
// QApplication, and keeps the returned guard until before the QApplication goes.

#include "platform/cursorstack.h"
#include "platform/uiservices.h"

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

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

private:
    // Shows the newest pushed cursor as the application's one override cursor, or none.
    void ApplyCursor();

    CursorStack cursors_;
    bool overrideSet_ = false;
    UiWindow* mainWindow_ = nullptr;
};

// The widget behind a window of this implementation, or null.
QWidget* WidgetOf(UiWindow* window);

// Registers a new QtUiServices for the process (main window: the owner of application-wide
// message boxes, may be null) for as long as the guard lives.
[[nodiscard]] ScopedUiServices RegisterQtUiServices(UiWindow* mainWindow = nullptr);
