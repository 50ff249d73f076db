// The cell commands on the grid's selection: font, font style, alignment and highlights. Each
// ends a pending in-place edit first, changes the selection's visible cells through the cell
// operations as one new action, and groups what it recorded so that one Undo takes it back.

#include "view/chartview/chartview.h"

#include "chart/document/chartdoc.h"
#include "platform/gxapp.h"
#include "platform/profile.h"
#include "view/chartview/chartviewhost.h"
#include "view/grid/gridlayout.h"
#include "view/undo/highlightstate.h"
#include "view/undo/undoinfo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Applies one formatting choice to a whole grid selection. The font, style and alignment commands
// open an update, remember the undo head and let ForEachSelectedCell call SetCellFont or
// SetCellJustify, where each changed cell pushes its own record; FinishCellCommand then closes the
// update and groups those records. The head must be taken before the first change, or the group
// would miss records. Highlighting goes another way: HighlightSelection describes the range in one
// HighlightState and leaves cells, writing and undo to SetHighlight, while ClearAllHighlights
// walks the whole document itself.
constexpr int kCellFont = 1;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
constexpr std::array<int, 16> kPointSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// a * b / c rounded half away from zero, as the font sizes are converted.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is formed in double, so it cannot overflow int: 13 * 72 / 96 is 9.75 and gives
    // 10.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// Steps to the nearest listed size beyond the current one, which need not be in the list itself:
// from 13, larger gives 14 and smaller gives 12. Past the end of the list the size comes back
// unchanged (72 larger stays 72), which ChangeFontStyle takes as nothing to do.
int NextPointSize(int current, bool larger)
{
    if (larger) {
        for (int size : kPointSizes)
            if (size > current)
                return size;
        return current;
    }
    for (auto it = kPointSizes.rbegin(); it != kPointSizes.rend(); ++it)
        if (*it < current)
            return *it;
    return current;
}

int EntryFont(ChartDoc& document, int modelRow, int modelColumn)
{
    const Column* column = document.GetColumns().GetColumn(modelColumn);
    // Cells are looked up by the column's id, not by its position in the list, so the position is
    // translated first.
    const CellEntry* entry = column ? document.GetRows().GetCellEntry(modelRow, column->GetColumnId(), 0) : nullptr;
    return entry ? entry->GetFont() : kCellFont;
}

LOGFONT FontOf(ChartDoc& document, int index)
{
    const Font* font = document.GetFonts() ? document.GetFonts()->GetFontOrDefault(index) : nullptr;
    // Returns a copy, so that callers can alter it without touching the font in the document's
    // list. Without a font the structure is all zeros.
    return font && font->Get() ? *font->Get() : LOGFONT{};
}

} // namespace

// Visits the visible cells of the selection (visible rows, visible columns); counts the visits
// that changed a cell. A selection without rows or columns visits nothing.
template <typename Visit>
int ChartView::ForEachSelectedCell(const GridSelection& selection, Visit visit)
{
    if (selection.top < 0 || selection.left < 0 || selection.bottom < 0 || selection.right < 0)
        return 0;
    RowList& rows = document_.GetRows();
    ColumnList& columns = document_.GetColumns();
    int changes = 0;
    // The end is also held to the current row count, so a selection reaching past the last row is
    // cut short.
    for (int r = selection.top; r <= selection.bottom && r < rows.Count(); ++r) {
        if (!rows.GetRow(r)->IsVisible())
            continue;
        // The visit runs only for a visible column, and its result alone decides whether the cell
        // is counted.
        for (int c = selection.left; c <= selection.right && c < columns.Count(); ++c)
            if (columns.GetColumn(c)->IsVisible() && visit(r, c))
                ++changes;
    }
    return changes;
}

