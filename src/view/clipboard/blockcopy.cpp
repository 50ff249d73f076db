/*
 * Turns a range of model cells into the clipboard's renderings in two steps. CopyChartBlock walks
 * the range once and fills the cells block, the native block and the text grid side by side, so
 * their rows agree, while hidden columns go into the cells block alone. MakeClipboardData then
 * serialises each of these under its MIME type without going back to the chart.
 */
#include "view/clipboard/blockcopy.h"

#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "platform/text.h"
#include "records/definitions/dbinformation.h"
#include "records/images/imagereference.h"
#include "view/clipboard/cellsclipformat.h"
#include "view/clipboard/difformat.h"
#include "view/clipboard/nativeclipformat.h"

#include <sstream>

namespace {

// A cell with an entry takes the entry's font or the list's default; a cell without one takes font
// 0. A value-initialised LOGFONT is the last resort, so the caller needs no null check.
LOGFONT CellFont(ChartDoc& document, const CellEntry* entry)
{
    FontList* fonts = document.GetFonts();
    const Font* font = fonts ? fonts->GetFontOrDefault(entry ? entry->GetFont() : 0) : nullptr;
    if (!entry && fonts)
        font = fonts->GetFont(0);
    return font && font->Get() ? *font->Get() : LOGFONT{};
}

// The picture held by the cell itself comes first; only without one is the image number looked up
// in the document, and a number of 0 or less counts as no picture.
ImageReference* CellPicture(ChartDoc& document, const ChartCell& cell)
{
    if (!cell.IsImageCell())
        return nullptr;
    if (ImageReference* image = cell.GetPicture().GetImage())
        return image;
    return cell.GetImageNumber() > 0 ? document.GetImage(cell.GetImageNumber()) : nullptr;
}

// The cell as a clipboard record; an image cell without text reads "[Image]".
ClipCell MakeCell(ChartDoc& document, const Column& column, const Row& row, bool withPicture)
{
    ClipCell clip;
    clip.tag = column.GetTag() ? column.GetTag() : "";
    clip.columnVisible = column.IsVisible();
    const ChartCell* cell = row.GetCell(column.GetColumnId());
    const CellEntry* entry = cell ? cell->GetEntry(0) : nullptr;
    clip.font = CellFont(document, entry);
    if (entry && entry->GetText())
        clip.text = entry->GetText();
    if (cell && cell->IsImageCell()) {
        clip.image = true;
        if (!clip.text || clip.text->empty())
            clip.text = ChartCell::kImageEntryText;
        // Pictures are written only on request, because the cells format has no field for them.
        ImageReference* picture = withPicture ? CellPicture(document, *cell) : nullptr;
        if (picture) {
            std::ostringstream out;
            opstream os(out);
            // The number and the block are set together and only after a good write, so a failed
            // write leaves a record without a picture, not one with half of its data.
            if (picture->WriteClipBlock(os) && os.good()) {
                clip.imageNumber = cell->GetImageNumber();
                clip.imageBlock = out.str();
            }
        }
    }
    return clip;
}

// Only the first database is asked; a missing database and a missing code both give no value,
// which stays distinct from an empty code.
std::optional<std::string> FirstDbCode(ChartDoc& document)
{
    const DBInformation* db = document.GetDatabase(0);
    if (!db || !db->GetDBCode())
        return std::nullopt;
    return std::string(db->GetDBCode());
}

} // namespace

// The position in the result is the shown row and the value is the model row: with row 1 of four
// hidden, the result is 0, 2, 3.
std::vector<int> ShownRows(ChartDoc& document)
{
    std::vector<int> shown;
    RowList& rows = document.GetRows();
    for (int r = 0; r < rows.Count(); ++r)
        if (rows.GetRow(r)->IsVisible())
            shown.push_back(r);
    return shown;
}

std::vector<int> ShownColumns(ChartDoc& document)
{
    std::vector<int> shown;
    ColumnList& columns = document.GetColumns();
    for (int c = 0; c < columns.Count(); ++c)
        if (columns.GetColumn(c)->IsVisible())
            shown.push_back(c);
    return shown;
}

CopiedBlock CopyChartBlock(ChartDoc& document, int top, int left, int bottom, int right, int selectionType)
{
    CopiedBlock copied;
    RowList& rows = document.GetRows();
    ColumnList& columns = document.GetColumns();
    // Clamping lets a selection reach past the chart's edges. If nothing is left, as in a chart
    // without rows where bottom becomes -1, the row loop does not run.
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, rows.Count() - 1);
    right = std::min(right, columns.Count() - 1);
    for (CellBlock* block : {&copied.cells, &copied.native}) {
        block->dbCode = FirstDbCode(document);
        block->selectionType = selectionType;
    }
    copied.native.stamp = MakeChartStamp(document);
    copied.cells.columns = right >= left ? right - left + 1 : 0;
    for (int r = top; r <= bottom; ++r) {
        const Row* row = rows.GetRow(r);
        if (!row->IsVisible())
            continue;
        ++copied.cells.rows;
        ++copied.native.rows;
        copied.text.emplace_back();
        int shownColumns = 0;
        for (int c = left; c <= right; ++c) {
            const Column* column = columns.GetColumn(c);
            // This comes before the visibility check because the cells block keeps hidden columns.
            // For columns 2 to 4 with 3 hidden, each row adds three cells here but two to the
            // native block and the text.
            copied.cells.cells.push_back(MakeCell(document, *column, *row, false));
            if (!column->IsVisible())
                continue;
            ++shownColumns;
            ClipCell native = MakeCell(document, *column, *row, true);
            copied.text.back().push_back(native.text.value_or(""));
            copied.native.cells.push_back(std::move(native));
        }
        copied.native.columns = shownColumns;
    }
    // With no shown row in the range, the column counts are cleared too, so both blocks are 0 by
    // 0.
    if (copied.cells.rows == 0)
        copied.cells.columns = copied.native.columns = 0;
    // Tested on the clamped range, so a larger selection that shrinks to one cell also offers its
    // picture.
    if (top == bottom && left == right && rows.GetRow(top) && columns.GetColumn(left)) {
        const ChartCell* cell = rows.GetRow(top)->GetCell(columns.GetColumn(left)->GetColumnId());
        if (cell) {
            if (ImageReference* picture = CellPicture(document, *cell))
                copied.picture = picture->GetDibAtZoom(100);
        }
    }
    return copied;
}

ClipboardData MakeClipboardData(const CopiedBlock& block)
{
    ClipboardData data;
    data.formats[ClipFormat::kCells] = WriteCellsBlock(block.cells);
    data.formats[ClipFormat::kNative] = WriteNativeBlock(block.native);
    // One cell is its text as it stands, without quotes, as a text editor is to paste it; a
    // block is tab-separated text, quoted where a value needs it.
    const bool oneCell = block.text.size() == 1 && block.text.front().size() == 1;
    // The grid holds the chart's Windows-1252 text, while the text rendering must be UTF-8, hence
    // the conversion after the values are joined.
    data.formats[ClipFormat::kText] = Cp1252ToUtf8(oneCell ? block.text.front().front() : WriteClipText(block.text));
    data.formats[ClipFormat::kDif] = WriteDif(block.text);
    data.picture = block.picture;
    return data;
}
