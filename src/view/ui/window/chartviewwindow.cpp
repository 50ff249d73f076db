#include "view/ui/window/chartviewwindow.h"

#include "chart/document/chartdoc.h"
#include "platform/gxapp.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/uiservices.h"
#include "view/chartview/chartview.h"
#include "view/chartview/printseam.h"
#include "view/ui/window/chartcommands.h"
#include "view/ui/grid/chartpalette.h"
#include "view/ui/window/qtfindseam.h"
#include "view/ui/window/chartpopupmenus.h"
#include "view/ui/window/gxcontrolbar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace {

QMdiSubWindow* FrameOf(QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* child = qobject_cast<QMdiSubWindow*>(w))
            return child;
    return nullptr;
}

// A [Debug] switch of the program's settings file; def without an application.
bool DebugSwitch(const char* key, bool def)
{
    const gxApp* app = gxApp::Instance();
    return app ? GetPrivateProfileInt("Debug", key, def ? 1 : 0, app->IniPath()) != 0 : def;
}

} // namespace

// The window's menus: the chart's own commands through the window's table, the rest (Help,
// About) to the fallback the application gave.
class ChartViewWindow::MenuRouter : public CommandTarget {
public:
    explicit MenuRouter(ChartViewWindow& window) : window_(window) {}
    bool HandlesCommand(int command) const override
    {
        return window_.HandlesCommand(command) || window_.fallbackRun_ != nullptr;
    }
    bool IsCommandEnabled(int command) const override
    {
        if (window_.HandlesCommand(command))
            return window_.IsCommandEnabled(command);
        return window_.fallbackEnabled_ && window_.fallbackEnabled_(command);
    }
    void RunCommand(int command) override
    {
        if (window_.HandlesCommand(command))
            window_.RunCommand(command);
        else if (window_.fallbackRun_)
            window_.fallbackRun_(command);
    }

private:
    ChartViewWindow& window_;
};

ChartViewWindow::ChartViewWindow(ChartDoc& document, QWidget* parent)
    : QWidget(parent), document_(document), gate_(this), router_(std::make_unique<MenuRouter>(*this))
{
    setObjectName("GXChartView");
    setAttribute(Qt::WA_DeleteOnClose, false);
    autoVScroll_ = DebugSwitch("AutoVScroll", true);
    autoHScroll_ = DebugSwitch("AutoHScroll", true);
    bar_ = new GXControlBar(this);
    connect(bar_, &GXControlBar::TitleRequested, this, [this] {
        QTimer::singleShot(0, this, [this] { RunCommand(ChartCmd::Title); });
    });
    connect(bar_, &GXControlBar::MenuRequested, this,
            [this](QPoint global) { ShowPopup(kControlBarMenu, global); });
    MakeGrid(document.GetRows().Count(), document.GetColumns().Count());
    view_ = std::make_unique<ChartView>(document, *this);
    Printing(); // the view answers the print requests of the records and picture windows
    RegisterCommands();
    resize(800, 500);
}

ChartViewWindow::~ChartViewWindow()
{
    ReleaseView();
}

void ChartViewWindow::Setup()
{
    if (view_)
        view_->SetupWindow();
    LayoutChildren();
}

void ChartViewWindow::ReleaseView()
{
    if (!view_)
        return;
    view_->CleanupWindow();
    view_.reset();
}

void ChartViewWindow::MakeGrid(int rows, int columns)
{
    palette_ = new ChartPalette(this, rows, columns);
    palette_->setObjectName("chartPalette");
    // Scrolling follows the thumb while it is dragged unless [Debug] switches it off.
    palette_->verticalScrollBar()->setTracking(autoVScroll_);
    palette_->horizontalScrollBar()->setTracking(autoHScroll_);
    // Left and Right go on to the neighbouring row at the ends of a row when [Debug] says so.
    palette_->layout().SetWrappingArrows(DebugSwitch("WrappingArrows", false));
    ConnectGrid();
    palette_->show();
}

