// The cell operations of the chart view: text, image, font, alignment and highlight of cells.
// Each changes the model, the grid's descriptor and the working copy, and records on the list
// of its direction the record that calls it again with the old value.

#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "view/chartview/chartviewhost.h"
#include "view/grid/gridlayout.h"
#include "view/undo/unedit.h"
#include "view/undo/unfont.h"
#include "view/undo/unhighlight.h"
#include "view/undo/unjustify.h"

#include <algorithm>
#include <set>

namespace {

// Changes cells by model row and column, for the commands, for pasting and for undo records alike.
// The single-cell operations share one path: find the cell, note its old state, change the model,
// and stop with false if nothing changed; otherwise they refresh the grid, write the row between
// PrepareWrite and Written, and push the inverse record. The old state must be read before the
// change, since the record is built from it. SetHighlight does the same for a range with one
// record, and also marks the document dirty, which the others leave to their callers.
constexpr int kCellFont = 1;

// Pointers into the document, not owned. The cell is looked up only when both column and row were
// found, so a caller needs to test the cell alone.
struct CellAt {
    Column* column = nullptr;
    Row* row = nullptr;
    ChartCell* cell = nullptr;
};

CellAt FindCell(ChartDoc& document, int modelRow, int modelColumn)
{
    CellAt at;
    at.column = document.GetColumns().GetColumn(modelColumn);
    at.row = document.GetRows().GetRow(modelRow);
    if (at.column && at.row)
        at.cell = at.row->GetCell(at.column->GetColumnId());
    return at;
}

// The record that gives the cell its present content back.
std::unique_ptr<UndoInfo> ContentRecord(const ChartCell& cell, int modelRow, int modelColumn)
{
    if (cell.IsImageCell())
        return std::make_unique<unEditImage>(modelRow, modelColumn, cell.GetImageNumber());
    const CellEntry* entry = cell.GetEntry(0);
    // Stays empty when there is no entry or no text, which keeps that state apart from an empty
    // string.
    std::optional<std::string> text;
    if (entry && entry->GetText())
        text = entry->GetText();
    return std::make_unique<unEdit>(modelRow, modelColumn, std::move(text));
}

// The occurrence count of a column counts its cells with content.
void CountOccurrence(ChartDoc& document, Column& column, int modelColumn, bool hadContent, bool hasContent)
{
    // Only a change between empty and filled counts: replacing one text by another leaves the
    // number alone.
    if (hadContent && !hasContent)
        column.DecrementOccurrences();
    else if (!hadContent && hasContent)
        column.IncrementOccurrences();
    // The flag is cleared after writing, so that the next cell change does not write an unchanged
    // column again.
    if (column.IsModified()) {
        document.WriteColumn(&column, modelColumn);
        column.SetModified(false);
    }
}

} // namespace

bool ChartView::SetCellText(int modelRow, int modelColumn, const char* text, int direction)
{
    const CellAt at = FindCell(document_, modelRow, modelColumn);
    if (!at.cell)
        return false;
    ChartCell& cell = *at.cell;
    // Taken before SetKind, because the record's type depends on whether the cell is an image now.
    std::unique_ptr<UndoInfo> record = ContentRecord(cell, modelRow, modelColumn);
    const bool hadContent = cell.HasContent();
    const int oldSize = cell.GetStreamSize();
    const bool wasImage = cell.IsImageCell();

    cell.SetKind(ChartCell::kTextCell);
    // Leaving the image kind is a change in itself, even if the entry already holds the same text.
    bool changed = wasImage;
    // SetText stands before the || so that it runs even when the change of kind has already set
    // the flag. A cell without an entry gets one only for a text that is not null.
    if (CellEntry* entry = cell.GetEntry(0))
        changed = entry->SetText(text) || changed;
    else if (text)
        changed = cell.AddEntry(text, kCellFont) != nullptr;
    if (!changed)
        return false;

    // The row is told the difference in stream size, not the new size: from 40 to 52 adds 12, and
    // a shorter text gives a negative growth.
    at.row->AddGrowth(cell.GetStreamSize() - oldSize);
    LoadCell(*at.row, modelRow, modelColumn, cell);
    GridChanged();
    PrepareWrite();
    document_.WriteRow(at.row, modelRow);
    PushUndo(std::move(record), direction);
    CountOccurrence(document_, *at.column, modelColumn, hadContent, cell.HasContent());
    Written();
    return true;
}

