#pragma once
// The chart grid without its window: the descriptors, the shown rows and columns, the scroll
// position, the current cell and the selection, and the layout of the part that fits the
// client area. Model indices count the chart's rows and columns from 0, -1 standing for the
// header; visible indices count only the shown ones. No index of a missing row or column is
// ever used: with nothing shown the current row or column is -1 and nothing is placed.

#include "view/celllayout/cellinfo.h"
#include "view/celllayout/colinfo.h"
#include "view/celllayout/controlinfo.h"
#include "view/celllayout/rowinfo.h"
#include "view/celllayout/textmeasurer.h"
#include "view/grid/cellinfogrid.h"
#include "view/grid/gridselection.h"

#include <string>
#include <vector>

// How a rebuild of the shown rows or columns moves the current cell.
enum class RebuildMode { kToStart = 0, kToEnd = 1, kKeep = 2 };

// A column header that widened itself to fit its title during a layout.
struct ColumnGrowth {
    int column = 0;     // model column
    int subColumn = -1; // -1 for the column itself
    int width = 0;
};

class GridLayout {
public:
    GridLayout(int rows, int columns, const TextMeasurer& measurer);

    // Descriptors by model index, made on first use.
    ThingInfo& GetThingInfo(int row, int column);
    const ThingInfo* Find(int row, int column) const;
    ControlInfo& Corner();
    ColInfo& Column(int column);
    RowInfo& Row(int row);
    // Replaces the cell's descriptor by a text or a picture cell.
    CellInfo& SetCellKind(bool picture, int row, int column);
    // Destroys a cell's descriptor (model indices, not headers): the position reads as a cell
    // never touched, made anew on first use.
    void ClearCell(int row, int column);
    int ModelRowCount() const { return grid_.RowCount() - 1; }
    int ModelColumnCount() const { return grid_.ColumnCount() - 1; }

    // Shape. A rebuild takes the shown flags of the row or column headers; it refuses a count
    // larger than the descriptors hold.
    bool RebuildRows(int count, RebuildMode mode);
    bool RebuildColumns(int count, RebuildMode mode);
    void InsertRow(int row);
    void DeleteRow(int row);
    void InsertColumn(int column);
    void DeleteColumn(int column);
    void SetFrozenColumns(int count);
    int FrozenColumns() const { return frozen_; }

    int VisibleRowCount() const { return static_cast<int>(rowMap_.size()); }
    int VisibleColumnCount() const { return static_cast<int>(columnMap_.size()); }
    // -1 for a visible index out of range (the header).
    int ModelRow(int visibleRow) const;
    int ModelColumn(int visibleColumn) const;

    // Layout.
    void SetClientSize(int width, int height);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void Layout();
    const std::vector<int>& PlacedRows() const { return placedRows_; }
    const std::vector<int>& PlacedColumns() const { return placedColumns_; }
    int LastVisibleRow() const { return lastVisibleRow_; }
    int LastVisibleColumn() const { return lastVisibleColumn_; }
    // The header row's bottom and the header column's right edge after the last layout.
    int HeaderHeight() const { return headerHeight_; }
    int HeaderWidth() const { return headerWidth_; }
    // Widenings found by layouts since the last call.
    std::vector<ColumnGrowth> TakeGrowths();
    // The placed rectangle cut to the client area; empty when the cell is not placed.
    GridRect GetCellRect(int row, int column) const;
    GridHit HitTest(int x, int y) const;

    // Scrolling.
    int TopRow() const { return topRow_; }
    int FirstScrolledColumn() const { return firstScrolled_; }
    void SetTopRow(int row);
    void SetFirstScrolledColumn(int column);
    // Rows above the given one that fit the window together with it (for page up and End).
    int RowsThatFitAbove(int row);
    int ColumnsThatFitLeft(int column);

    // The current cell (visible indices) and moving it.
    int CurrentRow() const { return currentRow_; }
    int CurrentColumn() const { return currentColumn_; }
    void SetCurrentCell(int row, int column);
    // Scrolls the cell into view and makes it current; true when the window scrolled.
    bool GoToCell(int row, int column);
    bool IsOnScreen(int row, int column) const;
    void SetWrappingArrows(bool on) { wrappingArrows_ = on; }
    void KeyLeft(bool ctrl, bool wrap);
    void KeyRight(bool ctrl, bool wrap);
    void KeyUp();
    void KeyDown();
    void KeyHome(bool ctrl);
    void KeyEnd(bool ctrl);
    void KeyPageUp(bool ctrl);
    void KeyPageDown(bool ctrl);

    // Selection.
    void ClearSelection();
    void StartSelection(const GridHit& hit);
    void ExtendSelection(int row, int column);
    const GridSelection& Selection() const { return selection_; }
    SelectionType GetSelectionType() const { return selection_.type; }
    // The selection in model indices, normalised.
    GridSelection GetSelection() const;
    // Whether a visible position (-1 for a header) is painted selected.
    bool IsSelected(int row, int column) const;

private:
    int HeaderColumnWidth();
    int MeasureColumn(int visibleColumn);
    int MeasureRow(int visibleRow);
    void LayoutHeaderRow();
    void LayoutRows();
    std::vector<int> ShownColumns() const;
    void ClampScroll();

    CellInfoGrid grid_;
    const TextMeasurer& measurer_;
    std::vector<int> rowMap_;
    std::vector<int> columnMap_;
    int frozen_ = 0;
    int firstScrolled_ = 0;
    int topRow_ = 0;
    int lastVisibleRow_ = -1;
    int lastVisibleColumn_ = -1;
    int currentRow_ = -1;
    int currentColumn_ = -1;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int headerHeight_ = 0;
    int headerWidth_ = 0;
    bool wrappingArrows_ = false;
    GridSelection selection_;
    int anchorRow_ = -1;
    int anchorColumn_ = -1;
    std::vector<int> placedRows_;
    std::vector<int> placedColumns_;
    std::vector<ColumnGrowth> growths_;
};
