#pragma once
// The modeless progress dialog of long work (scanning a file, extracting records, loading or
// combining charts): a message line, a gauge, a counter line, a Stop button and an optional
// checkbox. The program runs on one thread: the worker updates the dialog between steps, has
// the user-interface events pumped (UserInterface().PumpWaitingMessages()), then reads
// `cancelled`.
//
// Each format (message, counter, stop question) is filled with two integers: the figure (the
// value, or value x 100 / range in percent mode) and the range, in that order.

#include "platform/uiservices.h"
#include "records/waitcursor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class StatusDialog {
public:
    // Called after the user confirmed Stop; it must not destroy the dialog (the worker does).
    using StopCallback = std::function<void(StatusDialog&)>;

    // A null caption, message, counter format or stop question takes its default text. The
    // texts are copied. Makes the window (not yet shown), shows the system wait cursor and
    // tells the parent that a progress window opens.
    StatusDialog(UiWindow* parent, StopCallback stopCallback, bool percentMode,
                 const char* caption = nullptr, const char* message = nullptr,
                 const char* counterFormat = nullptr, const char* stopQuestion = nullptr,
                 bool stopAllowed = true, const char* checkboxText = nullptr);
    // Closes the window, restores the cursor and tells the parent that the window closed.
    ~StatusDialog();
    StatusDialog(const StatusDialog&) = delete;
    StatusDialog& operator=(const StatusDialog&) = delete;

    // Sets the window up (caption, unformatted message, Stop button, range 1 and value 0,
    // checkbox) and shows it centred on the screen.
    void Create();

    void SetMessage(const char* format); // stores the format and shows it filled in
    void SetRange(int range);            // the gauge runs to range, or to 100 in percent mode
    void SetProgress(int value);         // gauge, counter line, and a repaint (ProgressWindow::RepaintNow)
    int GetProgress() const;             // the gauge's value (a percentage in percent mode)
    void EnableStop(bool enable);
    bool IsChecked() const;

    // What the Stop button and the Escape key do: unless stopping is allowed and the button
    // enabled nothing happens; otherwise the stop question is asked and Yes sets `cancelled`
    // and calls the stop callback. The dialog stays open.
    void Stop();

    static const char* GetClassName() { return "GXStatusDialog"; }

    // Set when the user confirmed Stop; read by the worker after pumping.
    bool cancelled = false;

private:
    int Figure() const;
    std::string Filled(const std::string& format) const;

    UiWindow* parent_;
    std::unique_ptr<WaitCursor> waitCursor_;
    std::unique_ptr<ProgressWindow> window_;
    int value_ = 0;
    int range_ = 1;
    std::string caption_;
    std::string message_;
    std::string counterFormat_;
    std::string stopQuestion_;
    std::optional<std::string> checkboxText_;
    bool percentMode_;
    bool stopAllowed_;
    bool stopEnabled_ = true;
    bool asking_ = false; // the stop question is open
    StopCallback stopCallback_;
};