// A text cell that becomes an image cell keeps its entries; its font is recorded beside its
// text, grouped as one step, so that undoing it gives the text back in its own font.
bool ChartView::SetCellImage(int modelRow, int modelColumn, int imageNumber, int direction)
{
    const CellAt at = FindCell(document_, modelRow, modelColumn);
    if (!at.cell)
        return false;
    ChartCell& cell = *at.cell;
    std::unique_ptr<UndoInfo> record = ContentRecord(cell, modelRow, modelColumn);
    // Filled only when a text cell with an entry turns into an image; replacing one image by
    // another needs no font record.
    std::optional<int> oldFont;
    if (!cell.IsImageCell())
        if (const CellEntry* entry = cell.GetEntry(0))
            oldFont = entry->GetFont();
    const bool hadContent = cell.HasContent();
    const int oldSize = cell.GetStreamSize();
    const bool wasImage = cell.IsImageCell();

    cell.SetKind(ChartCell::kImageCell);
    // Turning a text cell into an image counts as a change even when the number is the one it
    // already had.
    const bool changed = cell.SetImageNumber(imageNumber) || !wasImage;
    if (!changed)
        return false;

    at.row->AddGrowth(cell.GetStreamSize() - oldSize);
    // Resolved before LoadCell, which hands the cell to the grid.
    cell.ResolveImage(&document_);
    LoadCell(*at.row, modelRow, modelColumn, cell);
    GridChanged();
    PrepareWrite();
    document_.WriteRow(at.row, modelRow);
    // Taken before the pushes below, so that the group covers exactly the records of this call.
    const UndoInfo* head = UndoHead(direction);
    // The font record goes below the content record. Taken back newest first, the text returns
    // before the font, and SetCellFont updates the grid only when the cell is no image.
    if (oldFont)
        PushUndo(std::make_unique<unFont>(modelRow, modelColumn, *oldFont), direction);
    PushUndo(std::move(record), direction);
    if (oldFont)
        PushGroupSince(head, "Paste Image", direction);
    CountOccurrence(document_, *at.column, modelColumn, hadContent, cell.HasContent());
    Written();
    return true;
}

bool ChartView::SetCellFont(int modelRow, int modelColumn, int fontIndex, int nameId, int direction)
{
    const CellAt at = FindCell(document_, modelRow, modelColumn);
    CellEntry* entry = at.cell ? at.cell->GetEntry(0) : nullptr;
    // The font is kept in the cell's first entry, so a cell without one cannot take a font and
    // reports no change.
    if (!entry)
        return false;
    const int oldFont = entry->GetFont();
    if (!entry->SetFont(fontIndex))
        return false;
    // An image cell keeps the new font in its entry without showing it. The bounds test keeps
    // GetThingInfo from being asked for a cell outside the grid's model.
    if (!at.cell->IsImageCell() && modelRow < host_.Grid().ModelRowCount()
        && modelColumn < host_.Grid().ModelColumnCount()) {
        const Font* font = document_.GetFonts() ? document_.GetFonts()->GetFontOrDefault(fontIndex) : nullptr;
        host_.Grid().GetThingInfo(modelRow, modelColumn).SetFont(font ? font->Get() : nullptr);
        GridChanged();
    }
    PrepareWrite();
    document_.WriteRowAt(modelRow);
    PushUndo(MakeFontRecord(nameId, modelRow, modelColumn, oldFont), direction);
    Written();
    return true;
}

bool ChartView::SetCellJustify(int modelRow, int modelColumn, int justification, int nameId, int direction)
{
    const CellAt at = FindCell(document_, modelRow, modelColumn);
    CellEntry* entry = at.cell ? at.cell->GetEntry(0) : nullptr;
    if (!entry)
        return false;
    const int oldJustify = entry->GetJustify();
    if (!entry->SetJustify(justification))
        return false;
    if (!at.cell->IsImageCell() && modelRow < host_.Grid().ModelRowCount()
        && modelColumn < host_.Grid().ModelColumnCount()) {
        // Any value other than 1 or 2 is shown as left.
        const CellAlignment alignment = justification == 1 ? CellAlignment::kCenter
            : justification == 2                           ? CellAlignment::kRight
                                                           : CellAlignment::kLeft;
        host_.Grid().GetThingInfo(modelRow, modelColumn).SetAlignment(alignment);
        GridChanged();
    }
    PrepareWrite();
    document_.WriteRowAt(modelRow);
    PushUndo(MakeJustifyRecord(nameId, modelRow, modelColumn, oldJustify), direction);
    Written();
    return true;
}

