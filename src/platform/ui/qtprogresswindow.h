#pragma once
// The progress window as a modeless Qt dialog (resources/forms/statusdialog.ui). Controls,
// by object name: messageLine, userCheckbox, gauge, stopButton, counterLine.

#include "platform/ui/qtuiservices.h"

#include <functional>
#include <memory>

class StatusDialogWidget;

class QtProgressWindow final : public ProgressWindow, public QtWindowHandle {
public:
    // The services give the arrow over the Stop button and the checkbox while the rest of the
    // dialog shows the wait cursor.
    QtProgressWindow(UiServices& services, std::function<void()> onStop);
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

    QWidget* Widget() const override;

private:
    std::unique_ptr<StatusDialogWidget> dialog_;
    int maximum_ = 1;
    int value_ = 0;
};
