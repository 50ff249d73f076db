/*
 * Keeps the chart's descriptors with the headers in slot 0, maps shown indices to model indices
 * and places what fits the client area. The rebuilds fill the two maps; Layout then clamps the
 * scroll position, measures and places the column headers, and places the rows under them. Hit
 * tests and cell rectangles read the result of that last layout, so a layout has to follow a
 * change of shape, size or scroll position before they are asked. GoToCell lays out by itself,
 * while Home, End and the page keys leave their new scroll position to the caller's next Layout.
 */
#include "view/grid/gridlayout.h"

#include "view/celllayout/imagecellinfo.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// One extra row and column hold the headers, so a chart of 10 by 5 gets 11 by 6 slots. Both maps
// start empty: nothing is shown until the two rebuilds have run. The measurer is kept by reference
// and must outlive this object.
GridLayout::GridLayout(int rows, int columns, const TextMeasurer& measurer)
    : grid_(std::max(rows, 0) + 1, std::max(columns, 0) + 1), measurer_(measurer)
{
}

ThingInfo& GridLayout::GetThingInfo(int row, int column)
{
    // Adding 1 turns the header index -1 into slot 0; an index below -1 or past the end finds no
    // slot and throws.
    std::unique_ptr<ThingInfo>* slot = grid_.Element(row + 1, column + 1);
    if (!slot)
        throw std::out_of_range("grid position outside the chart");
    if (!*slot) {
        // The position alone picks the type. The casts in Corner, Column and Row depend on this,
        // and it holds because SetCellKind and ClearCell never reach a header slot.
        if (row < 0 && column < 0)
            *slot = std::make_unique<ControlInfo>();
        else if (row < 0)
            *slot = std::make_unique<ColInfo>();
        else if (column < 0)
            *slot = std::make_unique<RowInfo>();
        else
            *slot = std::make_unique<CellInfo>();
    }
    return **slot;
}

const ThingInfo* GridLayout::Find(int row, int column) const
{
    return grid_.Find(row + 1, column + 1);
}

ControlInfo& GridLayout::Corner()
{
    return static_cast<ControlInfo&>(GetThingInfo(-1, -1));
}

ColInfo& GridLayout::Column(int column)
{
    // A negative index counts as column 0, since the slot at -1 holds the corner, for which this
    // cast would be wrong.
    return static_cast<ColInfo&>(GetThingInfo(-1, std::max(column, 0)));
}

RowInfo& GridLayout::Row(int row)
{
    return static_cast<RowInfo&>(GetThingInfo(std::max(row, 0), -1));
}

CellInfo& GridLayout::SetCellKind(bool picture, int row, int column)
{
    std::unique_ptr<ThingInfo>* slot = grid_.Element(std::max(row, 0) + 1, std::max(column, 0) + 1);
    if (!slot)
        throw std::out_of_range("grid position outside the chart");
    std::unique_ptr<CellInfo> cell = picture ? std::make_unique<ImageCellInfo>() : std::make_unique<CellInfo>();
    // Taken before the move, which leaves cell empty; the object itself stays at its address. The
    // assignment destroys the old descriptor, so references to it end here.
    CellInfo& result = *cell;
    *slot = std::move(cell);
    return result;
}

void GridLayout::ClearCell(int row, int column)
{
    if (row < 0 || column < 0)
        return;
    if (std::unique_ptr<ThingInfo>* slot = grid_.Element(row + 1, column + 1))
        slot->reset();
}

int GridLayout::ModelRow(int visibleRow) const
{
    if (visibleRow < 0 || visibleRow >= VisibleRowCount())
        return -1;
    return rowMap_[static_cast<std::size_t>(visibleRow)];
}

int GridLayout::ModelColumn(int visibleColumn) const
{
    if (visibleColumn < 0 || visibleColumn >= VisibleColumnCount())
        return -1;
    return columnMap_[static_cast<std::size_t>(visibleColumn)];
}

