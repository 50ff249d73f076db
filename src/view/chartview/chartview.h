#pragma once
// The chart view: the one place through which an open chart is shown and edited. It fills the
// grid's descriptors from the chart document (ChartDoc), turns what the user did in the grid
// into edits of the model, writes each change to the chart's working copy at once, and keeps
// the undo and redo lists of those edits. It has no window of its own: the chart window
// (ChartViewWindow) gives it the grid and the frame through ChartViewHost, and tests drive it
// with HeadlessChartViewHost, so that every edit can be checked without a screen.
//
// Cells are addressed by model row (index in the chart's RowList, hidden rows included) and
// model column (index in its ColumnList, hidden columns included), both from 0. The last
// argument of every editing operation is the undo direction: 0 for a new action of the user,
// 1 while an undo record is replayed, 2 while a redo record is replayed. An operation returns
// whether it changed anything; only a change is recorded and written.
//
// Module files: chartview.cpp (construction, window life, display synchronisation, the grid's
// messages, document notifications), chartviewundo.cpp (the undo and redo lists),
// chartviewcells.cpp (cell text, images, fonts, alignment, highlights), chartviewcellcommands.cpp
// (the font, alignment and highlight commands on the selection), chartviewwidths.cpp (column
// and sub-column widths), chartviewfamilies.cpp (common patent families, worked out in
// view/families/); the undo records live in view/undo/. The row, column and
// layout operations, sorting, the clipboard, find and replace and printing have files of their own
// beside these.

#include "chart/document/chartdocview.h"
#include "export/print/printoptions.h"
#include "view/grid/gridselection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using TextGrid = std::vector<std::vector<std::string>>;

class ChartDoc;
class ChartTemplate;
class PrintSeam;
class StyleList;
struct PrintRequest;
class ChartViewHost;
class ClipboardSeam;
class FindSeam;
class GridLayout;
class GridSearch;
class ImageReference;
class QImage;
class SortDialogSeam;
struct CellBlock;
struct OutsideValues;
struct FindReplaceData;
struct FindState;
struct SortState;
class Column;
class ColumnOptionArray;
class LayoutDialogs;
class OrderSnapshot;
class TemplateLibrary;
struct ColumnInternals;
struct ColumnPropertyChange;
class Row;
class ReplacedCharacters;
class ChartCell;
class UndoInfo;
class UndoList;
struct HighlightState;
struct LOGFONT;

// The font dialog of the Font command: given the starting font, the chosen one, or nothing
// when the user cancelled. The chart window answers it with Qt's font dialog, tests directly.
using FontChooser = std::function<std::optional<LOGFONT>(const LOGFONT& start)>;

class ChartView : public ChartDocView {
public:
    // The undo directions.
    static constexpr int kNewAction = 0;
    static constexpr int kUndoing = 1;
    static constexpr int kRedoing = 2;

    // Attaches to document; the host must outlive the view.
    ChartView(ChartDoc& document, ChartViewHost& host);
    ~ChartView() override;
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;

    ChartDoc& Document() const { return document_; }
    ChartViewHost& Host() const { return host_; }

    // --- Window life
    // Makes the undo lists, sets caption and control-bar text, one frozen column, and fills
    // the grid.
    void SetupWindow();
    // The view's window closes: a pending edit is committed and a chart with a file goes to
    // the front of the recent-file list.
    void CleanupWindow();
    bool CanClose();
    // Closes the grid's in-place editor so that a pending edit reaches the model first.
    void EndPaletteEdit();
    void UpdateControlBarText();

    // --- Display synchronisation
    bool RebuildDisplay();
    void BeginUpdate();
    void EndUpdate();
    void BeginBatch();
    void EndBatch();
    void LoadColumnHeaders();
    void LoadRows();
    void LoadRow(Row& row, int modelRow);
    void LoadColumn(Column& column, int modelColumn);
    bool RecreatePalette();
    // Hints for the next rebuild: keep the horizontal position, keep the vertical position,
    // scroll to the last row.
    void SetColumnsChanged(bool on) { columnsChanged_ = on; }
    void SetRowsKeep(bool on) { rowsKeep_ = on; }
    void SetRowsToEnd(bool on) { rowsToEnd_ = on; }

    // The grid's current cell and selection in model indices (-1 when there is none).
    int CurrentModelRow() const;
    int CurrentModelColumn() const;
    GridSelection GetSelection() const;
    bool CurrentRowHasURL() const;
    // Whether the model cell is an image cell: activating it shows its image instead of
    // opening the in-place editor.
    bool IsImageCellAt(int modelRow, int modelColumn) const;
    // The number of the image attached to the current cell; 0 when the cell is no image cell
    // or has no image (the View Image command shows that number).
    int CurrentCellImageNumber() const;

