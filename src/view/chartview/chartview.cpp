// The chart view's window life, the synchronisation of the grid's descriptors with the chart,
// the grid's messages and the document's notifications.

#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "chart/document/printrequest.h"
#include "platform/uiservices.h"
#include "view/celllayout/imagecellinfo.h"
#include "view/chartview/chartviewhost.h"
#include "view/chartview/replacedcharacters.h"
#include "view/grid/gridlayout.h"
#include "view/undo/undolist.h"

#include <algorithm>
#include <new>

namespace {

// The three bytes are equal in both colours, so it makes no difference that a COLORREF keeps red
// in its lowest byte.
constexpr std::uint32_t kLightGrey = 0xC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kMinimumWidth = 10;
constexpr int kLargestSubColumnWidth = 0x7FFF;
constexpr int kDefaultSubColumnWidth = 78;
constexpr int kHeaderFont = 0;
constexpr int kCellFont = 1;
constexpr int kPictureDisplayKind = 3;
constexpr std::size_t kTitleLength = 80;
constexpr std::size_t kBarTextLength = 255;
constexpr int kEventRevert = 6;

// Gives null when the document has no font list or the list yields no font, and the callers pass
// that null on to SetFont.
const LOGFONT* FontAt(ChartDoc& document, int index)
{
    FontList* fonts = document.GetFonts();
    const Font* font = fonts ? fonts->GetFontOrDefault(index) : nullptr;
    return font ? font->Get() : nullptr;
}

CellAlignment AlignmentOf(int justify)
{
    switch (justify) {
    case 1:
        return CellAlignment::kCenter;
    case 2:
        return CellAlignment::kRight;
    default:
        return CellAlignment::kLeft;
    }
}

} // namespace

// The grid gets its shape before the view is attached, so that a notification arriving from then
// on finds a grid that fits the chart.
ChartView::ChartView(ChartDoc& document, ChartViewHost& host) : document_(document), host_(host)
{
    EnsureGridShape();
    document_.AttachView(this);
}

ChartView::~ChartView()
{
    // After kEventClose the view is detached already, and the document may be gone by now.
    if (!documentGone_)
        document_.DetachView(this);
}

// --- Window life

void ChartView::SetupWindow()
{
    try {
        undo_ = std::make_unique<UndoList>();
        redo_ = std::make_unique<UndoList>();
    } catch (const std::bad_alloc&) {
        // If memory fails for one list, both are dropped, so the view never starts with only half
        // of the pair; edits then go unrecorded.
        undo_.reset();
        redo_.reset();
    }
    host_.SetCaption(document_.GetTitle());
    UpdateControlBarText();
    // Set before RebuildDisplay, because LoadColumnHeaders applies this count again once the
    // columns are in place.
    frozenColumns_ = 1;
    host_.Grid().SetFrozenColumns(frozenColumns_);
    RebuildDisplay();
}

void ChartView::CleanupWindow()
{
    EndPaletteEdit();
    // Once the document has announced its closing, its title must no longer be asked for.
    if (documentGone_)
        return;
    const std::string& title = document_.GetTitle();
    // A chart without a file carries the "Unsaved" title instead of a path.
    if (!title.empty() && title.compare(0, 7, "Unsaved") != 0)
        host_.AddRecentFile(title);
}

bool ChartView::CanClose()
{
    // The open edit is committed first because it can change the chart, and the document's answer
    // has to take that change into account.
    EndPaletteEdit();
    return document_.CanClose();
}

void ChartView::EndPaletteEdit()
{
    host_.EndGridEdit();
}

