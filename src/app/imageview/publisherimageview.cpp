/*
 * Shows one row's picture at a time under a bar whose list mirrors entries_, index for index. Bar
 * commands go through RunCommand; choosing or stepping sets row_ and the image number and tells
 * the chart where to go. Chart changes come back through DocumentNotify, which fills the list
 * again and picks the row from row_ or, after a hide, from pendingPosition_. The bar's last zoom
 * entry means fit to the window and the others are positions in ImageZoom::kSteps, so the zoom
 * chosen carries over when stepping from row to row.
 */
#include "app/imageview/publisherimageview.h"

#include "app/imageview/imageviewcaption.h"
#include "app/imageview/imageviewcommands.h"
#include "app/imageview/scrollingpicture.h"
#include "chart/document/chartdoc.h"
#include "chart/document/printrequest.h"
#include "chart/rows/row.h"
#include "export/ui/gxprinter.h"
#include "platform/gxapp.h"
#include "platform/text.h"
#include "view/chartview/chartview.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/window/chartviewwindow.h"
#include "view/ui/grid/zoomnavigationbar.h"

#include <QResizeEvent>

#include <algorithm>

namespace {

// The print layout of a picture browser's request: the picture only.
constexpr int kImageOnlyPrint = 2;

// The 0 adds the fit entry, which ApplyBarZoom, AfterFit and FittingActive recognise by its being
// last. The entries before it must keep the order of kSteps, because their index is used as the
// step.
std::vector<int> ZoomListOfBar()
{
    std::vector<int> steps(ImageZoom::kSteps.begin(), ImageZoom::kSteps.end());
    steps.push_back(0);
    return steps;
}

} // namespace

PublisherImageView::PublisherImageView(ChartDoc& document, QWidget* parent, Row* row)
    : ImageViewWindow(document, parent, "GXPublisherImageView", kEventPublisherViewClosed),
      row_(row),
      bar_(new ZoomNavigationBar(this, ImageCmd::ListChoice, ImageCmd::ZoomChoice, ZoomListOfBar()))
{
    SetImageNumber(-1);
    bar_->setObjectName(QStringLiteral("zoomNavigationBar"));
    connect(bar_, &NavigationControlBar::Command, this, [this](int command) { RunCommand(command); });
    // Needs the bar and row_ in place: it selects the entry of row_ and shows its picture.
    RebuildRowList();
}

Row* PublisherImageView::CurrentRow() const
{
    // The row may have left the chart since it was shown (an undone Add Row): only a row the
    // chart still holds is handed on.
    ChartDoc* document = Document();
    if (!document || !row_)
        return nullptr;
    // Only addresses are compared, so row_ is not read before it is found among the chart's rows.
    RowList& rows = document->GetRows();
    for (int r = 0; r < rows.Count(); ++r)
        if (rows.GetRow(r) == row_)
            return row_;
    return nullptr;
}

int PublisherImageView::ImageOfRow(const Row* row) const
{
    return row && row->GetImageNumber() > 0 ? row->GetImageNumber() : -1;
}

// --- The list

void PublisherImageView::FillRowList(Row* select)
{
    entries_ = Document() ? PublisherRowEntries(*Document()) : std::vector<PublisherListEntry>{};
    ResizeComboBox& items = bar_->Items();
    items.clear();
    for (const PublisherListEntry& entry : entries_)
        items.addItem(Cp1252ToQString(entry.text));
    // A row without an entry selects the first one, max(-1, 0) = 0; an empty list selects nothing.
    const int index = PublisherEntryOf(entries_, select);
    bar_->SetSelection(entries_.empty() ? -1 : std::max(index, 0));
}

void PublisherImageView::RebuildRowList()
{
    SetImageNumber(-1);
    FillRowList(CurrentRow());
    if (pendingPosition_ < 0) {
        ShowListRow(bar_->GetSelection());
        return;
    }
    // After a hide the same position holds the row that followed. With the last of five entries
    // hidden, min(4, 3) picks the new last one; with none left it becomes -1 and ShowListRow
    // clears the row. The position serves one rebuild and is then reset.
    const int position = std::min(pendingPosition_, static_cast<int>(entries_.size()) - 1);
    pendingPosition_ = -1;
    bar_->SetSelection(position);
    ShowListRow(position);
}

