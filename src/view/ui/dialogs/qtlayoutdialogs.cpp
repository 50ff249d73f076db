/*
 * Answers layout questions by building a dialog on the stack over parent_ and blocking in exec
 * until the user closes it. The result says only whether the dialog was accepted; the caller's
 * data goes to the dialog's constructor by reference or address. ChooseTemplate differs, as it
 * returns the chosen object itself.
 */
#include "view/ui/dialogs/qtlayoutdialogs.h"

#include "chart/templates/charttemplate.h"
#include "chart/ui/applychartview.h"
#include "view/ui/dialogs/collistview.h"
#include "view/ui/dialogs/columnpropertydialog.h"
#include "view/ui/dialogs/gotorowdialog.h"
#include "view/ui/dialogs/rowlistview.h"
#include "view/ui/dialogs/rowpropertydialog.h"
#include "view/ui/dialogs/titledlg.h"

bool QtLayoutDialogs::EditColumnProperties(ColumnPropertyData& data)
{
    ColumnPropertyDialog dialog(parent_, data);
    return dialog.exec() == QDialog::Accepted;
}

bool QtLayoutDialogs::EditRowProperties(RowPropertyData& data)
{
    RowPropertyDialog dialog(parent_, data);
    return dialog.exec() == QDialog::Accepted;
}

bool QtLayoutDialogs::AskText(std::string& text, int maxLength, const std::string& caption, const std::string& prompt)
{
    TitleDlg dialog(parent_, text, maxLength, caption, prompt);
    return dialog.exec() == QDialog::Accepted;
}

bool QtLayoutDialogs::AskRowNumber(int& number)
{
    // The address of a reference is not null, so the edit starts with the caller's number.
    GoToRowDialog dialog(parent_, &number);
    return dialog.exec() == QDialog::Accepted;
}

bool QtLayoutDialogs::DisplayRows(ChartDoc& chart)
{
    RowListView dialog(parent_, chart);
    return dialog.exec() == QDialog::Accepted;
}

bool QtLayoutDialogs::DisplayColumns(ChartDoc& chart)
{
    ColListView dialog(parent_, chart);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<ChartTemplate> QtLayoutDialogs::ChooseTemplate(const TemplateLibrary& library,
                                                               const std::vector<const CTCdbase_entry*>& templates)
{
    // Declared before the dialog, which holds its address, so that it is destroyed after it.
    // Unless the dialog is accepted, anything placed here is dropped.
    std::unique_ptr<ChartTemplate> chosen;
    ApplyChartView dialog(parent_, &library, templates, &chosen, ApplyChartView::kModeOpenChart);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return chosen;
}
