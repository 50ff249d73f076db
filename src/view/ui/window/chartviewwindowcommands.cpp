// The chart window's command table: each command of the chart's menus with what it runs and
// when it is enabled. A command whose operation this build does not have is answered but stays
// disabled, so that no other window takes it.

#include "view/ui/window/chartviewwindow.h"

#include "chart/colors/chartcolorscheme.h"
#include "chart/document/chartdoc.h"
#include "chart/document/printrequest.h"
#include "chart/manager/gxdocmanager.h"
#include "chart/templates/templatelibrary.h"
#include "export/chartdocexporttarget.h"
#include "export/statistics/columnstatistics.h"
#include "export/ui/qtstatisticsdialogs.h"
#include "platform/gxapp.h"
#include "platform/uiservices.h"
#include "view/chartview/chartview.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/dialogs/qtfontchooser.h"
#include "view/ui/window/qtclipboardseam.h"
#include "view/ui/window/qtfindseam.h"
#include "view/ui/dialogs/qtlayoutdialogs.h"
#include "view/ui/window/qtprintseam.h"
#include "view/scripts/selectcolumnscript.h"
#include "view/ui/dialogs/sortdialog.h"
#include "chart/ui/savetemplatedialog.h"

// A second Add for the same id replaces the first. An empty enabled means the command is available
// whenever the view exists.
void ChartViewWindow::Add(int command, std::function<void()> run, std::function<bool()> enabled)
{
    commands_[command] = Command{std::move(run), std::move(enabled)};
}

void ChartViewWindow::AddDisabled(std::initializer_list<int> commands)
{
    for (const int command : commands)
        Add(command, nullptr, [] { return false; });
}

