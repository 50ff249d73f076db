#pragma once
// The chart window: one open chart inside an MDI child, a one-line control bar with the
// chart's title above the grid. It is the chart view's (ChartView) window: it gives the view
// the grid and the frame (ChartViewHost), hands every message of the grid to the view, and
// answers the chart's commands (CommandTarget) by the view's operations and the dialogs.
//
// Nothing the window does runs inside other work of the window: commands, menu choices and
// the grid's messages pass one CommandGate, so one arriving while a dialog or a progress
// window of another is open waits until that one has ended.
//
// Files: chartviewwindow.cpp (the window, the host, the grid's messages),
// chartviewwindowcommands.cpp (the command table), qtprintseam.h (printing), chartpopupmenus.h (the menus),
// gxcontrolbar.h (the title bar), commandgate.h.

#include "export/ui/exportdialog.h"
#include "platform/commandtarget.h"
#include "view/chartview/chartviewhost.h"
#include "view/find/findreplacedata.h"
#include "view/ui/window/commandgate.h"
#include "view/ui/window/sideviewopener.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ChartDoc;
class ChartPalette;
class ChartView;
class GXControlBar;
class PrintSeam;
class QtFindSeam;
class QMenu;

class ChartViewWindow : public QWidget, public ChartViewHost, public CommandTarget {
    Q_OBJECT
public:
    // The window and its view on document, which must outlive the window's view (see
    // ReleaseView). The view is not set up until Setup.
    explicit ChartViewWindow(ChartDoc& document, QWidget* parent = nullptr);
    ~ChartViewWindow() override;

    // Once the window is in its frame: caption, control bar, frozen column, the grid filled.
    void Setup();
    // The view's window life ends (commits a pending edit, leaves the document); afterwards
    // the window answers no command and its grid is empty. Called before the document goes.
    void ReleaseView();

    ChartDoc& Document() const { return document_; }
    ChartView* View() const { return view_.get(); }
    ChartPalette& Palette() const { return *palette_; }
    GXControlBar& ControlBar() const { return *bar_; }
    CommandGate& Gate() { return gate_; }

    // Where the commands of the window's menus go that the chart does not answer (Help, About).
    void SetCommandFallback(std::function<bool(int)> isEnabled, std::function<void(int)> run);
    // Asked when the window is to close; closing goes on only when it answers true.
    void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }
    // Told the path of the chart when the window closes on a chart with a file.
    void SetRecentFileSink(std::function<void(const std::string&)> sink) { recentFile_ = std::move(sink); }
    // The export dialogs' settings (the INI file and what they remember while the program runs).
    void SetExportSettings(ExportSettings settings) { exportSettings_ = settings; }
    // Who opens the records and picture windows (not owned; null: those commands are disabled).
    void SetSideViewOpener(SideViewOpener* opener) { sideViews_ = opener; }
    SideViewOpener* SideViews() const { return sideViews_; }
    // The printer and print dialogs of the print commands and of the print requests of the
    // records and picture windows; by default the application's printer and Qt's dialogs
    // (QtPrintSeam).
    void SetPrintSeam(std::unique_ptr<PrintSeam> seam);

    // Shows menu resource at a global point (not waiting for it) and returns it; null for an
    // id that names no menu. The menu deletes itself when it closes.
    QMenu* ShowPopup(int resource, QPoint globalPosition);

    // --- ChartViewHost
    GridLayout& Grid() override;
    void RecreateGrid(int rows, int columns) override;
    void SetGridRedraw(bool on) override;
    void RefreshGrid() override;
    void EndGridEdit() override;
    void GoToGridCell(int row, int column) override;
    void ShowWaitCursor(bool on) override;
    void SetCaption(const std::string& caption) override;
    void SetControlBarText(const std::string& text) override;
    void ActivateView() override;
    void InvalidateView() override;
    void CloseView() override;
    void AddRecentFile(const std::string& path) override;
    void ShowRecordsView(Row* row) override;

    // --- CommandTarget
    bool HandlesCommand(int command) const override;
    bool IsCommandEnabled(int command) const override;
    void RunCommand(int command) override;
    std::optional<bool> IsCommandChecked(int command) const override;
    std::optional<std::string> CommandText(int command) const override;

    // The size a new MDI child opens with.
    QSize sizeHint() const override { return {760, 480}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Command {
        std::function<void()> run;
        std::function<bool()> enabled; // null: always
    };
    class MenuRouter;

    void MakeGrid(int rows, int columns);
    void ConnectGrid();
    void LayoutChildren();
    void OnCellActivated(int character, int row, int column, std::optional<QPoint> inCell);
    void OnContextMenu(int kind, QPoint globalPosition);
    void OnEditEnded(int row, int column, const QByteArray& text, int replaced);
    // Runs a grid message or a command through the gate, only while the view exists.
    void Guarded(std::function<void()> work);

    // chartviewwindowcommands.cpp
    void RegisterCommands();
    void Add(int command, std::function<void()> run, std::function<bool()> enabled = {});
    void AddDisabled(std::initializer_list<int> commands);
    void RunExport();
    void OpenPublisherPage();
    void ShowPublisherImages();
    void ShowCellImage();
    void ToggleHighlights();
    void ToggleChangedCells();
    void RedisplayKeepingPosition();
    void Save(bool as);
    // The window's find and replace dialogs, made on first use, searching the present grid.
    QtFindSeam& Finder();
    PrintSeam& Printing();

    ChartDoc& document_;
    CommandGate gate_;
    GXControlBar* bar_ = nullptr;
    ChartPalette* palette_ = nullptr;
    std::unique_ptr<ChartView> view_;
    std::unique_ptr<MenuRouter> router_;
    std::map<int, Command> commands_;
    std::function<bool(int)> fallbackEnabled_;
    std::function<void(int)> fallbackRun_;
    std::function<bool()> closeQuery_;
    std::function<void(const std::string&)> recentFile_;
    SideViewOpener* sideViews_ = nullptr;
    ExportSettings exportSettings_;
    FindReplaceData findData_;
    std::unique_ptr<QtFindSeam> finder_;
    std::unique_ptr<PrintSeam> printing_;
    std::vector<std::uint64_t> waitCursors_;
    bool flushingEdit_ = false;
    bool autoVScroll_ = true;
    bool autoHScroll_ = true;
};