    // --- The records window
    // The Records command, also a row header's double click: the pending edit is committed and
    // the records window shows the current row's record (the first row's when there is none).
    void ShowRecords();

    // --- The grid's messages (positions are model indices)
    // A column (subColumn -1) or sub-column got a new width; grown when the grid widened it
    // by itself to fit its title. Returns the document's previous modified state.
    bool OnColumnWidth(int width, int modelColumn, int subColumn, bool grown);
    // The in-place editor's text for the cell it was edited in; whether the cell changed.
    // replaced counts the typed characters that Windows-1252 lacks (each became "?"): the
    // user is told of them once the edit is recorded.
    bool OnEditedText(int modelRow, int modelColumn, const char* text, std::size_t replaced = 0);
    // Tells the user, in one message, of characters of a typed or pasted text that the chart
    // could not keep; nothing when none was replaced.
    void TellReplacedCharacters(const ReplacedCharacters& lost, bool pasted);
    void OnEditChanged();
    void OnGridFocused();
    void OnGridUnfocused();

    // --- ChartDocView
    void DocumentNotify(int event, long value) override;

    // --- Undo and redo (chartviewundo.cpp)
    // The list that receives a record made in direction; a new action empties the redo list.
    UndoList* UndoTarget(int direction);
    // Pushes record at the head of UndoTarget(direction); a record without list is dropped.
    void PushUndo(std::unique_ptr<UndoInfo> record, int direction);
    // Pushes a group marker over the count newest units of UndoTarget(direction).
    void PushGroup(int count, std::optional<std::string> text, int direction);
    void PerformUndo(int direction);
    void UndoGroup(int count, std::optional<std::string> text, int direction);
    // "&Undo %s\tAlt+BkSp" or "&Redo %s\tShift+Alt+BkSp" filled with the head's name, and
    // whether the command is available.
    std::string UndoMenuText(bool redo) const;
    bool CanUndo(bool redo) const;
    UndoList* GetUndoList() const { return undo_.get(); }
    UndoList* GetRedoList() const { return redo_.get(); }
    void ClearUndo();
    // The newest record of the list that receives records made in direction, without emptying
    // the redo list; null when that list is empty. With PushGroupSince a command groups exactly
    // the units it made, however many of its edits changed nothing.
    const UndoInfo* UndoHead(int direction) const;
    // Pushes a group marker over the units pushed on UndoTarget(direction) above head; nothing
    // when there are none.
    void PushGroupSince(const UndoInfo* head, std::optional<std::string> text, int direction);

    // --- Cell operations (chartviewcells.cpp)
    bool SetCellText(int modelRow, int modelColumn, const char* text, int direction);
    bool SetCellImage(int modelRow, int modelColumn, int imageNumber, int direction);
    bool SetCellFont(int modelRow, int modelColumn, int fontIndex, int nameId, int direction);
    bool SetCellJustify(int modelRow, int modelColumn, int justification, int nameId, int direction);
    bool SetHighlight(const HighlightState& state, int direction);
    // Widths (the grid's width message and the column commands).
    bool SetColumnWidth(int modelColumn, int width, int direction);
    bool SetSubColumnWidth(int modelColumn, int subColumn, int width, int direction);
    // Cell commands on the selection; each returns whether a cell changed.
    // Font: the chooser is asked with the font of the selection's first cell.
    bool EditFont(const FontChooser& chooser);
    // Styles: 1 italic, 2 bold, 3 regular, 4 larger, 5 smaller.
    bool ChangeFontStyle(int style);
    // 11 right, 12 left, 13 centre.
    bool AlignSelection(int code);
    // Sets value (or clears it again when every cell has it already); whole rows also for a
    // row selection, and then hidden columns count too.
    bool HighlightSelection(bool wholeRows, int value);
    bool ClearAllHighlights();
    // The value of the highlight commands: indexed, with [Color] HighlightIndex (default 1).
    static int HighlightCommandValue();

