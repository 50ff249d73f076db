/*
 * Fills a list with template titles and, on OK or a double click, reads the chosen template
 * through the library into the caller's pointer. The constructor connects the signals before it
 * fills the list, so the first selection already passes through the handler that keeps OK in step
 * with the selection. Each row carries its index into the entry vector, which is how accept gets
 * from the row back to the entry. While a chart is being created, cancelling needs a confirmation.
 */
#include "chart/ui/applychartview.h"

#include "platform/ui/helpfile.h"
#include "ui_applychartview.h"

#include "chart/templates/charttemplate.h"
#include "chart/templates/templatelibrary.h"
#include "platform/text.h"
#include "platform/uiservices.h"

#include <QPushButton>

ApplyChartView::ApplyChartView(QWidget* parent, const TemplateLibrary* library,
                               std::vector<const CTCdbase_entry*> templates, std::unique_ptr<ChartTemplate>* result,
                               int mode)
    : QDialog(parent),
      ui_(std::make_unique<Ui::ApplyChartView>()),
      library_(library),
      templates_(std::move(templates)),
      result_(result),
      mode_(mode)
{
    ui_->setupUi(this);
    connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &ApplyChartView::accept);
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &ApplyChartView::reject);
    connect(ui_->buttonBox, &QDialogButtonBox::helpRequested, this, &ApplyChartView::ShowHelp);
    connect(ui_->templateList, &QListWidget::itemSelectionChanged, this, &ApplyChartView::EvSelChange);
    connect(ui_->templateList, &QListWidget::itemDoubleClicked, this, &ApplyChartView::accept);
    SetupWindow();
}

ApplyChartView::~ApplyChartView() = default;

void ApplyChartView::SetupWindow()
{
    for (std::size_t i = 0; i < templates_.size(); ++i) {
        auto* item = new QListWidgetItem(Cp1252ToQString(templates_[i]->title), ui_->templateList);
        item->setData(Qt::UserRole, static_cast<qulonglong>(i));
    }
    QPushButton* ok = ui_->buttonBox->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    if (ui_->templateList->count() > 0)
        ui_->templateList->setCurrentRow(0);
    // With no templates no selection signal arrives, so the empty case has to switch OK off here.
    ok->setEnabled(ui_->templateList->count() > 0);
    if (mode_ == kModeCreating)
        setWindowTitle("Select Initial Chart Template");
}

void ApplyChartView::EvSelChange()
{
    ui_->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!ui_->templateList->selectedItems().isEmpty());
}

void ApplyChartView::accept()
{
    // If nothing is selected, the dialog stays open with OK disabled until EvSelChange sees a
    // selection.
    ui_->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    const QList<QListWidgetItem*> selected = ui_->templateList->selectedItems();
    if (selected.isEmpty())
        return;
    const auto at = selected.front()->data(Qt::UserRole).toULongLong();
    // A read that gives null still closes the dialog with OK, so the caller has to test the
    // pointer and not just the dialog's result.
    if (result_ && at < templates_.size())
        *result_ = library_->ReadTemplate(templates_[at]);
    QDialog::accept();
}

void ApplyChartView::reject()
{
    if (mode_ == kModeCreating) {
        MessageBoxRequest box;
        box.caption = "Confirm";
        box.text = "Are you sure you want to cancel chart creation?";
        box.buttons = MessageButtons::YesNo;
        box.icon = MessageIcon::Question;
        if (UserInterface().ShowMessageBox(box) != MessageAnswer::Yes)
            return;
    }
    QDialog::reject();
}

void ApplyChartView::ShowHelp()
{
    ShowHelpFile(this, kHelpContext);
}