// Walks the first count model rows and collects the shown ones, then moves the current row and the
// scroll position by mode. A refused count changes nothing.
bool GridLayout::RebuildRows(int count, RebuildMode mode)
{
    if (count < 0 || count > ModelRowCount())
        return false;
    rowMap_.clear();
    for (int row = 0; row < count; ++row) {
        // The test of count above makes sure that Element finds a slot here. A row whose header
        // has no descriptor is left out like a hidden one.
        auto* header = static_cast<RowInfo*>(grid_.Element(row + 1, 0)->get());
        if (header && header->IsShown()) {
            rowMap_.push_back(row);
            // Read after the push, so the numbers run from 1 without gaps: with model rows 0, 2
            // and 5 shown, row 2 gets number 2.
            header->SetNumber(VisibleRowCount());
        }
    }
    Corner().SetNumber(rowMap_.empty() ? 0 : rowMap_.back());
    const int last = VisibleRowCount() - 1;
    if (mode == RebuildMode::kToStart) {
        topRow_ = 0;
        currentRow_ = last < 0 ? -1 : 0;
        currentColumn_ = VisibleColumnCount() > 0 ? 0 : -1;
    } else if (mode == RebuildMode::kToEnd) {
        currentRow_ = last;
        currentColumn_ = VisibleColumnCount() > 0 ? 0 : -1;
        // Scrolls so that the last row is the lowest one that still fits whole.
        topRow_ = last < 0 ? 0 : last - RowsThatFitAbove(last);
    } else {
        // A current row of 7 becomes 4 when last is 4, and -1 when no row is shown, as last is -1
        // then.
        currentRow_ = std::min(currentRow_ < 0 ? 0 : currentRow_, last);
    }
    ClampScroll();
    // The selection is held in visible indices, which may name other rows after the rebuild.
    ClearSelection();
    return true;
}

bool GridLayout::RebuildColumns(int count, RebuildMode mode)
{
    if (count < 0 || count > ModelColumnCount())
        return false;
    columnMap_.clear();
    for (int column = 0; column < count; ++column) {
        const ThingInfo* header = grid_.Find(0, column + 1);
        if (header && header->IsShown())
            columnMap_.push_back(column);
    }
    // Fits the frozen count to the new number of shown columns. It also sends the sideways scroll
    // back to the first column that is not frozen, in kKeep mode too.
    SetFrozenColumns(frozen_);
    const int last = VisibleColumnCount() - 1;
    if (mode == RebuildMode::kToStart) {
        firstScrolled_ = frozen_;
        currentColumn_ = last < 0 ? -1 : 0;
    } else if (mode == RebuildMode::kToEnd) {
        currentColumn_ = last;
        if (last >= frozen_)
            firstScrolled_ = last - ColumnsThatFitLeft(last);
    } else {
        currentColumn_ = std::min(currentColumn_ < 0 ? 0 : currentColumn_, last);
    }
    // Takes the row from the scroll position, so the current cell ends up in the top row even if
    // RebuildRows had put it elsewhere.
    if (mode != RebuildMode::kKeep)
        currentRow_ = VisibleRowCount() > 0 ? topRow_ : -1;
    ClampScroll();
    ClearSelection();
    return true;
}

// Inserting or deleting keeps the shown rows and columns in step with the descriptors at once,
// so that no visible index ever names a model row or column that is no longer there.
void GridLayout::InsertRow(int row)
{
    grid_.InsertRow(row + 1);
    // The same choice as the grid made, but with the row already added. Inserting at 3 into a
    // chart of 3 rows gives 4 >= 5 - 1, an append; inserting at 2 gives 3 >= 4, which is false.
    const bool atEnd = row + 1 <= 0 || row + 1 >= grid_.RowCount() - 1;
    // Called for its side effect: it makes the header descriptor, without which the rebuild would
    // leave out the new row.
    Row(atEnd ? ModelRowCount() - 1 : row);
    RebuildRows(ModelRowCount(), RebuildMode::kKeep);
}