    // --- Rows, columns and layout (chartviewlayout.cpp and its neighbours)
    // Window-side questions (dialogs) come through LayoutDialogs; messages through the
    // platform's user interface services.
    // chartviewlayout.cpp: the chart title, column settings, a row's publisher URL.
    bool SetUserTitle(const char* title, int direction);
    bool SetColumnInternals(int modelColumn, const ColumnInternals& values, int direction);
    bool SetColumnProperties(int modelColumn, const ColumnPropertyChange& change, int direction);
    // A null url drops the user's own URL (the record's URL shows again).
    bool SetRowPublisherUrl(int modelRow, const char* url, int direction);
    // The commands: Column Properties and Row Properties of the grid's context column or row
    // (under the last right-click, else the current one), and Set Title of the chart.
    void EditColumnProperties(int modelColumn, LayoutDialogs& dialogs);
    void EditRowProperties(int modelRow, LayoutDialogs& dialogs);
    void EditChartTitle(LayoutDialogs& dialogs);
    // Go To Row: asks for a displayed row number and makes that row current.
    void GoToRow(LayoutDialogs& dialogs);
    // Set Accession Number of a row's record (not undoable: the record is rewritten at once).
    void SetAccessionNumber(int modelRow, LayoutDialogs& dialogs);
    // chartviewrows.cpp: adding and hiding rows, the order and visibility of rows.
    // Adds an empty user row after modelRow (-1: at the top), or removes the row at modelRow.
    bool AddRow(int modelRow, bool remove, int direction);
    // Puts a row an undo took out back after modelRow (the redo of an added row).
    bool ReinsertRow(int modelRow, std::unique_ptr<Row> row, int direction);
    bool HideRow(int modelRow, bool hide, int direction);
    // Hides the visible rows first..last, or (snapshot given) gives every row the visibility
    // it has in the snapshot.
    bool HideRows(int firstRow, int lastRow, const OrderSnapshot* snapshot, int direction);
    void HideSelectedRows();
    // Puts the rows into the snapshot's order and visibility, or runs Display Rows.
    bool SetRowOptions(const OrderSnapshot* snapshot, LayoutDialogs* dialogs, int direction);
    // chartviewcolumns.cpp: adding user columns, the order and visibility of columns.
    // Appends a new user column (position: the number of columns), or removes the column at
    // position (the undo of an add).
    bool AddColumn(int position, bool remove, int direction);
    // Puts the columns into the array's order and visibility, or runs Display Columns.
    bool SetColumnOptions(const ColumnOptionArray* options, LayoutDialogs* dialogs, int direction);
    // chartviewtemplates.cpp: applies a template (the undo of an apply), or lets the user
    // choose one of library for the chart.
    bool ApplyTemplate(ChartTemplate* chartTemplate, LayoutDialogs* dialogs, const TemplateLibrary* library,
                       int direction);

    // --- Sorting (chartviewsort.cpp)
    // Command "&Sort...": the dialog edits the sort keys; on "&Sort" the keys are stored in the
    // columns, the rows sorted and the working copy written, and the chart's prior order is
    // recorded ("Sort"). Cancel, or a sort that changes nothing, records nothing.
    bool CmSortRows(SortDialogSeam& dialog);
    // With a state (replaying an undo or redo record) puts that state back; without one runs the
    // dialog. Records the state before as the inverse when anything changed.
    bool SortRows(const SortState* state, int direction, SortDialogSeam* dialog = nullptr);

    // --- Common patent families (chartviewfamilies.cpp)
    // Command "Identify Common Patent &Families": the visible rows' families get their
    // representative number in the "Common Family" column, made when the chart has none, as
    // one undo step ("Identify Common Families"). A run that cannot be done says why; true
    // when the numbers were written.
    bool IdentifyCommonFamilies();

    // --- Clipboard (chartviewclipboard.cpp) and find and replace (chartviewfind.cpp)
    // Copy (cut false) and Cut of the selection: the cells block, the native block, text, DIF
    // and, for a single picture cell, the picture go on the clipboard; Cut then empties the
    // copied cells ("Cut"), and only when the clipboard took the copy.
    bool CopyCells(ClipboardSeam& clipboard, bool cut);
    // Paste: the native block, else the cells block, else another program's cells (a table
    // standing alone in its HTML, else DIF), else text (tab-separated text lands cell by cell,
    // prose whole in the first cell), else a picture (docs/clipboard.md). One undo step, and
    // one message when characters could not be kept; whether a cell changed.
    bool Paste(ClipboardSeam& clipboard);
    // The Paste command's enabler: the clipboard offers the program's own cells, text (also as
    // HTML) or a picture.
    static bool CanPaste(ClipboardSeam& clipboard);
    bool PasteNativeCells(const CellBlock& block);
    bool PasteCells(const CellBlock& block);
    // Rows of values from another program onto the selection as a block.
    bool PasteValues(const OutsideValues& block);
    // Text from another program (UTF-8) whole into the selection's first cell.
    bool PasteText(const std::string& utf8);
    bool PasteImage(const QImage& picture);
    // Adds the picture to the chart's images, writes them and puts it into the cell; the
    // picture's new number, 0 when it was not added.
    int AddImageToCell(int modelRow, int modelColumn, std::unique_ptr<ImageReference> image);

