#pragma once
// User-interface services without windows, for tests: everything core code shows is recorded,
// and the user's part is played from a script (answers to message boxes, Stop presses at a
// given pump).

#include "platform/cursorstack.h"
#include "platform/uiservices.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What one progress window showed. Kept after the window is gone.
struct HeadlessProgressRecord {
    const UiWindow* parent = nullptr; // for comparison only; may be gone
    const UiWindow* window = nullptr; // the window itself, for comparison with message owners
    std::string caption;
    std::string messageLine;
    std::string counterLine;
    std::vector<std::string> messageLines; // every text given to the message line, in order
    std::vector<std::string> counterLines; // every text given to the counter line, in order
    int gaugeMaximum = 100;
    int gaugeValue = 0;
    std::vector<int> gaugeValues; // every value the gauge took, in order
    bool stopShown = true;
    bool stopEnabled = true;
    std::optional<std::string> checkboxText; // shown checkbox, or none
    bool checked = false;
    bool shown = false;
    int repaints = 0;
    bool open = true;             // false once the window is destroyed
    std::function<void()> onStop; // what the window's Stop button does
};

// One message box that was shown, and the answer it got.
struct HeadlessMessage {
    const UiWindow* owner = nullptr; // for comparison only; may be gone
    std::string caption;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageAnswer answer = MessageAnswer::None;
};

class HeadlessUi : public UiServices {
public:
    // --- the script
    // The answer of the next message box that has no answer yet; answers are used in order.
    // A box with no scripted answer gets SafeAnswer; an answer that is not one of the box's
    // buttons is given all the same, as a faulty user interface might.
    void AnswerNextMessage(MessageAnswer answer);
    // Runs action during the pumps-th call of PumpWaitingMessages from now (1 is the next).
    void AtPump(int pumps, std::function<void()> action);
    // At that pump, presses Stop in the newest open progress window.
    void PressStopAfterPumps(int pumps);
    // At that pump, presses Stop and answers Yes (confirm) or No (decline) to the question
    // it raises, ahead of any other scripted answer.
    void ConfirmStopAfterPumps(int pumps);
    void DeclineStopAfterPumps(int pumps);
    // Presses Stop in the newest open progress window now; false when no window is open.
    bool PressStop();
    // Ticks or clears the checkbox of the newest open progress window.
    void SetChecked(bool checked);
    void SetMainWindow(UiWindow* window);
    // The answer of the next file dialog; without one a dialog is cancelled.
    void AnswerNextFileDialog(FileDialogAnswer answer);

    // --- what was shown
    const std::vector<HeadlessMessage>& Messages() const { return messages_; }
    const std::vector<MessageIcon>& Beeps() const { return beeps_; }
    const std::vector<std::shared_ptr<HeadlessProgressRecord>>& ProgressWindows() const
    {
        return progress_;
    }
    // The newest progress window made; raises std::logic_error when none was.
    const HeadlessProgressRecord& LastProgressWindow() const;
    // The cursor shown after every push and pop, in order.
    const std::vector<CursorShape>& CursorChanges() const { return cursorChanges_; }
    CursorShape CurrentCursor() const;
    const std::vector<FileDialogRequest>& FileDialogs() const { return fileDialogs_; }
    const std::vector<std::string>& OpenedWithDesktop() const { return opened_; }
    // The web addresses handed to the desktop (only http and https ones are taken).
    const std::vector<std::string>& OpenedWebAddresses() const { return webAddresses_; }
    int Pumps() const { return pumps_; }

    // --- UiServices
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
    void PressStopAnswering(MessageAnswer answer);
    HeadlessProgressRecord* NewestOpenWindow();

    std::deque<MessageAnswer> answers_;
    std::vector<std::pair<int, std::function<void()>>> pumpActions_; // absolute pump number
    std::vector<HeadlessMessage> messages_;
    std::vector<MessageIcon> beeps_;
    std::vector<std::shared_ptr<HeadlessProgressRecord>> progress_;
    CursorStack cursors_;
    std::vector<CursorShape> cursorChanges_;
    int pumps_ = 0;
    UiWindow* mainWindow_ = nullptr;
    std::deque<FileDialogAnswer> fileAnswers_;
    std::vector<FileDialogRequest> fileDialogs_;
    std::vector<std::string> opened_;
    std::vector<std::string> webAddresses_;
};

// A window stand-in for tests: a parent or owner that counts the progress notifications.
class HeadlessWindow : public UiWindow {
public:
    void ProgressOpened() override { ++opened; }
    void ProgressClosed() override { ++closed; }
    int opened = 0;
    int closed = 0;
};