// Joins names and title, as in "A, B: Heat pumps", or shows the title alone when there are no
// names. The title is cut to 80 bytes first and the whole to 255 afterwards, so names of 200 bytes
// and the two-byte separator leave 53 for the title.
void ChartView::UpdateControlBarText()
{
    const char* chartTitle = document_.GetChartTitle();
    const std::string title = std::string(chartTitle ? chartTitle : "").substr(0, kTitleLength);
    const std::optional<std::string> names = document_.GetDatabaseNames(", ", 3);
    std::string text = names && !names->empty() ? *names + ": " + title : title;
    if (text.size() > kBarTextLength)
        text.resize(kBarTextLength);
    host_.SetControlBarText(text);
}

// --- Display synchronisation

// The grid holds one descriptor per model position; a chart that grew or shrank outside the
// view's own row and column operations gets a grid of its new shape.
void ChartView::EnsureGridShape()
{
    GridLayout& grid = host_.Grid();
    const int rows = document_.GetRows().Count();
    const int columns = document_.GetColumns().Count();
    if (grid.ModelRowCount() != rows || grid.ModelColumnCount() != columns) {
        // This can replace the grid object, so the local reference is not used after it and the
        // frozen columns are set through a new call of Grid().
        host_.RecreateGrid(rows, columns);
        host_.Grid().SetFrozenColumns(frozenColumns_);
    }
}

bool ChartView::RebuildDisplay()
{
    // Inside a batch the request is only noted; EndBatch then does a single rebuild, however many
    // were asked for.
    if (batchOpen_) {
        rebuildPending_ = true;
        return true;
    }
    BeginUpdate();
    // The shape comes first, because the two loaders fill no more descriptors than the grid has.
    EnsureGridShape();
    LoadColumnHeaders();
    LoadRows();
    // The hints count for one rebuild. A rebuild put off by a batch has returned above, so its
    // hints last until EndBatch runs it.
    columnsChanged_ = rowsKeep_ = rowsToEnd_ = false;
    EndUpdate();
    return true;
}

// Calls nest: the outermost one turns redrawing off, and each needs its EndUpdate. While a batch
// is open both do nothing, since the batch already holds redrawing back, so a pair must not
// straddle the start or the end of a batch.
void ChartView::BeginUpdate()
{
    if (batchOpen_)
        return;
    if (updateDepth_++ == 0) {
        host_.ShowWaitCursor(true);
        host_.SetGridRedraw(false);
    }
}

void ChartView::EndUpdate()
{
    if (batchOpen_ || updateDepth_ == 0)
        return;
    // The depth drops before FlushIfDone is called, because that method writes only at depth zero.
    // Redrawing is still off at that moment.
    if (--updateDepth_ == 0) {
        FlushIfDone();
        host_.SetGridRedraw(true);
        refreshPending_ = false;
        host_.ShowWaitCursor(false);
    }
}

// Batches do not nest: a second BeginBatch changes nothing, and the first EndBatch closes the
// batch.
void ChartView::BeginBatch()
{
    if (batchOpen_)
        return;
    host_.ShowWaitCursor(true);
    host_.SetGridRedraw(false);
    batchOpen_ = true;
    rebuildPending_ = false;
}

void ChartView::EndBatch()
{
    if (!batchOpen_)
        return;
    // Cleared first; otherwise RebuildDisplay would just note the request again and FlushIfDone
    // would hold the write back.
    batchOpen_ = false;
    if (rebuildPending_) {
        rebuildPending_ = false;
        RebuildDisplay();
    }
    // A rebuild has normally flushed already in its own EndUpdate; this call serves a batch that
    // wrote something but asked for no rebuild.
    FlushIfDone();
    host_.SetGridRedraw(true);
    refreshPending_ = false;
    host_.ShowWaitCursor(false);
}

void ChartView::LoadHeader(Column& column, int modelColumn)
{
    ColInfo& header = host_.Grid().Column(modelColumn);
    header.Reset();
    header.SetFont(FontAt(document_, kHeaderFont));
    header.SetText(column.GetTitle() ? column.GetTitle() : "");
    header.SetBkColor(kLightGrey);
    header.SetSize(column.GetWidth());
    header.SetShown(column.IsVisible());
}

