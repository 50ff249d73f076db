/*
 * Supplies a grid layout without a window: the first grid and each replacement get the same fixed
 * client size and text measurer, so layouts stay comparable.
 */
#include "view/chartview/headlesschartviewhost.h"

HeadlessChartViewHost::HeadlessChartViewHost(const TextMeasurer& measurer, int rows, int columns)
    : measurer_(measurer), grid_(std::make_unique<GridLayout>(rows, columns, measurer))
{
    grid_->SetClientSize(800, 600);
}

void HeadlessChartViewHost::RecreateGrid(int rows, int columns)
{
    // The old layout is destroyed here, so references taken from Grid() earlier no longer hold.
    grid_ = std::make_unique<GridLayout>(rows, columns, measurer_);
    grid_->SetClientSize(800, 600);
    ++gridsMade_;
}

void HeadlessChartViewHost::GoToGridCell(int row, int column)
{
    grid_->GoToCell(row, column);
}
