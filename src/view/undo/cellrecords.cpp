// The replays of the cell records: each calls the chart view's operation with the stored
// values and the direction it is replayed in.

#include "view/chartview/chartview.h"
#include "view/undo/uncolwidth.h"
#include "view/undo/unedit.h"
#include "view/undo/unfont.h"
#include "view/undo/unhighlight.h"
#include "view/undo/unjustify.h"

// A record without text passes null, not an empty string, so having no text stays distinct from
// having an empty one. The view's result is returned unchanged.
int unEdit::Undo(ChartView& view, int direction)
{
    return view.SetCellText(row_, column_, text_ ? text_->c_str() : nullptr, direction);
}

int unEditImage::Undo(ChartView& view, int direction)
{
    return view.SetCellImage(row_, column_, image_, direction);
}

// The record's own name goes along with the old font, so SetCellFont is told which font action is
// being replayed.
int unFont::Undo(ChartView& view, int direction)
{
    return view.SetCellFont(row_, column_, font_, GetName(), direction);
}

// Only the class of the result depends on nameId: kFontBold gives an unBold, for example, and an
// id outside the five cases gives a plain unFont, never null. The id itself is not handed to the
// record. oldFont is the font to go back to, not the one being applied.
std::unique_ptr<unFont> MakeFontRecord(int nameId, int modelRow, int modelColumn, int oldFont)
{
    switch (nameId) {
    case UndoNames::kFontRegular:
        return std::make_unique<unNormal>(modelRow, modelColumn, oldFont);
    case UndoNames::kFontBold:
        return std::make_unique<unBold>(modelRow, modelColumn, oldFont);
    case UndoNames::kFontItalic:
        return std::make_unique<unItalic>(modelRow, modelColumn, oldFont);
    case UndoNames::kFontLarger:
        return std::make_unique<unLarge>(modelRow, modelColumn, oldFont);
    case UndoNames::kFontSmaller:
        return std::make_unique<unSmall>(modelRow, modelColumn, oldFont);
    default:
        return std::make_unique<unFont>(modelRow, modelColumn, oldFont);
    }
}

int unJustify::Undo(ChartView& view, int direction)
{
    return view.SetCellJustify(row_, column_, justify_, GetName(), direction);
}

// Works like MakeFontRecord, with a plain unJustify for other ids. A cell changed from left to
// right gets an unRight that holds the old left value.
std::unique_ptr<unJustify> MakeJustifyRecord(int nameId, int modelRow, int modelColumn, int oldJustify)
{
    switch (nameId) {
    case UndoNames::kAlignRight:
        return std::make_unique<unRight>(modelRow, modelColumn, oldJustify);
    case UndoNames::kAlignLeft:
        return std::make_unique<unLeft>(modelRow, modelColumn, oldJustify);
    case UndoNames::kAlignCenter:
        return std::make_unique<unCenter>(modelRow, modelColumn, oldJustify);
    default:
        return std::make_unique<unJustify>(modelRow, modelColumn, oldJustify);
    }
}

// state_ carries the range together with its values, so no separate position is passed. With saved
// values and a columnCount of 3, row offset 2 and column offset 1 read index 7.
int unHighlight::Undo(ChartView& view, int direction)
{
    return view.SetHighlight(state_, direction);
}

int unColWidth::Undo(ChartView& view, int direction)
{
    return view.SetColumnWidth(column_, width_, direction);
}

// The sub-column is addressed through its column, so both indexes are stored.
int unSubColWidth::Undo(ChartView& view, int direction)
{
    return view.SetSubColumnWidth(column_, subColumn_, width_, direction);
}