void ChartView::LoadColumnHeaders()
{
    GridLayout& grid = host_.Grid();
    ColumnList& columns = document_.GetColumns();
    // The method is public and can run without EnsureGridShape, so the smaller count keeps the
    // index valid in both the document and the grid.
    const int count = std::min(columns.Count(), grid.ModelColumnCount());
    for (int c = 0; c < count; ++c) {
        Column& column = *columns.GetColumn(c);
        LoadHeader(column, c);
        ColInfo& header = grid.Column(c);
        if (const ColumnList* subColumns = column.GetSubColumns()) {
            for (int j = 0; j < subColumns->Count(); ++j) {
                const Column& sub = *subColumns->GetColumn(j);
                SubColInfo& subHeader = header.GetSubThing(j);
                subHeader.SetText(sub.GetTitle() ? sub.GetTitle() : "");
                // A sub-column stored without a usable width (a definition that gave none
                // reads back as 65535) is shown at a readable default width.
                const int width = sub.GetWidth();
                // Widths of 0 and 65535 both become 78, while 120 stays as it is.
                subHeader.SetSize(width > 0 && width <= kLargestSubColumnWidth ? width : kDefaultSubColumnWidth);
                subHeader.SetBkColor(kLightGrey);
            }
        }
        header.SetPictureColumn(column.GetDisplayKind() == kPictureDisplayKind);
    }
    grid.RebuildColumns(count, columnsChanged_ ? RebuildMode::kKeep : RebuildMode::kToStart);
    // The grid keeps no more frozen columns than it shows; the view's count comes back with them.
    grid.SetFrozenColumns(frozenColumns_);
    grid.Corner().SetBkColor(kLightGrey);
}

void ChartView::LoadRows()
{
    GridLayout& grid = host_.Grid();
    RowList& rows = document_.GetRows();
    // Rows are numbered before the loop, because loading a cell hands its row's display number to
    // the colour scheme.
    rows.NumberRows();
    const int count = std::min(rows.Count(), grid.ModelRowCount());
    for (int r = 0; r < count; ++r)
        LoadRow(*rows.GetRow(r), r);
    // When both hints are set, keeping the position wins over scrolling to the end.
    const RebuildMode mode = rowsKeep_ ? RebuildMode::kKeep : rowsToEnd_ ? RebuildMode::kToEnd : RebuildMode::kToStart;
    grid.RebuildRows(count, mode);
}

void ChartView::LoadRow(Row& row, int modelRow)
{
    if (modelRow < 0 || !InGrid(modelRow, -1))
        return;
    RowInfo& header = host_.Grid().Row(modelRow);
    header.SetFont(FontAt(document_, kHeaderFont));
    header.SetData(&row);
    header.SetShown(row.IsVisible());
    const COLORREF* color = document_.GetColorScheme()->GetRowHeaderColor(&row);
    // The scheme may have no colour for this row; its header is then white.
    header.SetBkColor(color ? *color : kWhite);
    // A position whose row has no cell for the column shows nothing, whatever the row or
    // column that stood there before a reorder showed.
    GridLayout& grid = host_.Grid();
    ColumnList& columns = document_.GetColumns();
    const int count = std::min(columns.Count(), grid.ModelColumnCount());
    for (int c = 0; c < count; ++c) {
        // Cells are found by column id and not by position, so a cell follows its column when the
        // columns change order.
        if (ChartCell* cell = row.GetCell(columns.GetColumn(c)->GetColumnId()))
            LoadCell(row, modelRow, c, *cell);
        else
            grid.ClearCell(modelRow, c);
    }
}