// More than one changed cell makes one step of their records; the menu then shows the name
// of the newest of them.
bool ChartView::FinishCellCommand(int changes, const UndoInfo* head)
{
    // A single changed cell has pushed one record, which is a step already and needs no group.
    if (changes > 1)
        PushGroupSince(head, std::nullopt, kNewAction);
    // Closes the caller's BeginUpdate, so this must run even when no cell changed.
    EndUpdate();
    if (changes > 0)
        document_.SetDirty(true);
    PrepareWrite();
    // The fonts are written even without a changed cell, since FindOrAdd may have added one that
    // no cell then took.
    document_.WriteFonts();
    Written();
    return changes > 0;
}

bool ChartView::EditFont(const FontChooser& chooser)
{
    EndPaletteEdit();
    const GridSelection selection = GetSelection();
    if (selection.top < 0 || selection.left < 0)
        return false;
    // The chooser starts from the font of the selection's top left cell, whatever the other cells
    // use.
    const LOGFONT start = FontOf(document_, EntryFont(document_, selection.top, selection.left));
    const std::optional<LOGFONT> chosen = chooser ? chooser(start) : std::nullopt;
    // An empty chooser counts as a cancelled one. This path still writes the font list but touches
    // no cell and opens no update.
    if (!chosen || !document_.GetFonts()) {
        PrepareWrite();
        document_.WriteFonts();
        Written();
        return false;
    }
    const int index = document_.GetFonts()->FindOrAdd(&*chosen, true);
    BeginUpdate();
    const UndoInfo* head = UndoHead(kNewAction);
    const int changes = ForEachSelectedCell(selection, [&](int r, int c) {
        return SetCellFont(r, c, index, UndoNames::kFontChange, kNewAction);
    });
    return FinishCellCommand(changes, head);
}

// Changes one trait of each cell's own font, so cells with different faces keep them, unlike
// EditFont, which gives them all the same font. Italic and bold are set, not toggled; style 3
// takes both off.
bool ChartView::ChangeFontStyle(int style)
{
    EndPaletteEdit();
    if (!document_.GetFonts())
        return false;
    const GridSelection selection = GetSelection();
    // Indexed by the style code, 1 to 5; the 0 in front only fills the unused place. The range
    // check below must come before the lookup.
    static constexpr int kNames[] = {0, UndoNames::kFontItalic, UndoNames::kFontBold, UndoNames::kFontRegular,
                                     UndoNames::kFontLarger, UndoNames::kFontSmaller};
    if (style < 1 || style > 5)
        return false;
    const int name = kNames[style];
    BeginUpdate();
    const UndoInfo* head = UndoHead(kNewAction);
    const int dpi = ScreenPixelsPerInchY();
    const int changes = ForEachSelectedCell(selection, [&](int r, int c) {
        LOGFONT font = FontOf(document_, EntryFont(document_, r, c));
        switch (style) {
        case 1:
            font.lfItalic = 1;
            break;
        case 2:
            font.lfWeight = kBoldWeight;
            break;
        case 3:
            font.lfItalic = 0;
            font.lfWeight = kNormalWeight;
            break;
        default: {
            // A negative lfHeight is a character height in pixels: -16 at 96 dpi gives 16 * 72 /
            // 96 = 12 points.
            const int points = MulDiv(-font.lfHeight, 72, dpi);
            const int next = NextPointSize(points, style == 4);
            if (next == points)
                return false;
            // Back to pixels with the sign restored: 14 points at 96 dpi is 18.67, so -19, which
            // reads back as 14 points next time.
            font.lfHeight = -MulDiv(next, dpi, 72);
            break;
        }
        }
        // Looked up for each cell, because the altered fonts can differ from cell to cell.
        const int index = document_.GetFonts()->FindOrAdd(&font, true);
        return SetCellFont(r, c, index, name, kNewAction);
    });
    return FinishCellCommand(changes, head);
}