void GridLayout::DeleteRow(int row)
{
    // Has to run before the rebuild, while the map still names the row to be deleted. The current
    // cell then moves to the row above it.
    if (ModelRow(currentRow_) == row && currentRow_ > 0)
        --currentRow_;
    if (grid_.DeleteRow(row + 1))
        RebuildRows(ModelRowCount(), RebuildMode::kKeep);
}

void GridLayout::InsertColumn(int column)
{
    grid_.InsertColumn(column + 1);
    const bool atEnd = column + 1 <= 0 || column + 1 >= grid_.ColumnCount() - 1;
    // Makes the column header, as InsertRow does for its row.
    Column(atEnd ? ModelColumnCount() - 1 : column);
    RebuildColumns(ModelColumnCount(), RebuildMode::kKeep);
}

void GridLayout::DeleteColumn(int column)
{
    if (ModelColumn(currentColumn_) == column && currentColumn_ > 0)
        --currentColumn_;
    if (grid_.DeleteColumn(column + 1))
        RebuildColumns(ModelColumnCount(), RebuildMode::kKeep);
}

// With no shown column the frozen count is 0, never -1.
void GridLayout::SetFrozenColumns(int count)
{
    // At least one shown column stays free to scroll: asking for 5 with 3 shown gives 2.
    frozen_ = std::clamp(count, 0, std::max(0, VisibleColumnCount() - 1));
    firstScrolled_ = frozen_;
}

void GridLayout::ClampScroll()
{
    // The inner max keeps the upper bound from dropping below the lower one when nothing is shown,
    // which std::clamp does not permit.
    topRow_ = std::clamp(topRow_, 0, std::max(0, VisibleRowCount() - 1));
    firstScrolled_ = std::clamp(firstScrolled_, frozen_, std::max(frozen_, VisibleColumnCount() - 1));
}

void GridLayout::SetTopRow(int row)
{
    topRow_ = row;
    ClampScroll();
}

void GridLayout::SetFirstScrolledColumn(int column)
{
    firstScrolled_ = column;
    ClampScroll();
}

void GridLayout::SetClientSize(int width, int height)
{
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
}

std::vector<ColumnGrowth> GridLayout::TakeGrowths()
{
    // Hands the list over and leaves an empty one, so each entry is reported once.
    return std::exchange(growths_, {});
}

// The frozen columns, then the scrolled ones from the first scrolled column on.
std::vector<int> GridLayout::ShownColumns() const
{
    std::vector<int> shown;
    for (int v = 0; v < std::min(frozen_, VisibleColumnCount()); ++v)
        shown.push_back(v);
    for (int v = firstScrolled_; v < VisibleColumnCount(); ++v)
        shown.push_back(v);
    return shown;
}

int GridLayout::HeaderColumnWidth()
{
    ControlInfo& corner = Corner();
    corner.Measure({measurer_, nullptr});
    return corner.GetMeasured().width;
}

int GridLayout::MeasureColumn(int visibleColumn)
{
    const int model = ModelColumn(visibleColumn);
    ColInfo& column = Column(model);
    column.Measure({measurer_, nullptr});
    // A column is measured many times between two calls of TakeGrowths, so an equal entry is not
    // added again. The same column with another width counts as new.
    if (const auto& grown = column.GrownWidth()) {
        const ColumnGrowth growth{model, grown->subColumn, grown->width};
        const bool known = std::any_of(growths_.begin(), growths_.end(), [&](const ColumnGrowth& g) {
            return g.column == growth.column && g.subColumn == growth.subColumn && g.width == growth.width;
        });
        if (!known)
            growths_.push_back(growth);
    }
    return column.GetMeasured().width;
}