// Fills descriptors only. Unlike LoadColumnHeaders it does not call RebuildColumns, so a change
// that affects the column layout needs that step from the caller.
void ChartView::LoadColumn(Column& column, int modelColumn)
{
    if (modelColumn < 0 || !InGrid(-1, modelColumn))
        return;
    LoadHeader(column, modelColumn);
    RowList& rows = document_.GetRows();
    for (int r = 0; r < rows.Count(); ++r) {
        Row& row = *rows.GetRow(r);
        if (ChartCell* cell = row.GetCell(column.GetColumnId()))
            LoadCell(row, r, modelColumn, *cell);
    }
}

// Accepts -1 for either index, which lets one axis be checked alone: InGrid(3, -1) asks only
// whether row 3 exists. Callers that need a real row or column therefore test for negative values
// themselves.
bool ChartView::InGrid(int modelRow, int modelColumn)
{
    const GridLayout& grid = host_.Grid();
    return modelRow >= -1 && modelRow < grid.ModelRowCount() && modelColumn >= -1
        && modelColumn < grid.ModelColumnCount();
}

void ChartView::LoadCell(Row& row, int modelRow, int modelColumn, ChartCell& cell)
{
    if (!InGrid(modelRow, modelColumn) || modelRow < 0 || modelColumn < 0)
        return;
    GridLayout& grid = host_.Grid();
    if (cell.IsImageCell()) {
        // The cast depends on the true argument, which asks the grid for an image descriptor at
        // this position; the two must be changed together.
        auto& info = static_cast<ImageCellInfo&>(grid.SetCellKind(true, modelRow, modelColumn));
        info.SetImage(&cell.GetPicture());
    } else {
        CellInfo& info = grid.SetCellKind(false, modelRow, modelColumn);
        const CellEntry* entry = cell.GetEntry(0);
        // A cell without an entry, or with a font index the list does not know, falls back to font
        // 1.
        int font = entry ? entry->GetFont() : kCellFont;
        if (!document_.GetFonts() || !document_.GetFonts()->GetFont(font))
            font = kCellFont;
        info.SetFont(FontAt(document_, font));
        info.SetText(entry && entry->GetText() ? entry->GetText() : "");
        info.SetAlignment(AlignmentOf(entry ? entry->GetJustify() : 0));
    }
    SetCellBackground(row, modelRow, modelColumn, cell);
}

void ChartView::SetCellBackground(Row& row, int modelRow, int modelColumn, ChartCell& cell)
{
    if (!InGrid(modelRow, modelColumn) || modelRow < 0 || modelColumn < 0)
        return;
    if (const COLORREF* color = document_.GetColorScheme()->GetCellColor(row.GetDisplayNumber(), &row, &cell))
        host_.Grid().GetThingInfo(modelRow, modelColumn).SetBkColor(*color);
}

// Replaces the grid even when its shape already fits, which EnsureGridShape would not do, and goes
// back to one frozen column.
bool ChartView::RecreatePalette()
{
    host_.RecreateGrid(document_.GetRows().Count(), document_.GetColumns().Count());
    frozenColumns_ = 1;
    host_.Grid().SetFrozenColumns(frozenColumns_);
    RebuildDisplay();
    return true;
}

void ChartView::PrepareWrite()
{
    if (ChartDocHeader* file = document_.GetChartFile())
        file->OpenChartStreams();
}

void ChartView::Written()
{
    // The flag is set and tested at once: outside an update or batch the flush happens right here,
    // and inside one it waits, so that several writes share one flush.
    flushPending_ = true;
    FlushIfDone();
}

void ChartView::FlushIfDone()
{
    if (flushPending_ && updateDepth_ == 0 && !batchOpen_) {
        // Lowered before the call, so that coming back here during FlushChart does not start a
        // second flush.
        flushPending_ = false;
        document_.FlushChart();
    }
}

void ChartView::GridChanged()
{
    // Redrawing is off during an update or batch, so a refresh is asked for only outside them;
    // EndUpdate and EndBatch turn redrawing on again.
    if (updateDepth_ == 0 && !batchOpen_)
        host_.RefreshGrid();
    else
        refreshPending_ = true;
}

// --- The grid's current cell