bool ChartView::AlignSelection(int code)
{
    EndPaletteEdit();
    int justify = 0;
    int name = 0;
    // The justify values are those SetCellJustify maps to the grid: 0 left, 1 center, 2 right. An
    // unknown code leaves before BeginUpdate, so no update stays open.
    switch (code) {
    case 11:
        justify = 2, name = UndoNames::kAlignRight;
        break;
    case 12:
        justify = 0, name = UndoNames::kAlignLeft;
        break;
    case 13:
        justify = 1, name = UndoNames::kAlignCenter;
        break;
    default:
        return false;
    }
    const GridSelection selection = GetSelection();
    BeginUpdate();
    const UndoInfo* head = UndoHead(kNewAction);
    const int changes = ForEachSelectedCell(selection, [&](int r, int c) {
        return SetCellJustify(r, c, justify, name, kNewAction);
    });
    return FinishCellCommand(changes, head);
}

int ChartView::HighlightCommandValue()
{
    int index = 1;
    if (const gxApp* app = gxApp::Instance())
        index = GetPrivateProfileInt("Color", "HighlightIndex", 1, app->IniPath());
    // Only the low 24 bits of the index are kept, so a negative or large setting cannot spill into
    // the bits above: -1 becomes 0xFFFFFF.
    return static_cast<int>(ChartCell::kHighlightIndexed | (static_cast<std::uint32_t>(index) & 0xFFFFFF));
}

bool ChartView::HighlightSelection(bool wholeRows, int value)
{
    EndPaletteEdit();
    const GridSelection selection = GetSelection();
    if (selection.top < 0 || selection.bottom < 0 || selection.left < 0 || selection.right < 0)
        return false;
    if (selection.type == SelectionType::kRows)
        wholeRows = true;
    HighlightState request;
    request.firstRow = selection.top;
    request.lastRow = selection.bottom;
    // Whole rows run from the first to the last column, whatever columns were selected.
    request.firstColumn = wholeRows ? 0 : selection.left;
    request.lastColumn = wholeRows ? document_.GetColumns().Count() - 1 : selection.right;
    request.wholeRows = wholeRows;

    // A selection whose cells all have the value already has it switched off again.
    RowList& rows = document_.GetRows();
    ColumnList& columns = document_.GetColumns();
    // Starts true and is cleared by the first differing cell; a range without any cell to compare
    // therefore asks for 0.
    bool allHaveIt = true;
    for (int r = request.firstRow; r <= request.lastRow && r < rows.Count() && allHaveIt; ++r) {
        const Row& row = *rows.GetRow(r);
        if (!row.IsVisible())
            continue;
        for (int c = request.firstColumn; c <= request.lastColumn && c < columns.Count(); ++c) {
            const Column& column = *columns.GetColumn(c);
            const ChartCell* cell = row.GetCell(column.GetColumnId());
            // Compares the cells that SetHighlight would change: one in a hidden column counts
            // only for whole rows, or it would keep the highlight from being switched off.
            if (cell && (column.IsVisible() || wholeRows) && cell->GetHighlight() != value) {
                allHaveIt = false;
                break;
            }
        }
    }
    // With two of three cells highlighted, the first call gives the value to all three and the
    // next one clears them.
    request.value = allHaveIt ? 0 : value;
    return SetHighlight(request, kNewAction);
}

// Not recorded for undo, but every changed row goes to the working copy like any other edit.
bool ChartView::ClearAllHighlights()
{
    EndPaletteEdit();
    BeginUpdate();
    RowList& rows = document_.GetRows();
    ColumnList& columns = document_.GetColumns();
    bool changed = false;
    // Hidden rows and columns are visited too, unlike in the selection commands.
    for (int r = 0; r < rows.Count(); ++r) {
        Row& row = *rows.GetRow(r);
        bool rowChanged = false;
        for (int c = 0; c < columns.Count(); ++c) {
            ChartCell* cell = row.GetCell(columns.GetColumn(c)->GetColumnId());
            if (cell && cell->SetHighlight(0)) {
                SetCellBackground(row, r, c, *cell);
                rowChanged = true;
            }
        }
        // Written once after its last column, however many of the row's cells changed.
        if (rowChanged) {
            PrepareWrite();
            document_.WriteRow(&row, r);
            changed = true;
        }
    }
    if (changed) {
        GridChanged();
        Written();
        document_.SetDirty(true);
    }
    EndUpdate();
    return changed;
}