    // Find (24351) and Replace (24352): the shared dialog opens and a new search starts at the
    // grid's current cell.
    void StartFind(FindSeam& seam);
    void StartReplace(FindSeam& seam);
    // The shared dialog's request: Find Next, or a Replace or Replace All step.
    void EvFindReplace(FindSeam& seam, FindReplaceData& data);
    void CmFindNext(FindSeam& seam, FindReplaceData& data);
    void CmReplaceStep(FindSeam& seam, FindReplaceData& data);
    bool FindNext(FindSeam& seam, const FindReplaceData& data, int options);
    // Replaces every occurrence from the search's cell to the chart's end as one undo step
    // ("Replace %d item%s") and reports the counts of this run.
    int ReplaceAll(FindSeam& seam, const FindReplaceData& data, int options);
    // The older whole-chart search ([Debug] DoOldFind), in the selection with [Debug]
    // SearchInSelection.
    bool OldFind(FindSeam& seam, const FindReplaceData& data);
    const FindState* GetFindState() const { return findState_.get(); }
    // The grid options of Find Next and Replace All for the shared flags.
    static int FindNextOptions(const FindReplaceData& data);
    static int ReplaceAllOptions(const FindReplaceData& data);

    // --- Printing (chartviewprint.cpp)
    // The window side of printing, through which the print requests of the records window and
    // the picture browser (notification 103) print; null: they are not answered.
    void SetPrintSeam(PrintSeam* seam) { printSeam_ = seam; }
    // Print (24337, with the request {null, 0}) and the print requests: the Print dialog, then
    // the chart and the chosen records through the application's printer. The records print in
    // portrait on the device chosen for the chart (asked for only when no chart printed).
    void PrintChartAndRecords(const PrintRequest& request, PrintSeam& seam);
    // The print request of a records or picture window (notification 103), through the print
    // seam; a failure to print is reported here and never reaches the window that asked.
    void AnswerPrintRequest(const PrintRequest& request);
    // Page Setup (24342): the dialog on the chart's page setup, written to the chart on OK.
    void PageSetup(PrintSeam& seam);
    // Print Preview (24340).
    void PrintPreview(PrintSeam& seam);
    // What the Print command starts from: the user's last choice in this chart's window.
    const PrintOptions& RememberedPrintOptions() const { return printMemory_.options; }

private:
    void ShowFindMessage(FindSeam& seam, const char* caption, const std::string& text);
    // Held by shared pointers, whose deleters are fixed where they are made, so that the
    // view's destructor needs neither type complete.
    std::shared_ptr<FindState> findState_;
    void PrintRecords(const PrintRequest& request, const PrintOptions& options, const StyleList& styles,
                      PrintSeam& seam, bool prompt);
    struct PrintMemory {
        PrintOptions options;
        int recordMode = PrintOptions::kNoRecords; // the mode the Records check box brings back
    };
    PrintMemory printMemory_;
    PrintSeam* printSeam_ = nullptr;
    std::shared_ptr<GridSearch> oldSearch_;
    const GridLayout* oldSearchGrid_ = nullptr; // the grid oldSearch_ walks
    bool findWrapped_ = false;

private:
    // A direction whose records go to no list: the grid's own widening of a column is written
    // but is no edit of the user's, so it neither records nor empties the redo list.
    static constexpr int kUnrecorded = 3;

    // chartview.cpp
    void EnsureGridShape();
    void LoadHeader(Column& column, int modelColumn);
    void LoadCell(Row& row, int modelRow, int modelColumn, ChartCell& cell);
    bool InGrid(int modelRow, int modelColumn);
    void SetCellBackground(Row& row, int modelRow, int modelColumn, ChartCell& cell);
    // The chart file's streams are open for a write (the grid closes them when it loses the
    // focus, and a command can come from the menu meanwhile).
    void PrepareWrite();
    // A section was written: the chart file's tables follow now, or at the end of the update.
    void Written();
    void FlushIfDone();
    // Descriptors changed: the grid repaints now, or when the update ends.
    void GridChanged();
    // chartviewcells.cpp
    template <typename Visit>
    int ForEachSelectedCell(const GridSelection& selection, Visit visit);
    bool FinishCellCommand(int changes, const UndoInfo* head);

    ChartDoc& document_;
    ChartViewHost& host_;
    std::unique_ptr<UndoList> undo_;
    std::unique_ptr<UndoList> redo_;
    bool columnsChanged_ = false;
    bool rowsKeep_ = false;
    bool rowsToEnd_ = false;
    bool batchOpen_ = false;
    bool rebuildPending_ = false;
    int updateDepth_ = 0;
    bool flushPending_ = false;
    int frozenColumns_ = 0;
    // Set when the document told the view that it goes away (106): from then on the view
    // touches the document no more, whenever its window gets round to closing.
    bool documentGone_ = false;
    bool refreshPending_ = false;
};
