/*
 * Puts the import's two questions on screen as modal dialogs and turns each result into a bool,
 * where false means the user backed out. Each dialog lives only for its call.
 */
#include "chart/ui/qtimportchoices.h"

#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "chart/ui/applychartview.h"
#include "chart/ui/importdialog.h"

QtImportChoices::QtImportChoices(QWidget* parent, const TemplateLibrary* library)
    : parent_(parent), library_(library)
{
}

bool QtImportChoices::ConfirmImport(const std::vector<std::string>& lines)
{
    ImportDialog dialog(parent_, lines);
    return dialog.exec() == QDialog::Accepted;
}

bool QtImportChoices::ChooseTemplate(const std::string&, const std::vector<const CTCdbase_entry*>& entries,
                                     std::unique_ptr<ChartTemplate>& chosen)
{
    const TemplateLibrary* library = library_ ? library_ : TemplateLibrary::Instance();
    if (!library)
        return true; // no library to read from: the chart gets the default layout
    // The dialog gets this local pointer to fill. It moves to chosen only after acceptance, so
    // cancelling leaves the caller's template as it was.
    std::unique_ptr<ChartTemplate> result;
    ApplyChartView dialog(parent_, library, entries, &result, ApplyChartView::kModeCreating);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosen = std::move(result);
    return true;
}
