// The records window's command table: what each command of the menus and the navigation bar
// runs while the records window is the active MDI child, and when it is enabled. Commands of
// the chart (hiding the row, the publisher's page and pictures) go to the chart window.

#include "app/recordview/sourceview.h"

#include "chart/document/chartdoc.h"
#include "chart/document/printrequest.h"
#include "export/chartdocexporttarget.h"
#include "export/ui/gxprinter.h"
#include "platform/gxapp.h"
#include "app/richtext/richtextcontrol.h"
#include "view/chartview/chartview.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/window/chartviewwindow.h"
#include "app/recordview/sectiontoolbar.h"
#include "app/recordview/viewframe.h"
#include "view/ui/grid/navigationcontrolbar.h"

#include <QMdiSubWindow>

void SourceView::Add(int command, std::function<void()> run, std::function<bool()> enabled)
{
    // A second Add for the same number replaces the first entry.
    commands_[command] = Command{std::move(run), std::move(enabled)};
}

void SourceView::RegisterCommands()
{
    // Commands added with a null run are claimed but never run: HandlesCommand answers true for
    // them and IsCommandEnabled false.
    const auto off = [] { return false; };
    Add(kListSelection, [this] { ShowListSelection(); });
    Add(NavigationControlBar::kPreviousCommand, [this] { Previous(); }, [this] { return current_ > 0; });
    Add(NavigationControlBar::kNextCommand, [this] { Next(); },
        [this] { return current_ >= 0 && current_ < EntryCount() - 1; });
    // The number is captured by value because the functions run long after the loop has ended.
    // Charts without a section toolbar have these commands disabled through the null test.
    for (int command = 201; command <= 207; ++command)
        Add(command, [this, command] { GoToSection(command); },
            [this, command] { return sections_ && sections_->isEnabled() && sections_->IsSectionEnabled(command); });
    Add(ChartCmd::Copy, [this] { text_->copy(); });
    Add(ChartCmd::Find, [this] { OpenFind(); });
    Add(ChartCmd::FindNext, [this] {
        findData_->flags |= FindReplaceData::kFindNext;
        FindInRecord(true);
    }, [this] { return !findData_->findText.empty(); });
    Add(ChartCmd::Print, [this] { PrintRecord(); }, [this] { return shown_ != nullptr; });
    Add(kPrintRecord, [this] { PrintRecord(); }, [this] { return shown_ != nullptr; });
    Add(ChartCmd::PrintSetup, [this] { GxPrinter::PrinterSetup(this); });
    Add(ChartCmd::Export, [this] { RunExport(); });
    Add(ChartCmd::HideRow, [this] { HideShownRow(); },
        [this] { return shown_ != nullptr && chart_ && chart_->View() && current_ >= 0; });
    Add(kShowChart, [this] { ActivateChart(); }, [this] { return chart_ != nullptr; });
    Add(ChartCmd::PublisherWebsite, [this] { ForwardToChart(ChartCmd::PublisherWebsite); },
        [this] { return chart_ && chart_->View() && chart_->View()->CurrentRowHasURL(); });
    // document_ needs no null test here, because IsCommandEnabled returns before it asks this
    // function once the document has gone.
    Add(ChartCmd::PublisherImages, [this] { ForwardToChart(ChartCmd::PublisherImages); },
        [this] { return document_->AnyRowImages() && ChartEnables(ChartCmd::PublisherImages); });
    Add(ChartCmd::Records, nullptr, off);
    Add(kRecordsAgain, nullptr, off);
    Add(kClose, [this] { CloseFrame(); });
    Add(ChartCmd::PageSetup, nullptr, off);
    Add(ChartCmd::PrintPreview, nullptr, off);
}

bool SourceView::HandlesCommand(int command) const
{
    return commands_.count(command) != 0;
}

bool SourceView::IsCommandEnabled(int command) const
{
    const auto found = commands_.find(command);
    // An unknown number and an entry with nothing to run are both refused here, which RunCommand
    // relies on.
    if (found == commands_.end() || !found->second.run)
        return false;
    // Once the document has gone only closing is left.
    if (!document_)
        return command == kClose;
    return !found->second.enabled || found->second.enabled();
}

void SourceView::RunCommand(int command)
{
    // Checked again at the moment of running, since the state may have changed after a menu was
    // drawn. The check also means at() finds its entry and run is not null.
    if (IsCommandEnabled(command))
        commands_.at(command).run();
}

bool SourceView::ChartEnables(int command) const
{
    return chart_ && chart_->IsCommandEnabled(command);
}

void SourceView::ForwardToChart(int command)
{
    if (chart_)
        chart_->RunCommand(command);
}

void SourceView::HideShownRow()
{
    // The chart view hides the shown record's row itself, whatever its grid has selected, and
    // tells its views (104); this window then shows the entry that took the row's place.
    Row* row = entries_[static_cast<std::size_t>(current_)].row;
    pending_ = current_;
    // Forgetting the shown row makes RowsChanged render whatever entry comes next, including this
    // same row if hiding it fails.
    shown_ = nullptr;
    QPointer<SourceView> self(this);
    // Window and chart are held through QPointers and tested first, so the function does nothing
    // if either has been destroyed by the time it runs. The row is looked up again by address
    // before its index is used.
    chart_->Gate().Run([self, chart = chart_, row] {
        if (!self || !chart || !chart->View() || !self->document_)
            return;
        ChartView* view = chart->View();
        view->EndPaletteEdit();
        const int modelRow = self->ModelRowOf(row);
        const bool hidden = modelRow >= 0 && view->HideRow(modelRow, true, ChartView::kNewAction);
        // Nothing hidden, nothing told: the record shows again.
        if (!hidden && self->pending_ >= 0)
            self->RowsChanged();
    });
}

void SourceView::ActivateChart()
{
    ActivateViewFrame(chart_);
}

void SourceView::PrintRecord()
{
    if (!document_ || current_ < 0 || current_ >= EntryCount())
        return;
    const PrintRequest request{entries_[static_cast<std::size_t>(current_)].row, PrintRequest::kRecord};
    document_->NotifyViews(kEventPrint, PrintRequestValue(request));
}

void SourceView::RunExport()
{
    // RunCommand refuses Export without a document, so document_ can be dereferenced here.
    ChartDocExportTarget target(*document_);
    // A copy, so that the path filled in below serves this dialog only and exportSettings_ stays
    // as it was set.
    ExportSettings settings = exportSettings_;
    if (settings.iniPath.empty() && gxApp::Instance())
        settings.iniPath = gxApp::Instance()->IniPath();
    // Without a current entry the index handed over is 0 instead of -1.
    ExportDialog dialog(this, target, settings, std::max(current_, 0));
    dialog.exec();
}

void SourceView::CloseFrame()
{
    // Closing the MDI child also closes the widget inside it, so closeEvent and its Cleanup run on
    // both branches.
    if (QMdiSubWindow* frame = ViewFrameOf(this))
        frame->close();
    else
        close();
}
