#pragma once
// The records of widths: unColWidth gives a column its old width back, unSubColWidth a
// sub-column of a column.

#include "view/undo/undoinfo.h"

class unColWidth : public UndoInfo {
public:
    unColWidth(int modelColumn, int oldWidth) : UndoInfo(UndoNames::kColumnWidth), column_(modelColumn), width_(oldWidth) {}
    int Undo(ChartView& view, int direction) override;

private:
    int column_;
    int width_;
};

class unSubColWidth : public UndoInfo {
public:
    unSubColWidth(int modelColumn, int subColumn, int oldWidth)
        : UndoInfo(UndoNames::kSubColumnWidth), column_(modelColumn), subColumn_(subColumn), width_(oldWidth)
    {
    }
    int Undo(ChartView& view, int direction) override;

private:
    int column_;
    int subColumn_;
    int width_;
};
