#pragma once
// Test helpers for the groups files: the fixture folders and a headless user interface that
// records the warnings shown.

#include "platform/headlessui.h"

#include <memory>
#include <string>
#include <vector>

// The folder of one groups-file fixture, given as a program directory (with its trailing /).
inline std::string GroupsFixture(const std::string& name)
{
    return std::string(GX_FIXTURES_DIR) + "/groups/" + name + "/";
}

// Installs a headless user interface for the lifetime of the object.
class RecordedMessages {
public:
    RecordedMessages() : scoped_(MakeUi()) {}

    const std::vector<HeadlessMessage>& Messages() const { return ui_->Messages(); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const HeadlessMessage& message : ui_->Messages())
            texts.push_back(message.text);
        return texts;
    }

private:
    std::unique_ptr<UiServices> MakeUi()
    {
        auto ui = std::make_unique<HeadlessUi>();
        ui_ = ui.get();
        return ui;
    }

    HeadlessUi* ui_ = nullptr;
    ScopedUiServices scoped_;
};
