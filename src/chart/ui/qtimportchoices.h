#pragma once
// The import's questions to the user in the program: "Import Options" (go on or stop) and,
// when templates exist for the chart's database, "Select Initial Chart Template". The
// application hands one to Importer.

#include "chart/import/importchoices.h"

class QWidget;
class TemplateLibrary;

class QtImportChoices : public ImportChoices {
public:
    // parent owns the dialogs on screen (the main window); library reads the chosen template,
    // the process-wide library when null. Both must outlive the import.
    explicit QtImportChoices(QWidget* parent, const TemplateLibrary* library = nullptr);

    bool ConfirmImport(const std::vector<std::string>& lines) override;
    bool ChooseTemplate(const std::string& key, const std::vector<const CTCdbase_entry*>& entries,
                        std::unique_ptr<ChartTemplate>& chosen) override;

private:
    QWidget* parent_;
    const TemplateLibrary* library_;
};