// The row's height: its header and its cells in every shown column, whether scrolled into the
// window or not, so that a row keeps its height while the grid scrolls sideways. The column
// headers are those of the last header-row layout, which measured every shown column.
int GridLayout::MeasureRow(int visibleRow)
{
    const int model = ModelRow(visibleRow);
    RowInfo& header = Row(model);
    header.Measure({measurer_, nullptr});
    int height = header.GetMeasured().height;
    for (int v = 0; v < VisibleColumnCount(); ++v) {
        const int column = ModelColumn(v);
        // Makes the descriptor where the slot is empty, so measuring a row fills its slots in all
        // shown columns.
        ThingInfo& cell = GetThingInfo(model, column);
        cell.Measure({measurer_, &Column(column)});
        height = std::max(height, cell.GetMeasured().height);
    }
    header.SetSize(height);
    return height;
}

void GridLayout::LayoutHeaderRow()
{
    placedColumns_.clear();
    headerWidth_ = HeaderColumnWidth();
    // Every shown column is measured, so that the header row's height and the widths do not
    // depend on how far the grid has scrolled sideways.
    int height = 23;
    for (int v = 0; v < VisibleColumnCount(); ++v) {
        MeasureColumn(v);
        height = std::max(height, Column(ModelColumn(v)).GetMeasured().height);
    }
    // Neighbours overlap by one pixel to share a border line. With a header width of 30 and
    // columns of 80 and 60, the rectangles run from 29 to 109 and from 108 to 168.
    int x = headerWidth_ - 1;
    for (int v : ShownColumns()) {
        const int width = Column(ModelColumn(v)).GetMeasured().width;
        placedColumns_.push_back(v);
        x += width - 1;
        // Tested after the column was added, so the last placed column may be cut by the window's
        // edge. At a client width of 150 the second column of that example is still placed.
        if (x + 1 > clientWidth_)
            break;
    }
    headerHeight_ = height;
    Corner().SetRect({0, 0, headerWidth_, height});
    x = headerWidth_ - 1;
    for (int v : placedColumns_) {
        ColInfo& column = Column(ModelColumn(v));
        const int width = column.GetMeasured().width;
        column.SetRect({x, 0, x + width, height});
        int subX = x;
        // Sub-columns hang from the bottom of the header row, even when another column makes the
        // row taller. With a row height of 60, a column height of 60 and a title height of 20 they
        // start at 60 - 33 = 27.
        const int subTop = height - (column.HasSubColumns() ? column.GetMeasured().height - column.TitleHeight() - 8 + 1 : 0);
        for (int i = 0; i < column.SubColumnCount(); ++i) {
            SubColInfo& sub = column.GetSubThing(i);
            sub.SetRect({subX, subTop, subX + sub.GetMeasured().width, height});
            subX += sub.GetMeasured().width - 1;
        }
        x += width - 1;
    }
    lastVisibleColumn_ = placedColumns_.empty() ? -1 : placedColumns_.back();
}

void GridLayout::LayoutRows()
{
    placedRows_.clear();
    // Rows share border lines as the columns do, the first one with the header row. A row is
    // placed as long as its top lies inside the client area, so the last one may be cut.
    int y = headerHeight_ - 1;
    for (int r = topRow_; r < VisibleRowCount() && y + 1 <= clientHeight_; ++r) {
        const int height = MeasureRow(r);
        const int model = ModelRow(r);
        Row(model).SetRect({0, y, headerWidth_, y + height});
        for (int v : placedColumns_) {
            // The cells take their left and right edges from the column header, which is why
            // LayoutHeaderRow has to run first.
            const GridRect& header = Column(ModelColumn(v)).GetRect();
            GetThingInfo(model, ModelColumn(v)).SetRect({header.left, y, header.right, y + height});
        }
        placedRows_.push_back(r);
        y += height - 1;
    }
    lastVisibleRow_ = placedRows_.empty() ? -1 : placedRows_.back();
}

void GridLayout::Layout()
{
    ClampScroll();
    LayoutHeaderRow();
    LayoutRows();
}

