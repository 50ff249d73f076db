#pragma once
// Test helper: installs the headless user interface for the length of a test and gives the
// message boxes it recorded.

#include "platform/headlessui.h"

#include <memory>
#include <vector>

class HeadlessMessages {
public:
    HeadlessMessages() : ui_(new HeadlessUi), scope_(std::unique_ptr<UiServices>(ui_)) {}

    const std::vector<HeadlessMessage>& Messages() const { return ui_->Messages(); }

private:
    HeadlessUi* ui_; // owned by the installed services
    ScopedUiServices scope_;
};
