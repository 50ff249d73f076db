/*
 * Answers each question by running a modal dialog and writing to the caller's reference only after
 * acceptance; on false the caller's values are unchanged.
 */
#include "export/ui/qtstatisticsdialogs.h"

#include "export/ui/statcolumndialog.h"
#include "export/ui/statipcdialog.h"
#include "export/ui/statoptionsdialog.h"

bool QtStatisticsDialogs::ChooseColumn(const std::vector<StatisticsColumn>& offered, std::size_t& chosen)
{
    StatColumnDialog dialog(parent_, offered);
    // Chosen gives -1 when nothing is selected, which must be caught before the cast to an
    // unsigned index.
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen() < 0)
        return false;
    chosen = static_cast<std::size_t>(dialog.Chosen());
    return true;
}

bool QtStatisticsDialogs::ChooseSeparator(StatisticsSeparator& separator)
{
    StatOptionsDialog dialog(parent_, separator);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    separator = dialog.Chosen();
    return true;
}

bool QtStatisticsDialogs::ChooseIpcOptions(bool& allCodes, IpcLevel& level)
{
    StatIPCDialog dialog(parent_, allCodes, level);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    allCodes = dialog.AllCodes();
    level = dialog.Level();
    return true;
}