// Fills the table once, from the constructor. The handlers use view_ without testing it:
// IsCommandEnabled and Guarded do that before any of them is called, so a handler must not be
// called by another route.
void ChartViewWindow::RegisterCommands()
{
    Add(ChartCmd::Undo, [this] {
        // The edit still open in the grid is ended before the step is taken, so that its text
        // reaches the model first. The other commands that call EndPaletteEdit at their start keep
        // the same order.
        view_->EndPaletteEdit();
        // The flag of CanUndo picks the direction: false asks about undo, true about redo.
        view_->PerformUndo(ChartView::kUndoing);
    }, [this] { return view_->CanUndo(false); });
    Add(ChartCmd::Redo, [this] {
        view_->EndPaletteEdit();
        view_->PerformUndo(ChartView::kRedoing);
    }, [this] { return view_->CanUndo(true); });
    Add(ChartCmd::Save, [this] { Save(false); });
    Add(ChartCmd::SaveAs, [this] { Save(true); });
    Add(ChartCmd::Export, [this] { RunExport(); });
    Add(ChartCmd::PublisherWebsite, [this] { OpenPublisherPage(); }, [this] { return view_->CurrentRowHasURL(); });
    Add(ChartCmd::EnableHighlights, [this] { ToggleHighlights(); });
    Add(ChartCmd::ColorChangedCells, [this] { ToggleChangedCells(); });
    Add(ChartCmd::NotImplemented, [] {
        MessageBoxRequest request;
        request.owner = UserInterface().MainWindow();
        request.caption = "NOTICE";
        request.text = "Feature not implemented";
        UserInterface().ShowMessageBox(request);
    });
    // The cell commands on the selection.
    Add(ChartCmd::Font, [this] { view_->EditFont(MakeQtFontChooser(this)); });
    // The second number of each pair is the code ChangeFontStyle takes; Bold, for example, runs
    // ChangeFontStyle(2).
    const std::pair<int, int> styles[] = {{ChartCmd::Italic, 1}, {ChartCmd::Bold, 2}, {ChartCmd::Regular, 3},
                                          {ChartCmd::Larger, 4}, {ChartCmd::Smaller, 5}};
    // Each handler keeps its own copy of the code, since the array is gone once RegisterCommands
    // returns.
    for (const auto& [command, style] : styles)
        Add(command, [this, style = style] { view_->ChangeFontStyle(style); });
    const std::pair<int, int> alignments[] = {
        {ChartCmd::AlignRight, 11}, {ChartCmd::AlignLeft, 12}, {ChartCmd::AlignCenter, 13}};
    for (const auto& [command, code] : alignments)
        Add(command, [this, code = code] { view_->AlignSelection(code); });
    Add(ChartCmd::HighlightCell, [this] { view_->HighlightSelection(false, ChartView::HighlightCommandValue()); });
    Add(ChartCmd::HighlightRow, [this] { view_->HighlightSelection(true, ChartView::HighlightCommandValue()); });
    // Clearing uses the same call as highlighting, with 0 in place of the current highlight value.
    Add(ChartCmd::ClearHighlight, [this] { view_->HighlightSelection(false, 0); });
    Add(ChartCmd::ClearAllHighlights, [this] { view_->ClearAllHighlights(); });
    // Rows, columns and layout; their dialogs are modal over the chart window.
    Add(ChartCmd::Title, [this] {
        QtLayoutDialogs dialogs(this);
        view_->EditChartTitle(dialogs);
    });
    // The column or row right-clicked, else the current cell's.
    Add(ChartCmd::ColumnProperties, [this] {
        QtLayoutDialogs dialogs(this);
        // The enabler admits only a column of 0 or more, so a negative ContextColumn never gets
        // this far. The row command below follows the same rule.
        view_->EditColumnProperties(palette_->ContextColumn(), dialogs);
    }, [this] { return palette_->ContextColumn() >= 0; });
    Add(ChartCmd::RowProperties, [this] {
        QtLayoutDialogs dialogs(this);
        view_->EditRowProperties(palette_->ContextRow(), dialogs);
    }, [this] { return palette_->ContextRow() >= 0; });
    Add(ChartCmd::AddRow, [this] {
        view_->EndPaletteEdit();
        view_->AddRow(view_->CurrentModelRow(), false, ChartView::kNewAction);
    });
    Add(ChartCmd::AddColumn, [this] {
        view_->EndPaletteEdit();
        // The position passed is the column count, one past the last index: with 8 columns,
        // numbered 0 to 7, it is 8.
        view_->AddColumn(document_.GetColumns().Count(), false, ChartView::kNewAction);
    });
    Add(ChartCmd::HideRow, [this] { view_->HideSelectedRows(); });
    Add(ChartCmd::Rows, [this] {
        view_->EndPaletteEdit();
        QtLayoutDialogs dialogs(this);
        view_->SetRowOptions(nullptr, &dialogs, ChartView::kNewAction);
    });
    Add(ChartCmd::Columns, [this] {
        view_->EndPaletteEdit();
        QtLayoutDialogs dialogs(this);
        view_->SetColumnOptions(nullptr, &dialogs, ChartView::kNewAction);
    });
    Add(ChartCmd::ApplyTemplate, [this] {
        view_->EndPaletteEdit();
        QtLayoutDialogs dialogs(this);
        view_->ApplyTemplate(nullptr, &dialogs, TemplateLibrary::Instance(), ChartView::kNewAction);
    });
    Add(ChartCmd::GoToRow, [this] {
        view_->EndPaletteEdit();
        QtLayoutDialogs dialogs(this);
        view_->GoToRow(dialogs);
    });
    Add(ChartCmd::AccessionNumber, [this] {
        view_->EndPaletteEdit();
        QtLayoutDialogs dialogs(this);
        // The row is read after the edit has been ended, and the enabler has already refused a
        // negative one.
        view_->SetAccessionNumber(view_->CurrentModelRow(), dialogs);
    }, [this] { return view_->CurrentModelRow() >= 0; });
    // The clipboard, sorting, find and replace.
    Add(ChartCmd::Copy, [this] {
        QtClipboardSeam clipboard;
        view_->CopyCells(clipboard, false);
    });
    Add(ChartCmd::Cut, [this] {
        QtClipboardSeam clipboard;
        // Cut is the copy operation with its flag set to true.
        view_->CopyCells(clipboard, true);
    });
    Add(ChartCmd::Paste, [this] {
        QtClipboardSeam clipboard;
        view_->Paste(clipboard);
    }, [] {
        // The clipboard is looked at afresh on each query, so the answer follows what it holds
        // when a menu is built and again when the command runs.
        QtClipboardSeam clipboard;
        return ChartView::CanPaste(clipboard);
    });
    // The two further sort commands of the menus' older layouts sort as Sort does.
    for (const int command : {ChartCmd::Sort, ChartCmd::SortAlternate1, ChartCmd::SortAlternate2})
        Add(command, [this] {
            QtSortDialogSeam dialog(this);
            view_->CmSortRows(dialog);
        });
    Add(ChartCmd::SaveTemplate, [this] {
        view_->EndPaletteEdit();
        SaveTemplateDialog dialog(this, &document_, TemplateLibrary::Instance());
        dialog.exec();
    });
    Add(ChartCmd::SelectColumnScript, [this] {
        view_->EndPaletteEdit();
        // The display is rebuilt only for a result above 0; otherwise the grid stays as it is.
        if (SelectColumnScript(document_).Run() > 0)
            view_->RebuildDisplay();
    });
    // Handlers go through Finder() and not finder_, because it makes the dialogs if needed and
    // points them at the present grid.
    Add(ChartCmd::Find, [this] { view_->StartFind(Finder()); });
    Add(ChartCmd::Replace, [this] { view_->StartReplace(Finder()); });
    // findData_ is shared with the find dialogs, so the search repeats what was last entered
    // there. With no find text yet, this command and ReplaceStep are disabled.
    Add(ChartCmd::FindNext, [this] { view_->CmFindNext(Finder(), findData_); },
        [this] { return !findData_.findText.empty(); });
    Add(ChartCmd::ReplaceStep, [this] { view_->CmReplaceStep(Finder(), findData_); },
        [this] { return !findData_.findText.empty(); });
    Add(ChartCmd::CommonFamilies, [this] { view_->IdentifyCommonFamilies(); });
    Add(ChartCmd::Statistics, [this] {
        view_->EndPaletteEdit();
        QtStatisticsDialogs dialogs(this);
        ColumnStatistics statistics(document_);
        statistics.Run(dialogs);
    });
    // The windows beside the chart, opened by the application's side-view opener.
    Add(ChartCmd::Records, [this] { view_->ShowRecords(); }, [this] { return sideViews_ != nullptr; });
    // This enabler is what allows ShowPublisherImages to use sideViews_ without a null test;
    // ShowCellImage relies on the next one in the same way.
    Add(ChartCmd::PublisherImages, [this] { ShowPublisherImages(); },
        [this] { return sideViews_ && document_.AnyRowImages(); });
    Add(ChartCmd::ViewImage, [this] { ShowCellImage(); }, [this] {
        return sideViews_ && view_->IsImageCellAt(view_->CurrentModelRow(), view_->CurrentModelColumn());
    });
    // Printing; the dialogs are modal over the chart window.
    Add(ChartCmd::Print, [this] {
        view_->EndPaletteEdit();
        // A default PrintRequest is passed, the same as from the preview's Print button in
        // Printing().
        view_->PrintChartAndRecords(PrintRequest{}, Printing());
    });
    Add(ChartCmd::PrintSetup, [this] {
        view_->EndPaletteEdit();
        Printing().RunPrinterSetup();
    });
    Add(ChartCmd::PageSetup, [this] {
        view_->EndPaletteEdit();
        view_->PageSetup(Printing());
    });
    Add(ChartCmd::PrintPreview, [this] {
        view_->EndPaletteEdit();
        view_->PrintPreview(Printing());
    });
}