// A state with saved values gives each cell its own value back; one without sets the value
// and saves what it replaced into the inverse state, which becomes the undo record.
bool ChartView::SetHighlight(const HighlightState& state, int direction)
{
    HighlightState inverse = state.Inverse();
    ChartColorScheme& colors = *document_.GetColorScheme();
    // Highlights are switched on for the scheme first; the result tells whether that was a change,
    // which decides on the rebuild at the end.
    const bool schemeChanged = colors.SetHighlightOn(true);
    // Remembered here for the return to the current cell before the display is rebuilt.
    const int currentRow = host_.Grid().CurrentRow();
    const int currentColumn = host_.Grid().CurrentColumn();
    const bool restoring = state.HasValues();
    if (!restoring) {
        // One slot for each place of the range, row by row, hidden cells included: rows 2 to 4 and
        // columns 1 to 2 give 3 * 2 = 6 zeros. A reversed range gives none.
        inverse.rowCount = std::max(0, state.lastRow - state.firstRow + 1);
        inverse.columnCount = std::max(0, state.lastColumn - state.firstColumn + 1);
        inverse.values.assign(static_cast<std::size_t>(inverse.rowCount) * inverse.columnCount, 0);
    }
    BeginUpdate();
    RowList& rows = document_.GetRows();
    ColumnList& columns = document_.GetColumns();
    // A set, so that a row with several changed cells is written once.
    std::set<int> changedRows;
    for (int r = std::max(state.firstRow, 0); r <= state.lastRow && r < rows.Count(); ++r) {
        Row& row = *rows.GetRow(r);
        if (!row.IsVisible())
            continue;
        for (int c = std::max(state.firstColumn, 0); c <= state.lastColumn && c < columns.Count(); ++c) {
            const Column& column = *columns.GetColumn(c);
            ChartCell* cell = row.GetCell(column.GetColumnId());
            if (!cell || (!column.IsVisible() && !state.wholeRows))
                continue;
            const int columnCount = restoring ? state.columnCount : inverse.columnCount;
            // Counted from the state's own first row and column, not from the clamped start, so
            // saved values stay with their cells. In rows 2 to 4, columns 1 to 2, the cell at row
            // 3, column 2 has (3 - 2) * 2 + (2 - 1) = 3.
            const std::size_t index =
                static_cast<std::size_t>(r - state.firstRow) * columnCount + static_cast<std::size_t>(c - state.firstColumn);
            int value = state.value;
            if (restoring) {
                // A place beyond the saved values leaves its cell as it is.
                if (index >= state.values.size())
                    continue;
                value = state.values[index];
            } else {
                // Must be read before SetHighlight below overwrites it.
                inverse.values[index] = cell->GetHighlight();
            }
            if (cell->SetHighlight(value)) {
                SetCellBackground(row, r, c, *cell);
                changedRows.insert(r);
            }
        }
    }
    if (!changedRows.empty())
        PrepareWrite();
    for (int r : changedRows)
        document_.WriteRowAt(r);
    if (!changedRows.empty()) {
        GridChanged();
        Written();
    }
    EndUpdate();
    const bool changed = !changedRows.empty();
    if (changed) {
        document_.SetDirty(true);
        // One record for the whole range, pushed only if some cell changed, so no empty step
        // appears on the list.
        PushUndo(std::make_unique<unHighlight>(std::move(inverse)), direction);
    }
    // Runs even when no cell changed, since switching the highlights on is a change to the scheme
    // as a whole. A negative row or column means there is no current cell to go back to.
    if (schemeChanged) {
        columnsChanged_ = rowsKeep_ = true;
        if (currentRow >= 0 && currentColumn >= 0)
            host_.GoToGridCell(currentRow, currentColumn);
        RebuildDisplay();
    }
    return changed;
}
