/*
 * Answers each import question through a QtImportChoices made for that one call, with the parent
 * widget looked up at that moment; without a lookup function, or while it returns null, the dialog
 * has no parent.
 */
#include "app/files/frameimportchoices.h"

#include "chart/templates/charttemplate.h"
#include "chart/ui/qtimportchoices.h"

bool FrameImportChoices::ConfirmImport(const std::vector<std::string>& lines)
{
    QtImportChoices choices(parent_ ? parent_() : nullptr);
    return choices.ConfirmImport(lines);
}

bool FrameImportChoices::ChooseTemplate(const std::string& key,
                                        const std::vector<const CTCdbase_entry*>& entries,
                                        std::unique_ptr<ChartTemplate>& chosen)
{
    QtImportChoices choices(parent_ ? parent_() : nullptr);
    return choices.ChooseTemplate(key, entries, chosen);
}
