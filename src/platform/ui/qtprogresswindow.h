#pragma once
// The progress window as a modeless Qt dialog (resources/forms/statusdialog.ui). Controls,
// by object name: messageLine, userCheckbox, gauge, stopButton, counterLine.
//
// While long work pumps (QtUiServices::Pacing) the message line, the counter line and the
// gauge keep what they are given and show it at the next pump that handles events, and
// RepaintNow paints at most once per QtUiServices::kProgressInterval: a worker that updates
// the window after every record pays for a paint a few times a second, not per record. What it
// gave last is shown by the next such pump, or by a timer when the worker stops pumping and the
// events are handled elsewhere, so nothing stays unshown. Outside long work everything shows at
// once.

#include "platform/ui/qtuiservices.h"

#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class StatusDialogWidget;

class QtProgressWindow final : public ProgressWindow, public QtWindowHandle {
public:
    // The services give the arrow over the Stop button and the checkbox while the rest of the
    // dialog shows the wait cursor, and pace the window's updates during long work.
    // While it is shown the window stands over its owner's window (when there is one) and the
    // program's other windows take no input: long work pumps events so that the window can
    // paint and Stop can be clicked, and a menu, a toolbar button or a close of the window the
    // work belongs to must not start inside it.
    QtProgressWindow(QtUiServices& services, QWidget* owner, std::function<void()> onStop);
    ~QtProgressWindow() override;

    void SetCaption(const std::string& text) override;
    void SetMessageLine(const std::string& text) override;
    void SetCounterLine(const std::string& text) override;
    void SetGaugeRange(int maximum) override;
    void SetGaugeValue(int value) override;
    int GaugeValue() const override { return value_; }
    void ShowStop(bool shown) override;
    void EnableStop(bool enabled) override;
    void ShowCheckbox(const std::optional<std::string>& text) override;
    bool IsChecked() const override;
    void Show() override;
    void RepaintNow() override;

    // Puts what the window was given since it last showed it into its controls (they paint
    // at the next event handling). The services call it before every pump that handles events.
    void ShowPending();

    QWidget* Widget() const override;

private:
    using Clock = std::chrono::steady_clock;

    // Shows the changes at once unless long work is pumping.
    void Changed();

    QtUiServices& services_;
    QPointer<QWidget> owner_;
    std::unique_ptr<StatusDialogWidget> dialog_;
    int maximum_ = 1;
    int value_ = 0;
    std::optional<std::string> message_; // given and not yet shown
    std::optional<std::string> counter_;
    bool gaugeChanged_ = false;
    Clock::time_point lastPainted_{};
    QTimer pendingTimer_; // shows what is pending when the events are handled outside a pump
};