void ChartViewWindow::ConnectGrid()
{
    ChartPalette* grid = palette_;
    connect(grid, &ChartPalette::ColumnWidthChanged, this, [this](int width, int column, int sub, bool grown) {
        Guarded([=, this] { view_->OnColumnWidth(width, column, sub, grown); });
    });
    connect(grid, &ChartPalette::CellDoubleClicked, this, [this](int row, int column, QPoint inCell) {
        Guarded([=, this] { OnCellActivated(-1, row, column, inCell); });
    });
    connect(grid, &ChartPalette::CharacterTyped, this, [this, grid](int character, int row, int column) {
        // While other work of the window runs the editor opens when it has ended; the keys
        // typed meanwhile wait for it in the grid.
        if (!gate_.IsRunning()) {
            Guarded([=, this] { OnCellActivated(character, row, column, std::nullopt); });
            return;
        }
        const unsigned token = grid->AwaitEditor();
        Guarded([=, this] {
            OnCellActivated(character, row, column, std::nullopt);
            if (grid == palette_)
                grid->EditAnswered(token);
        });
    });
    connect(grid, &ChartPalette::EditEnded, this, [this](int row, int column, QByteArray text, int replaced) {
        OnEditEnded(row, column, text, replaced);
    });
    connect(grid, &ChartPalette::EditTextChanged, this, [this] { Guarded([this] { view_->OnEditChanged(); }); });
    connect(grid, &ChartPalette::GridFocused, this, [this] { Guarded([this] { view_->OnGridFocused(); }); });
    connect(grid, &ChartPalette::GridUnfocused, this, [this] { Guarded([this] { view_->OnGridUnfocused(); }); });
    connect(grid, &ChartPalette::ColumnHeaderDoubleClicked, this,
            [this](int) { RunCommand(ChartCmd::ColumnProperties); });
    connect(grid, &ChartPalette::RowHeaderDoubleClicked, this, [this](int) { RunCommand(ChartCmd::Records); });
    connect(grid, &ChartPalette::ContextMenuRequested, this,
            [this](int kind, QPoint global) { OnContextMenu(kind, global); });
}

void ChartViewWindow::Guarded(std::function<void()> work)
{
    gate_.Run([this, work = std::move(work)] {
        if (view_)
            work();
    });
}

void ChartViewWindow::OnCellActivated(int character, int row, int column, std::optional<QPoint> inCell)
{
    const ThingInfo* thing = palette_->layout().Find(row, column);
    if (thing && thing->GetKind() == ThingInfo::Kind::kImageCell) {
        RunCommand(ChartCmd::ViewImage);
        return;
    }
    // The grid hands the key or the click over from the event loop, once it is done with it:
    // the editor opens now, before any key typed after it is handled.
    palette_->EditBegin(character, row, column, false, inCell);
}

void ChartViewWindow::OnEditEnded(int row, int column, const QByteArray& text, int replaced)
{
    const std::string bytes(text.constData(), static_cast<std::size_t>(text.size()));
    const auto commit = [this, row, column, bytes, replaced] {
        if (view_)
            view_->OnEditedText(row, column, bytes.c_str(), static_cast<std::size_t>(std::max(replaced, 0)));
    };
    // An edit ended for a command goes to the model before the command goes on.
    if (flushingEdit_)
        commit();
    else
        gate_.Run(commit);
}

void ChartViewWindow::OnContextMenu(int kind, QPoint globalPosition)
{
    ShowPopup(ChartPopupResource(kind), globalPosition);
}

QMenu* ChartViewWindow::ShowPopup(int resource, QPoint globalPosition)
{
    const std::vector<PopupItem>& items = ChartPopupItems(resource);
    if (items.empty())
        return nullptr;
    QMenu* menu = BuildChartPopup(items, *router_, this);
    menu->setObjectName(QStringLiteral("popup%1").arg(resource));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
    return menu;
}

