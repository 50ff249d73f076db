/*
 * Moves charts between a list of open ones and a list of ones to combine, and runs the Merger over
 * the second list. The list items own the chart data; current_ and the vector given to the Merger
 * only point at it, and these pointers stay good while a chart changes lists because only its
 * ownership moves. Selection changes update the description, and the buttons are set again
 * whenever a list or a selection changes. A successful combine stores the result path and then
 * accepts the dialog.
 */
#include "chart/ui/combinedialog.h"

#include "chart/combine/merger.h"
#include "chart/ui/chartinfolistbox.h"
#include "platform/gxapp.h"
#include "platform/text.h"
#include "platform/ui/helpfile.h"
#include "platform/ui/qtuiservices.h"
#include "platform/uiservices.h"
#include "records/statusdialog.h"
#include "ui_combinedialog.h"

#include <QPushButton>

namespace {

constexpr const char* kFailedCaption = "Could not combine charts";
constexpr const char* kFatalText = "A fatal error occurred during the process\r\nof building the combined chart.";

std::string IniPath()
{
    const gxApp* app = gxApp::Instance();
    return app ? app->IniPath() : std::string();
}

} // namespace

MergeDialog::MergeDialog(QWidget* parent, std::vector<std::unique_ptr<ChartInfo>> charts)
    : QDialog(parent), ui_(std::make_unique<Ui::MergeDialog>()),
      options_(MergeOptions::FromProfile(IniPath()))
{
    ui_->setupUi(this);
    window_ = std::make_unique<QtWidgetWindow>(this);
    connect(ui_->addButton, &QPushButton::clicked, this, [this] { Move(*ui_->openList, *ui_->combineList); });
    connect(ui_->removeButton, &QPushButton::clicked, this, [this] { Move(*ui_->combineList, *ui_->openList); });
    connect(ui_->createButton, &QPushButton::clicked, this, &MergeDialog::CmCreate);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->helpButton, &QPushButton::clicked, this, &MergeDialog::ShowHelp);
    connect(ui_->openList, &QListWidget::itemDoubleClicked, this, [this] { Move(*ui_->openList, *ui_->combineList); });
    connect(ui_->combineList, &QListWidget::itemDoubleClicked, this, [this] { Move(*ui_->combineList, *ui_->openList); });
    connect(ui_->openList, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(*ui_->openList); });
    connect(ui_->combineList, &QListWidget::itemSelectionChanged, this, [this] { SelectionChanged(*ui_->combineList); });
    connect(ui_->combineList, &ChartInfoDragListBox::ItemMoved, this, &MergeDialog::UpdateButtons);
    SetupWindow(std::move(charts));
}

MergeDialog::~MergeDialog() = default;

void MergeDialog::SetupWindow(std::vector<std::unique_ptr<ChartInfo>> charts)
{
    const ChartInfo* first = nullptr;
    for (std::unique_ptr<ChartInfo>& chart : charts) {
        if (!chart)
            continue;
        // A chart without a code keeps the kind it came with.
        if (!chart->databaseCode.empty())
            chart->kind = ChartKindOf(chart->databaseCode);
        // The raw pointer outlives the move below, which passes on ownership but leaves the object
        // where it is.
        if (!first)
            first = chart.get();
        ui_->openList->AddItem(std::move(chart));
    }
    // Describes the first chart although no row is selected yet, so Add stays disabled until the
    // user picks one.
    SetCurrent(first);
    UpdateButtons();
}

std::vector<const ChartInfo*> MergeDialog::ChartsToCombine() const
{
    std::vector<const ChartInfo*> charts;
    for (int i = 0; i < ui_->combineList->count(); ++i)
        charts.push_back(ui_->combineList->InfoAt(i));
    return charts;
}

void MergeDialog::UpdateButtons()
{
    ui_->addButton->setEnabled(ui_->openList->count() > 0 && ui_->openList->SelectedIndex() >= 0);
    ui_->removeButton->setEnabled(ui_->combineList->count() > 0 && ui_->combineList->SelectedIndex() >= 0);
    ui_->createButton->setEnabled(ui_->combineList->count() > 1);
}

void MergeDialog::Move(ChartInfoListBox& from, ChartInfoListBox& to)
{
    const int selected = from.SelectedIndex();
    if (selected < 0)
        return;
    // The chart keeps its place as the one described while it moves.
    const QSignalBlocker blockFrom(&from);
    // Taking the selected item out would otherwise emit a selection change, and SelectionChanged
    // would replace the description. As the signals are blocked, UpdateButtons has to be called by
    // hand at the end.
    const QSignalBlocker blockTo(&to);
    to.AddItem(from.TakeItem(selected));
    // As in a list box whose selected item was deleted, nothing is selected afterwards.
    from.clearSelection();
    from.setCurrentItem(nullptr);
    UpdateButtons();
}

// The two lists keep separate selections but share one description, so the latest change decides
// it: a list that loses its selection clears the text even if the other still has one.
void MergeDialog::SelectionChanged(ChartInfoListBox& list)
{
    const int selected = list.SelectedIndex();
    SetCurrent(selected >= 0 ? list.InfoAt(selected) : nullptr);
    UpdateButtons();
}

std::string MergeDialog::Describe(const ChartInfo* chart)
{
    if (!chart)
        return {};
    // A chart titled A with database name B, 3 visible rows and no path gives the lines "A", "B: 3
    // records" and "Unsaved".
    std::string text = chart->title + "\n" + chart->databaseNames + ": " + std::to_string(chart->visibleRows) +
                       " record" + (chart->visibleRows > 1 ? "s" : "") + "\n" +
                       (chart->path.empty() ? std::string("Unsaved") : chart->path);
    return text;
}

void MergeDialog::SetCurrent(const ChartInfo* chart)
{
    current_ = chart;
    ui_->description->setText(Cp1252ToQString(Describe(chart)));
}

void MergeDialog::ShowStop(const std::string& text, const char* caption)
{
    MessageBoxRequest box;
    box.owner = window_.get();
    box.caption = caption;
    box.text = text;
    box.icon = MessageIcon::Stop;
    UserInterface().ShowMessageBox(box);
}

void MergeDialog::CmCreate()
{
    const std::vector<const ChartInfo*> charts = ChartsToCombine();
    if (charts.size() < 2)
        return;
    try {
        Merger merger(options_);
        bool combined = false;
        {
            // The block ends the progress dialog before a message is shown or this dialog closes.
            // merger stays outside it because its error text and result path are read afterwards.
            StatusDialog progress(window_.get(), nullptr, true, "Progress", "Creating combined chart",
                                  "Creating combined chart", "Do you want to cancel combined chart creation?",
                                  true);
            progress.Create();
            progress.SetRange(100);
            combined = merger.Combine(charts, &progress);
        }
        if (!combined) {
            ShowStop(merger.ErrorText(), kFailedCaption);
            return;
        }
        // Set only after success, so a failed run leaves the path as it was.
        resultPath_ = merger.GetResultPath();
    } catch (...) {
        // Reached by an exception from any step above, the set-up of the progress dialog included;
        // this dialog then stays open.
        ShowStop(kFatalText, "Warning");
        return;
    }
    accept();
}

void MergeDialog::ShowHelp()
{
    ShowHelpFile(this, kHelpContext);
}