int ChartView::CurrentModelRow() const
{
    const GridLayout& grid = host_.Grid();
    // The grid counts visible rows and the document counts all rows: if only model row 2 is
    // hidden, visible row 2 is model row 3.
    return grid.ModelRow(grid.CurrentRow());
}

int ChartView::CurrentModelColumn() const
{
    const GridLayout& grid = host_.Grid();
    return grid.ModelColumn(grid.CurrentColumn());
}

// Without a selection the current cell stands for it; with no current cell every index is -1.
GridSelection ChartView::GetSelection() const
{
    const GridLayout& grid = host_.Grid();
    if (grid.GetSelectionType() != SelectionType::kNone)
        return grid.GetSelection();
    GridSelection current;
    current.left = current.right = CurrentModelColumn();
    current.top = current.bottom = CurrentModelRow();
    // One missing index clears both, so a current column 2 without a current row gives -1
    // throughout and not half a cell.
    if (current.left < 0 || current.top < 0)
        current.left = current.right = current.top = current.bottom = -1;
    return current;
}

bool ChartView::CurrentRowHasURL() const
{
    Row* row = document_.GetRows().GetRow(CurrentModelRow());
    if (!row)
        return false;
    const char* url = row->GetPublisherUrl(&document_);
    return url && *url;
}

bool ChartView::IsImageCellAt(int modelRow, int modelColumn) const
{
    // The lookup needs a column id, so the position is turned into a column first; a position
    // without a column counts as no image cell.
    const Column* column = document_.GetColumns().GetColumn(modelColumn);
    const ChartCell* cell = column ? document_.GetRows().GetCell(modelRow, column->GetColumnId()) : nullptr;
    return cell && cell->IsImageCell();
}

int ChartView::CurrentCellImageNumber() const
{
    const Column* column = document_.GetColumns().GetColumn(CurrentModelColumn());
    ChartCell* cell = column ? document_.GetRows().GetCell(CurrentModelRow(), column->GetColumnId()) : nullptr;
    if (!cell || !cell->IsImageCell() || !cell->GetPicture().GetImage())
        return 0;
    return cell->GetPicture().GetImageNumber();
}

// --- The records window

void ChartView::ShowRecords()
{
    EndPaletteEdit();
    host_.ShowRecordsView(document_.GetRows().GetRow(CurrentModelRow()));
}

// --- The grid's messages

bool ChartView::OnColumnWidth(int width, int modelColumn, int subColumn, bool grown)
{
    // Read before the edit below can set the flag, because the return value is the state from
    // before the change.
    const bool wasModified = document_.IsDirty();
    if (!InGrid(-1, modelColumn) || modelColumn < 0)
        return wasModified;
    // A width under the minimum is raised, so 4 becomes 10. It also goes back into the grid, which
    // would otherwise keep showing the narrower width while the larger one is stored.
    if (width < kMinimumWidth) {
        width = kMinimumWidth;
        ColInfo& header = host_.Grid().Column(modelColumn);
        if (subColumn < 0)
            header.ShareWidth(width);
        else
            header.GetSubThing(subColumn).SetSize(width);
    }
    const int direction = grown ? kUnrecorded : kNewAction;
    const bool changed = subColumn < 0 ? SetColumnWidth(modelColumn, width, direction)
                                       : SetSubColumnWidth(modelColumn, subColumn, width, direction);
    if (changed)
        document_.SetDirty(true);
    return wasModified;
}

bool ChartView::OnEditedText(int modelRow, int modelColumn, const char* text, std::size_t replaced)
{
    const bool changed = SetCellText(modelRow, modelColumn, text, kNewAction);
    if (changed)
        document_.SetDirty(true);
    ReplacedCharacters lost;
    lost.Add(modelRow, modelColumn, replaced);
    TellReplacedCharacters(lost, false);
    return changed;
}

