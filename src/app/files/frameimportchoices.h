#pragma once
// The import's questions asked with the program's dialogs over the main window: the window is
// made after the document opener, so the dialogs look for it when an import asks.

#include "chart/import/importchoices.h"

#include <functional>

class QWidget;

class FrameImportChoices : public ImportChoices {
public:
    explicit FrameImportChoices(std::function<QWidget*()> parent) : parent_(std::move(parent)) {}

    bool ConfirmImport(const std::vector<std::string>& lines) override;
    bool ChooseTemplate(const std::string& key, const std::vector<const CTCdbase_entry*>& entries,
                        std::unique_ptr<ChartTemplate>& chosen) override;

private:
    std::function<QWidget*()> parent_;
};
