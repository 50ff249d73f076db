#include "view/chartview/chartview.h"

#include "chart/cells/cellentry.h"
#include "chart/document/chartdoc.h"
#include "platform/uiservices.h"
#include "records/definitions/dbinformation.h"
#include "records/images/imagereference.h"
#include "records/text/safecompare.h"
#include "view/chartview/replacedcharacters.h"
#include "view/clipboard/blockcopy.h"
#include "view/clipboard/cellsclipformat.h"
#include "view/clipboard/clipboardseam.h"
#include "view/clipboard/difformat.h"
#include "view/clipboard/htmlclip.h"
#include "view/clipboard/nativeclipformat.h"
#include "view/clipboard/outsidetext.h"
#include "view/clipboard/pastetarget.h"

#include <QBuffer>
#include <QByteArray>

#include <sstream>

namespace {

constexpr int kFontChangeName = 5385; // "Font Change"

// The selection in model indices; without one, the current cell.
GridSelection TargetSelection(const ChartView& view)
{
    GridSelection s = view.GetSelection();
    if (s.type == SelectionType::kNone || s.top < 0 || s.left < 0) {
        s.top = s.bottom = view.CurrentModelRow();
        s.left = s.right = view.CurrentModelColumn();
        s.type = SelectionType::kBlock;
    }
    return s;
}

bool IsSingleCell(const GridSelection& s) { return s.top == s.bottom && s.left == s.right; }

void ShowPastingError(PasteTarget::Fit fit)
{
    if (fit == PasteTarget::Fit::kFits || fit == PasteTarget::Fit::kEmptyBlock)
        return;
    MessageBoxRequest box;
    box.caption = kPastingErrorCaption;
    box.text = fit == PasteTarget::Fit::kNoRoomFromCell ? kNoRoomFromCellText : kRangeMismatchText;
    box.buttons = MessageButtons::Ok;
    UserInterface().ShowMessageBox(box);
}

// A picture of the chart read from a clip block; null when the block holds none.
std::unique_ptr<ImageReference> ReadClipPicture(ChartDoc& document, const std::string& block)
{
    if (block.empty())
        return nullptr;
    std::istringstream in(block);
    ipstream is(in);
    auto image = std::make_unique<ImageReference>(&document);
    try {
        if (!image->ReadClipBlock(is))
            return nullptr;
    } catch (const XStreamError&) {
        return nullptr;
    }
    return image;
}

// A picture from the clipboard as a picture of the chart; null when it cannot be made.
std::unique_ptr<ImageReference> PictureFromImage(ChartDoc& document, const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        return nullptr;
    auto image = std::make_unique<ImageReference>(&document);
    if (!image->LoadFromMemory(std::vector<std::uint8_t>(png.begin(), png.end()), "PNG"))
        return nullptr;
    return image;
}

// A pasted cell's text and font; the units recorded.
int PasteTextAndFont(ChartView& view, int row, int column, const ClipCell& cell)
{
    FontList* fonts = view.Document().GetFonts();
    int units = view.SetCellText(row, column, cell.text ? cell.text->c_str() : "", ChartView::kNewAction) ? 1 : 0;
    if (fonts && view.SetCellFont(row, column, fonts->FindOrAdd(&cell.font, true), kFontChangeName, ChartView::kNewAction))
        ++units;
    return units;
}

// The end of a paste or cut: with units recorded the document is modified and they become one
// step.
bool FinishPaste(ChartView& view, int units, const char* name)
{
    if (units <= 0)
        return false;
    view.Document().SetDirty(true);
    view.PushGroup(units, std::string(name), ChartView::kNewAction);
    return true;
}

} // namespace

bool ChartView::CopyCells(ClipboardSeam& clipboard, bool cut)
{
    EndPaletteEdit();
    const GridSelection s = TargetSelection(*this);
    if (s.top < 0 || s.left < 0)
        return false;
    const CopiedBlock block = CopyChartBlock(document_, s.top, s.left, s.bottom, s.right, static_cast<int>(s.type));
    // The cells are emptied only once the clipboard holds them: a copy that failed loses nothing.
    if (!clipboard.Put(MakeClipboardData(block)))
        return false;
    if (!cut)
        return true;
    RowList& rows = document_.GetRows();
    ColumnList& columns = document_.GetColumns();
    int changed = 0;
    BeginUpdate();
    for (int r = s.top; r <= s.bottom && r < rows.Count(); ++r) {
        if (!rows.GetRow(r)->IsVisible())
            continue;
        for (int c = s.left; c <= s.right && c < columns.Count(); ++c) {
            if (columns.GetColumn(c)->IsVisible() && SetCellText(r, c, "", kNewAction))
                ++changed;
        }
    }
    EndUpdate();
    FinishPaste(*this, changed, "Cut");
    return true;
}

bool ChartView::CanPaste(ClipboardSeam& clipboard)
{
    // DIF alone does not enable Paste (a Paste started otherwise still reads it): every program
    // that offers DIF offers text beside it.
    return clipboard.Has(ClipFormat::kNative) || clipboard.Has(ClipFormat::kCells) || clipboard.Has(ClipFormat::kText) ||
           clipboard.Has(ClipFormat::kHtml) || clipboard.HasPicture();
}

