#pragma once
// The records of a cell's alignment: unJustify gives entry 0 of a cell its old justification
// back and passes its action name on, like the font records.

#include "view/undo/undoinfo.h"

#include <memory>

class unJustify : public UndoInfo {
public:
    unJustify(int modelRow, int modelColumn, int oldJustify, int nameId = UndoNames::kJustify)
        : UndoInfo(nameId), row_(modelRow), column_(modelColumn), justify_(oldJustify)
    {
    }
    int Undo(ChartView& view, int direction) override;

private:
    int row_;
    int column_;
    int justify_;
};

class unRight : public unJustify {
public:
    unRight(int row, int column, int old) : unJustify(row, column, old, UndoNames::kAlignRight) {}
};
class unLeft : public unJustify {
public:
    unLeft(int row, int column, int old) : unJustify(row, column, old, UndoNames::kAlignLeft) {}
};
class unCenter : public unJustify {
public:
    unCenter(int row, int column, int old) : unJustify(row, column, old, UndoNames::kAlignCenter) {}
};

// The record class that belongs to the name id; unJustify ("Justify") for any other id.
std::unique_ptr<unJustify> MakeJustifyRecord(int nameId, int modelRow, int modelColumn, int oldJustify);
