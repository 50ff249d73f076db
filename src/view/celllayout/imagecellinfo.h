#pragma once
// A picture cell: a text cell whose data is the cell's picture, drawn by the grid widget into
// the cell inset by 6. The picture stays owned by the chart.

#include "view/celllayout/cellinfo.h"

class ImageCellInfo : public CellInfo {
public:
    ImageCellInfo() : CellInfo(Kind::kImageCell) {}
    const void* GetImage() const { return image_; }
    void SetImage(const void* image) { image_ = image; }

private:
    const void* image_ = nullptr;
};