bool ChartView::Paste(ClipboardSeam& clipboard)
{
    EndPaletteEdit();
    // The first rendering that reads whole is taken, in this order; one that does not falls
    // through to the next (docs/clipboard.md).
    std::optional<bool> changed;
    if (const auto bytes = clipboard.Get(ClipFormat::kNative)) {
        if (const auto block = ReadNativeBlock(*bytes))
            changed = PasteNativeCells(*block);
    }
    if (!changed) {
        if (const auto bytes = clipboard.Get(ClipFormat::kCells)) {
            if (const auto block = ReadCellsBlock(*bytes))
                changed = PasteCells(*block);
        }
    }
    // Another program's cells: a table standing alone in its HTML (a spreadsheet's range, with
    // its line breaks and every character), else its DIF.
    const std::optional<std::string> html = changed ? std::nullopt : clipboard.Get(ClipFormat::kHtml);
    HtmlClip page;
    if (html) {
        page = ReadHtmlClip(*html);
        if (page.isTable && !page.cells.empty())
            changed = PasteValues(ValuesFromUtf8(page.cells));
    }
    if (!changed) {
        if (const auto bytes = clipboard.Get(ClipFormat::kDif)) {
            if (auto values = ReadDif(*bytes))
                changed = PasteValues(ValuesAsTheyAre(std::move(*values)));
        }
    }
    if (!changed) {
        if (const auto bytes = clipboard.Get(ClipFormat::kOfficeDif)) {
            if (const auto values = ReadDif(*bytes))
                changed = PasteValues(ValuesFromCp850(*values));
        }
    }
    // Text: tab-separated text is a block of cells; prose (text without a tab, or any text
    // beside HTML that is no table) goes whole into the first cell.
    // Text of nothing but white space (a browser's copied picture comes with such) is no text.
    if (!changed) {
        const std::optional<std::string> text = clipboard.Get(ClipFormat::kText);
        if (text && text->find_first_not_of(" \t\r\n") != std::string::npos) {
            if (!html && text->find('\t') != std::string::npos)
                changed = PasteValues(ValuesFromUtf8(ReadClipText(*text)));
            else
                changed = PasteText(*text);
        } else if (html && page.text.find_first_not_of(" \n") != std::string::npos) {
            changed = PasteText(page.text);
        }
    }
    if (!changed) {
        if (const auto picture = clipboard.GetPicture())
            changed = PasteImage(*picture);
    }
    document_.WriteFonts();
    return changed.value_or(false);
}

bool ChartView::PasteNativeCells(const CellBlock& block)
{
    const GridSelection s = TargetSelection(*this);
    const PasteTarget target = FindPasteTarget(ShownRows(document_), ShownColumns(document_), s.top, s.left, s.bottom,
                                               s.right, block.rows, block.columns);
    if (!target.Fits()) {
        ShowPastingError(target.fit);
        return false;
    }
    const bool sameChart = block.stamp.Matches(MakeChartStamp(document_));
    int units = 0;
    BeginUpdate();
    for (int i = 0; i < block.rows; ++i) {
        for (int j = 0; j < block.columns; ++j) {
            const ClipCell& cell = block.At(i, j);
            // A picture of this chart is shared by its number; any other is added once, at the
            // first place, and shared by the further places.
            int imageNumber = sameChart && cell.imageNumber > 0 && document_.GetImages().GetImage(cell.imageNumber)
                                  ? cell.imageNumber
                                  : 0;
            std::unique_ptr<ImageReference> picture =
                cell.image && imageNumber == 0 ? ReadClipPicture(document_, cell.imageBlock) : nullptr;
            target.ForEachPlace(i, j, [&](int row, int column) {
                units += PasteTextAndFont(*this, row, column, cell);
                if (!cell.image)
                    return;
                if (picture) {
                    imageNumber = AddImageToCell(row, column, std::move(picture));
                    if (imageNumber > 0)
                        ++units;
                } else if (imageNumber > 0 && SetCellImage(row, column, imageNumber, kNewAction)) {
                    ++units;
                }
            });
        }
    }
    EndUpdate();
    return FinishPaste(*this, units, "Paste");
}

