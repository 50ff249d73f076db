/*
 * Connects the check list to a ColListModel, which holds the order and the checks while the dialog
 * is open. User actions reach the model by row number, and texts, checks and status are read back
 * from it, so list row i and model item i must be the same column. Accepting applies the model to
 * the chart and may save the preference read at construction.
 */
#include "view/ui/dialogs/collistview.h"

#include "ui_collistview.h"

#include "platform/gxapp.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "view/layout/collistmodel.h"

namespace {

// Without an application object the preference counts as off, and WriteShowAllColumns does
// nothing.
bool ReadShowAllColumns()
{
    const gxApp* app = gxApp::Instance();
    return app && GetPrivateProfileInt("Preferences", "ShowAllColumns", 0, app->IniPath()) != 0;
}

void WriteShowAllColumns(bool on)
{
    if (const gxApp* app = gxApp::Instance())
        WritePrivateProfileString("Preferences", "ShowAllColumns", on ? "1" : "0", app->IniPath());
}

} // namespace

ColListView::ColListView(QWidget* parent, ChartDoc& chart)
    : QDialog(parent), ui_(std::make_unique<Ui::ColListView>()), showAllPreference_(ReadShowAllColumns())
{
    // Made before the handlers are connected and the list is filled, because they use model_
    // without testing it.
    model_ = std::make_unique<ColListModel>(chart, showAllPreference_);
    ui_->setupUi(this);
    connect(ui_->applyButton, &QPushButton::clicked, this, &ColListView::accept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &ColListView::reject);
    connect(ui_->helpButton, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(ui_->selectAllButton, &QPushButton::clicked, this, &ColListView::SelectAll);
    connect(ui_->moveUpButton, &QPushButton::clicked, this, [this] { MoveCaret(-1); });
    connect(ui_->moveDownButton, &QPushButton::clicked, this, [this] { MoveCaret(1); });
    // clicked is emitted for the user's clicks but not by setChecked, so setting the initial state
    // below does not refill the list.
    connect(ui_->showEmpty, &QCheckBox::clicked, this, &ColListView::ShowEmptyClicked);
    // Qt emits itemChanged for changes made by code as well, hence the signal blockers in FillList
    // and SelectAll.
    connect(ui_->checkList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        model_->SetChecked(ui_->checkList->row(item), item->checkState() == Qt::Checked);
        UpdateStatus();
    });
    connect(ui_->checkList, &QListWidget::currentRowChanged, this, &ColListView::UpdateStatus);
    connect(ui_->checkList, &RowCheckListBox::ItemMoved, this, [this](int from, int to) {
        model_->Move(from, to);
        UpdateStatus();
    });
    ui_->showEmpty->setChecked(showAllPreference_);
    ui_->showEmpty->setEnabled(model_->OffersEmptyColumns());
    FillList(0);
}

ColListView::~ColListView() = default;

// Rebuilds all rows from the model and puts the caret on the given row, or on the first when it is
// out of range.
void ColListView::FillList(int caret)
{
    RowCheckListBox* list = ui_->checkList;
    // Clearing and adding rows would otherwise fire handlers against a half-built list and write
    // checks back into the model. The blocked caret signal is why UpdateStatus is called at the
    // end.
    QSignalBlocker block(list);
    list->clear();
    QStringList sources;
    for (int i = 0; i < model_->Count(); ++i)
        sources << Cp1252ToQString(model_->Item(i).source);
    list->SetSourceColumn(model_->HasSourceColumn(), sources);
    for (int i = 0; i < model_->Count(); ++i) {
        const ColListItem& item = model_->Item(i);
        list->AddItem(Cp1252ToQString(item.text), item.checked, 0, sources[i], !item.empty, item.user);
    }
    if (list->count() > 0)
        list->setCurrentRow(caret >= 0 && caret < list->count() ? caret : 0);
    UpdateStatus();
}

void ColListView::UpdateStatus()
{
    ui_->statusText->setText(QString::fromLatin1(model_->StatusText()));
    // -1 when no row is current, which disables both buttons. In a list of five, row 4 can only
    // move up.
    const int caret = ui_->checkList->currentRow();
    ui_->moveUpButton->setEnabled(caret > 0);
    ui_->moveDownButton->setEnabled(caret >= 0 && caret < ui_->checkList->count() - 1);
}

void ColListView::SelectAll()
{
    model_->SelectAll();
    QSignalBlocker block(ui_->checkList);
    // Checks are read back for each row instead of being assumed set, so the list shows what the
    // model decided.
    for (int i = 0; i < model_->Count(); ++i)
        ui_->checkList->item(i)->setCheckState(model_->Item(i).checked ? Qt::Checked : Qt::Unchecked);
    UpdateStatus();
}

void ColListView::MoveCaret(int delta)
{
    const int from = ui_->checkList->currentRow();
    // The model moves first and the list follows only on success, so a refused move leaves both in
    // the same order.
    if (model_->Move(from, from + delta))
        ui_->checkList->MoveItem(from, from + delta);
    UpdateStatus();
}

void ColListView::ShowEmptyClicked()
{
    // The current row is read and the model changed before FillList clears the list; the model's
    // answer becomes the new caret.
    FillList(model_->ShowEmptyColumns(ui_->showEmpty->isChecked(), ui_->checkList->currentRow()));
}

void ColListView::accept()
{
    model_->Apply();
    // The preference is written only if the box could be used and differs from the value read at
    // construction.
    if (ui_->showEmpty->isEnabled() && ui_->showEmpty->isChecked() != showAllPreference_)
        WriteShowAllColumns(ui_->showEmpty->isChecked());
    QDialog::accept();
}