// Takes model indices, unlike HitTest, which answers in visible ones.
GridRect GridLayout::GetCellRect(int row, int column) const
{
    const ThingInfo* thing = Find(row, column);
    if (!thing)
        return {};
    // A descriptor keeps its rectangle from an earlier layout after it has scrolled away, so the
    // rectangle counts only if the row and the column are among the placed ones.
    const bool placedRow = row < 0 || std::any_of(placedRows_.begin(), placedRows_.end(), [&](int v) { return ModelRow(v) == row; });
    const bool placedColumn = column < 0 || std::any_of(placedColumns_.begin(), placedColumns_.end(), [&](int v) { return ModelColumn(v) == column; });
    if (!placedRow || !placedColumn)
        return {};
    GridRect rect = thing->GetRect();
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, clientWidth_ + 1);
    rect.bottom = std::min(rect.bottom, clientHeight_ + 1);
    return rect;
}

// Neighbours share their border line: a point on it belongs to the left or upper one.
GridHit GridLayout::HitTest(int x, int y) const
{
    GridHit hit;
    // Also keeps out points on the part of a cut row or column that lies beyond the window.
    if (x < 0 || y < 0 || x >= clientWidth_ || y >= clientHeight_)
        return hit;
    const bool inHeaderColumn = x < headerWidth_ - 1;
    const bool inHeaderRow = y < headerHeight_ - 1;
    // -2 stands for no match, because -1 already means a header.
    int column = -2;
    for (int v : placedColumns_) {
        const GridRect& rect = grid_.Find(0, ModelColumn(v) + 1)->GetRect();
        if (x >= rect.left && x < rect.right - 1) {
            column = v;
            break;
        }
    }
    int row = -2;
    for (int v : placedRows_) {
        const GridRect& rect = grid_.Find(ModelRow(v) + 1, 0)->GetRect();
        if (y >= rect.top && y < rect.bottom - 1) {
            row = v;
            break;
        }
    }
    if (inHeaderColumn && inHeaderRow)
        return {HitKind::kCorner, -1, -1};
    if (column >= 0 && inHeaderRow)
        return {HitKind::kColumnHeader, -1, column};
    if (row >= 0 && inHeaderColumn)
        return {HitKind::kRowHeader, row, -1};
    if (row >= 0 && column >= 0)
        return {HitKind::kCell, row, column};
    return hit;
}

// Adds up row heights upwards from the given row until the window is full. With a header height of
// 23, rows of 20 and a client height of 100, row 10 ends at 42 and rows 9, 8 and 7 bring that to
// 61, 80 and 99. Row 6 would reach 118, so the answer is 3.
int GridLayout::RowsThatFitAbove(int row)
{
    if (row <= 0 || row >= VisibleRowCount())
        return 0;
    // Without placed columns the header height and the column widths may not have been measured
    // yet, and the row heights depend on them.
    if (placedColumns_.empty())
        LayoutHeaderRow();
    int bottom = headerHeight_ + MeasureRow(row) - 1;
    int fit = 0;
    for (int r = row - 1; r >= 0; --r) {
        bottom += MeasureRow(r) - 1;
        if (bottom > clientHeight_)
            break;
        ++fit;
    }
    return fit;
}

int GridLayout::ColumnsThatFitLeft(int column)
{
    // A frozen column, or the first one after them, has no scrolled column to its left.
    if (column <= frozen_ || column >= VisibleColumnCount())
        return 0;
    int right = HeaderColumnWidth();
    // The frozen columns take up width at any scroll position, so they are counted before the
    // scrolled ones.
    for (int v = 0; v < frozen_; ++v)
        right += MeasureColumn(v) - 1;
    right += MeasureColumn(column) - 1;
    int fit = 0;
    for (int c = column - 1; c >= frozen_; --c) {
        right += MeasureColumn(c) - 1;
        if (right > clientWidth_)
            break;
        ++fit;
    }
    return fit;
}