void ChartViewWindow::SetCommandFallback(std::function<bool(int)> isEnabled, std::function<void(int)> run)
{
    fallbackEnabled_ = std::move(isEnabled);
    fallbackRun_ = std::move(run);
}

// --- Layout

void ChartViewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutChildren();
}

void ChartViewWindow::LayoutChildren()
{
    if (isMinimized())
        return;
    const int barHeight = bar_->sizeHint().height();
    bar_->setGeometry(0, 0, width(), barHeight);
    // A cell being edited is committed before the grid moves under it.
    if (palette_->IsEditing())
        EndGridEdit();
    palette_->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
    palette_->Refresh();
    if (isVisible())
        palette_->setFocus();
}

void ChartViewWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys that reach the window itself belong to the grid.
    QCoreApplication::sendEvent(palette_, event);
}

void ChartViewWindow::closeEvent(QCloseEvent* event)
{
    // The query may forget itself (the chart closes); it runs from a copy of its own.
    const std::function<bool()> query = closeQuery_;
    if (gate_.IsRunning() || (query && !query())) {
        event->ignore();
        return;
    }
    event->accept();
}

// --- ChartViewHost

GridLayout& ChartViewWindow::Grid()
{
    return palette_->layout();
}

void ChartViewWindow::RecreateGrid(int rows, int columns)
{
    palette_->EditEnd();
    palette_->hide();
    palette_->disconnect(this);
    palette_->deleteLater();
    palette_ = nullptr;
    MakeGrid(rows, columns);
    LayoutChildren();
}

void ChartViewWindow::SetGridRedraw(bool on)
{
    palette_->SetRedraw(on);
}

void ChartViewWindow::RefreshGrid()
{
    palette_->Refresh();
}

void ChartViewWindow::EndGridEdit()
{
    if (!palette_->IsEditing())
        return;
    // The grid hands the edited text over from the event loop; here it must reach the view
    // before the caller goes on, so the grid's waiting calls are delivered now. Those that are
    // not the edit's text pass the gate and wait if a command runs.
    const bool wasFlushing = flushingEdit_;
    flushingEdit_ = true;
    palette_->EditEnd();
    QCoreApplication::sendPostedEvents(palette_, QEvent::MetaCall);
    flushingEdit_ = wasFlushing;
}

void ChartViewWindow::GoToGridCell(int row, int column)
{
    palette_->GoToCell(row, column);
}

void ChartViewWindow::ShowWaitCursor(bool on)
{
    if (on) {
        waitCursors_.push_back(UserInterface().PushCursor(CursorShape::SystemWait));
    } else if (!waitCursors_.empty()) {
        UserInterface().PopCursor(waitCursors_.back());
        waitCursors_.pop_back();
    }
}

void ChartViewWindow::SetCaption(const std::string& caption)
{
    const QString title = Cp1252ToQString(caption);
    setWindowTitle(title);
    if (QMdiSubWindow* frame = FrameOf(this))
        frame->setWindowTitle(title);
}

void ChartViewWindow::SetControlBarText(const std::string& text)
{
    bar_->SetText(text);
}

void ChartViewWindow::ActivateView()
{
    QMdiSubWindow* frame = FrameOf(this);
    if (frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
}

void ChartViewWindow::InvalidateView()
{
    update();
    palette_->viewport()->update();
}

void ChartViewWindow::CloseView()
{
    // The document is going: the frame closes from the event loop, not inside its notification.
    QWidget* frame = FrameOf(this);
    QTimer::singleShot(0, frame ? frame : this, [target = frame ? frame : static_cast<QWidget*>(this)] {
        target->close();
    });
}

void ChartViewWindow::AddRecentFile(const std::string& path)
{
    if (recentFile_)
        recentFile_(path);
}

void ChartViewWindow::ShowRecordsView(Row* row)
{
    if (sideViews_)
        sideViews_->ShowRecords(*this, row);
}
