/*
 * Keeps a check list widget and a RowListModel in step: the widget's item i stands for the model's
 * item i, and the handlers depend on that. Clicks and drags change the widget first, and its
 * signals carry the change to the model. Select All and the move buttons change the model first
 * and then the widget. The chart is left to the model's Apply, called from accept.
 */
#include "view/ui/dialogs/rowlistview.h"

#include "ui_rowlistview.h"

#include "platform/text.h"
#include "platform/uiservices.h"
#include "view/layout/rowlistmodel.h"

RowListView::RowListView(QWidget* parent, ChartDoc& chart)
    : QDialog(parent), ui_(std::make_unique<Ui::RowListView>()), model_(std::make_unique<RowListModel>(chart))
{
    ui_->setupUi(this);
    connect(ui_->applyButton, &QPushButton::clicked, this, &RowListView::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &RowListView::reject);
    connect(ui_->helpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(ui_->selectAllButton, &QPushButton::clicked, this, &RowListView::SelectAll);
    connect(ui_->moveUpButton, &QPushButton::clicked, this, [this] { MoveCaret(-1); });
    connect(ui_->moveDownButton, &QPushButton::clicked, this, [this] { MoveCaret(1); });
    connect(ui_->checkList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        model_->SetChecked(ui_->checkList->row(item), item->checkState() == Qt::Checked);
        UpdateStatus();
    });
    connect(ui_->checkList, &QListWidget::currentRowChanged, this, &RowListView::UpdateStatus);
    // The widget has already moved its item when this arrives, so only the model has to follow.
    connect(ui_->checkList, &RowCheckListBox::ItemMoved, this, [this](int from, int to) {
        model_->Move(from, to);
        UpdateStatus();
    });
    SetupWindow();
}

RowListView::~RowListView() = default;

void RowListView::SetupWindow()
{
    RowCheckListBox* list = ui_->checkList;
    // Without this, each added item would reach the itemChanged handler and call SetChecked on the
    // model while the list is half filled.
    QSignalBlocker block(list);
    list->clear();
    list->SetNumberColumn(true, model_->HighestNumber());
    // The labels are gathered first because the column's width depends on all of them.
    QStringList sources;
    for (int i = 0; i < model_->Count(); ++i)
        sources << Cp1252ToQString(model_->Item(i).source);
    list->SetSourceColumn(model_->HasSourceColumn(), sources);
    for (int i = 0; i < model_->Count(); ++i) {
        const RowListItem& item = model_->Item(i);
        list->AddItem(Cp1252ToQString(item.text), item.checked, item.number, sources[i], false, false);
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
    UpdateStatus();
}

void RowListView::UpdateStatus()
{
    ui_->statusText->setText(QString::fromLatin1(model_->StatusText()));
    const int caret = ui_->checkList->currentRow();
    // With no current row the caret is -1 and both buttons are off; the first row cannot go up,
    // nor the last one down.
    ui_->moveUpButton->setEnabled(caret > 0);
    ui_->moveDownButton->setEnabled(caret >= 0 && caret < ui_->checkList->count() - 1);
}

void RowListView::SelectAll()
{
    model_->SelectAll();
    // The states come from the model, so reporting them back to it is needless.
    QSignalBlocker block(ui_->checkList);
    for (int i = 0; i < model_->Count(); ++i)
        ui_->checkList->item(i)->setCheckState(model_->Item(i).checked ? Qt::Checked : Qt::Unchecked);
    UpdateStatus();
}

void RowListView::MoveCaret(int delta)
{
    const int from = ui_->checkList->currentRow();
    // The widget moves only if the model did, or their indexes would no longer match.
    if (model_->Move(from, from + delta))
        ui_->checkList->MoveItem(from, from + delta);
    UpdateStatus();
}

void RowListView::accept()
{
    if (model_->Apply() == RowListModel::ApplyResult::NoneChecked) {
        UserInterface().Beep(MessageIcon::Exclamation);
        MessageBoxRequest box;
        box.caption = "Display Rows";
        box.text = "You must have at least 1 row selected!";
        box.icon = MessageIcon::Exclamation;
        UserInterface().ShowMessageBox(box);
        // Returning without QDialog::accept keeps the dialog open for another try.
        return;
    }
    QDialog::accept();
}