// Depends on the table alone, so the answer stays true after ReleaseView. MenuRouter therefore
// keeps sending these ids here, where they are disabled, and not to the fallback.
bool ChartViewWindow::HandlesCommand(int command) const
{
    return commands_.count(command) != 0;
}

bool ChartViewWindow::IsCommandEnabled(int command) const
{
    const auto found = commands_.find(command);
    // view_ is tested before the enabler is called, since many enablers use it unchecked.
    if (found == commands_.end() || !view_ || !found->second.run)
        return false;
    return !found->second.enabled || found->second.enabled();
}

// Returning does not mean the command has run: it may still be waiting at the gate. An unknown id,
// or one without a handler, is dropped before it gets there.
void ChartViewWindow::RunCommand(int command)
{
    const auto found = commands_.find(command);
    if (found == commands_.end() || !found->second.run)
        return;
    // Only the id is captured, and the entry is looked up again when the work runs. at() cannot
    // throw there, since IsCommandEnabled has just found the entry.
    Guarded([this, command] {
        // Looked at again when it runs: a waiting command may have become unavailable.
        if (IsCommandEnabled(command))
            commands_.at(command).run();
    });
}

// No value means the command has no check mark state, which is the answer for other ids and for a
// document without a colour scheme.
std::optional<bool> ChartViewWindow::IsCommandChecked(int command) const
{
    const ChartColorScheme* colors = document_.GetColorScheme();
    if (!colors)
        return std::nullopt;
    if (command == ChartCmd::EnableHighlights)
        return colors->IsHighlightOn();
    // Mode 2 is the one ToggleChangedCells switches.
    if (command == ChartCmd::ColorChangedCells)
        return colors->GetMode() == 2;
    return std::nullopt;
}