bool ChartView::PasteCells(const CellBlock& block)
{
    const GridSelection s = TargetSelection(*this);
    RowList& rows = document_.GetRows();
    ColumnList& columns = document_.GetColumns();
    const bool single = IsSingleCell(s);
    const int bottomEnd = single ? rows.Count() : s.bottom + 1;
    const int rightEnd = single ? columns.Count() : s.right + 1;
    const DBInformation* db = document_.GetDatabase(0);
    const bool sameDatabase = SafeStrcmp(block.dbCode ? block.dbCode->c_str() : nullptr, db ? db->GetDBCode() : nullptr) == 0;
    const bool sourceRows = block.selectionType == 1 || block.selectionType == 4;
    const bool byTag = sameDatabase && (s.type == SelectionType::kRows || s.type == SelectionType::kAll ||
                                        (s.type == SelectionType::kBlock && sourceRows));
    int units = 0;
    BeginUpdate();
    int row = s.top - 1;
    for (int i = 0; i < block.rows; ++i) {
        do
            ++row;
        while (row < rows.Count() && !rows.GetRow(row)->IsVisible());
        if (row >= rows.Count())
            break;
        int column = s.left - 1;
        for (int j = 0; j < block.columns; ++j) {
            const ClipCell& cell = block.At(i, j);
            int target = -1;
            if (byTag) {
                target = columns.IndexOfTag(cell.tag.c_str());
                if (target < s.left || target >= rightEnd || row >= bottomEnd)
                    continue;
            } else {
                // Hidden source columns were not shown where they were copied: they take no
                // target column, so the block lands as it was seen.
                if (!cell.columnVisible)
                    continue;
                do
                    ++column;
                while (column < columns.Count() && !columns.GetColumn(column)->IsVisible());
                if (column >= rightEnd || row >= bottomEnd)
                    continue;
                target = column;
            }
            units += PasteTextAndFont(*this, row, target, cell);
        }
    }
    EndUpdate();
    return FinishPaste(*this, units, "Paste");
}

bool ChartView::PasteValues(const OutsideValues& block)
{
    const TextGrid& values = block.values;
    const GridSelection s = TargetSelection(*this);
    const int blockColumns = GridColumns(values);
    const PasteTarget target = FindPasteTarget(ShownRows(document_), ShownColumns(document_), s.top, s.left, s.bottom,
                                               s.right, static_cast<int>(values.size()), blockColumns);
    if (!target.Fits()) {
        ShowPastingError(target.fit);
        return false;
    }
    int units = 0;
    ReplacedCharacters lost;
    BeginUpdate();
    for (int i = 0; i < target.blockRows; ++i) {
        const auto row = static_cast<std::size_t>(i);
        for (int j = 0; j < blockColumns; ++j) {
            const auto column = static_cast<std::size_t>(j);
            const char* text = column < values[row].size() ? values[row][column].c_str() : "";
            target.ForEachPlace(i, j, [&](int r, int c) {
                if (SetCellText(r, c, text, kNewAction))
                    ++units;
                lost.Add(r, c, block.Replaced(row, column));
            });
        }
    }
    EndUpdate();
    const bool changed = FinishPaste(*this, units, "Paste");
    TellReplacedCharacters(lost, true);
    return changed;
}

bool ChartView::PasteText(const std::string& utf8)
{
    // The whole text into the selection's first cell, its line ends as cells keep them; the
    // line end that closes the last line (text editors and spreadsheets end with one) makes no
    // empty line of its own.
    std::string text = CellLineEnds(utf8);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    std::size_t replaced = 0;
    const std::string value = ChartTextFromUtf8(text, replaced);
    const GridSelection s = TargetSelection(*this);
    const bool changed = SetCellText(s.top, s.left, value.c_str(), kNewAction);
    if (changed)
        document_.SetDirty(true);
    ReplacedCharacters lost;
    lost.Add(s.top, s.left, replaced);
    TellReplacedCharacters(lost, true);
    return changed;
}

bool ChartView::PasteImage(const QImage& picture)
{
    const GridSelection s = TargetSelection(*this);
    int units = 0;
    BeginUpdate();
    if (SetCellText(s.top, s.left, ChartCell::kImageEntryText, kNewAction))
        ++units;
    if (SetCellFont(s.top, s.left, 0, kFontChangeName, kNewAction))
        ++units;
    int number = 0;
    if (auto image = PictureFromImage(document_, picture)) {
        number = AddImageToCell(s.top, s.left, std::move(image));
        if (number > 0)
            ++units;
    }
    const bool single = IsSingleCell(s);
    if (!single && number > 0) {
        RowList& rows = document_.GetRows();
        ColumnList& columns = document_.GetColumns();
        for (int r = s.top; r <= s.bottom && r < rows.Count(); ++r) {
            if (!rows.GetRow(r)->IsVisible())
                continue;
            for (int c = s.left; c <= s.right && c < columns.Count(); ++c) {
                if (!columns.GetColumn(c)->IsVisible())
                    continue;
                units += SetCellText(r, c, ChartCell::kImageEntryText, kNewAction) ? 1 : 0;
                units += SetCellFont(r, c, 0, kFontChangeName, kNewAction) ? 1 : 0;
                units += SetCellImage(r, c, number, kNewAction) ? 1 : 0;
            }
        }
    }
    EndUpdate();
    return FinishPaste(*this, units, single ? "Paste Single Image" : "Paste Image");
}

int ChartView::AddImageToCell(int modelRow, int modelColumn, std::unique_ptr<ImageReference> image)
{
    if (!image)
        return 0;
    ImageReference* added = document_.GetImages().Add(std::move(image));
    document_.WriteImages();
    const int number = added->Number();
    if (!SetCellImage(modelRow, modelColumn, number, kNewAction))
        return 0;
    document_.SetDirty(true);
    return number;
}
