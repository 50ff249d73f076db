#pragma once
// The records of cell content: unEdit gives a text cell its old text back, unEditImage an
// image cell its old image number.

#include "view/undo/undoinfo.h"

#include <optional>
#include <string>

class unEdit : public UndoInfo {
public:
    unEdit(int modelRow, int modelColumn, std::optional<std::string> oldText)
        : UndoInfo(UndoNames::kEdit), row_(modelRow), column_(modelColumn), text_(std::move(oldText))
    {
    }
    int Undo(ChartView& view, int direction) override;

private:
    int row_;
    int column_;
    std::optional<std::string> text_;
};

class unEditImage : public UndoInfo {
public:
    unEditImage(int modelRow, int modelColumn, int oldImageNumber)
        : UndoInfo(UndoNames::kEditImage), row_(modelRow), column_(modelColumn), image_(oldImageNumber)
    {
    }
    int Undo(ChartView& view, int direction) override;

private:
    int row_;
    int column_;
    int image_;
};