void PublisherImageView::ShowListRow(int index)
{
    if (index >= 0 && index < static_cast<int>(entries_.size())) {
        row_ = entries_[static_cast<std::size_t>(index)].row;
        SetImageNumber(ImageOfRow(row_));
        bar_->SetSelection(index);
    } else {
        row_ = nullptr;
        SetImageNumber(-1);
        bar_->SetSelection(-1);
    }
    // Comes after the image number is set, so that a fit is worked out for the new picture.
    ApplyBarZoom();
    UpdateNavButtons();
}

void PublisherImageView::ShowRow(Row* row)
{
    ShowListRow(PublisherEntryOf(entries_, row));
}

void PublisherImageView::UpdateNavButtons()
{
    const int selection = bar_->GetSelection();
    bar_->EnablePrevious(selection > 0);
    bar_->EnableNext(selection >= 0 && selection < static_cast<int>(entries_.size()) - 1);
}

// --- Zoom

void PublisherImageView::ApplyBarZoom()
{
    const int index = bar_->GetZoomIndex();
    if (index == bar_->ZoomEntryCount() - 1)
        FitToWindow();
    else
        SetZoomStep(index);
}

void PublisherImageView::FitToWindow()
{
    ImageViewWindow::FitToWindow();
}

void PublisherImageView::AfterFit()
{
    // Keeps the bar on its fit entry, which FittingActive reads.
    bar_->SetZoomIndex(bar_->ZoomEntryCount() - 1);
}

void PublisherImageView::SetZoomStep(int n)
{
    ImageViewWindow::SetZoomStep(n);
    // Position() is read back instead of using n, since out-of-range steps are pulled to an end:
    // for n = 7 the bar shows entry 4.
    bar_->SetZoomIndex(Zoom().Position());
}

bool PublisherImageView::FittingActive() const
{
    return bar_ && bar_->GetZoomIndex() == bar_->ZoomEntryCount() - 1;
}

QSize PublisherImageView::FitArea() const
{
    return Picture().size();
}

std::string PublisherImageView::Caption() const
{
    return PublisherImagesCaption(Zoom().Zoom(), ChartTitle());
}

void PublisherImageView::AfterRepaint()
{
    UpdateNavButtons();
}

void PublisherImageView::resizeEvent(QResizeEvent* event)
{
    ImageViewWindow::resizeEvent(event);
    if (window()->isMinimized())
        return;
    const int barHeight = bar_->sizeHint().height();
    bar_->SetBarSize(barHeight, width());
    // The picture keeps at least twice the bar's height: with a bar of 30 in a window of 50 it
    // gets 60, not 20, and reaches below the window's edge. The fit comes after this, once the
    // area has its new size.
    PictureArea()->setGeometry(0, barHeight, width(), std::max(height() - barHeight, 2 * barHeight));
    if (Zoom().IsFitting())
        FitToWindow();
}

// --- Moving with the chart

void PublisherImageView::MoveChartTo(int index, int from)
{
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    const int row = entries_[static_cast<std::size_t>(index)].displayRow;
    // A neighbour one displayed row away is a step of the chart's own; across a row the list
    // leaves out (a user row) the chart is sent to the row itself, so both stay on one row.
    if (from >= 0 && from < static_cast<int>(entries_.size())) {
        const int before = entries_[static_cast<std::size_t>(from)].displayRow;
        if (row == before - 1) {
            NotifyChart(kEventPreviousRow, index);
            return;
        }
        if (row == before + 1) {
            NotifyChart(kEventNextRow, index);
            return;
        }
    }
    // The value here is the displayed row, whereas the two neighbour events carry the list index.
    // With entries at displayed rows 0 and 2, a step from the first to the second ends here.
    NotifyChart(kEventGoToRow, row);
}

void PublisherImageView::OnListChoice()
{
    const int index = bar_->GetSelection();
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    row_ = entries_[static_cast<std::size_t>(index)].row;
    SetImageNumber(ImageOfRow(row_));
    // The bar already holds the new choice, so the entry left is no longer known; -1 sends the
    // chart straight to the row.
    MoveChartTo(index, -1);
    Repaint();
}