// Only Undo and Redo have changing text; for other ids, or once the view is released, there is no
// value.
std::optional<std::string> ChartViewWindow::CommandText(int command) const
{
    if (!view_ || (command != ChartCmd::Undo && command != ChartCmd::Redo))
        return std::nullopt;
    return view_->UndoMenuText(command == ChartCmd::Redo);
}

// Makes the default seam on first use. The constructor calls this right after creating the view,
// so that SetPrintSeam hands the seam to the view at once.
PrintSeam& ChartViewWindow::Printing()
{
    if (!printing_) {
        // The preview's Print button and the Print dialog's Page Setup button run inside the
        // command that opened them (their windows are modal), so they reach the view directly
        // instead of waiting at the gate for that command to end.
        SetPrintSeam(std::make_unique<QtPrintSeam>(*this, document_, [this] {
            // These calls bypass Guarded, so they test view_ themselves. They ask Printing() again
            // instead of keeping a pointer, and so use whichever seam is set by then.
            if (view_)
                view_->PrintChartAndRecords(PrintRequest{}, Printing());
        }, [this] {
            if (view_)
                view_->PageSetup(Printing());
        }));
    }
    return *printing_;
}

void ChartViewWindow::SetPrintSeam(std::unique_ptr<PrintSeam> seam)
{
    // The window owns the seam and the view gets only a bare pointer. The assignment destroys the
    // previous seam, so the view must be given the new pointer before it prints again. After a
    // null seam, the next Printing() makes the default one.
    printing_ = std::move(seam);
    if (view_)
        view_->SetPrintSeam(printing_.get());
}

// The dialogs are made once and kept, while the grid is set on each call because RecreateGrid
// replaces palette_.
QtFindSeam& ChartViewWindow::Finder()
{
    if (!finder_) {
        // The dialogs are modeless: each request comes from the event loop and goes through the
        // same gate as the commands.
        finder_ = std::make_unique<QtFindSeam>(this, findData_, [this] {
            Guarded([this] { view_->EvFindReplace(*finder_, findData_); });
        });
    }
    finder_->SetGrid(palette_); // the grid may have been made anew since
    return *finder_;
}