// Only sets the current cell and does not scroll. A negative row means the top row, a negative
// column the first one, and too large an index is cut to the last.
void GridLayout::SetCurrentCell(int row, int column)
{
    ClearSelection();
    const int rows = VisibleRowCount();
    const int columns = VisibleColumnCount();
    currentRow_ = rows == 0 ? -1 : (row < 0 ? std::min(topRow_, rows - 1) : std::min(row, rows - 1));
    currentColumn_ = columns == 0 ? -1 : (column < 0 ? 0 : std::min(column, columns - 1));
    // With type kNone the rectangle still covers the current cell, so GetSelection returns that
    // cell when nothing is selected.
    selection_ = {std::max(currentColumn_, 0), std::max(currentRow_, 0), std::max(currentColumn_, 0), std::max(currentRow_, 0),
                  SelectionType::kNone};
}

bool GridLayout::IsOnScreen(int row, int column) const
{
    if (row < 0 || column < 0 || placedRows_.empty() || placedColumns_.empty())
        return false;
    // Uses the last layout, and a cut last row or column counts as on screen.
    const bool rowShown = row >= topRow_ && row <= lastVisibleRow_;
    const bool columnShown = column < frozen_ || (column >= firstScrolled_ && column <= lastVisibleColumn_);
    return rowShown && columnShown;
}

bool GridLayout::GoToCell(int row, int column)
{
    // A negative index keeps the current row or column.
    if (row < 0)
        row = currentRow_;
    if (column < 0)
        column = currentColumn_;
    row = std::min(row, VisibleRowCount() - 1);
    column = std::min(column, VisibleColumnCount() - 1);
    // Brings lastVisibleRow_ and lastVisibleColumn_ up to date with the scroll position before
    // they are compared.
    Layout();
    const int oldTop = topRow_;
    const int oldFirst = firstScrolled_;
    if (row >= 0) {
        if (row < topRow_) {
            topRow_ = row;
        } else if (row >= lastVisibleRow_) {
            const ThingInfo* header = Find(ModelRow(row), -1);
            // The header's rectangle is looked at only for the last placed row, since that of a
            // row not placed may be old.
            const bool cut = row != lastVisibleRow_ || !header || header->GetRect().bottom > clientHeight_;
            // A cut row or the one right below it scrolls just far enough to stand whole at the
            // bottom; a row further away becomes the top row. With rows 4 to 9 placed, row 10 goes
            // to the bottom and row 20 to the top.
            if (cut)
                topRow_ = row > lastVisibleRow_ + 1 ? row : row - RowsThatFitAbove(row);
        }
    }
    if (column >= frozen_ && column >= 0) {
        if (column < firstScrolled_) {
            firstScrolled_ = column;
        } else if (column >= lastVisibleColumn_) {
            const ThingInfo* header = Find(-1, ModelColumn(column));
            const bool cut = column != lastVisibleColumn_ || !header || header->GetRect().right > clientWidth_;
            if (cut)
                firstScrolled_ = column > lastVisibleColumn_ + 1 ? column : column - ColumnsThatFitLeft(column);
        }
    }
    ClampScroll();
    const bool scrolled = oldTop != topRow_ || oldFirst != firstScrolled_;
    if (scrolled)
        Layout();
    SetCurrentCell(row, column);
    return scrolled;
}

void GridLayout::KeyLeft(bool ctrl, bool wrap)
{
    if (currentRow_ < 0 || currentColumn_ < 0)
        return;
    if (ctrl) {
        // Goes back by as many columns as fit beside the first scrolled one, which therefore stays
        // in view. The max makes it move even when none fits, and the clamp stops it at the frozen
        // columns.
        SetFirstScrolledColumn(firstScrolled_ - std::max(1, ColumnsThatFitLeft(firstScrolled_)));
        SetCurrentCell(currentRow_, firstScrolled_);
        return;
    }
    if (currentColumn_ == 0) {
        if ((wrap || wrappingArrows_) && currentRow_ > 0) {
            // Scrolls the row above into view first; KeyEnd then moves along that row to its last
            // column.
            GoToCell(currentRow_ - 1, currentColumn_);
            KeyEnd(false);
        }
        return;
    }
    GoToCell(currentRow_, currentColumn_ - 1);
}