void PublisherImageView::Step(int by)
{
    // Read before ShowListRow moves the selection, because MoveChartTo compares the old entry with
    // the new one.
    const int from = bar_->GetSelection();
    const int index = from + by;
    if (from < 0 || index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    ShowListRow(index);
    MoveChartTo(index, from);
}

void PublisherImageView::HideCurrentRow()
{
    const int selection = bar_->GetSelection();
    Row* row = CurrentRow();
    ChartViewWindow* chart = ChartView();
    if (selection < 0 || !row || !chart)
        return;
    // Set before the hide runs, since the rebuild it causes reads it.
    pendingPosition_ = selection;
    // The row shown here is hidden, whatever is selected in the chart (the chart's own Hide
    // Row takes its selection, which need not be this row); the hide rebuilds the list (104).
    QPointer<ChartViewWindow> target(chart);
    // The chart window may be gone when this runs, hence the guarded pointer. The row is looked up
    // by address, so one that has left the chart hides nothing.
    chart->Gate().Run([target, row] {
        ::ChartView* view = target ? target->View() : nullptr;
        if (!view)
            return;
        view->EndPaletteEdit();
        RowList& rows = view->Document().GetRows();
        for (int r = 0; r < rows.Count(); ++r)
            if (rows.GetRow(r) == row)
                view->HideRow(r, true, ::ChartView::kNewAction);
    });
}

// --- Commands

bool PublisherImageView::HandlesCommand(int command) const
{
    // A command added here needs its case in IsCommandEnabled and RunCommand too, or those hand it
    // to the base class.
    switch (command) {
    case ImageCmd::ListChoice:
    case ImageCmd::ZoomChoice:
    case NavigationControlBar::kPreviousCommand:
    case NavigationControlBar::kNextCommand:
    case ChartCmd::HideRow:
    case ChartCmd::Print:
    case ChartCmd::PrintSetup:
        return true;
    default:
        return ImageViewWindow::HandlesCommand(command);
    }
}

bool PublisherImageView::IsCommandEnabled(int command) const
{
    if (!Document())
        return false;
    const int selection = bar_->GetSelection();
    switch (command) {
    case ImageCmd::ListChoice:
    case ImageCmd::ZoomChoice:
        return true;
    case NavigationControlBar::kPreviousCommand:
        return selection > 0;
    case NavigationControlBar::kNextCommand:
        return selection >= 0 && selection < static_cast<int>(entries_.size()) - 1;
    case ChartCmd::HideRow:
        return selection >= 0 && CurrentRow() && ChartView() && ChartView()->View();
    case ChartCmd::Print:
        return CurrentRow() && ChartView();
    case ChartCmd::PrintSetup:
        return gxApp::Instance() != nullptr; // the printer lives in the application object
    default:
        return ImageViewWindow::IsCommandEnabled(command);
    }
}

void PublisherImageView::RunCommand(int command)
{
    // The bar's signal comes here directly, so the conditions are checked here and not left to the
    // caller.
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    case ImageCmd::ListChoice:
        OnListChoice();
        return;
    case ImageCmd::ZoomChoice:
        ApplyBarZoom();
        return;
    case NavigationControlBar::kPreviousCommand:
        Step(-1);
        return;
    case NavigationControlBar::kNextCommand:
        Step(+1);
        return;
    case ChartCmd::HideRow:
        HideCurrentRow();
        return;
    case ChartCmd::PrintSetup:
        GxPrinter::PrinterSetup(this);
        return;
    case ChartCmd::Print: {
        // The chart view prints, with its printer and page setup, while it is told.
        const PrintRequest request{CurrentRow(), kImageOnlyPrint};
        NotifyChart(kEventPrint, PrintRequestValue(request));
        return;
    }
    default:
        ImageViewWindow::RunCommand(command);
        return;
    }
}

void PublisherImageView::DocumentNotify(int event, long value)
{
    // The entries hold row pointers and displayed places, both of which a change of the rows can
    // make out of date, so the whole list is built again.
    if (Document() && event == kEventRowsColumns) {
        RebuildRowList();
        return;
    }
    ImageViewWindow::DocumentNotify(event, value);
}