// Serves both Save (as false) and Save As (as true). Without a document manager nothing is saved,
// though the open edit has been ended by then.
void ChartViewWindow::Save(bool as)
{
    view_->EndPaletteEdit();
    GxDocManager* manager = document_.GetDocManager();
    if (!manager)
        return;
    if (as)
        manager->CmFileSaveAs(document_);
    else
        manager->CmFileSave(document_);
}

void ChartViewWindow::RunExport()
{
    view_->EndPaletteEdit();
    ChartDocExportTarget target(document_);
    // Works on a copy, so filling in the INI path below leaves exportSettings_ unchanged. A path
    // already set there wins over the application's.
    ExportSettings settings = exportSettings_;
    if (settings.iniPath.empty() && gxApp::Instance())
        settings.iniPath = gxApp::Instance()->IniPath();
    // The dialog gets a grid row, not a model row, and never a negative one: a current row of -1
    // becomes 0.
    const int currentRow = std::max(0, palette_->layout().CurrentRow());
    ExportDialog dialog(this, target, settings, currentRow);
    dialog.exec();
}

void ChartViewWindow::OpenPublisherPage()
{
    // A negative model row, a missing row or a missing address each end up as a null url, and then
    // nothing is opened.
    const int modelRow = view_->CurrentModelRow();
    Row* row = modelRow >= 0 ? document_.GetRows().GetRow(modelRow) : nullptr;
    const char* url = row ? row->GetPublisherUrl(&document_) : nullptr;
    // The address comes from the chart or its record: only a web page is handed on.
    if (url && *url && IsWebAddress(url))
        UserInterface().OpenWebAddress(url);
}

void ChartViewWindow::ShowPublisherImages()
{
    view_->EndPaletteEdit();
    const int modelRow = view_->CurrentModelRow();
    // Without a current model row the opener is handed null in place of a row, so it has to accept
    // that.
    sideViews_->ShowPublisherImages(*this, modelRow >= 0 ? document_.GetRows().GetRow(modelRow) : nullptr);
}

void ChartViewWindow::ShowCellImage()
{
    view_->EndPaletteEdit();
    const Column* column = document_.GetColumns().GetColumn(view_->CurrentModelColumn());
    const char* title = column ? column->GetTitle() : nullptr;
    // Grid rows count from 0 and the opener gets the number from 1, so row 0 is passed as 1. A
    // missing column or title becomes an empty string.
    sideViews_->ShowCellImage(*this, view_->CurrentCellImageNumber(), palette_->layout().CurrentRow() + 1,
                              title ? title : "");
}

// Shared by the two colour toggles. The marks on the view and the move to the current cell come
// before RebuildDisplay, which has to be last to work from them.
void ChartViewWindow::RedisplayKeepingPosition()
{
    view_->SetColumnsChanged(true);
    view_->SetRowsKeep(true);
    const GridLayout& grid = palette_->layout();
    palette_->GoToCell(grid.CurrentRow(), grid.CurrentColumn());
    view_->RebuildDisplay();
}

// Flips the state that IsCommandChecked reports: highlights that were on go off and the grid is
// redisplayed. Without a colour scheme nothing happens.
void ChartViewWindow::ToggleHighlights()
{
    ChartColorScheme* colors = document_.GetColorScheme();
    if (!colors)
        return;
    colors->SetHighlightOn(!colors->IsHighlightOn());
    RedisplayKeepingPosition();
}

void ChartViewWindow::ToggleChangedCells()
{
    ChartColorScheme* colors = document_.GetColorScheme();
    // The grid is redisplayed only when ToggleMode returns true; a missing scheme or a false
    // result leaves the display alone.
    if (colors && colors->ToggleMode(2))
        RedisplayKeepingPosition();
}
