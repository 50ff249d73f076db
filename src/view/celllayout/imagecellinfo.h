#pragma once
// A picture cell: a cell whose data is the chart cell's picture (CellImage), drawn by the grid
// widget into the cell's frame inset by 6. Its height follows the picture: the picture scaled
// to the column's width less 14 (never enlarged), plus 14 for the frame and the insets; 14
// without a picture. Measuring needs only the picture's stored size, never its pixels, so a
// chart's pictures are read from the chart file only when the grid draws them. The picture
// stays owned by the chart.

#include "view/celllayout/cellinfo.h"

class CellImage;

class ImageCellInfo : public CellInfo {
public:
    // The frame and insets around the picture: 7 on every side of the placed rectangle.
    static constexpr int kPictureMargin = 14;

    ImageCellInfo() : CellInfo(Kind::kImageCell) {}
    CellImage* GetImage() const { return image_; }
    void SetImage(CellImage* image) { image_ = image; }

    void Measure(const MeasureContext& context) override;
    void Reset() override;

private:
    CellImage* image_ = nullptr;
};