void GridLayout::KeyRight(bool ctrl, bool wrap)
{
    if (currentRow_ < 0 || currentColumn_ < 0)
        return;
    const int lastColumn = VisibleColumnCount() - 1;
    if (currentColumn_ == lastColumn) {
        if ((wrap || wrappingArrows_) && currentRow_ < VisibleRowCount() - 1) {
            GoToCell(currentRow_ + 1, currentColumn_);
            KeyHome(false);
        }
        return;
    }
    if (ctrl) {
        Layout();
        // The last visible column, which may be cut, becomes the first one. If it is the only
        // scrolled column in view, the step is one column, or the key would do nothing.
        SetFirstScrolledColumn(lastVisibleColumn_ > firstScrolled_ ? lastVisibleColumn_ : firstScrolled_ + 1);
        SetCurrentCell(currentRow_, firstScrolled_);
        return;
    }
    // Keeps the sideways scroll position when leaving the frozen part. With one frozen column and
    // the grid scrolled to column 5, the step goes from 0 to 5, where column 1 would scroll the
    // grid back.
    if (currentColumn_ == 0 && frozen_ > 0) {
        GoToCell(currentRow_, firstScrolled_);
        return;
    }
    GoToCell(currentRow_, currentColumn_ + 1);
}

void GridLayout::KeyUp()
{
    if (currentRow_ > 0)
        GoToCell(currentRow_ - 1, currentColumn_);
}

void GridLayout::KeyDown()
{
    if (currentRow_ >= 0 && currentRow_ < VisibleRowCount() - 1)
        GoToCell(currentRow_ + 1, currentColumn_);
}

void GridLayout::KeyHome(bool ctrl)
{
    firstScrolled_ = frozen_;
    if (ctrl)
        topRow_ = 0;
    ClampScroll();
    SetCurrentCell(ctrl ? 0 : currentRow_, 0);
}

void GridLayout::KeyEnd(bool ctrl)
{
    const int lastColumn = VisibleColumnCount() - 1;
    if (lastColumn < 0)
        return;
    // With the last column at the right, this is the leftmost scrolled column that still fits
    // whole.
    if (lastColumn >= frozen_)
        firstScrolled_ = lastColumn - ColumnsThatFitLeft(lastColumn);
    int row = currentRow_;
    if (ctrl && VisibleRowCount() > 0) {
        row = VisibleRowCount() - 1;
        topRow_ = row - RowsThatFitAbove(row);
    }
    ClampScroll();
    SetCurrentCell(row, lastColumn);
}

// Undoes a page down when row heights are equal: with the sizes given at RowsThatFitAbove, a top
// row of 11 goes back by 3 + 1 to row 7.
void GridLayout::KeyPageUp(bool ctrl)
{
    if (VisibleRowCount() == 0)
        return;
    if (ctrl)
        topRow_ = 0;
    else if (topRow_ > 0)
        topRow_ -= RowsThatFitAbove(topRow_) + 1; // the old top row ends up as the cut bottom row
    ClampScroll();
    SetCurrentCell(topRow_, currentColumn_);
}

void GridLayout::KeyPageDown(bool ctrl)
{
    const int last = VisibleRowCount() - 1;
    if (last < 0)
        return;
    // The page step needs the last visible row of the present scroll position.
    Layout();
    // The plain step makes the last placed row, often a cut one, the new top row: with rows 7 to
    // 11 placed, the top becomes 11. If only one row fits, it moves by one.
    if (ctrl)
        topRow_ = last - RowsThatFitAbove(last);
    else if (topRow_ < last)
        topRow_ = lastVisibleRow_ > topRow_ ? lastVisibleRow_ : topRow_ + 1;
    ClampScroll();
    SetCurrentCell(topRow_, currentColumn_);
}

