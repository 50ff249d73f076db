#pragma once
// The records of a cell's font: unFont gives entry 0 of a cell its old font index back and
// passes its own action name to the operation again, so that the record made by the replay
// carries the same name. The subclasses only fix the name of the font command that made them.

#include "view/undo/undoinfo.h"

#include <memory>

class unFont : public UndoInfo {
public:
    unFont(int modelRow, int modelColumn, int oldFont, int nameId = UndoNames::kFontChange)
        : UndoInfo(nameId), row_(modelRow), column_(modelColumn), font_(oldFont)
    {
    }
    int Undo(ChartView& view, int direction) override;

private:
    int row_;
    int column_;
    int font_;
};

class unNormal : public unFont {
public:
    unNormal(int row, int column, int oldFont) : unFont(row, column, oldFont, UndoNames::kFontRegular) {}
};
class unBold : public unFont {
public:
    unBold(int row, int column, int oldFont) : unFont(row, column, oldFont, UndoNames::kFontBold) {}
};
class unItalic : public unFont {
public:
    unItalic(int row, int column, int oldFont) : unFont(row, column, oldFont, UndoNames::kFontItalic) {}
};
class unLarge : public unFont {
public:
    unLarge(int row, int column, int oldFont) : unFont(row, column, oldFont, UndoNames::kFontLarger) {}
};
class unSmall : public unFont {
public:
    unSmall(int row, int column, int oldFont) : unFont(row, column, oldFont, UndoNames::kFontSmaller) {}
};

// The record class that belongs to the name id; unFont ("Font Change") for any other id.
std::unique_ptr<unFont> MakeFontRecord(int nameId, int modelRow, int modelColumn, int oldFont);