void ChartView::TellReplacedCharacters(const ReplacedCharacters& lost, bool pasted)
{
    if (lost.Empty())
        return;
    // Cells as the user sees them: the row's number in the grid, the column's title.
    std::vector<std::string> names;
    // Naming stops at kListedCells, but ReplacedCharactersText gets the whole of lost and so still
    // sees the cells that are not named.
    for (const ReplacedCharacters::Cell& cell : lost.Cells()) {
        if (names.size() == kListedCells)
            break;
        const Row* row = document_.GetRows().GetRow(cell.row);
        const Column* column = document_.GetColumns().GetColumn(cell.column);
        // Without a positive display number the model index is shown counted from 1: row 4 reads
        // as 5, and an untitled column 2 reads as 3.
        const int number = row && row->GetDisplayNumber() > 0 ? row->GetDisplayNumber() : cell.row + 1;
        const char* title = column ? column->GetTitle() : nullptr;
        std::string name = "row " + std::to_string(number) + ", column ";
        name += title && *title ? "\"" + std::string(title) + "\"" : std::to_string(cell.column + 1);
        names.push_back(std::move(name));
    }
    MessageBoxRequest box;
    box.owner = UserInterface().MainWindow();
    box.caption = kReplacedCaption;
    box.text = ReplacedCharactersText(lost, pasted, names);
    box.buttons = MessageButtons::Ok;
    box.icon = MessageIcon::Information;
    UserInterface().ShowMessageBox(box);
}

void ChartView::OnEditChanged()
{
    document_.SetDirty(true);
}

void ChartView::OnGridFocused()
{
    if (ChartDocHeader* file = document_.GetChartFile())
        file->OpenChartStreams();
}

void ChartView::OnGridUnfocused()
{
    if (ChartDocHeader* file = document_.GetChartFile())
        file->CloseStreams();
}

// --- Document notifications

void ChartView::DocumentNotify(int event, long value)
{
    // RebuildDisplay can replace the grid, so a case that calls it must not use this reference
    // afterwards.
    GridLayout& grid = host_.Grid();
    switch (event) {
    case kEventCommit:
        // The open edit is committed before the lists are cleared, so that its undo record goes
        // with the others and none outlives the commit.
        EndPaletteEdit();
        ClearUndo();
        break;
    case kEventRevert:
        host_.InvalidateView();
        break;
    case kEventTitle:
        host_.SetCaption(document_.GetTitle());
        break;
    case kEventChartTitle:
        UpdateControlBarText();
        break;
    case kEventCanClose:
        host_.ActivateView();
        break;
    case kEventRowsColumns:
        RebuildDisplay();
        break;
    case kEventClose:
        // Set before the calls below, because closing the view can lead to CleanupWindow and the
        // destructor, and both test this flag.
        documentGone_ = true;
        document_.DetachView(this);
        host_.CloseView();
        break;
    case kEventGoToRow:
        // The value is a visible row index, and one outside the grid is ignored. The current
        // column is kept; when there is none, the first is taken.
        if (value >= 0 && value < grid.VisibleRowCount() && grid.VisibleColumnCount() > 0)
            host_.GoToGridCell(static_cast<int>(value), std::max(grid.CurrentColumn(), 0));
        break;
    case kEventPrint:
        // The request lives for the time of the call only.
        if (PrintRequestOf(value))
            AnswerPrintRequest(*PrintRequestOf(value));
        break;
    case kEventPreviousRow:
    case kEventNextRow: {
        const int step = event == kEventNextRow ? 1 : -1;
        const int row = grid.CurrentRow() + step;
        // The current row is tested by itself: without one it is -1, and a step to the next row
        // would give 0, which looks valid.
        if (grid.CurrentRow() >= 0 && row >= 0 && row < grid.VisibleRowCount() && grid.VisibleColumnCount() > 0)
            host_.GoToGridCell(row, std::max(grid.CurrentColumn(), 0));
        break;
    }
    default:
        break;
    }
}