void GridLayout::ClearSelection()
{
    // Only the type and the anchor are reset; the rectangle keeps its old values.
    selection_.type = SelectionType::kNone;
    anchorRow_ = -1;
    anchorColumn_ = -1;
}

void GridLayout::StartSelection(const GridHit& hit)
{
    const int lastRow = std::max(0, VisibleRowCount() - 1);
    const int lastColumn = std::max(0, VisibleColumnCount() - 1);
    // The anchor stays fixed while ExtendSelection moves the other end. For a row or column header
    // one of its parts is -1, which the rows and columns cases there do not read.
    anchorRow_ = hit.row;
    anchorColumn_ = hit.column;
    switch (hit.kind) {
    case HitKind::kRowHeader:
        selection_ = {0, hit.row, lastColumn, hit.row, SelectionType::kRows};
        break;
    case HitKind::kColumnHeader:
        selection_ = {hit.column, 0, hit.column, lastRow, SelectionType::kColumns};
        break;
    case HitKind::kCorner:
        selection_ = {0, 0, lastColumn, lastRow, SelectionType::kAll};
        break;
    case HitKind::kCell:
        selection_ = {hit.column, hit.row, hit.column, hit.row, SelectionType::kBlock};
        break;
    case HitKind::kNothing:
        break;
    }
}

void GridLayout::ExtendSelection(int row, int column)
{
    const int lastRow = std::max(0, VisibleRowCount() - 1);
    const int lastColumn = std::max(0, VisibleColumnCount() - 1);
    row = std::clamp(row, 0, lastRow);
    column = std::clamp(column, 0, lastColumn);
    switch (selection_.type) {
    case SelectionType::kAll:
        selection_ = {0, 0, lastColumn, lastRow, SelectionType::kAll};
        return;
    case SelectionType::kRows:
        selection_ = {0, anchorRow_, lastColumn, row, SelectionType::kRows};
        break;
    case SelectionType::kColumns:
        selection_ = {anchorColumn_, 0, column, lastRow, SelectionType::kColumns};
        break;
    case SelectionType::kNone:
        // Without a selection, extending starts a block at the current cell.
        anchorRow_ = std::max(currentRow_, 0);
        anchorColumn_ = std::max(currentColumn_, 0);
        [[fallthrough]];
    case SelectionType::kBlock:
        selection_ = {anchorColumn_, anchorRow_, column, row, SelectionType::kBlock};
        break;
    }
    // The target may lie above or left of the anchor, while IsSelected compares from top to bottom
    // and left to right.
    selection_.Normalise();
}

GridSelection GridLayout::GetSelection() const
{
    GridSelection model = selection_;
    model.Normalise();
    // The maps only increase, so the order survives the change to model indices. Hidden rows in
    // between are covered too: visible rows 1 to 2 that map to model rows 1 and 4 give 1 to 4.
    // With no shown column, left and right become -1.
    model.left = ModelColumn(model.left);
    model.right = ModelColumn(model.right);
    model.top = ModelRow(model.top);
    model.bottom = ModelRow(model.bottom);
    return model;
}

// The anchor cell of a block keeps the focus frame instead of being shown inverted.
bool GridLayout::IsSelected(int row, int column) const
{
    const GridSelection& s = selection_;
    switch (s.type) {
    case SelectionType::kNone:
        return false;
    case SelectionType::kAll:
        return true;
    case SelectionType::kRows:
        // The column is not tested, so the row's header at column -1 is painted selected too.
        return row >= s.top && row <= s.bottom;
    case SelectionType::kColumns:
        return column >= s.left && column <= s.right;
    case SelectionType::kBlock:
        return row >= s.top && row <= s.bottom && column >= s.left && column <= s.right &&
               !(row == anchorRow_ && column == anchorColumn_);
    }
    return false;
}
